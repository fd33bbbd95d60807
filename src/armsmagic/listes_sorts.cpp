// The rules of the spell lists.
#include "armsmagic/listes_sorts.h"

#include <algorithm>

#include "core/conversions.h"
#include "core/hasard.h"
#include "core/perso.h"
#include "core/regles.h"
#include "core/texte.h"
#include "creation/journal.h"

namespace {

// The DM that acquire a portion at once.
constexpr int DmAcquisition = 20;

// Trims and upper-cases a realm code so that " et " and "ET" match the same case below; the three
// realm functions all go through it.
std::string royaumeNormalise(std::string_view code) { return Majuscules(Trim(code)); }

// A two-letter realm code matches in either order, so "ET" and "TE" name the same pair.
bool estPaire(const std::string& c, const char* a, const char* b) { return c == a || c == b; }

void journal(Session& s, const std::string& ligne) { EcrireJournal(s, ligne); }

}  // namespace

// Each rule is a chain of portions, and the known portion moves one step along it. For example,
// class "h" with a "Réservée" list follows "AC": nothing known gives "A", "A" gives "C", and "C"
// gives "IMP" because it is the last step.
std::string PortionSuivante(std::string_view classe, std::string_view sorte,
                            std::string_view connue) {
    const std::string c = Majuscules(Trim(classe));
    std::string k = Majuscules(Trim(connue));
    // Anything other than a single letter A to E, after trimming and upper-casing, counts as no
    // portion known, so the list starts at the first portion of its chain.
    if (k.size() != 1 || k[0] < 'A' || k[0] > 'E') k.clear();
    const bool libre = sorte == "Libre";
    const bool reservee = sorte == "Réservée";
    // Each rule as the portion that opens it and the steps that follow: "B", "BD", "BDE"…
    auto suite = [&](const char* chaine) -> std::string {
        const std::string_view v(chaine);
        if (k.empty()) return std::string(1, v[0]);
        const size_t i = v.find(k[0]);
        // A known portion outside the chain, or at its end, leaves nothing to learn. With class N,
        // which only has "A", a known "A" gives "IMP".
        if (i == std::string_view::npos || i + 1 >= v.size()) return PortionImpossible;
        return std::string(1, v[i + 1]);
    };
    if (c == "N") return suite("A");
    if (c == "S") return libre ? suite("AC") : suite("BDE");
    if (c == "H") return libre ? suite("B") : reservee ? suite("AC") : suite("BDE");
    // Every other class, a blank one included, falls here. Such a class shares its open and
    // reserved chain "BD" and uses "BDE" for base lists.
    return libre || reservee ? suite("BD") : suite("BDE");
}

// F is the first part of the text read through ValZero. S is the second part when it reads as a
// number, rounded by CInt. When it does not read, S is 0 and sNumerique is false, and
// ListesSortsAuto then buys no second DM.
CoutSort CoutSortDe(std::string_view texte) {
    CoutSort c;
    c.texte = std::string(texte);
    c.F = ValZero(Trim(CoutPartie(texte, 1).texte()));
    const std::string s = Trim(CoutPartie(texte, 2).texte());
    const std::optional<double> n = LireNombre(s);
    c.sNumerique = n.has_value();
    c.S = n ? static_cast<int>(CInt(*n)) : 0;
    return c;
}

CoutSort LireCoutSort(Session& s) {
    const Recordset rs = LigneProfession(s, s.ProfCourante);
    // A profession without a row is priced as a blank cost text.
    if (!rs.valide() || rs.fin()) return CoutSortDe("");
    return CoutSortDe(rs.texte("acquisition de sort"));
}

// With S 400, one press is done and the next one is refused. S 200 never refuses. Any other S
// refuses from the third press, once two are done.
bool PressionRefusee(int S, int nbListesNiv) {
    if (S == 400) return nbListesNiv > 0;
    if (S == 200) return false;
    return nbListesNiv > 1;
}

// An empty code, "3" or any unknown code offers all three realms.
std::vector<std::string> RoyaumesOfferts(std::string_view code) {
    const std::string c = royaumeNormalise(code);
    if (c == "E") return {"Essence"};
    if (c == "M") return {"Mentalisme"};
    if (c == "T") return {"Théurgie"};
    if (estPaire(c, "ET", "TE")) return {"Théurgie", "Essence"};
    if (estPaire(c, "EM", "ME")) return {"Mentalisme", "Essence"};
    if (estPaire(c, "TM", "MT")) return {"Théurgie", "Mentalisme"};
    return {"Théurgie", "Essence", "Mentalisme"};
}

