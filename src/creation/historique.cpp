// Background options: their results, the six table rolls and the windowless purchase.
#include "creation/historique.h"

#include <array>
#include <initializer_list>
#include <limits>

#include "core/hasard.h"
#include "core/perso.h"
#include "creation/journal.h"

namespace {

// The rows of a background table whose range holds `jet`, in stored order. `table` is a name
// written in this file.
Recordset lignesDuJet(Session& s, std::string_view table, int jet) {
    // The roll is bound twice, once for each bound, and both bounds are inclusive. Ordering by
    // rowid keeps the rows that share a range in stored order, which TirageObjetSpecial relies on
    // for its second die.
    return s.base.ouvrir("select * from " + std::string(table) +
                             " where jetmin <= ? and jetmax >= ? order by rowid",
                         {Valeur(jet), Valeur(jet)});
}

// The text of the row of `table` that holds `jet`; empty when there is none.
std::string texteDuJet(Session& s, std::string_view table, int jet) {
    Recordset rs = lignesDuJet(s, table, jet);
    // Only the first matching row is used.
    return rs.valide() && !rs.fin() ? rs.texte("texte") : std::string();
}

// Both bounds are inclusive, so entre(52, 44, 52) holds.
bool entre(int jet, int min, int max) { return jet >= min && jet <= max; }

// A special bonus given by a range of rolls.
struct BonusSpecial {
    int min;
    int max;
    const char* carac;
    int valeur;
};

// Skills that all take +25 on one roll.
struct BonusCompetences {
    int jet;
    std::initializer_list<const char*> competences;
};

// What the weapon and the magical ability tables share: ranges of special bonuses, a row 100
// completed by a characteristic (d5) that takes +25, and rows that give skill bonuses.
struct TableCapacite {
    const char* table;
    const char* tableMod25;
    std::initializer_list<BonusSpecial> bonus;
    std::array<const char*, 5> caracMod25;
    std::initializer_list<BonusCompetences> competences;
    const char* journal;
};

// For example, a roll of 55 falls in 53–61 and gives +15 to the field "spead". A roll of 14 gives
// +25 to each of the six adrenal-move skills.
const TableCapacite capacitesArme{
    "hist_armes",
    "hist_armes_mod25",
    {{44, 52, "ag", 15},
     {53, 61, "ad", 15},
     {62, 70, "rp", 15},
     {71, 79, "co", 15},
     {80, 89, "fo", 15},
     {90, 91, "ag", 20},
     {92, 93, "ad", 20},
     {94, 95, "rp", 20},
     {96, 97, "co", 20},
     {98, 99, "fo", 20}},
    {"ag", "ad", "rp", "co", "fo"},
    {{13, {"Filature", "Dissimulation"}},
     {14,
      {"Mouv adrénaux bond", "Mouv adrénaux dégainer", "Mouv adrénaux équilibre",
       "Mouv adrénaux force", "Mouv adrénaux réception", "Mouv adrénaux vitesse"}},
     {15, {"Equitation"}}},
    "Capacité d'arme : ",
};

// The game's texts call Raisonnement "RS"; its field is `spera`.
const TableCapacite capacitesMagiques{
    "hist_magie",
    "hist_magie_mod25",
    {{40, 49, "me", 15},
     {50, 59, "ra", 15},
     {60, 69, "it", 15},
     {70, 79, "pr", 15},
     {80, 89, "em", 15},
     {90, 91, "me", 20},
     {92, 93, "ra", 20},
     {94, 95, "it", 20},
     {96, 97, "pr", 20},
     {98, 99, "em", 20}},
    {"me", "ra", "it", "pr", "em"},
    // "Meditation ki" is stored without its accent.
    {{16, {"Baton/baguette magique"}},
     {17, {"Runes"}},
     {18,
      {"Meditation ki", "Méditation purification", "Méditation soins", "Méditation sommeil",
       "Méditation suicide", "Méditation transe"}}},
    "Capacité Magique : ",
};

std::string tirageCapacite(Session& s, const TableCapacite& table) {
    // The die gives 1 to 100.
    const int jet = s.hasard.De(100, 0);
    Recordset rs = lignesDuJet(s, table.table, jet);
    // A roll that matches no row gives empty text, no bonus and no journal entry.
    if (!rs.valide() || rs.fin()) return {};
    std::string texte = rs.texte("texte");
    // On 100, a d5 picks both the extra text and the characteristic. For example, face 3 on the
    // weapon table appends the third hist_armes_mod25 text and the row's "suite", and adds +25 to
    // "rp".
    if (jet >= 100) {
        const int face = s.hasard.De(5, 0);
        texte += texteDuJet(s, table.tableMod25, face) + rs.texte("suite");
        AjoutBonusSpe(s, table.caracMod25[static_cast<size_t>(face - 1)], 25);
    }
    // The ranges stop at 99, so a roll of 100 takes only the d5 bonus.
    for (const BonusSpecial& b : table.bonus)
        if (entre(jet, b.min, b.max)) AjoutBonusSpe(s, b.carac, b.valeur);
    for (const BonusCompetences& b : table.competences)
        if (jet == b.jet)
            for (const char* competence : b.competences)
                AjouterBonusCarac(s, competence, s.PersoId, 25);
    // The journal gets the table's prefix followed by the full text, extra text included.
    EcrireJournal(s, table.journal + texte);
    return texte;
}

// Adds gold pieces to `Bourse` (10 Argent each); refused when the purse would leave 32 bits.
void ajouterOr(Session& s, int64_t po) {
    // Computed in 64 bits, so the sum is checked before it is narrowed. For example, a purse of
    // 100 and 5 gold gives 150.
    const int64_t bourse = static_cast<int64_t>(s.Bourse) + 10 * po;
    // A purse that would pass the int32 limit or go negative is left unchanged, with no message.
    if (bourse > std::numeric_limits<int32_t>::max() || bourse < 0) return;
    s.Bourse = static_cast<int32_t>(bourse);
}

}  // namespace

