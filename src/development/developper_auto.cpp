// The windowless development of a level.
#include "development/developper_auto.h"

#include <any>
#include <array>

#include "core/conversions.h"
#include "core/perso.h"
#include "core/regles.h"
#include "core/texte.h"
#include "creation/journal.h"
#include "development/niveaux.h"

namespace {

// Attempts for each random phase; the loops stop after this many whether or not points remain.
constexpr int essaisAuHasard = 41;
constexpr size_t LignesParEcriture = 32;
// Attempts at the armour manoeuvre. The window's loop makes six, and it also stops at `croix`.
constexpr int essaisManoeuvre = 5;
constexpr int coutEtoile = 200;  // part 2 of a "/*" cost
constexpr const char* developpementCorporel = "Développement corporel";

int partie(std::string_view cou, int n) { return static_cast<int>(CoutPartie(cou, n).entier()); }

// Texts are equal when `ComparerTextes` returns 0.
bool memeTexte(std::string_view a, std::string_view b) { return ComparerTextes(a, b) == 0; }

// The price of the next rank with the step's strict thresholds (the hub's window uses
// `PrixProchainRang`, which allows what its own thresholds, inclusive, let through).
PrixRang PrixRangAuto(std::string_view cou, int dev, int seuil1, int seuil2) {
    // The thresholds are strict, against the window's inclusive ones. Example: a cost of 2 then 3
    // with thresholds 2 and 3 is refused at dev 0, because 2 < 2 fails, while the window would
    // press twice. At dev 1 the price is part 2 itself. A third or later rank needs a part 2 of
    // 200 and a part 1 under `seuil2`.
    const int premier = partie(cou, 1);
    const int second = partie(cou, 2);
    if (dev == 0) return {premier < seuil1, premier};
    if (dev == 1) return {second < seuil2, second};
    return {second == coutEtoile && premier < seuil2, premier};
}

bool filtrePrimaire(const LigneDevAuto& l) {
    // Rows with no `typ` or a null name never enter the primary draw. Body development is left out
    // because the step buys it on its own.
    if (!l.typ || l.libNul) return false;
    return (memeTexte(*l.typ, "p") || memeTexte(*l.typ, "arm")) &&
           !memeTexte(l.ligne.lib, developpementCorporel);
}

bool filtreSecondaire(const LigneDevAuto& l) {
    // Any non-null `typ` other than "p" or "arm" is secondary. A null name is not excluded here.
    return l.typ && !memeTexte(*l.typ, "p") && !memeTexte(*l.typ, "arm");
}

// The six columns the write sends, in the order of `stocke`. Comparing the two finds the changed
// rows; `niv` and `obj` are never written.
std::array<Valeur, 6> valeursEcrites(const LigneCompetence& l) {
    return {Valeur(l.DM),  Valeur(l.dev), Valeur(l.nor),
            Valeur(l.car), Valeur(l.div), Valeur(l.tot)};
}

// Read from the persos row at each call, because `JetPointsDeCoups` changes it.
int64_t pdcActuels(Session& s) { return LirePerso(s, "pdc").entier(); }

std::string nombre(int64_t n) { return std::to_string(n); }

}  // namespace

LigneDevAuto* CompetencesAuto::trouver(std::string_view lib) {
    const std::string cle(lib);
    // The first lookup of a name scans the rows and caches either the index or `lignes.size()` as
    // a miss. Later lookups reuse the cached value, misses included, so `lignes` must keep its
    // order and size once lookups have begun.
    auto [it, nouvelle] = trouvees_.try_emplace(cle, lignes.size());
    if (nouvelle)
        for (size_t i = 0; i < lignes.size(); ++i)
            if (!lignes[i].libNul && memeTexte(lignes[i].ligne.lib, lib)) {
                it->second = i;
                break;
            }
    return it->second < lignes.size() ? &lignes[it->second] : nullptr;
}