std::string RestrictionRoyaume(std::string_view code) {
    const std::string c = royaumeNormalise(code);
    // The clause starts with "where" and uses the lower-case letters stored in `roy`.
    // TirerListeAuto appends its own " and …" conditions to it.
    if (c == "E") return "where (roy = 'e')";
    if (c == "M") return "where (roy = 'm')";
    if (c == "T") return "where (roy = 't')";
    if (estPaire(c, "ET", "TE")) return "where (roy = 't' or roy = 'e')";
    if (estPaire(c, "EM", "ME")) return "where (roy = 'e' or roy = 'm')";
    if (estPaire(c, "TM", "MT")) return "where (roy = 't' or roy = 'm')";
    return "where (roy = 'e' or roy = 'm' or roy = 't')";
}

// The bonus slots are read by position: 8 for Essence, 7 for Mentalisme, 9 for Théurgie. For a
// pair or "3" the mean goes through CInt. For example, PR 10, EM 20 and IT 31 with code "3" give
// 61 / 3 ≈ 20.3, which becomes 20.
int BonusRoyaume(std::string_view code, const std::array<int16_t, 10>& bonus) {
    const int EM = bonus[8];
    const int PR = bonus[7];
    const int IT = bonus[9];
    const std::string c = royaumeNormalise(code);
    if (c == "E") return EM;
    if (c == "M") return PR;
    if (c == "T") return IT;
    if (estPaire(c, "ET", "TE")) return static_cast<int>(CInt((IT + EM) / 2.0));
    if (estPaire(c, "EM", "ME")) return static_cast<int>(CInt((PR + EM) / 2.0));
    if (estPaire(c, "TM", "MT")) return static_cast<int>(CInt((PR + IT) / 2.0));
    // Only "3" averages all three bonuses. Every other unknown code gives 0, even though
    // RoyaumesOfferts offers all three realms for it.
    if (c == "3") return static_cast<int>(CInt((PR + EM + IT) / 3.0));
    return 0;
}

// The character's own realm code comes first. The profession's code is used only when the
// character's is empty.
std::string RoyaumeOffert(Session& s) {
    std::string code = Royaume(s, "", RoyaumeDe::Personnage);
    if (code.empty()) code = Royaume(s, s.ProfCourante, RoyaumeDe::Profession);
    return code;
}

// Uses the character's own code only, without RoyaumeOffert's fallback, so a blank character code
// adds no bonus. For example, 4 DM and a bonus of 12 give 20 + 12 = 32.
int ChanceListe(Session& s, int dm) {
    return 5 * dm + BonusRoyaume(Royaume(s, "", RoyaumeDe::Personnage), s.BonusCarac);
}

std::string ClasseMagicien(Session& s) {
    const Recordset rs = LigneProfession(s, s.ProfCourante);
    if (!rs.valide() || rs.fin()) return {};
    return Trim(rs.texte("CLASSE DE MAGICIEN"));
}

// The class is compared upper-cased, so a blank class is offered "Réservée". The base kind appears
// only when at least one `listes` row has this profession in `prof`.
std::vector<std::string> TypesOfferts(Session& s) {
    std::vector<std::string> v = {"Libre"};
    const std::string classe = Majuscules(ClasseMagicien(s));
    if (classe != "N" && classe != "S") v.push_back("Réservée");
    Recordset rs =
        s.base.ouvrirRegles("select * from [listes] where [prof] = ?", {Valeur(s.ProfCourante)});
    if (rs.valide() && !rs.fin()) v.push_back("Base " + s.ProfCourante);
    return v;
}

