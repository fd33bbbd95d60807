// kelvandir-outil: the command-line companion of the desktop program, on the same data folder.
//
//   kelvandir-outil [--dossier D] pnj [--nombre N] [--niveau N | --niveau-max N] [--race R]
//                   [--profession P] [--graine S] [--journal]
//                   [--pdf FICHIER] [--modele complet|jeu]
//   kelvandir-outil [--dossier D] equipe [--graine S] [--journal] [--pdf FICHIER]
//                   [--modele complet|jeu]
//   kelvandir-outil [--dossier D] fiche ID [--sortie FICHIER] [--listes] [--modele complet|jeu]
//   kelvandir-outil [--dossier D] liste [--json]
//   kelvandir-outil [--dossier D] exporter ID [--sortie FICHIER]
//   kelvandir-outil [--dossier D] importer FICHIER…
//   kelvandir-outil [--dossier D] campagne activer|desactiver …   (outil_campagne.h)
//   kelvandir-outil [--dossier D] corbeille liste|restaurer N
//   kelvandir-outil [--dossier D] paye liste | ajouter EMPLOYEUR_ID EMPLOYE_ID MONTANT
//                                      | retirer EMPLOYEUR_ID EMPLOYE_ID
//   kelvandir-outil [--dossier D] semaine [--graine S | --annuler]
//   kelvandir-outil [--dossier D] rapport
//
// Exit codes: 0 success, 2 usage error, 1 failure (a French message on standard error).
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <QGuiApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/dossier.h"
#include "app/impression.h"
#include "app/ligne_commande_fr.h"
#include "app/lot.h"
#include "app/messages_qt.h"
#include "app/outil_campagne.h"
#include "app/outil_paye.h"
#include "core/base.h"
#include "core/echange.h"
#include "core/perso.h"
#include "core/session.h"
#include "core/texte.h"
#include "creation/journal.h"
#include "printing/fiche.h"
#include "printing/qt/pdf_fiche.h"

#ifdef KELVANDIR_MIMALLOC
#include <mimalloc.h>
#endif

namespace fs = std::filesystem;

