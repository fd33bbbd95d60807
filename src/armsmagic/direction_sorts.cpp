// The rules of spell direction.
#include "armsmagic/direction_sorts.h"

#include <algorithm>

#include "armsmagic/instruments.h"
#include "core/conversions.h"
#include "core/perso.h"
#include "core/regles.h"
#include "core/texte.h"
#include "creation/journal.h"

namespace {

// libelle is the label shown in the window and nomJournal the name written to the log. They differ
// only in spelling, as for bolts 6 and 10.
struct Eclair {
    const char* libelle;
    const char* nomJournal;
};

// The order defines the bolt numbers 1..11 that `conditions` and the ranks field use.
constexpr std::array<Eclair, NbEclairs> eclairs = {{
    {"Eclair Choquant", "Eclair Choquant"},
    {"Eclair de Feu", "Eclair de Feu"},
    {"Eclair de Glace", "Eclair de Glace"},
    {"Eclair d'Eau", "Eclair d'Eau"},
    {"Eclair Foudroyant", "Eclair Foudroyant"},
    {"Eclair De Metal", "Eclair de Métal"},
    {"Eclair Lunaire", "Eclair Lunaire"},
    {"Eclair Noir", "Eclair Noir"},
    {"Eclair de Feu Noir", "Eclair de Feu Noir"},
    {"Eclair De Néther", "Eclair de Néther"},
    {"Eclair de Plasma", "Eclair de Plasma"},
}};

// A bolt number, the name of a list holding it and the lowest level at which that list gives it.
struct Condition {
    int eclair;
    const char* liste;
    int niveau;
};

// The lists that hold each bolt and the level from which they do. The names are the game's own,
// spelling variants included: each is a list of its own.
constexpr Condition conditions[] = {
    {1, "Lois de la Lumiere", 2},        {1, "Lois de la lumière", 7},
    {1, "Lumière Stellaire", 5},         {1, "Impressions Lumineuses", 6},
    {1, "Lois des éléments", 2},         {1, "Brillance", 6},
    {2, "Alteration des gaz", 9},        {2, "Voies du feu", 6},
    {2, "Lois des éléments", 8},         {2, "Lois des Braises", 7},
    {2, "Lumières Stellaire", 30},       {3, "Voies du froid", 6},
    {3, "Lois des éléments", 7},         {4, "Voies de l eau", 4},
    {4, "Lois des éléments", 5},         {4, "Destruction des fluides", 6},
    {4, "Manipulation des liquides", 9}, {4, "Alteration des liquides", 5},
    {5, "Lois de la Lumiere", 10},       {5, "Impressions Lumineuses", 20},
    {5, "Lois des éléments", 12},        {6, "Connaissance des Métaux", 6},
    {7, "Maîtrise Lunaire", 6},          {8, "Voies des tènèbres", 3},
    {9, "Voies des tènèbres", 12},       {10, "Maîtrise du Plasma", 8},
    {11, "Maîtrise du Néther", 10},
};

}  // namespace

// Numbers outside 1..NbEclairs give "", as NomJournalEclair does.
std::string LibelleEclair(int n) {
    return n >= 1 && n <= NbEclairs ? eclairs[static_cast<size_t>(n - 1)].libelle : "";
}

std::string NomJournalEclair(int n) {
    return n >= 1 && n <= NbEclairs ? eclairs[static_cast<size_t>(n - 1)].nomJournal : "";
}

bool DirSortDisponible(int n, int niveau, const std::vector<std::string>& listes) {
    for (const Condition& c : conditions) {
        // Any one matching condition is enough, and a level equal to the threshold qualifies. For
        // example, bolt 1 at level 5 with "Lumière Stellaire" known passes, because 5 < 5 is
        // false. Only the known list names are trimmed.
        if (c.eclair != n || niveau < c.niveau) continue;
        for (const std::string& l : listes)
            if (Trim(l) == c.liste) return true;
    }
    return false;
}

std::vector<std::string> NomsListesConnues(Session& s) {
    std::vector<std::string> v;
    // Blank entries are dropped, but each kept entry is moved as read, spaces included;
    // DirSortDisponible trims it later.
    for (std::string& l : ChampsStockes(LirePerso(s, "sorts").texte()))
        if (!Trim(l).empty()) v.push_back(std::move(l));
    return v;
}

RangsEclairs RangsDirSorts(std::string_view texte) {
    RangsEclairs rangs{};
    // Fields past the eleventh are ignored, and missing ones leave their rank at 0.
    const std::vector<std::string> champs = ChampsStockes(texte);
    for (size_t i = 0; i < rangs.size() && i < champs.size(); ++i)
        rangs[i] = ValZero(Trim(champs[i]));
    return rangs;
}

std::string TexteDirSorts(const RangsEclairs& rangs) {
    // For ranks {1,0,…,0,2}, this gives "1/0/0/0/0/0/0/0/0/0/2!": the last rank is followed by "!"
    // instead of "/".
    std::string t;
    for (size_t i = 0; i < rangs.size(); ++i)
        t += std::to_string(rangs[i]) + (i + 1 < rangs.size() ? "/" : "!");
    return t;
}