std::vector<std::string> ListesDuType(Session& s, std::string_view royaume,
                                      std::string_view type) {
    Recordset rs;
    // For "Base X" the realm is ignored, and the text after "Base " (five characters) is the
    // profession whose lists are searched.
    if (type.starts_with("Base ")) {
        rs = s.base.ouvrirRegles("select * from [listes] where [sorte]='b' AND [prof]=? order by rowid",
                           {Valeur(type.substr(5))});
    } else {
        // An unknown kind, or a realm left empty, returns no lists without running a query.
        const char* sorte = type == "Libre" ? "l" : type == "Réservée" ? "r" : nullptr;
        if (sorte == nullptr || royaume.empty()) return {};
        rs = s.base.ouvrirRegles("select * from [listes] where [roy] = ? AND [sorte]=? order by rowid",
                           {Valeur(royaume.substr(0, 1)), Valeur(sorte)});
    }
    std::vector<std::string> v;
    for (rs.premier(); rs.valide() && !rs.fin(); rs.suivant()) v.push_back(rs.texte("intit"));
    return v;
}

// A list without a row counts as "Libre". "Base" falls into PortionSuivante's base-list rules
// because it is neither "Libre" nor "Réservée".
std::string SorteListe(Session& s, std::string_view liste) {
    Recordset rs = s.base.ouvrirRegles("select * from listes where intit = ?", {Valeur(liste)});
    if (!rs.valide() || rs.fin()) return "Libre";
    const std::string sorte = Majuscules(Trim(rs.texte("sorte")));
    if (sorte == "R") return "Réservée";
    if (sorte == "B") return "Base";
    return "Libre";
}

// The level is padded to two digits, so level 5 shows as "05 …". DescriptionSort reads those two
// characters back to find the spell.
std::vector<std::string> LignesSorts(Session& s, std::string_view liste) {
    std::vector<std::string> v;
    Recordset rs =
        s.base.ouvrirRegles("select * from sorts where liste=? order by liste,niv", {Valeur(liste)});
    for (rs.premier(); rs.valide() && !rs.fin(); rs.suivant()) {
        const std::string lib = rs.texte("Lib");
        if (Trim(lib).empty())
            v.push_back("Non détaillé");
        else
            v.push_back(Format(static_cast<double>(rs.champ("Niv").entier()), "00") + " " + lib);
    }
    if (v.empty()) v.push_back("Liste non détaillée");
    return v;
}

std::string DescriptionSort(Session& s, std::string_view liste, std::string_view ligne) {
    // The level is taken from the first two characters of the line. For example, "05 Lumière"
    // gives level 5.
    const std::string deux(ligne.substr(0, std::min<size_t>(2, ligne.size())));
    const std::optional<double> niveau = LireNombre(deux);
    // A line shorter than two characters, or one whose first two characters are not a number such
    // as "Non détaillé", returns this capitalized text without any query.
    if (deux.size() < 2 || !niveau) return "Description Absente";
    Recordset rs = s.base.ouvrirRegles("select * from sorts where liste=? and niv = ?",
                                 {Valeur(liste), Valeur(static_cast<int64_t>(*niveau))});
    if (!rs.valide() || rs.fin()) return "Description absente";
    const std::string d = Trim(rs.texte("Description"));
    return d.empty() ? "Description absente" : d;
}

// A text without "!", such as "a/b", is handed to SeparerListe as "a/b!", so its last item is
// kept.
std::vector<std::string> SeparerItems(std::string_view texte) {
    std::string t = Trim(texte);
    if (t.empty()) return {};
    if (t.find('!') == std::string::npos) t += '!';
    std::vector<std::string> v = SeparerListe(t);
    for (std::string& item : v) item = Trim(item);
    return v;
}

// Gives the form SeparerItems reads back: {"x", "y"} becomes "x/y!".
std::string JoindreItems(const std::vector<std::string>& items) {
    if (items.empty()) return {};
    std::string t;
    for (size_t i = 0; i < items.size(); ++i) t += (i ? "/" : "") + items[i];
    return t + "!";
}

// Only the argument is trimmed; the stored items are already trimmed by SeparerItems. The
// comparison is exact and case-sensitive.
int ListesConnues::index(std::string_view liste) const {
    const std::string l = Trim(liste);
    for (size_t i = 0; i < sorts.size(); ++i)
        if (sorts[i] == l) return static_cast<int>(i);
    return -1;
}

std::string ListesConnues::portion(std::string_view liste) const {
    const int k = index(liste);
    if (k < 0 || static_cast<size_t>(k) >= portions.size()) return {};
    return portions[static_cast<size_t>(k)];
}

