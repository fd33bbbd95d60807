// The purchase of equipment and its automatic variant.
#include "equipment/achat.h"

#include <algorithm>
#include <cctype>

#include "core/conversions.h"
#include "core/hasard.h"
#include "core/perso.h"
#include "core/regles.h"
#include "core/texte.h"
#include "creation/journal.h"
#include "equipment/argent.h"

namespace {

// The product name, the costs and the size are trimmed; the category is kept as stored.
Produit produitDe(const Recordset& rs) {
    Produit p;
    p.produit = Trim(rs.texte("produit"));
    p.categorie = rs.texte("catégorie");
    p.couts = {Trim(rs.texte("coût rural")), Trim(rs.texte("coût ville")),
               Trim(rs.texte("coût cité"))};
    p.poids = rs.champ("poids").reel();
    p.capa = rs.champ("capa").reel();
    p.taille = Trim(rs.texte("taille"));
    return p;
}

// The purse after `variation`, written to `or` with the row changes of the caller's transaction.
bool ecrireBourse(Session& s, int32_t bourse) { return EcrirePerso(s, "or", Valeur(bourse)); }

// Writes one log line for each text of the current load computation.
void journaliserCharges(Session& s) {
    for (const std::string& ligne : TextesCharge(CalculCharge(s))) EcrireJournal(s, ligne);
}

}  // namespace

std::vector<std::string> CategoriesEquipement(Session& s) {
    std::vector<std::string> noms;
    Recordset rs = s.base.ouvrir("select NOM from [cat equip] order by rowid");
    for (rs.premier(); !rs.fin(); rs.suivant()) noms.push_back(rs.texte("NOM"));
    return noms;
}

std::vector<Produit> ProduitsDeCategorie(Session& s, std::string_view categorie) {
    std::vector<Produit> produits;
    // Equal product names keep their stored order through the `rowid` tiebreak.
    Recordset rs =
        s.base.ouvrirRegles("select * from equipement where [catégorie] = ? order by produit asc, rowid",
                      {Valeur(categorie)});
    for (rs.premier(); !rs.fin(); rs.suivant()) produits.push_back(produitDe(rs));
    return produits;
}

std::optional<Produit> LireProduit(Session& s, std::string_view produit) {
    // The catalogue read once, its products found by name without scanning it each time.
    const Recordset rs =
        s.base.ligneRegles("select * from \"equipement\" order by rowid", "produit", produit);
    // An empty result means no catalogue row has that name.
    if (rs.fin()) return std::nullopt;
    return produitDe(rs);
}

std::optional<int32_t> PrixProduit(const Produit& p, int colonne) {
    // Any column outside 0 to 2 gives nothing instead of indexing past the array.
    if (colonne < 0 || colonne > 2) return std::nullopt;
    return PrixEnFer(p.couts[static_cast<size_t>(colonne)], FormePrix::Catalogue);
}

std::vector<Possession> LirePossessions(Session& s) {
    std::vector<Possession> lignes;
    Recordset rs = s.base.ouvrir(
        "select * from equip_perso where appartenance = ? order by produit asc, rowid",
        {Valeur(s.PersoId)});
    for (rs.premier(); !rs.fin(); rs.suivant()) {
        Possession p;
        p.produit = rs.texte("produit");
        p.special = rs.texte("spécial");
        p.quantite = static_cast<int32_t>(rs.entier("quantité"));
        p.poids = rs.champ("poids").reel();
        p.capa = rs.champ("capa").reel();
        p.bonus = static_cast<int32_t>(rs.entier("bonus"));
        lignes.push_back(std::move(p));
    }
    return lignes;
}

bool AjouterObjet(Session& s, std::string_view produit, std::string_view special,
                  double poidsUnitaire, int32_t bonus) {
    // Specials are stored with a trailing space (see the insert below), so both sides are trimmed
    // before comparing.
    const std::string cherche = Trim(special);
    Recordset rs = s.base.ouvrir(
        "select rowid, [quantité], [spécial] from equip_perso where produit = ? and "
        "appartenance = ? order by rowid",
        {Valeur(produit), Valeur(s.PersoId)});
    // A failed query stops before any write.
    if (!rs.valide()) return false;
    for (rs.premier(); !rs.fin(); rs.suivant()) {
        // The first row whose trimmed special matches gets the new unit.
        if (Trim(rs.texte("spécial")) != cherche) continue;
        // The weight is recomputed from the unit weight: a row of 2 at 1.5 kg becomes 3 units and
        // 4.5 kg.
        const int64_t quantite = rs.entier("quantité") + 1;
        return s.base.executer(
            "update equip_perso set [quantité] = ?, poids = ? where rowid = ?",
            {Valeur(quantite), Valeur(static_cast<double>(quantite) * poidsUnitaire),
             rs.champ(0)});
    }
    // The catalogue supplies only `capa`; a product outside it gets 0.
    const std::optional<Produit> catalogue = LireProduit(s, produit);
    return s.base.executer(
        "insert into equip_perso (produit, appartenance, [quantité], capa, poids, [spécial], "
        "bonus) values (?, ?, 1, ?, ?, ?, ?)",
        {Valeur(produit), Valeur(s.PersoId), Valeur(catalogue ? catalogue->capa : 0.0),
         Valeur(poidsUnitaire), Valeur(std::string(special) + " "), Valeur(bonus)});
}

