// The automatic play of the development window: every purchase is a press of "+" on a row of
// the grid, with all the window's rules.
#include "core/conversions.h"
#include "core/hasard.h"
#include "core/perso.h"
#include "core/regles.h"
#include "core/texte.h"
#include "development/frm_dev_prim.h"

namespace {

// A number of attempts for each random phase, not of purchases.
constexpr int essaisAuHasard = 41;

int partie(std::string_view cou, int n) { return static_cast<int>(CoutPartie(cou, n).entier()); }

}  // namespace

int FrmDevPrim::ligneNommee(std::string_view nom) const {
    // Names are compared trimmed and uppercased. The result is the 1-based grid row of the first
    // match, or 0 when there is none.
    const std::string cherche = Majuscules(Trim(nom));
    for (size_t i = 0; i < lignes_.size(); ++i)
        if (Majuscules(Trim(lignes_[i].lib)) == cherche) return static_cast<int>(i) + 1;
    return 0;
}

bool FrmDevPrim::presser(int ligne) {
    // Selects the row in the grid, then applies the window's "+" rule to it and returns
    // `AugmenterRang`'s result.
    grd_dev.Row(ligne);
    return AugmenterRang(ligne);
}

void FrmDevPrim::presserSeuils(std::string_view nom, int seuil1, int seuil2) {
    const int ligne = ligneNommee(nom);
    if (ligne == 0) return;
    const std::string cou = lignes_[static_cast<size_t>(ligne - 1)].cou;
    // The thresholds are inclusive. Part 1 at or under `seuil1` buys one rank, and a second press
    // follows only when part 2 is at or under `seuil2`. Example: a cost of 2 then 3 with
    // thresholds 2 and 3 gets both presses.
    if (partie(cou, 1) > seuil1) return;
    presser(ligne);
    if (partie(cou, 2) <= seuil2) presser(ligne);
}

void FrmDevPrim::manoeuvreArmure() {
    Session& s = session_;
    const int type = static_cast<int>(CoutPartie(LirePerso(s, "armures").texte(), 1).entier());
    const std::optional<ManoeuvreArmure> m = ManoeuvreDeLArmure(type);
    if (!m) return;
    const int ligne = ligneNommee(m->competence);
    if (ligne == 0) return;
    Recordset rs = s.base.ouvrirRegles("select croix from armures where cat = ?", {Valeur(type)});
    const int croix = static_cast<int>(rs.champ(0).entier());
    // At most six presses. `l` is taken again each time because a press raises its `dev`. The loop
    // stops once part 1 passes the threshold, once DM + dev reaches the rule table's `croix` for
    // the type, or when a press is refused.
    for (int essai = 0; essai < 6; ++essai) {
        const LigneCompetence& l = lignes_[static_cast<size_t>(ligne - 1)];
        if (partie(l.cou, 1) > m->seuil || l.DM + l.dev >= croix || !presser(ligne)) break;
    }
}

void FrmDevPrim::DevAuto() {
    Session& s = session_;
    montrerCategorie("Primaires");
    if (pdc_ < s.PdcMax) {
        // Half the primary points left, rounded half to even: 15 points give 7.5, then 8.
        const int moitie = static_cast<int>(CInt(s.PdevPrim / 2.0));
        presserSeuils("Développement corporel", moitie, moitie);
    }
    for (const char* nom :
         {"Frappe 1", "Frappe 2", "Frappe 3", "Frappe 4", "Projection/balayage 1",
          "Projection/balayage 2", "Projection/balayage 3", "Projection/balayage 4"})
        presserSeuils(nom, 2, 3);
    presserSeuils("Défense adrènale", 4, 6);

    const std::array<std::string, 5> moinsCheres = ArmesMoinsCheres(s);
    // Only the first three names are used here. The first gets thresholds 10 and 7, the next two
    // get 3 and 4.
    const std::string armes[3] = {Majuscules(moinsCheres[0]), Majuscules(moinsCheres[1]),
                                  Majuscules(moinsCheres[2])};
    montrerCategorie("Armes");
    for (int ligne = 1; ligne <= static_cast<int>(lignes_.size()); ++ligne) {
        const std::string nom = lignes_[static_cast<size_t>(ligne - 1)].lib;
        const std::string cle = Majuscules(Trim(nom));
        // Rows whose name is blank after trimming are skipped.
        if (cle.empty()) continue;
        if (cle == armes[0])
            presserSeuils(nom, 10, 7);
        else if (cle == armes[1] || cle == armes[2])
            presserSeuils(nom, 3, 4);
    }

    montrerCategorie("Primaires");
    manoeuvreArmure();

    // These presses land on rows of "Primaires", the category shown last.
    for (int essai = 0; essai < essaisAuHasard && s.PdevPrim > 1 && !lignes_.empty(); ++essai)
        presser(s.hasard.De(static_cast<int>(lignes_.size()), 0));

    for (int essai = 0; essai < essaisAuHasard && (s.PdevPrim != 0 || s.PdevSec != 0); ++essai) {
        // Each attempt first picks a random entry of the category list, then a random row of what
        // it shows.
        ui::TirerIndexListe(cbo_typcarac, s.hasard);
        if (!lignes_.empty()) presser(s.hasard.De(static_cast<int>(lignes_.size()), 0));
    }

    // Whatever the attempts leave unspent is dropped.
    s.PdevPrim = 0;
    s.PdevSec = 0;
    afficherPoints();
}
