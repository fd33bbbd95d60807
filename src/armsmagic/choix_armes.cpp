// The rules of the weapons and armour step.
#include "armsmagic/choix_armes.h"

#include "armsmagic/tirages.h"
#include "core/conversions.h"
#include "core/hasard.h"
#include "core/perso.h"
#include "core/texte.h"
#include "creation/journal.h"

namespace {

// The position in this array is the category number minus one: NomCategorie and NumeroCategorie
// both rely on it, so reordering the names renumbers every category stored in the weapon tables.
constexpr std::array<const char*, 6> nomsCategories = {
    "Tranchante 1 Main", "Contondante 1 Main", "2 Mains", "Arcs", "Jet", "Hast"};

// Column `champ` of every row of a query, trimmed, in the order the query gives.
std::vector<std::string> colonne(Session& s, const std::string& sql, const Parametres& p = {}) {
    std::vector<std::string> v;
    Recordset rs = s.base.ouvrir(sql, p);
    // Reads field 0 of each row. An invalid or empty result gives an empty vector, which callers
    // then pass on as an empty pool of names.
    for (rs.premier(); rs.valide() && !rs.fin(); rs.suivant())
        v.push_back(Trim(rs.champ(0).texte()));
    return v;
}

}  // namespace

std::string NomCategorie(int categorie) {
    if (categorie < 1 || categorie > 6) return {};
    // The range check keeps the index within 0..5; for example, category 3 reads element 2, "2
    // Mains".
    return nomsCategories[static_cast<size_t>(categorie - 1)];
}

int NumeroCategorie(std::string_view nom) {
    // The first name that matches wins. The return value 0 for no match is the same value that
    // marks an empty slot in ChoixArmes.
    for (int c = 1; c <= 6; ++c)
        if (EgauxSansCasse(nom, nomsCategories[static_cast<size_t>(c - 1)])) return c;
    return 0;
}

int16_t Car3Categorie(int categorie) {
    // Every number other than 4 and 5, including 0 and out-of-range categories, falls through to
    // 5.
    if (categorie == 4) return 4;
    if (categorie == 5) return 10;
    return 5;
}

std::optional<std::array<std::string, 6>> CoutsArmes(Session& s) {
    // Slots map to fields by position: slot 1 is field 4 and slot 6 is field 9. An invalid
    // recordset, or one already at its end, gives nothing.
    const Recordset rs = LigneProfession(s, s.ProfCourante);
    if (!rs.valide() || rs.fin()) return std::nullopt;
    std::array<std::string, 6> couts;
    for (int i = 0; i < 6; ++i) couts[static_cast<size_t>(i)] = rs.champ(4 + i).texte();
    return couts;
}

std::optional<BonusArmes> LireBonusArmes(Session& s) {
    Recordset rs =
        s.base.ouvrirRegles("select * from [bonus niv] where type = ?", {Valeur(s.ProfCourante)});
    if (!rs.valide() || rs.fin()) return std::nullopt;
    // Both bonuses are read by column name and narrowed to 16 bits by VersInt16.
    return BonusArmes{VersInt16(rs.entier("com")), VersInt16(rs.entier("DCP"))};
}

std::string TexteArmures(const std::vector<std::string>& types) {
    std::string texte;
    // For {"3","1","3"} this builds "3/1/3"; an empty vector gives "".
    for (size_t i = 0; i < types.size(); ++i) texte += (i > 0 ? "/" : "") + types[i];
    return texte;
}