namespace {

int echec(const std::string& message) {
    std::cerr << NomOutil << " : " << message << "\n";
    return 1;
}

std::string dossierProgramme() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

// The data folder of the subcommand. One that only reads needs the database already there and
// creates nothing; one that creates prepares a new folder and says so on standard error.
// Returns the empty text, or what went wrong.
std::string preparerDossier(const Chemins& chemins, bool lectureSeule) {
    std::error_code ec;
    const bool existante = fs::exists(chemins.CheminBase, ec);
    if (!existante && lectureSeule) return "Aucune base de personnages dans " + chemins.dossier;
    const std::string probleme =
        PreparerDossier(chemins.dossier, EmplacementsBaseLivree(dossierProgramme()));
    if (probleme.empty() && !existante)
        std::cerr << NomOutil << " : nouvelle base de personnages préparée dans "
                  << chemins.dossier << "\n";
    return probleme;
}

// The line of one character in the lists of the tool.
void ecrireLigne(std::ostream& sortie, const Recordset& rs) {
    const std::string nom = Trim(Trim(rs.texte("nom")) + " " + Trim(rs.texte("prenom")));
    sortie << rs.entier("au_id") << "\t" << nom << "\t" << Trim(rs.texte("race")) << "\t"
           << Trim(rs.texte("profession")) << "\t" << rs.entier("niveau") << "\t"
           << (EstActif(rs.texte("repertoire")) ? "actif" : "inactif") << "\n";
}

constexpr const char* colonnesListe =
    "select au_id, nom, prenom, race, profession, niveau, repertoire from persos";

int liste(Base& base, bool json) {
    Recordset rs = base.ouvrir(std::string(colonnesListe) + " order by au_id");
    if (!rs.valide()) return echec("lecture des personnages impossible : " + rs.erreur());
    nlohmann::ordered_json tous = nlohmann::ordered_json::array();
    for (; !rs.fin(); rs.suivant()) {
        const bool a = EstActif(rs.texte("repertoire"));
        if (json) {
            tous.push_back({{"id", rs.entier("au_id")},
                            {"nom", Trim(rs.texte("nom"))},
                            {"prenom", Trim(rs.texte("prenom"))},
                            {"race", Trim(rs.texte("race"))},
                            {"profession", Trim(rs.texte("profession"))},
                            {"niveau", rs.entier("niveau")},
                            {"actif", a}});
        } else {
            ecrireLigne(std::cout, rs);
        }
    }
    if (json) std::cout << tous.dump(2) << "\n";
    return 0;
}

int exporter(Base& base, int64_t id, const std::string& sortie) {
    const ResultatEchange r = ExporterPersonnage(base, id);
    if (!r.reussi) return echec(r.texte);
    if (sortie.empty()) {
        std::cout << r.texte;
        return std::cout.good() ? 0 : echec("écriture impossible sur la sortie standard");
    }
    std::ofstream f(sortie, std::ios::binary | std::ios::trunc);
    f << r.texte;
    f.close();
    if (!f) return echec("écriture impossible dans « " + sortie + " »");
    std::cout << "document écrit : " << sortie << "\n";
    return 0;
}

// Imports each file as a new character in its own transaction: a refused file is named and the
// others still go in. 1 when any was refused.
int importer(Base& base, const std::vector<std::string>& fichiers) {
    int code = 0;
    for (const std::string& fichier : fichiers) {
        std::string document;
        if (fichier == "-") {
            document.assign(std::istreambuf_iterator<char>(std::cin), {});
        } else {
            std::ifstream f(fichier, std::ios::binary);
            if (!f) {
                code = echec("lecture impossible de « " + fichier + " »");
                continue;
            }
            document.assign(std::istreambuf_iterator<char>(f), {});
        }
        const ResultatEchange r = ImporterPersonnage(base, document);
        if (!r.reussi) {
            code = echec("« " + fichier + " » refusé : " + r.texte);
            continue;
        }
        std::cout << "Personnage importé : identifiant " << r.id << "\n";
    }
    return code;
}

// The sheets need Qt's fonts and PDF writer, never a display.
std::unique_ptr<QGuiApplication> applicationQt() {
    FiltrerMessagesQt();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nom[] = "kelvandir-outil";
    static char* argv[] = {nom, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

void preparerModeles(const Chemins& chemins) {
    PreparerModeles(chemins.dossier,
                    DossiersModelesLivres(EmplacementsBaseLivree(dossierProgramme())));
}

// The sheets of a batch in one PDF, one character after the other. Each sheet is prepared as
// soon as its character is made, so that the other cores lay it out while the next character is
// made; a portrait left out and a sheet that could not be prepared are told once the batch is
// done, where the sheets used to be prepared.
class FichesEnUnPdf {
public:
    FichesEnUnPdf(Session& s, int nombre, ModeleFiche modele)
        : s_(s), modele_(modele), qt_(applicationQt()),
          lot_(std::min(fiche_qt::FilsMiseEnPage(), nombre)) {
        preparerModeles(s.chemins);
    }

    // The sheet of the character `id`, just made; none after a sheet that failed.
    void ajouter(int32_t id) {
        if (!erreur_.empty()) return;
        s_.PersoId = id;
        std::string note;
        PreparationImpression p = PreparerAvecPortrait(s_, modele_, false, note);
        if (!note.empty()) notes_.push_back(note);
        if (!p.erreur.empty()) {
            erreur_ = p.erreur;
        } else if (p.documents.empty()) {
            erreur_ = "fiche du personnage " + std::to_string(id) + " absente";
        } else {
            lot_.ajouter(std::move(p.documents.front()));
        }
    }

    int ecrire(const std::string& fichier) {
        for (const std::string& note : notes_) std::cerr << NomOutil << " : " << note << "\n";
        if (!erreur_.empty()) return echec(erreur_);
        const std::string e = lot_.ecrire(fichier);
        if (!e.empty()) return echec(e);
        std::cout << "fiches écrites : " << fichier << "\n";
        return 0;
    }

private:
    Session& s_;
    ModeleFiche modele_;
    std::unique_ptr<QGuiApplication> qt_;
    fiche_qt::LotPdf lot_;
    std::vector<std::string> notes_;
    std::string erreur_;
};

std::atomic<bool> arretDemande{false};

// The first Ctrl-C stops the batch after the character under way; a second one ends at once
// (the database keeps that character at its last finished level).
void surInterruption(int) {
    arretDemande = true;
    std::signal(SIGINT, SIG_DFL);
}

// A progress bar on standard error for a batch longer than a second, when it is a terminal.
class Avancement {
public:
    Avancement() : actif_(isatty(STDERR_FILENO) != 0), debut_(std::chrono::steady_clock::now()) {}
    ~Avancement() {
        if (montre_) std::cerr << "\n";
    }
    void operator()(int fait, int total) {
        if (!actif_ || std::chrono::steady_clock::now() - debut_ < std::chrono::seconds(1)) return;
        montre_ = true;
        constexpr int largeur = 30;
        const int plein = total > 0 ? fait * largeur / total : largeur;
        std::cerr << "\r[" << std::string(static_cast<size_t>(plein), '#')
                  << std::string(static_cast<size_t>(largeur - plein), '.') << "] " << fait << "/"
                  << total << std::flush;
    }

private:
    bool actif_;
    bool montre_ = false;
    std::chrono::steady_clock::time_point debut_;
};

// Checks an imposed race or profession: the stored spelling, or a usage error listing the valid
// names.
bool verifierNom(const std::optional<std::string>& trouve, const std::string& quoi,
                 const std::string& nom, const std::vector<std::string>& valides,
                 std::string& cible) {
    if (nom.empty()) return true;
    if (trouve) {
        cible = *trouve;
        return true;
    }
    std::string liste;
    for (const std::string& v : valides) liste += (liste.empty() ? "" : ", ") + v;
    std::cerr << NomOutil << " : " << quoi << " inconnue « " << nom << " » ; valides : " << liste
              << "\n";
    return false;
}

// "pnj" and "equipe": the characters made, one line each; 1 when the batch failed, 130 when it
// was interrupted.
int creer(Session& s, DemandeLot demande, const std::vector<int16_t>& niveauxMax,
          const std::string& pdf, ModeleFiche modele) {
    std::vector<std::string> valides;
    if (!verifierNom(RaceValide(s, demande.race, valides), "race", demande.race, valides,
                     demande.race) ||
        !verifierNom(ProfessionValide(s, demande.profession, valides), "profession",
                     demande.profession, valides, demande.profession))
        return 2;
    std::unique_ptr<FichesEnUnPdf> fiches;
    if (!pdf.empty())
        fiches = std::make_unique<FichesEnUnPdf>(
            s, niveauxMax.empty() ? demande.nombre : static_cast<int>(niveauxMax.size()), modele);
    std::signal(SIGINT, surInterruption);
    ResultatLot r;
    {
        Avancement avancement;
        r = CreerLot(s, demande, niveauxMax,
                     [&](int fait, int total) {
                         if (fiches) fiches->ajouter(s.PersoId);
                         avancement(fait, total);
                     },
                     arretDemande);
    }
    std::signal(SIGINT, SIG_DFL);
    std::vector<std::string> journaux;
    for (int32_t id : r.crees) {
        Recordset rs =
            s.base.ouvrir(std::string(colonnesListe) + " where au_id = ?", {Valeur(id)});
        if (!rs.valide() || rs.fin()) continue;
        ecrireLigne(std::cout, rs);
        const std::string journal = CheminJournal(s.chemins.dossier, rs.texte("nom"));
        if (demande.journal &&
            std::find(journaux.begin(), journaux.end(), journal) == journaux.end())
            journaux.push_back(journal);
    }
    for (const std::string& journal : journaux) std::cout << "journal écrit : " << journal << "\n";
    if (!r.erreur.empty()) return echec(r.erreur);
    if (fiches && !r.crees.empty()) {
        const int code = fiches->ecrire(pdf);
        if (code != 0) return code;
    }
    if (r.interrompu) {
        std::cerr << NomOutil << " : interrompu, " << r.crees.size() << " personnage(s) créé(s)\n";
        return 130;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef KELVANDIR_MIMALLOC
    // A batch of sheets frees and takes again much memory all along: freed pages are kept five
    // seconds instead of 25 ms before they go back to the system, unless the environment says
    // otherwise.
    if (std::getenv("MIMALLOC_DECOMMIT_DELAY") == nullptr)
        mi_option_set(mi_option_decommit_delay, 5000);
#endif
    CLI::App app{
        "Outil en ligne de commande de Kelvandir : personnages au hasard, listes, "
        "échanges de personnages.",
        NomOutil};
    FranciserAide(app);
    std::string dossier;
    app.add_option("--dossier", dossier, "dossier de données (sinon $KELVANDIR_DOSSIER)");
    app.require_subcommand(1);

    DemandeLot demande;
    CLI::App* cmdPnj = app.add_subcommand("pnj", "des personnages au hasard");
    cmdPnj->add_option("--nombre", demande.nombre, "combien (1 par défaut)")
        ->check(EntierEntre(1, 100000));
    CLI::Option* optNiveau =
        cmdPnj->add_option("--niveau", demande.niveau, "niveau fixe")->check(EntierEntre(0, 255));
    cmdPnj->add_option("--niveau-max", demande.niveauMax, "niveau tiré, au plus celui-ci")
        ->check(EntierEntre(0, 255))
        ->excludes(optNiveau);
    cmdPnj->add_option("--race", demande.race, "race imposée");
    cmdPnj->add_option("--profession", demande.profession, "profession imposée");
    CLI::App* cmdEquipe = app.add_subcommand("equipe", "l'équipe de base de six personnages");
    std::string pdf;
    std::string nomModele = "complet";
    auto optionModele = [&](CLI::App* c) {
        c->add_option("--modele", nomModele, "complet (par défaut) ou jeu : la fiche de jeu")
            ->check(CLI::IsMember({"complet", "jeu"}));
    };
    for (CLI::App* c : {cmdPnj, cmdEquipe}) {
        c->add_option("--graine", demande.graine, "même graine, mêmes personnages")
            ->check(EntierNaturel());
        c->add_flag("--journal", demande.journal, "journaux de création");
        c->add_option("--pdf", pdf, "leurs fiches dans un seul PDF");
        optionModele(c);
    }

    CLI::App* cmdFiche = app.add_subcommand("fiche", "la fiche d'un personnage en PDF");
    int32_t idFiche = 0;
    std::string sortieFiche;
    bool listes = false;
    cmdFiche->add_option("ID", idFiche, "identifiant du personnage")
        ->required()
        ->check(EntierEntre(0, INT32_MAX, "identifiant attendu"));
    cmdFiche->add_option("--sortie", sortieFiche, "fichier écrit (sinon fiches/fiche-ID.pdf)");
    cmdFiche->add_flag("--listes", listes, "et les listes de sorts détaillées");
    optionModele(cmdFiche);

    CLI::App* cmdListe = app.add_subcommand("liste", "les personnages enregistrés, un par ligne");
    bool json = false;
    cmdListe->add_flag("--json", json, "en JSON");

    CLI::App* cmdExporter = app.add_subcommand("exporter", "un personnage en document JSON");
    int64_t id = 0;
    std::string sortie;
    cmdExporter->add_option("ID", id, "identifiant du personnage")
        ->required()
        ->check(EntierEntre(0, INT64_MAX, "identifiant attendu"));
    cmdExporter->add_option("--sortie", sortie, "fichier écrit (sinon la sortie standard)");

    CLI::App* cmdImporter = app.add_subcommand(
        "importer", "des documents JSON, chacun comme nouveau personnage");
    std::vector<std::string> fichiers;
    cmdImporter->add_option("FICHIER", fichiers, "documents à lire (- : l'entrée standard)")
        ->required();

    for (CLI::App* c : {cmdPnj, cmdEquipe, cmdFiche, cmdListe, cmdExporter, cmdImporter})
        c->group("Commandes");
    OutilCampagne outilCampagne;
    DeclarerOutilCampagne(app, outilCampagne);
    CommandesPaye paye;
    DeclarerPaye(app, paye, "Commandes");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << NomOutil << " : " << MessageErreur(e, app) << "\nVoir « " << CommandeAide(app)
                  << " ».\n";
        return 2;
    }

    const ModeleFiche modele = ModeleDuNom(nomModele).value_or(ModeleFiche::complet);
    const Chemins chemins = Chemins::depuis(DossierDonnees(dossier));
    // The campaign, the bin, the payroll, the week and the report change only characters that
    // are there: no new database either.
    const bool lectureSeule = cmdFiche->parsed() || cmdListe->parsed() || cmdExporter->parsed() ||
                              outilCampagne.demande() || paye.choisie();
    const std::string probleme = preparerDossier(chemins, lectureSeule);
    if (!probleme.empty()) return echec(probleme);
    Base base;
    if (!base.ouvrirFichier(chemins.CheminBase))
        return echec("la base « " + chemins.CheminBase + " » ne peut pas être ouverte (" +
                     base.derniereErreur() + ")");

    if (cmdPnj->parsed() || cmdEquipe->parsed()) {
        base.fermer();
        Session s;
        s.chemins = chemins;
        if (!s.OuvrirBase())
            return echec("la base « " + chemins.CheminBase + " » ne peut pas être ouverte (" +
                         s.base.derniereErreur() + ")");
        if (cmdPnj->parsed()) return creer(s, demande, {}, pdf, modele);
        return creer(s, demande, {Session::NiveauxEquipe.begin(), Session::NiveauxEquipe.end()},
                     pdf, modele);
    }
    if (cmdFiche->parsed()) {
        base.fermer();
        auto qt = applicationQt();
        preparerModeles(chemins);
        Session s;
        s.chemins = chemins;
        return FicheEnLigne(s, idFiche, sortieFiche, listes, modele, std::cout, std::cerr);
    }
    if (outilCampagne.demande()) {
        base.fermer();
        return ExecuterOutilCampagne(outilCampagne, chemins, NomOutil);
    }
    if (paye.choisie()) {
        base.fermer();
        Session s;
        s.chemins = chemins;
        if (!s.OuvrirBase())
            return echec("la base « " + chemins.CheminBase + " » ne peut pas être ouverte (" +
                         s.base.derniereErreur() + ")");
        return ExecuterPaye(paye, s, std::cout, echec);
    }
    if (cmdListe->parsed()) return liste(base, json);
    if (cmdExporter->parsed()) return exporter(base, id, sortie);
    if (cmdImporter->parsed()) return importer(base, fichiers);
    return 2;
}
