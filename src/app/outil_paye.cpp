// `paye`, `semaine` and `rapport` of kelvandir-outil.
#include "app/outil_paye.h"

#include "app/ligne_commande_fr.h"
#include "app/lot.h"
#include "mainwindow/campagne.h"
#include "mainwindow/mouvements.h"
#include "mainwindow/salaires.h"

namespace {

// One line per balance: "id<TAB>NOM Prénom<TAB>from → to", in Fer.
void ecrireMouvements(std::ostream& sortie, Base& base, const std::vector<Mouvement>& v,
                      bool annulation) {
    // For an undo the movements still hold the undone operation's before and after, so they are
    // swapped. A balance that went 100 → 80 is printed as 80 → 100.
    for (const Mouvement& m : v)
        sortie << m.au_id << "\t" << NomPersonnage(base, m.au_id) << "\t"
               << (annulation ? m.apres : m.avant) << " → " << (annulation ? m.avant : m.apres)
               << "\n";
}

// Shared ending of ajouter and retirer. A failure goes through the caller's echec, which prints
// the message and gives the code. A success prints the result's text and gives 0.
int conclure(const ResultatSalaire& r, std::ostream& sortie,
             const std::function<int(const std::string&)>& echec) {
    if (!r.reussi) return echec(r.texte);
    sortie << r.texte << "\n";
    return 0;
}

}  // namespace

bool CommandesPaye::choisie() const {
    // Each pointer is tested before parsed(), so choisie() answers false instead of dereferencing
    // null before DeclarerPaye has filled them.
    return (paye && paye->parsed()) || (semaine && semaine->parsed()) ||
           (rapport && rapport->parsed());
}

void DeclarerPaye(CLI::App& app, CommandesPaye& c, const std::string& groupe) {
    c.paye = app.add_subcommand("paye", "les salaires entre personnages");
    c.paye->require_subcommand(1);
    c.liste = c.paye->add_subcommand("liste", "un salaire par ligne (ids, montant en Fer, noms)");
    c.ajouter = c.paye->add_subcommand("ajouter", "un nouveau salaire");
    c.retirer = c.paye->add_subcommand("retirer", "retire un salaire");
    // ajouter and retirer share the employer and employee fields; only one of the two runs.
    for (CLI::App* sc : {c.ajouter, c.retirer}) {
        sc->add_option("EMPLOYEUR_ID", c.employeur, "identifiant de celui qui paie")
            ->required()
            ->check(EntierEntre(0, INT32_MAX, "identifiant attendu"));
        sc->add_option("EMPLOYE_ID", c.employe, "identifiant de celui qui est payé")
            ->required()
            ->check(EntierEntre(0, INT32_MAX, "identifiant attendu"));
    }
    // The parser puts no check on MONTANT; it reaches AjouterSalaire as typed, in Fer or in coins.
    c.ajouter->add_option("MONTANT", c.montant, "en Fer (25000) ou en pièces (\"2 pa 5 pb\")")
        ->required();

    c.semaine = app.add_subcommand(
        "semaine", "une semaine passée : coût de la vie des personnages actifs, puis la paye");
    CLI::Option* graine = c.semaine->add_option("--graine", c.graine, "même graine, mêmes coûts")
                              ->check(EntierNaturel());
    // An undo draws no costs, so a seed with --annuler is refused at parse time.
    c.semaine->add_flag("--annuler", c.annuler, "annule la dernière semaine ou paye")
        ->excludes(graine);

    c.rapport = app.add_subcommand("rapport", "écrit rapport.txt et l'affiche");
    for (CLI::App* sc : {c.paye, c.semaine, c.rapport}) sc->group(groupe);
}

int ExecuterPaye(const CommandesPaye& c, Session& s, std::ostream& sortie,
                 const std::function<int(const std::string&)>& echec) {
    Base& base = s.base;
    // Tried in order: liste, ajouter and retirer, then semaine with --annuler, then a plain
    // semaine, then rapport.
    if (c.liste->parsed()) {
        for (const Salaire& sa : Salaires(base))
            sortie << sa.employeur << "\t" << sa.employe << "\t" << sa.montant << "\t"
                   << LigneSalaire(sa) << "\n";
        return 0;
    }
    if (c.ajouter->parsed())
        return conclure(AjouterSalaire(base, c.employeur, c.employe, c.montant), sortie, echec);
    if (c.retirer->parsed())
        return conclure(RetirerSalaire(base, c.employeur, c.employe), sortie, echec);
    // The undo is tested before the plain week, so "semaine --annuler" never passes another week.
    if (c.semaine->parsed() && c.annuler) {
        const ResultatAnnulation r = AnnulerDerniereOperation(base);
        if (!r.reussi) return echec(r.texte);
        sortie << r.texte << "\n";
        ecrireMouvements(sortie, base, r.mouvements, true);
        return 0;
    }
    if (c.semaine->parsed()) {
        // A given seed replaces the random source, so the same seed gives the same living costs.
        // Without one, InitHasard is called.
        if (c.graine)
            s.hasard.changerSource(SourceAvecGraine(*c.graine));
        else
            s.hasard.InitHasard();
        const ResultatPaye r = SemainePassee(s);
        if (!r.echec.empty())
            return echec("semaine passée impossible : " + r.echec + " ; rien n'a été changé");
        sortie << "Semaine passée, paye : " << TextePaye(r) << "\n";
        ecrireMouvements(sortie, base, r.mouvements, false);
        return 0;
    }
    if (c.rapport->parsed()) {
        // Lines are printed only after the file is written; on failure nothing reaches the output,
        // and echec gives the code.
        if (!EcrireRapport(s, s.chemins.rapport))
            return echec("le rapport n'a pas pu être écrit dans " + s.chemins.rapport);
        for (const std::string& l : LignesRapport(s)) sortie << l << "\n";
        sortie << "rapport écrit : " << s.chemins.rapport << "\n";
        return 0;
    }
    // Reached only when none of these commands was parsed: 2, the tool's usage code.
    return 2;
}