bool ListesConnues::acquerir(std::string_view liste, std::string_view portion) {
    const std::string l = Trim(liste);
    const std::string p = Trim(portion);
    if (l.empty() || p.empty()) return false;
    int k = index(l);
    if (k < 0) {
        k = static_cast<int>(sorts.size());
        sorts.push_back(l);
    }
    // Short portions read their missing items as empty, so the list keeps its place.
    if (portions.size() <= static_cast<size_t>(k)) portions.resize(static_cast<size_t>(k) + 1);
    portions[static_cast<size_t>(k)] = p;
    return true;
}

// The two stored strings are paired by position, and their item counts may differ.
ListesConnues LireListesConnues(Session& s) {
    return {SeparerItems(LirePerso(s, "sorts").texte()),
            SeparerItems(LirePerso(s, "portions").texte())};
}

// For example, "Lumière/7" gives the list "Lumière" with 7 DM. A text without "/" gives 0 DM.
SortActuel LireSortActuel(Session& s) {
    const std::string t = Trim(LirePerso(s, "sort actuel").texte());
    if (t.empty()) return {};
    SortActuel a;
    a.liste = Trim(CoutPartie(t, 1).texte());
    if (t.find('/') != std::string::npos)
        a.dm = std::min(DmAcquisition, static_cast<int>(ValZero(Trim(CoutPartie(t, 2).texte()))));
    return a;
}

std::string PortionDeListe(Session& s, const ListesConnues& connues, std::string_view liste) {
    return PortionSuivante(ClasseMagicien(s), SorteListe(s, liste), connues.portion(liste));
}

// Reads the row afresh, so earlier writes are taken into account. Each write is placed before `&&
// ecrit`, so one failed write never skips the ones after it.
bool AcquerirListe(Session& s, std::string_view liste, std::string_view portion) {
    ListesConnues connues = LireListesConnues(s);
    if (!connues.acquerir(liste, portion)) return false;
    bool ecrit = EcrirePerso(s, "sorts", Valeur(JoindreItems(connues.sorts)));
    ecrit = EcrirePerso(s, "portions", Valeur(JoindreItems(connues.portions))) && ecrit;
    // The acquired portion ends the learning, so the list in progress is blanked.
    ecrit = EcrirePerso(s, "sort actuel", Valeur("")) && ecrit;
    return ecrit;
}

// With a chance of 35, a roll of 70 acquires because 105 is above 100. A roll of 65 does not,
// because it makes exactly 100.
bool ReglerApprentissageSort(Session& s) {
    bool ecrit = true;
    if (s.ApprSortEnCours && !Trim(s.ApprSortListe).empty() && !Trim(s.ApprSortPct).empty()) {
        const int jet = s.hasard.De(100, 0);
        if (JetAcquiert(s.ApprSortChance, jet))
            ecrit = AcquerirListe(s, s.ApprSortListe, s.ApprSortPct);
    }
    // Nothing of this list may reach another level or another character.
    s.ApprSortEnCours = false;
    s.ApprSortChance = 0;
    s.ApprSortListe.clear();
    s.ApprSortPct.clear();
    return ecrit;
}

// Each try rolls again, since a restriction may match no rows. A roll up to 6 draws the
// profession's lists. A roll up to 9 draws reserved lists, except for classes N and S, which fall
// to open lists. Any higher roll draws open lists.
std::string TirerListeAuto(Session& s) {
    const std::string restriction = RestrictionRoyaume(RoyaumeOffert(s));
    const std::string classe = Majuscules(ClasseMagicien(s));
    for (int essai = 0; essai < 10; ++essai) {
        const int de = s.hasard.De(11, 0);
        std::string condition;
        Parametres valeurs;
        if (de <= 6) {
            condition = " and prof = ?";
            valeurs.push_back(Valeur(s.ProfCourante));
        } else if (de <= 9 && classe != "N" && classe != "S") {
            condition = " and sorte = 'r'";
        } else {
            condition = " and sorte = 'l'";
        }
        // An empty name means this draw found nothing, so another try follows.
        std::string nom =
            TirerValeur(s.base, s.hasard, "listes", "intit", restriction + condition, valeurs);
        if (!nom.empty()) return nom;
    }
    return {};
}

