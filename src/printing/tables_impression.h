// The print tables of the character sheet: PRINT receives one row (identity, money, languages
// and a fixed-width line per characteristic) and EQPRT the body of the sheet, section after
// section. The sheet's templates (fiche.h) lay them out. Every database error skips the step
// that failed; the character's own rows are only read.
//
// The fill also hands back, as numbers, the figures it wrote as texts (EnTeteFiche,
// CorpsFiche): the play sheet decides with them what to show (a trained skill, an overload)
// without reading a printed text back or computing a figure a second time.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/session.h"
#include "equipment/argent.h"

// One characteristic as the sheet knows it: its French name, then the numbering orders that
// meet here, each named: the PRINT field (where `rs` is Raisonnement and `ra` Rapidité), the
// sheet's number (the order of the races editor, which also chooses the development points),
// the races column (where `ra` is Raisonnement and `rp` Rapidité) and the `BonusCarac` index.
struct CaracFiche {
    const char* nom;
    const char* champPrint;
    int numero;
    const char* abreviation;
    const char* colonneRace;
    int indexBonus;
    const char* temporaire;
    const char* potentiel;
    const char* special;
};

// In the order the PRINT lines are written.
inline constexpr std::array<CaracFiche, 10> CaracteristiquesFiche = {{
    {"Constitution", "co", 1, "CO", "co", 0, "cont", "conp", "speco"},
    {"Autodiscipline", "ad", 2, "AD", "ad", 1, "autt", "autp", "spead"},
    {"Agilité", "ag", 3, "AG", "ag", 4, "agit", "agip", "speag"},
    {"Mémoire", "me", 4, "ME", "me", 3, "memt", "memp", "speme"},
    {"Raisonnement", "rs", 5, "RS", "ra", 2, "rait", "raip", "spera"},
    {"Force", "fo", 6, "FO", "fo", 5, "fort", "forp", "spefo"},
    {"Rapidité", "ra", 7, "RP", "rp", 6, "rapt", "rapp", "sperp"},
    {"Présence", "pr", 8, "PR", "pr", 7, "pret", "prep", "spepr"},
    {"Intuition", "it", 9, "IT", "it", 9, "intt", "intp", "speit"},
    {"Empathie", "em", 10, "EM", "em", 8, "empt", "empp", "speem"},
}};

// The characteristic of a sheet number (1..10); nullptr for any other.
const CaracFiche* CaracDuNumero(int numero);

// The figures of one characteristic line.
struct ValeursCarac {
    int16_t temporaire = 0;
    int16_t potentiel = 0;
    std::string developpement;  // "9,0" for the numbers 1 to 5, " X " otherwise
    int16_t normal = 0;         // BonusCaracteristique of the temporary value
    int16_t race = 0;
    int16_t special = 0;
    int total = 0;  // normal + race + special
};

// What `RemplirPrint` hands to `RemplirEqprt`, and the header's figures.
struct EnTeteFiche {
    bool trouve = false;  // false when the character has no persos row (nothing written)
    std::string armures;  // the persos field `armures`
    int16_t bd = 0;
    int16_t niveau = 0;
    int16_t pdc = 0;   // hit points
    int16_t pdcm = 0;  // maximum hit points
    int16_t pp = 0;    // power points
    std::array<ValeursCarac, 10> caracs{};  // in the order of CaracteristiquesFiche
};

// A skill row of the sheet with the figures of its columns.
struct CompetenceFiche {
    std::string lib;
    std::string typ;
    std::string categorie;  // NomCompetence(typ)
    int16_t rangs = 0;      // `dm`
    int16_t valeur = 0;     // `nor`, the rank bonus
    int16_t car = 0;
    int16_t niveau = 0;  // the level bonus
    int16_t obj = 0;
    int16_t div = 0;
    int total = 0;
    bool imprimee = false;  // written to EQPRT: options 2 and 3 may leave it out
};

// A skill is trained when it has a rank, an item or special bonus, or a rank bonus above that
// of no rank (so a total above the one it would have untrained).
bool CompetenceDeveloppee(const CompetenceFiche& c);

struct ObjetFiche {
    std::string produit;
    std::string quantite;
    std::string special;
    double poids = 0;  // the row's whole weight, in kilograms
};