void AjoutNote(Session& s, std::string_view texte) {
    std::string notes = LirePerso(s, "notes").texte();
    // Notes holding only a lone line ending count as empty, so the first note does not start with
    // a blank line. Each note ends with FinLigne.
    if (notes == s.FinLigne) notes.clear();
    EcrirePerso(s, "notes", Valeur(notes + std::string(texte) + s.FinLigne));
}

void AjoutObjMag(Session& s, std::string_view lib) {
    s.base.executer("insert into objmag (appart, lib) values (?, ?)",
                    {Valeur(s.PersoId), Valeur(lib)});
}

void AjoutBonusSpe(Session& s, std::string_view carac, int n) {
    // Reads and rewrites the field "spe" plus the code, so "fo" with 20 adds 20 to "spefo".
    const std::string champ = "spe" + std::string(carac);
    const int64_t avant = LirePerso(s, champ).entier();
    EcrirePerso(s, champ, Valeur(static_cast<long long>(avant + n)));
}

void AjoutLangueSupplementaire(Session& s) {
    ++s.NbLangues;
    AjouterLangue(s, "X", 10, 10);
}

std::string TirageCapaSpeciale(Session& s) {
    const int jet = s.hasard.De(100, 0);
    Recordset rs = lignesDuJet(s, "hist_capacites", jet);
    if (!rs.valide() || rs.fin()) return {};
    std::string texte = rs.texte("texte");
    // Rolls 96–97 and 100 append a realm text from a second d100, followed by the row's "suite".
    if (entre(jet, 96, 97) || jet == 100)
        texte += texteDuJet(s, "hist_royaumes", s.hasard.De(100, 0)) + rs.texte("suite");
    // Rolls 71–75 add 3 to BonusDCP, kept as int16.
    if (entre(jet, 71, 75)) s.BonusDCP = static_cast<int16_t>(s.BonusDCP + 3);
    if (entre(jet, 86, 90)) AjoutBonusSpe(s, "fo", 20);
    EcrireJournal(s, "Capacité spéciale : " + texte);
    return texte;
}

std::string TirageProduitSpecial(Session& s) {
    // A d3 picks the category row of hist_produits; the products are then read from the rules
    // base, not from the character's base.
    const std::string categorie = texteDuJet(s, "hist_produits", s.hasard.De(3, 0));
    Recordset rs = s.base.ouvrirRegles("select * from equipement where [catégorie] = ? order by rowid",
                                 {Valeur(categorie)});
    const int n = rs.valide() ? rs.nombre() : 0;
    // A category with no product returns its name alone and inserts nothing.
    if (n == 0) return categorie;
    // The first product of a category is never drawn, unless it is the only one.
    AllerALigne(rs, n == 1 ? 0 : s.hasard.De(n - 1, 0));
    const std::string produit = rs.texte("produit");
    // The product is stored with quantity 1 and the category as its special field.
    s.base.executer(
        "insert into equip_perso (produit, appartenance, [quantité], [spécial], capa, poids, "
        "bonus) values (?, ?, 1, ?, 0, 0, 0)",
        {Valeur(produit), Valeur(s.PersoId), Valeur(categorie)});
    return categorie + " : " + produit;
}

std::string TirageObjetSpecial(Session& s) {
    const int jet = s.hasard.De(100, 0);
    Recordset rs = lignesDuJet(s, "hist_objets", jet);
    if (!rs.valide() || rs.fin()) return {};
    std::string texte;
    // Rolls of 10 or less give a product instead of an object row; its text is still journaled as
    // a special object.
    if (jet <= 10) {
        texte = TirageProduitSpecial(s);
    } else {
        // Rows sharing a range are told apart by a second die with one face per row.
        if (rs.nombre() > 1) {
            const int face = s.hasard.De(rs.nombre(), 0);
            rs.premier();
            while (!rs.fin() && rs.entier("sousjet") != face) rs.suivant();
            // When no row carries that sousjet, the row at position face − 1 in stored order is
            // taken.
            if (rs.fin()) AllerALigne(rs, face - 1);
        }
        texte = rs.texte("texte");
        // Rolls 66 and 100 give text only, with no object added to objmag.
        if (jet != 66 && jet != 100) AjoutObjMag(s, texte);
    }
    EcrireJournal(s, "Objet spécial : " + texte);
    return texte;
}