bool ListesSortsAuto(Session& s, int16_t /*niveauCible*/) {
    SectionJournal(s, "LISTE DE SORTS");
    const SortActuel actuel = LireSortActuel(s);
    std::string L = actuel.liste;
    int j = actuel.dm;
    const bool enCours = !L.empty();
    if (enCours)
        journal(s, "Liste en apprentissage : " + L + " DM : " + std::to_string(j));
    else
        journal(s, "Pas de liste en apprentissage");
    ListesConnues connues = LireListesConnues(s);
    const CoutSort cout = LireCoutSort(s);
    journal(s, "Coût de développement : " + cout.texte);

    // P starts at "IMP" so the draw loop runs at least once when no list is in progress.
    std::string P = PortionImpossible;
    if (enCours) {
        P = PortionDeListe(s, connues, L);
    } else {
        // Up to 20 lists are drawn until one has a portion left to learn. Each new draw restarts
        // the DM at 0, since any DM counted belonged to another list.
        for (int essai = 0; essai < 20 && P == PortionImpossible; ++essai) {
            L = TirerListeAuto(s);
            j = 0;
            journal(s, "Nouvelle liste en apprentissage : " + L);
            // With no list to draw there is nothing to learn.
            if (L.empty()) break;
            P = PortionDeListe(s, connues, L);
        }
    }

    if (!L.empty() && P != PortionImpossible) {
        journal(s, "Portion en apprentissage : " + P);
        journal(s, "Points de développement restant : " + std::to_string(s.PdevPrim));
        // A DM the points left cannot pay is not bought: no pool goes below zero.
        auto acheter = [&](int prix, const char* texte) {
            if (prix > s.PdevPrim) return false;
            ++j;
            s.PdevPrim = VersInt16(static_cast<int64_t>(s.PdevPrim) - prix);
            journal(s, std::to_string(j) + texte + std::to_string(s.PdevPrim));
            return true;
        };
        // The roll is made every time. The first DM is bought at price F when F is at most 6, or,
        // past level 15, when this roll is 1.
        const int de = s.hasard.De(3, 0);
        // No DM past the 20th: that one acquires the portion.
        if (j < DmAcquisition && (cout.F <= 6 || (s.NivCourant > 15 && de == 1)))
            acheter(cout.F, "eme croix : ");
        // With cost "3/5" and 0 DM, the first DM costs 3 and this one costs 5, giving 2 DM when 8
        // points remain. With S 200, DM at price F keep coming while more than 18 points remain: F
        // 4 from 30 points buys at 30, 26 and 22, then stops at 18.
        if (cout.sNumerique && cout.S <= 6) {
            if (j < DmAcquisition) acheter(cout.S, "eme et derniere croix : ");
        } else if (cout.sNumerique && cout.S == 200) {
            while (s.PdevPrim > 18 && j < DmAcquisition && acheter(cout.F, "eme croix : ")) {
            }
        }
        // The roll needs at least one DM and fewer than 20. Its chance is 5 per DM plus the realm
        // bonus, against an open-ended roll. On success the list is no longer in progress.
        if (j < DmAcquisition && j > 0) {
            journal(s, "jet d'acquisition de sort");
            const int chance = ChanceListe(s, j);
            journal(s, "chance de base : " + std::to_string(chance));
            const int jet = s.hasard.JetSansLimite();
            journal(s, "jet : " + std::to_string(jet));
            if (JetAcquiert(chance, jet)) {
                connues.acquerir(L, P);
                journal(s, "Acquisition effectuée");
                L.clear();
                j = 0;
            }
        }
        // Reaching 20 DM acquires the portion without a roll.
        if (j >= DmAcquisition) {
            connues.acquerir(L, P);
            L.clear();
            j = 0;
            journal(s, "20 DM acquisition automatique");
        }
    }

    // The list is kept in progress as "name/DM" only when DM were counted. A list drawn this level
    // with no DM bought is not remembered.
    const std::string enApprentissage =
        j != 0 && !L.empty() ? L + "/" + std::to_string(j) : std::string();
    // The known lists, their portions and the list in progress are written together in a single
    // call.
    const bool ecrit = EcrirePerso(s, {{"sorts", Valeur(JoindreItems(connues.sorts))},
                                       {"portions", Valeur(JoindreItems(connues.portions))},
                                       {"sort actuel", Valeur(enApprentissage)}});
    if (!enApprentissage.empty())
        journal(s, "sort en apprentissage : " + enApprentissage);
    else
        journal(s, "pas de sort en apprentissage");
    journal(s, "Sauvegarde effectuée");
    return ecrit;
}