std::optional<CompetencesAuto> LireCompetencesAuto(Session& s) {
    // Read by position, straight from the statement: a level reads every row of the character.
    Instruction ins(s.base,
                    "select rowid, lib, cou, DM, dev, nor, car, niv, obj, div, tot, typ, car1, "
                    "car2, car3 from carac where aut = ? order by rowid",
                    {Valeur(s.PersoId)});
    if (!ins.valide()) return std::nullopt;
    CompetencesAuto c;
    auto entier = [&ins](int i) { return static_cast<int>(ins.colonne(i).entier()); };
    // DM, dev, nor, car, div and tot in the query, in the order of `stocke`.
    constexpr std::array<int, 6> ColonnesStockees = {3, 4, 5, 6, 9, 10};
    // The loop ends at the last row or on an error. The check after it tells the two apart.
    while (ins.ligne()) {
        LigneDevAuto a;
        LigneCompetence& l = a.ligne;
        l.id = ins.colonne(0).entier();
        const Valeur lib = ins.colonne(1);
        l.lib = lib.texte();
        // Whether the name was null is recorded because the lookup and the primary draw skip such
        // rows.
        a.libNul = lib.estNul();
        const Valeur typ = ins.colonne(11);
        // A null `typ` stays empty, which keeps the row out of both draws.
        if (!typ.estNul()) a.typ = typ.texte();
        l.cou = ins.colonne(2).texte();
        // The read values are kept as `Valeur` so the write can tell exactly which rows changed.
        for (size_t i = 0; i < a.stocke.size(); ++i) a.stocke[i] = ins.colonne(ColonnesStockees[i]);
        l.DM = static_cast<int>(a.stocke[0].entier());
        l.dev = static_cast<int>(a.stocke[1].entier());
        l.devStocke = l.dev;
        l.nor = static_cast<int>(a.stocke[2].entier());
        l.car = static_cast<int>(a.stocke[3].entier());
        l.niv = entier(7);
        l.obj = entier(8);
        l.div = static_cast<int>(a.stocke[4].entier());
        l.tot = static_cast<int>(a.stocke[5].entier());
        l.car1 = entier(12);
        l.car2 = entier(13);
        l.car3 = entier(14);
        a.tiragePrimaire = filtrePrimaire(a);
        a.tirageSecondaire = filtreSecondaire(a);
        c.lignes.push_back(std::move(a));
    }
    // An error partway through gives no result rather than a partial set.
    if (!ins.valide()) return std::nullopt;
    return c;
}

bool EcrireCompetencesAuto(Session& s, CompetencesAuto& c) {
    if (!s.base.estOuverte()) return false;
    std::vector<const LigneDevAuto*> changees;
    // Only rows whose six written values differ from what was last read or written are sent.
    for (const LigneDevAuto& l : c.lignes)
        if (valeursEcrites(l.ligne) != l.stocke) changees.push_back(&l);
    Transaction t(s.base);
    // A level changes some sixty rows: they go by batches of a fixed size, one statement each,
    // the last batch filled up with rows of nulls, whose null key matches no row. Larger batches
    // cost more to prepare than they save in running.
    static const std::string sql = [] {
        std::string valeurs;
        for (size_t i = 0; i < LignesParEcriture; ++i)
            valeurs += i == 0 ? "(?, ?, ?, ?, ?, ?, ?)" : ", (?, ?, ?, ?, ?, ?, ?)";
        return "update carac set DM = v.column2, dev = v.column3, nor = v.column4, "
               "car = v.column5, div = v.column6, tot = v.column7 from (values " +
               valeurs + ") as v where carac.rowid = v.column1";
    }();
    // Example: 60 changed rows make two statements. The first carries rows 0 to 31. The second
    // carries rows 32 to 59 plus four padding rows.
    for (size_t debut = 0; debut < changees.size(); debut += LignesParEcriture) {
        Parametres p;
        p.reserve(LignesParEcriture * 7);
        for (size_t i = debut; i < debut + LignesParEcriture; ++i) {
            if (i >= changees.size()) {
                p.resize(p.size() + 7);
                continue;
            }
            // The rowid binds to column1 and the six values to column2 to column7, in the order of
            // the `set` clause.
            p.emplace_back(static_cast<long long>(changees[i]->ligne.id));
            const std::array<Valeur, 6> valeurs = valeursEcrites(changees[i]->ligne);
            p.insert(p.end(), valeurs.begin(), valeurs.end());
        }
        // On failure the transaction is never validated and the function returns false.
        if (!s.base.executer(sql, p)) return false;
    }
    if (!t.valider()) return false;
    // Only after the commit do `stocke` and `devStocke` follow the rows, so the next write sends
    // only later changes.
    for (LigneDevAuto& l : c.lignes) {
        l.stocke = valeursEcrites(l.ligne);
        l.ligne.devStocke = l.ligne.dev;
    }
    return true;
}