void InitDirSorts(Session& s) {
    // Only a blank field is initialised, so ranks already written are never reset.
    if (!Trim(LirePerso(s, "dirsorts").texte()).empty()) return;
    EcrirePerso(s, "dirsorts", Valeur(TexteDirSorts({})));
}

CoutDirection CoutDirectionSorts(Session& s) {
    CoutDirection c;
    c.texte = Trim(DirectionSortProf(s).texte());
    // A cost holding a slash counts as two prices, and each part is read through CoutPartie.
    // Without a slash, `second` stays 0.
    c.deuxPrix = c.texte.find('/') != std::string::npos;
    c.premier = static_cast<int>(CoutPartie(c.texte, 1).entier());
    if (c.deuxPrix) c.second = static_cast<int>(CoutPartie(c.texte, 2).entier());
    return c;
}

// For cost "4", the first rank of the level costs 4 and a second gives nothing. For "2/5", the
// ranks cost 2, then 5, then nothing.
std::optional<int> PrixDirSort(const CoutDirection& cout, int achetes) {
    if (cout.texte.empty()) return std::nullopt;
    if (achetes == 0) return cout.premier;
    if (achetes == 1 && cout.deuxPrix) return cout.second;
    return std::nullopt;
}

int16_t BonusNiveauDirection(Session& s, int niveau) {
    // A negative level is clamped to 0. This happens when NivCourant is 0 and the caller passes
    // NivCourant − 1.
    return BonusNiveau(s, "ds", std::max(0, niveau));
}

int16_t BonusOffensifEclair(Session& s, int rangs, int niveau) {
    // The sum is computed in 64 bits before narrowing. BonusCarac[4] is the characteristic bonus
    // added to every bolt.
    return VersInt16(static_cast<int64_t>(BonusRangs(rangs)) + BonusNiveauDirection(s, niveau) +
                     s.BonusCarac[4]);
}

bool DirectionSortsAuto(Session& s, int16_t /*niveauCible*/) {
    SectionJournal(s, "DIRECTION DE SORTS");
    // Only at level 0 is `dirsorts` filled with zeros, if it is blank; later levels read the ranks
    // already stored.
    if (s.NivCourant == 0) {
        InitDirSorts(s);
        EcrireJournal(s, "Init des directions de sorts");
    }
    // At NivCourant 0 this is −1, below every condition's level, so no bolt is available and
    // nothing is bought.
    const int niveau = s.NivCourant - 1;
    const CoutDirection cout = CoutDirectionSorts(s);
    EcrireJournal(s, "Coût de développement : " + cout.texte);
    const std::vector<std::string> listes = NomsListesConnues(s);
    RangsEclairs rangs = RangsDirSorts(LirePerso(s, "dirsorts").texte());
    // The second price is read again as a number from the text after the slash. secondNombre is
    // empty when LireNombre finds no number there.
    const std::string seconde = cout.deuxPrix ? cout.texte.substr(cout.texte.find('/') + 1) : "";
    const std::optional<double> secondNombre = LireNombre(Trim(seconde));
    for (int eclair = 1; eclair <= NbEclairs;) {
        // A rank the points left cannot pay is not bought: no pool goes below zero.
        const int prix = cout.deuxPrix ? cout.premier : static_cast<int>(CInt(Val(cout.texte)));
        // The test is strictly more than 12 points. The price is the first part of a two-price
        // cost, or else the whole cost text read by Val.
        if (DirSortDisponible(eclair, niveau, listes) && s.PdevPrim > 12 && prix <= s.PdevPrim) {
            EcrireJournal(s, "Points de Développement : " + std::to_string(s.PdevPrim));
            int& rang = rangs[static_cast<size_t>(eclair - 1)];
            if (cout.deuxPrix) {
                s.PdevPrim = VersInt16(s.PdevPrim - cout.premier);
                ++rang;
                // A second rank is bought only when its price is below 6 and still payable. With
                // 20 points and cost "3/5", the points go 20 → 17 → 12 and the rank rises by 2;
                // with "3/8", only one rank is bought, and this branch then logs nothing.
                if (secondNombre && *secondNombre < 6 && CInt(*secondNombre) <= s.PdevPrim) {
                    s.PdevPrim = VersInt16(s.PdevPrim - CInt(*secondNombre));
                    ++rang;
                    EcrireJournal(
                        s, "Développement de 2 croix pour : " + NomJournalEclair(eclair) +
                               " Total : " + std::to_string(rang) +
                               " Croix, Points de dev. restant = " + std::to_string(s.PdevPrim));
                }
            } else {
                s.PdevPrim = VersInt16(s.PdevPrim - prix);
                ++rang;
                EcrireJournal(
                    s, "Développement de 1 croix pour : " + NomJournalEclair(eclair) +
                           " Total : " + std::to_string(rang) +
                           " Croix, Points de dev. restant = " + std::to_string(s.PdevPrim));
            }
        }
        // The next bolt is 1 to 4 further on, so some bolts are skipped. Bolt 1 is always tried
        // first, and the loop ends once the number passes 11.
        eclair += s.hasard.De(4, -1) + 1;
    }
    // The ranks are written even when nothing was bought. The points spent above stay spent either
    // way.
    if (!EcrirePerso(s, "dirsorts", Valeur(TexteDirSorts(rangs)))) return false;
    EcrireJournal(s, "Sauvegarde effectuée");
    return true;
}