std::optional<BonusArmes> EnregistrerArmes(Session& s, const ChoixArmes& choix) {
    const std::optional<std::array<std::string, 6>> couts = CoutsArmes(s);
    const std::optional<BonusArmes> bonus = LireBonusArmes(s);
    if (!couts || !bonus) return std::nullopt;
    // The cost of a category is the cost of the slot that holds it.
    std::array<std::string, 7> coutCategorie;
    // coutCategorie is indexed by category number, so element 0 stays unused. For example, if slot
    // 2 holds category 4, then coutCategorie[4] takes (*couts)[1]. Categories outside 1..6 are
    // skipped, and their weapons get the empty cost text below.
    for (size_t creneau = 0; creneau < 6; ++creneau) {
        const int c = choix.categories[creneau];
        if (c >= 1 && c <= 6) coutCategorie[static_cast<size_t>(c)] = (*couts)[creneau];
    }

    // Every early return below happens before t.valider(), which is the only commit point of the
    // armour field and the weapon rows.
    Transaction t(s.base);
    if (!EcrirePerso(s, "armures", Valeur(TexteArmures(choix.armures)))) return std::nullopt;
    Recordset rs = s.base.ouvrirTable("carac", "where aut = ?", {Valeur(s.PersoId)});
    if (!rs.valide()) return std::nullopt;
    for (const ArmeChoisie& arme : choix.armes) {
        const int c = arme.categorie;
        const std::string cou = c >= 1 && c <= 6 ? coutCategorie[static_cast<size_t>(c)] : "";
        // The chain of && stops at the first field that fails to be set. The row is then never
        // saved and the whole function returns nothing.
        bool ok = rs.ajouter();
        ok = ok && rs.fixer("aut", Valeur(s.PersoId)) && rs.fixer("lib", Valeur(arme.nom)) &&
             rs.fixer("typ", Valeur("arm")) && rs.fixer("niv", Valeur(bonus->com)) &&
             rs.fixer("cou", Valeur(cou)) && rs.fixer("car1", Valeur(5)) &&
             rs.fixer("car2", Valeur(4)) && rs.fixer("car3", Valeur(Car3Categorie(c))) &&
             rs.fixer("nor", Valeur(-25));
        // A new row holds numbers, never nulls, in the fields the development fills later.
        for (const char* champ : {"DM", "dev", "car", "obj", "div", "tot"})
            ok = ok && rs.fixer(champ, Valeur(0));
        if (!ok || !rs.enregistrer()) return std::nullopt;
    }
    if (!t.valider()) return std::nullopt;
    // BonusDCP is raised only after the commit, so a failed store leaves it unchanged. The sum is
    // done in 64 bits before narrowing so that the addition itself cannot overflow an int16.
    s.BonusDCP = VersInt16(static_cast<int64_t>(s.BonusDCP) + bonus->DCP);
    return bonus;
}

bool ChoixArmesAuto(Session& s, int16_t /*niveauCible*/) {
    SectionJournal(s, "CHOIX DES ARMES");
    ChoixArmes choix;
    // Each category gets a slot by redrawing until the drawn slot is still 0. This makes the six
    // categories land in six distinct slots; the last one may take many draws, since only one slot
    // remains free.
    for (int c = 1; c <= 6; ++c) {
        int creneau;
        do {
            creneau = s.hasard.De(6, -1);
        } while (choix.categories[static_cast<size_t>(creneau)] != 0);
        choix.categories[static_cast<size_t>(creneau)] = c;
    }
    const std::optional<std::array<std::string, 6>> couts = CoutsArmes(s);
    // The costs are read only for the log at this point. A missing profession row ends the step
    // here, before anything is stored.
    if (!couts) return false;
    for (size_t creneau = 0; creneau < 6; ++creneau)
        EcrireJournal(s, "Catégorie d'arme " + std::to_string(creneau + 1) + " : " +
                             NomCategorie(choix.categories[creneau]) +
                             " Coût : " + (*couts)[creneau]);

    // Two weapons of the slot 1 category, then one of each other slot's.
    std::vector<int> ordre = {choix.categories[0]};
    // For categories {3,1,5,2,6,4}, ordre becomes {3,3,1,5,2,6,4}: seven draws, with the slot 1
    // category twice.
    for (int c : choix.categories) ordre.push_back(c);
    std::vector<std::string> prises;
    for (int c : ordre) {
        const Parametres cat = {Valeur(c)};
        // `prises` holds every weapon already taken, across all categories, so no name is drawn
        // twice. The third argument is the full pool of that category.
        const std::string arme = TirerDifferent(
            [&] { return TirerValeur(s.base, s.hasard, "Armes", "arme", "where cat = ?", cat); },
            prises, colonne(s, "select arme from Armes where cat = ?", cat));
        // An empty draw means the category has no weapon left. The weapon is skipped, so the
        // choice can hold fewer than seven.
        if (arme.empty()) continue;
        prises.push_back(arme);
        choix.armes.push_back({arme, c});
        EcrireJournal(s, "Arme : " + arme);
    }

    // Armour types come from the `cat` column. Each of the three draws excludes the types already
    // in choix.armures.
    const std::vector<std::string> types = colonne(s, "select cat from Armures");
    for (int n = 0; n < 3; ++n) {
        const std::string type = TirerDifferent(
            [&] { return TirerValeur(s.base, s.hasard, "Armures", "cat"); }, choix.armures, types);
        if (!type.empty()) choix.armures.push_back(type);
    }
    EcrireJournal(s, "Armures : " + TexteArmures(choix.armures));

    // Storing happens only after all the drawing. The log lines written above remain even when the
    // store fails.
    const std::optional<BonusArmes> bonus = EnregistrerArmes(s, choix);
    if (!bonus) return false;
    EcrireJournal(s, "Bonus de niveau de la compétence arme : " + std::to_string(bonus->com));
    EcrireJournal(s, "Armes et Armures sauvegardées");
    EcrireJournal(
        s, "Bonus de développement corporel pour chaque dé : " + std::to_string(s.BonusDCP));
    return true;
}