// A weapon the character owns or has ranks in; its skill is `competence` in CorpsFiche's
// skills, -1 when it has no skill row.
struct ArmeFiche {
    std::string nom;
    std::string categorie;  // "Tranchante 1 Main"…, empty for a weapon missing from `Armes`
    int competence = -1;
    bool possedee = false;
};

struct SortDirigeFiche {
    std::string nom;
    int16_t rangs = 0;
    int total = 0;
};

struct ArmureFiche {
    int16_t type = 0;
    std::string nom;     // "Cotte de mailles ( TA 13 )"
    int bd = 0;          // the defensive bonus in that armour
    int manoeuvre = 0;   // the manoeuvre total in that armour
};

struct ListeFiche {
    std::string nom;
    std::string portion;
    std::string genre;
    int niveau = 0;  // NiveauListe(portion, the character's level)
};

// The figures of the sections `RemplirEqprt` wrote, in their order.
struct CorpsFiche {
    std::vector<CompetenceFiche> competences;
    std::vector<ObjetFiche> objets;
    std::vector<ArmeFiche> armes;
    std::vector<SortDirigeFiche> sortsDiriges;
    Charges charges;
    std::vector<ArmureFiche> armures;  // in the order of the armour text, the worn one first
    std::vector<ListeFiche> listes;
};

// Fills the PRINT row of `PersoId`; sets `RaceCourante`, `ProfCourante` and `BonusCarac`(3),
// (4), (5). A race missing from the table counts its bonuses as 0. Only the first 20
// languages have a field.
EnTeteFiche RemplirPrint(Session& s);

// Fills EQPRT: skills, equipment, instruments, directed spells, weights, armour defence,
// armour manoeuvres, then, unless option 6 moves them to their own report, the short spell
// lists. A failing section is skipped and the next one runs.
CorpsFiche RemplirEqprt(Session& s, std::string_view armures, int16_t bd, int16_t niveau);
// The same with the short spell lists written or not whatever option 6 says.
CorpsFiche RemplirEqprt(Session& s, std::string_view armures, int16_t bd, int16_t niveau,
                        bool listesCourtes);

// The spell lists section, short or detailed (each list followed by its spells; with option 7
// only those within both the level and the portion's limit). Returns the lists written.
std::vector<ListeFiche> ListesSorts(Session& s, bool detaille, int16_t niveau);

// The highest spell level of a list learnt to `portion` at `niveau`: the smaller of the level
// and the portion's limit (A 5, B and C 10, D 20, E 50, any other 0).
int NiveauListe(std::string_view portion, int niveau);

// "+05", "+12", "+105", "-05", " 00".
std::string FormatBonus(int16_t valeur);

// The figures of a characteristic line (see LigneCarac).
ValeursCarac ValeursCaracteristique(const Session& s, int numero, int t, int p, int special,
                                    int bonusRace);

// One fixed-width characteristic line (" CO  95  98  9,0 +10 +05  00  +15"): each piece padded
// on the left to its width and never cut, so a wide number pushes the line out instead of
// losing digits. Development points only for the numbers 1 to 5, " X " otherwise.
std::string LigneCarac(const Session& s, int numero, std::string_view abreviation, int t, int p,
                       int special, int bonusRace);

// The row writer of EQPRT: each column stored followed by one space. Option 2 leaves out the
// rows whose column 9 (the total) is below 1 or not a number, option 3 those whose column 3
// (ranks, or armour penalty) is; headings ("Tot", "Dm", "Malus") and blank columns pass.
// Returns whether the row was kept.
bool AjouterLignePrint(Session& s, const std::array<std::string, 11>& colonnes);

// The magic bonus of the owner's best item made for an armour type (at least 0): types 1, 3
// and 4, and any type outside 1..20, give 0.
int16_t BonusMagiqueArmure(Session& s, int typeArmure, int32_t proprietaire);

// The development cost of an instrument for `ProfCourante`: the `types` column among instr1,
// instr2, instr3 whose character field holds the instrument's type (the last one wins); empty
// when none does.
std::string CoutInstrument(Session& s, std::string_view nom);