std::string TirerCompetence(Session& s, const CompetencesAuto& c, TirageCompetence filtre) {
    auto retenue = [filtre](const LigneDevAuto& l) {
        return filtre == TirageCompetence::Primaire ? l.tiragePrimaire : l.tirageSecondaire;
    };
    // Two passes: count the eligible rows, then walk them again to the one the roll picks.
    int nombreLignes = 0;
    for (const LigneDevAuto& l : c.lignes)
        if (retenue(l)) ++nombreLignes;
    if (nombreLignes == 0) return {};
    int k = s.hasard.De(nombreLignes, -1);
    for (const LigneDevAuto& l : c.lignes)
        if (retenue(l) && k-- == 0) return Trim(l.ligne.lib);
    return {};
}

bool DevRangAuto(Session& s, CompetencesAuto& c, std::string_view lib, int seuil1, int seuil2,
                 bool primaire) {
    LigneDevAuto* l = c.trouver(Trim(lib));
    if (l == nullptr) return false;
    const std::string cou = Trim(l->ligne.cou);
    const PrixRang prix = PrixRangAuto(cou, l->ligne.dev, seuil1, seuil2);
    // A refused price changes no points and no rank.
    if (!prix.permis) return false;
    // The two pools together must cover a secondary price: a primary debt left by the spell
    // lists is not paid over with secondary points.
    if (!primaire && s.PdevPrim + s.PdevSec < prix.prix) return false;
    // Only `prim` and `sec` matter to `Payer` here. A primary price comes from the primary points
    // alone.
    Reserves r{.prim = s.PdevPrim, .sec = s.PdevSec};
    if (!Payer(r, primaire, prix.prix)) return false;
    s.PdevPrim = VersInt16(r.prim);
    s.PdevSec = VersInt16(r.sec);
    // `dev` counts this level's ranks; the log shows the new count as the cross number.
    ++l->ligne.dev;
    EcrireJournal(s, "Développement de : " + std::string(lib) + " Croix N°" +
                         nombre(l->ligne.dev) + " Cout : " + cou);
    EcrireJournal(s, "Points de développement restants primaire : " + nombre(s.PdevPrim) +
                         " Secondaire : " + nombre(s.PdevSec));
    return true;
}

