// Skill development rules and the skill rows.
#include "development/competences.h"

#include "core/conversions.h"
#include "core/regles.h"
#include "core/texte.h"

namespace {

// Part n of a cost string read as an integer through `CoutPartie`; the price rules below compare
// part 2 with 400 and 200.
int partie(std::string_view cou, int n) { return static_cast<int>(CoutPartie(cou, n).entier()); }

constexpr int coutUnique = 400;  // part 2 of a cost without "/": no second rank
constexpr int coutEtoile = 200;  // part 2 of a "/*" cost: every rank at part 1

int entier(const Recordset& rs, std::string_view champ) {
    return static_cast<int>(rs.champ(champ).entier());
}

// Only 0 to 9 name a characteristic. The default 10, or any other value, means none, so it adds
// nothing to the sum.
bool indexCarac(int i) { return i >= 0 && i <= 9; }

}  // namespace

bool CategoriePrimaire(std::string_view code) {
    // The code is trimmed and compared without case, so " P " or "ARM" count as primary.
    const std::string c = Trim(code);
    return EgauxSansCasse(c, "p") || EgauxSansCasse(c, "arm");
}

int16_t BonusCaracCompetence(const std::array<int16_t, 10>& bonusCarac, int car1, int car2,
                             int car3) {
    int somme = 0;
    for (int i : {car1, car2, car3})
        if (indexCarac(i)) somme += bonusCarac[static_cast<size_t>(i)];
    // The divisor is the position of the last index given, not how many are given. With bonuses 5
    // and 8 for car1 and car2 and car3 = 10: 13 / 2 = 6.5, which rounds half to even to 6. With
    // car1 = 10, car2 = 10 and car3 = 2, only one bonus is summed, yet it is divided by 3.
    const int diviseur = indexCarac(car3) ? 3 : indexCarac(car2) ? 2 : 1;
    return VersInt16(CInt(static_cast<double>(somme) / diviseur));
}

int16_t BonusNiveauCompetence(int v, int niveau) { return BonusNiveauValeur(v, niveau); }

int TotalLigne(const LigneCompetence& l, int niveau) {
    // The level bonus comes from `niv` and `niveau`; the stored `tot` is not used.
    return l.nor + l.car + BonusNiveauCompetence(l.niv, niveau) + l.obj + l.div;
}

PrixRang PrixProchainRang(std::string_view cou, int dev) {
    // dev 0 gives rank 1 and dev 1 gives rank 2. Any dev of 2 or more gives 3, so every later rank
    // follows the third-rank rule. Example: cost part 1 = 2, part 2 = 5 with dev 1 gives rank 2 at
    // price 5. With part 2 = 200 it costs 2.
    const int rang = dev + 1 > 2 ? 3 : dev + 1;
    const int premier = partie(cou, 1);
    const int second = partie(cou, 2);
    switch (rang) {
        case 1:
            return {true, premier};
        case 2:
            // A default `PrixRang`: not allowed, price 0.
            if (second == coutUnique) return {};
            return {true, second == coutEtoile ? premier : second};
        default:
            if (second != coutEtoile) return {};
            return {true, premier};
    }
}

int RemboursementRang(std::string_view cou, int dev) {
    // dev 2 means the second rank is being lowered. It gives back what `PrixProchainRang` charged
    // for it. Every other rank gives back part 1.
    if (dev == 2) {
        const int second = partie(cou, 2);
        return second == coutEtoile ? partie(cou, 1) : second;
    }
    return partie(cou, 1);
}

bool Payer(Reserves& r, bool primaire, int prix) {
    if (primaire) {
        if (r.prim < prix) return false;
        r.prim -= prix;
        return true;
    }
    // A secondary price is taken from the secondary points alone when they are enough. Example:
    // prim 10, sec 3, price 5 takes the top-up path: prim 8, sec 0.
    if (r.sec >= prix) {
        r.sec -= prix;
        return true;
    }
    // This is checked before anything is changed, so a refusal leaves `r` as it was.
    if (r.sec + r.prim < prix) return false;
    r.prim -= prix - r.sec;
    r.sec = 0;
    return true;
}

void Rembourser(Reserves& r, bool primaire, int dev, int montant) {
    if (primaire) {
        r.prim += montant;
    } else if (dev == 1 && r.prim == r.reference) {
        r.sec += montant;
    } else {
        // Example: reference 20, prim 18, refund 5. prim becomes 23, 3 moves to sec, and prim is
        // back at 20.
        r.prim += montant;
        if (r.prim > r.reference) {
            r.sec += r.prim - r.reference;
            r.prim = r.reference;
        }
    }
    // This runs on every path, so the secondary points never stay above `maxSec` after a refund.
    if (r.sec > r.maxSec) {
        r.prim += r.sec - r.maxSec;
        r.sec = r.maxSec;
    }
}