bool AcheterObjet(Session& s, int64_t prix, std::string_view produit, std::string_view special,
                  double poidsUnitaire, int32_t bonus) {
    // A price equal to the purse is accepted and leaves 0; AcheterObjetAuto requires a price
    // strictly below the purse.
    if (prix < 0 || prix > s.Bourse) return false;
    const std::optional<int32_t> bourse = BourseApres(s.Bourse, -prix);
    if (!bourse) return false;
    // Returning before `t.valider()` leaves the row change and the purse write uncommitted.
    // `s.Bourse` changes only after the commit, so it keeps matching `or`.
    Transaction t(s.base);
    if (!AjouterObjet(s, produit, special, poidsUnitaire, bonus) || !ecrireBourse(s, *bourse) ||
        !t.valider())
        return false;
    s.Bourse = *bourse;
    return true;
}

bool VendreObjet(Session& s, std::string_view produit, std::string_view special) {
    const std::string cherche = Trim(special);
    Recordset rs = s.base.ouvrir(
        "select rowid, [quantité], poids, [spécial] from equip_perso where appartenance = ? and "
        "produit = ? order by rowid",
        {Valeur(s.PersoId), Valeur(produit)});
    // Skips rows until the first one whose trimmed special matches.
    for (rs.premier(); !rs.fin() && Trim(rs.texte("spécial")) != cherche; rs.suivant()) {
    }
    if (rs.fin()) return false;

    int32_t remboursement = 0;
    // The refund follows the rural price; a catalogue price that does not parse counts as 0 before
    // `Remboursement`.
    if (const std::optional<Produit> p = LireProduit(s, produit))
        remboursement = Remboursement(PrixProduit(*p, 0).value_or(0));
    const std::optional<int32_t> bourse = BourseApres(s.Bourse, remboursement);
    if (!bourse) return false;

    Transaction t(s.base);
    const int64_t quantite = rs.entier("quantité");
    bool ok = true;
    if (quantite > 1) {
        // The unit's share is the stored weight over the quantity: 3 units at 4.5 kg leave 2 units
        // at 3 kg.
        const double unite = rs.champ("poids").reel() / static_cast<double>(quantite);
        ok = s.base.executer("update equip_perso set [quantité] = ?, poids = ? where rowid = ?",
                             {Valeur(quantite - 1),
                              Valeur(unite * static_cast<double>(quantite - 1)), rs.champ(0)});
    } else {
        // A quantity of 1 or less removes the row.
        ok = s.base.executer("delete from equip_perso where rowid = ?", {rs.champ(0)});
    }
    if (!ok || !ecrireBourse(s, *bourse) || !t.valider()) return false;
    s.Bourse = *bourse;
    return true;
}

// Each key is ten times the next: F 1, E 10, up to M 10 000 000.
int32_t MontantTouche(int caractere) {
    switch (caractere) {
        case 'M':
        case 'm':
            return 10'000'000;
        case 'P':
        case 'p':
            return 1'000'000;
        case 'O':
        case 'o':
            return 100'000;
        case 'A':
        case 'a':
            return 10'000;
        case 'B':
        case 'b':
            return 1'000;
        case 'C':
        case 'c':
            return 100;
        case 'E':
        case 'e':
            return 10;
        case 'F':
        case 'f':
            return 1;
        default:
            return 0;
    }
}

bool AjouterMonnaie(Session& s, int caractere) {
    const int32_t montant = MontantTouche(caractere);
    // An unknown key changes nothing and writes nothing.
    if (montant == 0) return false;
    const std::optional<int32_t> bourse = BourseApres(s.Bourse, montant);
    if (!bourse) return false;
    Transaction t(s.base);
    if (!ecrireBourse(s, *bourse) || !t.valider()) return false;
    s.Bourse = *bourse;
    return true;
}

int16_t BonusHistorique(std::string_view texte, int16_t courant) {
    static constexpr std::pair<const char*, int16_t> marques[] = {
        {"+5", 5}, {"+10", 10}, {"+15", 15}, {"+20", 20}};
    // The marks are tried in order, so "+20 and +5" yields 5. "épée +10" gives 10 with `courant`
    // 0, or 15 with `courant` 15.
    for (const auto& [marque, bonus] : marques)
        if (texte.find(marque) != std::string_view::npos) return std::max(bonus, courant);
    return courant;
}