void OptionsNiveau0(Session& s, CompetencesAuto& c) {
    const std::string tirets = "       ------------------------------------------- ";
    EcrireJournal(s, " ");
    EcrireJournal(s, tirets);
    EcrireJournal(s, "       NIVEAU 0 OPTIONS D'HISTORIQUE NON AFFECTEES ");
    EcrireJournal(s, tirets);
    EcrireJournal(s, " ");

    EcrireJournal(s, nombre(s.OptHistP15) + " Options secondaires + 15");
    // Each option is used up whatever the draw returns, so the counters always end at 0.
    for (; s.OptHistP15 > 0; --s.OptHistP15) {
        const std::string nom = TirerCompetence(s, c, TirageCompetence::Secondaire);
        if (LigneDevAuto* l = c.trouver(nom)) l->ligne.div += 15;
        EcrireJournal(s, "+15 pour : " + nom);
    }
    EcrireJournal(s, nombre(s.OptHistP10) + " Options primaires + 10");
    for (; s.OptHistP10 > 0; --s.OptHistP10) {
        const std::string nom = TirerCompetence(s, c, TirageCompetence::Primaire);
        if (LigneDevAuto* l = c.trouver(nom)) l->ligne.div += 10;
        EcrireJournal(s, "+10 pour : " + nom);
    }
    EcrireJournal(s, nombre(s.OptHistDm5) + " Options secondaires DM5");
    for (; s.OptHistDm5 > 0; --s.OptHistDm5) {
        const std::string nom = TirerCompetence(s, c, TirageCompetence::Secondaire);
        // DM is set to 5, not added to.
        if (LigneDevAuto* l = c.trouver(nom)) l->ligne.DM = 5;
        EcrireJournal(s, "DM5 pour : " + nom);
    }
}

namespace {

// The skill rows a level wrote, kept for the next level while nothing else writes them.
struct CompetencesGardees {
    int32_t persoId = 0;
    uint64_t version = 0;
    CompetencesAuto competences;
};

// The character's skill rows: those the last level left when they are still the database's,
// otherwise read again.
std::optional<CompetencesAuto> competencesDuNiveau(Session& s) {
    std::optional<CompetencesAuto> c;
    // The pointer is null when nothing is kept or the value is of another type.
    auto* g = std::any_cast<CompetencesGardees>(&s.memoireCompetences);
    // The kept rows are reused only for the same character and only while the skill table's
    // version has not moved since they were written.
    if (g != nullptr && g->persoId == s.PersoId && g->version == s.base.versionCompetences())
        c = std::move(g->competences);
    // Cleared in every case, so kept rows serve one level at most and a failed level leaves
    // nothing stale.
    s.memoireCompetences.reset();
    if (c) return c;
    return LireCompetencesAuto(s);
}

}  // namespace