std::string TirageRichesse(Session& s, int bonus, Variante variante) {
    // The bonus shifts the roll. From a status, +20 gives 21 to 120, and a roll above every jetmax
    // returns empty with no gold.
    const int jet = s.hasard.De(100, 0) + bonus;
    Recordset rs = lignesDuJet(s, "hist_richesse", jet);
    if (!rs.valide() || rs.fin()) return {};
    const std::string texte = rs.texte("texte");
    // Gold is added in both variants.
    ajouterOr(s, rs.entier("po"));
    if (variante == Variante::SansFenetre) {
        AjoutNote(s, texte);
        EcrireJournal(s, "Richesse : " + texte);
    } else if (jet >= 98) {
        AjoutNote(s, texte);  // an income is noted at once; gold is only shown
    }
    return texte;
}

std::string TirageStatut(Session& s, Variante variante) {
    const bool fenetre = variante == Variante::Fenetre;
    const int jet = s.hasard.De(100, 0);
    Recordset rs = lignesDuJet(s, "hist_statuts", jet);
    if (!rs.valide() || rs.fin()) return {};
    std::string texte = rs.texte("texte");
    // Rolls of 10 or less: with the window, the text of a curse drawn on a d100 is appended;
    // without it, the text is just "maudit".
    if (jet <= 10) {
        texte = fenetre ? texte + texteDuJet(s, "hist_maledictions", s.hasard.De(100, 0))
                        : std::string("maudit");
    } else if (entre(jet, 41, 50)) {
        // One plus a d2 gives 2 or 3 languages. For example, a die of 1 writes "2" before the
        // row's "suite" and adds two languages.
        const int langues = s.hasard.De(2, 0) + 1;
        texte += std::to_string(langues) + rs.texte("suite");
        for (int i = 0; i < langues; ++i) AjoutLangueSupplementaire(s);
    } else if (entre(jet, 91, 96)) {
        const std::string richesse = TirageRichesse(s, 20, variante);
        // Without the window the status text is emptied, since TirageRichesse has already noted
        // and journaled the wealth.
        texte = fenetre ? texte + richesse : std::string();
    }
    // Only the windowless variant journals here.
    if (!fenetre) EcrireJournal(s, "Status : " + texte);
    return texte;
}

std::string TirageCapaArme(Session& s) { return tirageCapacite(s, capacitesArme); }

std::string TirageCapaMagique(Session& s) { return tirageCapacite(s, capacitesMagiques); }

bool OptionsDisponibles(int points, bool modeHasard, bool toutPlace, int plus1EnAttente,
                        bool plus2EnAttente) {
    // For example, with 3 points, everything placed and one +1 still pending, no option is
    // available outside random mode.
    return points > 0 && (modeHasard || (toutPlace && plus1EnAttente == 0 && !plus2EnAttente));
}

int AchatsHistoriqueAuto(Session& s, int points) {
    // Draws that cost more than the points left still use up a roll, so the loop ends at
    // JetsHistoriqueMax even when only 2-point choices keep coming with 1 point left.
    for (int jets = 0; points > 0 && jets < JetsHistoriqueMax; ++jets) {
        const int choix = s.hasard.De(11, 0);
        // Choices 7 and 11 cost 2 points; all others cost 1.
        const int cout = choix == 7 || choix == 11 ? 2 : 1;
        if (cout > points) continue;
        switch (choix) {
            case 1:
                AjoutObjMag(s, "Add +1");
                EcrireJournal(s, "Additionneur +1");
                break;
            case 2:
                AjoutLangueSupplementaire(s);
                EcrireJournal(s, "Langage supplémentaire");
                break;
            case 3:
                AjoutNote(s, TirageCapaSpeciale(s));
                break;
            case 4:
                AjoutNote(s, TirageStatut(s, Variante::SansFenetre));
                break;
            case 5:
                AjoutNote(s, TirageObjetSpecial(s));
                break;
            case 6:
                // The windowless wealth roll notes and journals itself, so no AjoutNote is made
                // here.
                TirageRichesse(s, 0, Variante::SansFenetre);
                break;
            case 7:
                AjoutNote(s, TirageCapaArme(s));
                break;
            case 8:
                ++s.OptHistDm5;
                EcrireJournal(s, "Carac secondaire au DM 5");
                break;
            case 9:
                ++s.OptHistP10;
                EcrireJournal(s, "Carac primaire à + 10");
                break;
            case 10:
                ++s.OptHistP15;
                EcrireJournal(s, "Carac secondaire à + 15");
                break;
            // Only choice 11 reaches here.
            default:
                AjoutNote(s, TirageCapaMagique(s));
                break;
        }
        points -= cout;
    }
    // Returns the points left unspent, which can be above 0 when the roll limit is reached.
    return points;
}