std::vector<LigneCompetence> LireCategorie(Session& s, std::string_view code) {
    std::vector<LigneCompetence> lignes;
    Recordset rs = s.base.ouvrir(
        "select rowid as id_ligne, * from carac where aut = ? and typ = ? order by lib",
        {Valeur(s.PersoId), Valeur(code)});
    // A failed query gives the same empty vector as a category with no rows.
    if (!rs.valide()) return lignes;
    lignes.reserve(static_cast<size_t>(rs.nombre()));
    for (rs.premier(); !rs.fin(); rs.suivant()) {
        LigneCompetence l;
        l.id = rs.entier("id_ligne");
        l.lib = rs.texte("lib");
        l.cou = rs.texte("cou");
        l.DM = entier(rs, "DM");
        l.dev = entier(rs, "dev");
        // The read value is kept so that a rank brought back to dev 0 still differs and gets
        // saved.
        l.devStocke = l.dev;
        l.nor = entier(rs, "nor");
        l.niv = entier(rs, "niv");
        l.obj = entier(rs, "obj");
        l.div = entier(rs, "div");
        l.tot = entier(rs, "tot");
        // A null index reads 0 (CO), as a null field does everywhere.
        l.car1 = entier(rs, "car1");
        l.car2 = entier(rs, "car2");
        l.car3 = entier(rs, "car3");
        // `car` is recomputed from the session's `BonusCarac`; the stored column is not read.
        l.car = BonusCaracCompetence(s.BonusCarac, l.car1, l.car2, l.car3);
        lignes.push_back(std::move(l));
    }
    return lignes;
}

bool SauverLignes(Session& s, std::vector<LigneCompetence>& lignes, int niveau) {
    Transaction t(s.base);
    for (const LigneCompetence& l : lignes) {
        // Rows with nothing developed are skipped. The `dev != devStocke` test still sends a row
        // whose last rank was given back.
        const bool aSauver =
            l.DM == 5 || l.dev > 0 || l.obj > 0 || l.div > 0 || l.dev != l.devStocke;
        if (!aSauver) continue;
        if (!s.base.executer("update carac set DM = ?, dev = ?, nor = ?, car = ?, obj = ?, "
                             "div = ?, tot = ? where rowid = ? and aut = ?",
                             {Valeur(l.DM), Valeur(l.dev), Valeur(l.nor), Valeur(l.car),
                              Valeur(l.obj), Valeur(l.div), Valeur(TotalLigne(l, niveau)),
                              Valeur(static_cast<long long>(l.id)), Valeur(s.PersoId)}))
            return false;
    }
    if (!t.valider()) return false;
    // Updated only after the commit, so after a failed save the rows still differ and are written
    // on the next try.
    for (LigneCompetence& l : lignes) l.devStocke = l.dev;
    return true;
}

bool ConsoliderNiveau(Session& s) {
    // `coalesce` makes a null DM or dev count 0, so the sum does not turn DM null.
    return s.base.executer(
        "update carac set DM = coalesce(DM, 0) + coalesce(dev, 0), dev = 0 where aut = ?",
        {Valeur(s.PersoId)});
}

bool RecalculerLignes(Session& s, int niveau) {
    Transaction t(s.base);
    // The consolidation is inside the same transaction, so the select below reads the new DM with
    // dev already 0.
    if (!ConsoliderNiveau(s)) return false;
    Recordset rs = s.base.ouvrir(
        "select rowid as id_ligne, DM, niv, obj, div, car1, car2, car3 from carac where aut = ?",
        {Valeur(s.PersoId)});
    if (!rs.valide()) return false;
    for (rs.premier(); !rs.fin(); rs.suivant()) {
        LigneCompetence l;
        l.DM = entier(rs, "DM");
        // After consolidation, DM alone decides `nor`.
        l.nor = BonusRangs(l.DM);
        l.car = BonusCaracCompetence(s.BonusCarac, entier(rs, "car1"), entier(rs, "car2"),
                                     entier(rs, "car3"));
        l.niv = entier(rs, "niv");
        l.obj = entier(rs, "obj");
        l.div = entier(rs, "div");
        if (!s.base.executer("update carac set nor = ?, car = ?, tot = ? where rowid = ?",
                             {Valeur(l.nor), Valeur(l.car), Valeur(TotalLigne(l, niveau)),
                              rs.champ("id_ligne")}))
            return false;
    }
    return t.valider();
}

std::optional<ManoeuvreArmure> ManoeuvreDeLArmure(int type) {
    // Each armour family covers four types. A type below 5 or above 20 has no manoeuvre.
    if (type >= 5 && type <= 8) return ManoeuvreArmure{"Manoeuvre en cuir souple", 2};
    if (type >= 9 && type <= 12) return ManoeuvreArmure{"Manoeuvre en cuir rigide", 3};
    if (type >= 13 && type <= 16) return ManoeuvreArmure{"Manoeuvre en mailles", 4};
    if (type >= 17 && type <= 20) return ManoeuvreArmure{"Manoeuvre en plate", 4};
    return std::nullopt;
}