std::vector<std::string> ObjetsHistoriques(Session& s) {
    std::vector<std::string> objets;
    Recordset rs = s.base.ouvrir("select lib from objmag where appart = ? order by rowid",
                                 {Valeur(s.PersoId)});
    for (rs.premier(); !rs.fin(); rs.suivant()) objets.push_back(rs.texte("lib"));
    return objets;
}

bool SupprimerObjetHisto(Session& s, std::string_view lib, int32_t proprietaire) {
    // The subquery picks the oldest matching row, so only one of several identical objects is
    // deleted.
    return s.base.executer(
        "delete from objmag where rowid = (select rowid from objmag where appart = ? and lib = ? "
        "order by rowid limit 1)",
        {Valeur(proprietaire), Valeur(lib)});
}

bool AjouterObjetAuto(Session& s, std::string_view produit, std::string_view special,
                      double bonus) {
    const std::optional<Produit> p = LireProduit(s, produit);
    // The bonus is rounded by CInt. When it is zero or negative, the skill write is skipped and
    // the call succeeds.
    const auto b = static_cast<int32_t>(CInt(bonus));
    if (!AjouterObjet(s, produit, special, p ? p->poids : 0.0, b)) return false;
    return b <= 0 || AjouterBonusCarac(s, produit, s.PersoId, VersInt16(b + 450));
}

bool AcheterObjetAuto(Session& s, std::string_view produit) {
    const std::optional<Produit> p = LireProduit(s, produit);
    if (!p) return false;
    const int32_t prix = PrixProduit(*p, 0).value_or(0);
    // A price that does not parse counts as 0, which is still refused when the purse is 0.
    if (prix >= s.Bourse) return false;
    Transaction t(s.base);
    if (!AjouterObjetAuto(s, produit, "", 0) || !t.valider()) return false;
    // Only the purse in memory changes here; EquipementAuto writes `or` at its end.
    s.Bourse -= prix;  // 0 ≤ prix < Bourse: stays in range
    EcrireJournal(s, "Objet acheté : " + p->produit + " prix : " + p->couts[0]);
    EcrireJournal(s, "Or restant : " + std::to_string(s.Bourse));
    return true;
}

bool EquipementAuto(Session& s, int16_t /*niveauCible*/) {
    SectionJournal(s, "EQUIPEMENT");
    EcrireJournal(s, "Or de départ : " + std::to_string(s.Bourse));
    journaliserCharges(s);

    const std::vector<std::string> objets = ObjetsHistoriques(s);
    for (const std::string& objet : objets) EcrireJournal(s, "Objet histo. : " + objet);
    // Buying changes no weapon skill's cost: their order holds for the whole step.
    const std::array<std::string, 5> armes = ArmesMoinsCheres(s);
    size_t rang = 0;
    // Each background object takes the next cheapest weapon's product; a sixth object or later
    // gets an empty product name.
    for (const std::string& objet : objets) {
        const std::string produit = rang < armes.size() ? armes[rang] : std::string();
        ++rang;
        Transaction t(s.base);
        // The object's addition and its removal from `objmag` are committed together or not at
        // all, but the log line is written either way.
        if (AjouterObjetAuto(s, produit, objet, BonusHistorique(objet, 0)) &&
            SupprimerObjetHisto(s, objet, s.PersoId))
            t.valider();
        EcrireJournal(s, "Objet spécial : " + produit + " Spécial " + objet);
    }
    // With one object, weapons 2 and 3 are bought; with three or more objects, none is.
    for (; rang < 3; ++rang) AcheterObjetAuto(s, armes[rang]);

    // The draws stop when no product with a price is left below the purse: a purse no product
    // can lower would otherwise draw for ever.
    std::vector<int32_t> prix;
    // Only rural prices that parse and are positive count toward the lowest price.
    Recordset rs = s.base.ouvrirRegles("select [coût rural] from equipement");
    for (rs.premier(); !rs.fin(); rs.suivant())
        if (const auto p = PrixEnFer(rs.texte("coût rural"), FormePrix::Catalogue); p && *p > 0)
            prix.push_back(*p);
    // With no price, `min_element` returns `end`, and the draws never start.
    const auto moinsCher = std::ranges::min_element(prix);
    // A draw counts even when its product is too dear. The lowest price never changes while the
    // purse only shrinks, so the loop ends on the purse, the lowest price or the draw limit.
    for (int n = 0;
         n < MaxTiragesAuto && s.Bourse > 4999 && moinsCher != prix.end() && *moinsCher < s.Bourse;
         ++n)
        AcheterObjetAuto(s, TirerValeur(s.base, s.hasard, "equipement", "produit"));

    journaliserCharges(s);
    // The purse, changed in memory by the purchases, is written once here.
    return EcrirePerso(s, "or", Valeur(s.Bourse));
}