bool DevelopperAuto(Session& s, int16_t /*niveauCible*/) {
    SectionJournal(s, "DEV CARAC");
    std::optional<CompetencesAuto> lues = competencesDuNiveau(s);
    if (!lues) return false;
    CompetencesAuto& c = *lues;
    // History options are placed only when developing level 0.
    if (s.NivCourant == 0) OptionsNiveau0(s, c);

    s.RangsDC = 0;
    EcrireJournal(s, "PdcMax : " + nombre(s.PdcMax));
    EcrireJournal(s, "Pdev restants : " + nombre(s.PdevPrim));
    EcrireJournal(s, "Pdev sec. restants : " + nombre(s.PdevSec));

    // Body development: a first rank rolled at once, a second one rolled with the level.
    auto moitie = [&s] { return static_cast<int>(CInt(s.PdevPrim / 2.0)); };
    int64_t pdc = pdcActuels(s);
    if (pdc < s.PdcMax) {
        EcrireJournal(s, "Pdc actuels: " + nombre(pdc));
        int h = moitie();
        // `RangsDC` is 1 when the rank was bought, and it is set before the hit point roll.
        s.RangsDC = DevRangAuto(s, c, developpementCorporel, h, h, true) ? 1 : 0;
        JetPointsDeCoups(s);
        // The hit points are read again after the roll to decide the second attempt.
        pdc = pdcActuels(s);
        EcrireJournal(s, "Pdc actuels: " + nombre(pdc));
        if (pdc < s.PdcMax) {
            h = moitie();
            s.RangsDC = DevRangAuto(s, c, developpementCorporel, h, h, true) ? 1 : 0;
        }
    }

    // A first rank, then a second when the first was bought.
    auto deuxRangs = [&](std::string_view nom, int seuil1, int seuil2) {
        if (DevRangAuto(s, c, nom, seuil1, seuil2, true))
            DevRangAuto(s, c, nom, seuil1, seuil2, true);
    };
    for (const char* nom :
         {"Frappe 1", "Frappe 2", "Frappe 3", "Frappe 4", "Projection/balayage 1",
          "Projection/balayage 2", "Projection/balayage 3", "Projection/balayage 4"})
        deuxRangs(nom, 2, 3);
    deuxRangs("Défense adrènale", 4, 6);

    struct SeuilsArme {
        int seuil1;
        int seuil2;
    };
    // `armes[0]` gets 10 and 7, `armes[1]` and `armes[2]` get 3 and 4, the last two get 2 and 4,
    // all under the strict rule.
    constexpr SeuilsArme seuilsArmes[5] = {{10, 7}, {3, 4}, {3, 4}, {2, 4}, {2, 4}};
    const std::array<std::string, 5> armes = ArmesMoinsCheres(s);
    for (size_t k = 0; k < armes.size(); ++k)
        deuxRangs(armes[k], seuilsArmes[k].seuil1, seuilsArmes[k].seuil2);

    // The armour type is part 1 of the persos `armures` field.
    const int typeArmure = partie(LirePerso(s, "armures").texte(), 1);
    if (const std::optional<ManoeuvreArmure> m = ManoeuvreDeLArmure(typeArmure))
        for (int essai = 0; essai < essaisManoeuvre; ++essai)
            DevRangAuto(s, c, m->competence, m->seuil, m->seuil, true);

    // Attempts are counted, not purchases: the loops end whatever the points left.
    for (int essai = 0; essai < essaisAuHasard && s.PdevPrim > 1; ++essai)
        DevRangAuto(s, c, TirerCompetence(s, c, TirageCompetence::Primaire), 100, 100, true);
    for (int essai = 0; essai < essaisAuHasard && (s.PdevPrim != 0 || s.PdevSec != 0); ++essai)
        DevRangAuto(s, c, TirerCompetence(s, c, TirageCompetence::Secondaire), 100, 100, false);

    EcrireJournal(s, "Recalcul des carac");
    // The level is consolidated in memory instead of through `ConsoliderNiveau`. DM, nor, car and
    // tot then reach the base in the one batched write.
    for (LigneDevAuto& a : c.lignes) {
        LigneCompetence& l = a.ligne;
        l.DM += l.dev;
        l.dev = 0;
        l.nor = BonusRangs(l.DM);
        l.car = BonusCaracCompetence(s.BonusCarac, l.car1, l.car2, l.car3);
        l.tot = TotalLigne(l, s.NivCourant);
    }
    // On failure `memoireCompetences` is already cleared, so the next level reads the rows again.
    if (!EcrireCompetencesAuto(s, c)) return false;
    // Taken right after the write: any later write to carac, in this step or after, moves it.
    const uint64_t versionEcrite = s.base.versionCompetences();
    EcrireJournal(s, "Calcul terminé avec succès");

    JetPointsDeCoups(s);
    EcrireJournal(s, "Pdc actuels: " + nombre(pdcActuels(s)));

    const int pp = PointsPouvoir(s);
    std::optional<int> dmDefense;
    // With no "Défense adrènale" row, `BonusDefensif` gets no DM.
    if (const LigneDevAuto* l = c.trouver("Défense adrènale")) dmDefense = l->ligne.DM;
    const int bd = BonusDefensif(s, dmDefense);
    EcrirePpBd(s, pp, bd);
    EcrireJournal(s, "Pp : " + nombre(pp) + " Bd : " + nombre(bd));
    // The rows are kept only on success, with the version taken at the write.
    s.memoireCompetences = CompetencesGardees{s.PersoId, versionEcrite, std::move(c)};
    return true;
}
