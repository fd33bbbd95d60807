// The campaign and the bin on the command line.
#include "app/outil_campagne.h"

#include <iostream>

#include "app/ligne_commande_fr.h"
#include "mainwindow/corbeille.h"
#include "mainwindow/dossier_campagne.h"

void DeclarerOutilCampagne(CLI::App& app, OutilCampagne& o) {
    o.campagne = app.add_subcommand("campagne", "dossier de campagne d'un personnage");
    // A bare "campagne" is a parse error: one of activer or desactiver must follow.
    o.campagne->require_subcommand(1);
    o.activer = o.campagne->add_subcommand(
        "activer", "rend un personnage actif : son dossier créé sous equipes/");
    // activer and desactiver both write into o.id; only one of them is ever parsed, so they do not
    // clash.
    o.activer->add_option("ID", o.id, "identifiant du personnage")
        ->required()
        ->check(EntierEntre(0, INT32_MAX, "identifiant attendu"));
    o.activer->add_option("--repertoire", o.repertoire, "nom du dossier du personnage")
        ->required();
    // Without --cote the struct's initial "gentils" stays; the check accepts only CoteGentils and
    // CoteMechants.
    o.activer->add_option("--cote", o.cote, "gentils (par défaut) ou mechants")
        ->check(CLI::IsMember({CoteGentils, CoteMechants}));
    o.activer->add_option("--enjeux", o.enjeux, "chiffre des enjeux, de 0 (par défaut) à 9")
        ->check(EntierEntre(0, 9));
    o.desactiver = o.campagne->add_subcommand(
        "desactiver", "rend un personnage inactif (« // ») ; son dossier reste");
    o.desactiver->add_option("ID", o.id, "identifiant du personnage")
        ->required()
        ->check(EntierEntre(0, INT32_MAX, "identifiant attendu"));

    o.corbeille = app.add_subcommand("corbeille", "les personnages supprimés");
    o.corbeille->require_subcommand(1);
    o.liste = o.corbeille->add_subcommand("liste", "un document par ligne, numérotés");
    o.restaurer = o.corbeille->add_subcommand(
        "restaurer", "le document N de la liste redevient un personnage");
    // Numbers start at 1, as in the list that "corbeille liste" prints.
    o.restaurer->add_option("N", o.numero, "numéro montré par « corbeille liste »")
        ->required()
        ->check(EntierEntre(1, INT32_MAX));
    for (CLI::App* c : {o.campagne, o.corbeille}) c->group("Commandes");
}

int ExecuterOutilCampagne(const OutilCampagne& o, const Chemins& chemins,
                          const std::string& nomOutil) {
    auto echec = [&](const std::string& message) {
        std::cerr << nomOutil << " : " << message << "\n";
        return 1;
    };
    // The database is opened before any branch, so even "corbeille liste" ends with code 1 when it
    // cannot be opened.
    Session s;
    s.chemins = chemins;
    if (!s.OuvrirBase())
        return echec("la base « " + chemins.CheminBase + " » ne peut pas être ouverte (" +
                     s.base.derniereErreur() + ")");
    // activer, then desactiver; whatever is left belongs to corbeille, whose require_subcommand
    // ensures liste or restaurer.
    if (o.activer->parsed()) {
        const ResultatCampagne r = ActiverPersonnage(
            s, o.id, {.repertoire = o.repertoire, .cote = o.cote, .enjeux = o.enjeux});
        if (!r.echec.empty()) return echec(r.echec);
        std::cout << "personnage " << o.id << " actif, dossier : " << r.dossier << "\n";
        return 0;
    }
    if (o.desactiver->parsed()) {
        const std::string e = DesactiverPersonnage(s, o.id);
        if (!e.empty()) return echec(e);
        std::cout << "personnage " << o.id << " inactif\n";
        return 0;
    }
    // liste prints this list and restaurer picks from it, so N is counted on the same documents in
    // the same order as "corbeille liste" shows them.
    const std::vector<DocumentCorbeille> documents = DocumentsCorbeille(chemins);
    if (o.liste->parsed()) {
        for (size_t i = 0; i < documents.size(); ++i)
            std::cout << i + 1 << "\t" << documents[i].date << "\t" << documents[i].nom
                      << "\tidentifiant " << documents[i].au_id << "\n";
        return 0;
    }
    // The parser only enforces N ≥ 1; the upper bound depends on the bin. With 2 documents, N = 3
    // gives "aucun document n° 3 dans la corbeille (2 documents)".
    if (o.numero < 1 || static_cast<size_t>(o.numero) > documents.size())
        return echec("aucun document n° " + std::to_string(o.numero) +
                     " dans la corbeille (" + std::to_string(documents.size()) + " document" +
                     (documents.size() > 1 ? "s" : "") + ")");
    // N counts from 1: N = 1 is documents[0].
    const DocumentCorbeille& d = documents[static_cast<size_t>(o.numero - 1)];
    const ResultatEchange r = RestaurerDocument(s, d);
    if (!r.reussi) return echec("restauration impossible : " + r.texte);
    std::cout << "Personnage restauré : " << d.nom << ", identifiant " << r.id << "\n";
    return 0;
}
