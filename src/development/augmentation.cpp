// The characteristic increase of a new level.
#include "development/augmentation.h"

#include <algorithm>
#include <string>

#include "core/conversions.h"
#include "core/perso.h"
#include "core/regles.h"
#include "creation/journal.h"
#include "development/niveaux.h"

namespace {

int16_t entier16(const Valeur& v) { return VersInt16(v.entier()); }

// Every field of one increase in one statement.
bool EcrireAugmentation(Session& s, const Augmentation& a,
                        const std::optional<PointsDeCoupsAugmentation>& pdc) {
    // Pairs each characteristic line's temporary and potential fields with their new values, then
    // adds the appearance; the hit points are included only when `pdc` is given, so a call without
    // them leaves the stored hit points as they were.
    ChampsPerso champs;
    for (size_t i = 0; i < LignesAugmentation.size(); ++i) {
        champs.emplace_back(LignesAugmentation[i].champTemp, Valeur(a.lignes[i].apres.temp));
        champs.emplace_back(LignesAugmentation[i].champPot, Valeur(a.lignes[i].apres.pot));
    }
    champs.emplace_back("app", Valeur(a.appApres));
    if (pdc) {
        champs.emplace_back("pdc", Valeur(pdc->pdc));
        champs.emplace_back("pdcm", Valeur(pdc->pdcm));
    }
    return EcrirePerso(s, champs);
}

std::string nombre(int n) { return std::to_string(n); }

}  // namespace

TableAugmentation LireTableAugmentation(Session& s) {
    // Value-initialised: a roll row that the rules table lacks stays all zeros, which gives no
    // gain.
    TableAugmentation table{};
    Recordset rs = s.base.ouvrirRegles("select * from [aug car] order by rowid");
    for (rs.premier(); rs.valide() && !rs.fin(); rs.suivant()) {
        const int64_t jet = rs.champ(0).entier();
        // Column 0 holds the row's roll number; rows outside 1..table.size() are ignored, and a
        // repeated number is overwritten by the row with the later rowid.
        if (jet < 1 || jet > static_cast<int64_t>(table.size())) continue;
        auto& rangee = table[static_cast<size_t>(jet - 1)];
        for (size_t c = 0; c < rangee.size(); ++c)
            rangee[c] = entier16(rs.champ(static_cast<int>(c) + 1));
    }
    return table;
}

int RangeeAugmentation(int jet) {
    if (jet < 1 || jet > 100) return 0;
    if (jet <= 10) return 1;
    // Example: 1–10 → row 1; 11–15 → row 2; 50 → (50 − 11) / 5 + 2 = 9; 95 → 18; 96–99 → 19; 100 →
    // 20.
    if (jet <= 95) return (jet - 11) / 5 + 2;
    return jet == 100 ? 20 : 19;
}

int ColonneEcart(int ecart) {
    if (ecart < 1) return 0;
    if (ecart <= 3) return ecart;
    // Example: gaps 1–3 are their own column; 4–5 → 4, 10–11 → 7, 12–14 → 8, and 15 or more → 9.
    if (ecart <= 11) return (ecart - 4) / 2 + 4;
    return ecart <= 14 ? 8 : 9;
}

PaireCarac AugmenterCarac(PaireCarac avant, int jet, const TableAugmentation& table) {
    PaireCarac apres = avant;
    // A roll of 1–4 lowers the temporary value by twice the roll, never below 1. It is tested
    // first, so it also hits a characteristic already at its potential: temp 50, roll 3 → 44.
    if (jet >= 1 && jet <= 4) {
        apres.temp = static_cast<int16_t>(std::max(1, avant.temp - 2 * jet));
        return apres;
    }
    // At its potential, only 96–100 raise a characteristic: 96–99 add 1 to both values, and 100
    // adds 1 to the temporary value and 2 to the potential; other rolls change nothing.
    if (avant.temp == avant.pot) {
        if (jet >= 96 && jet <= 99) {
            apres.temp = VersInt16(avant.temp + 1);
            apres.pot = VersInt16(avant.pot + 1);
        } else if (jet == 100) {
            apres.temp = VersInt16(avant.temp + 1);
            apres.pot = VersInt16(avant.pot + 2);
        }
        return apres;
    }
    const int rangee = RangeeAugmentation(jet);
    const int colonne = ColonneEcart(avant.pot - avant.temp);
    if (rangee == 0 || colonne == 0) return apres;
    // Example: temp 40, pot 47 → gap 7, column 5; roll 50 → row 9; the gain is table[8][4], capped
    // at 47.
    const int gain = table[static_cast<size_t>(rangee - 1)][static_cast<size_t>(colonne - 1)];
    // A gain read from the table never carries the value past its potential.
    if (gain > 0) apres.temp = static_cast<int16_t>(std::min<int>(avant.temp + gain, avant.pot));
    return apres;
}

std::optional<FicheAugmentation> LireFicheAugmentation(Session& s) {
    const Recordset& rs = LignePersoCourant(s);
    // Without a current character row there is no sheet, and the callers stop before writing.
    if (!rs.valide() || rs.fin()) return std::nullopt;
    FicheAugmentation f;
    for (size_t i = 0; i < LignesAugmentation.size(); ++i) {
        f.paires[i].temp = entier16(rs.champ(LignesAugmentation[i].champTemp));
        f.paires[i].pot = entier16(rs.champ(LignesAugmentation[i].champPot));
    }
    f.app = entier16(rs.champ("app"));
    f.pdc = entier16(rs.champ("pdc"));
    return f;
}

std::array<int, 10> TirerJets(Session& s) {
    std::array<int, 10> jets{};
    // Ten rolls of `s.hasard.De(100, 0)`, one for each line of LignesAugmentation;
    // CalculerAugmentation indexes them the same way.
    for (int& j : jets) j = s.hasard.De(100, 0);
    return jets;
}

int16_t PointsDevAugmentation(const Session& s, const std::array<LigneAugmentation, 10>& lignes) {
    int64_t points = 0;
    // Only the first LignesPointsDev lines count; each new temporary value's development points
    // are added through double, and CInt is applied at every step.
    for (int i = 0; i < LignesPointsDev; ++i)
        points = CInt(static_cast<double>(points) +
                      PointsDevCarac(s, lignes[static_cast<size_t>(i)].apres.temp));
    return VersInt16(points);
}

Augmentation CalculerAugmentation(const Session& s, const FicheAugmentation& fiche,
                                  const std::array<int, 10>& jets,
                                  const TableAugmentation& table) {
    Augmentation a;
    for (size_t i = 0; i < a.lignes.size(); ++i) {
        LigneAugmentation& l = a.lignes[i];
        l.jet = jets[i];
        l.avant = fiche.paires[i];
        l.apres = AugmenterCarac(l.avant, l.jet, table);
    }
    const LigneAugmentation& presence = a.lignes[LignePresenceAug];
    a.appAvant = fiche.app;
    // The appearance moves by the change in the presence bonus: if the bonus goes from 5 to 10,
    // `app` rises by 5, and whatever else makes up `app` is kept.
    a.appApres = VersInt16(fiche.app - BonusCaracteristique(s, presence.avant.temp) +
                           BonusCaracteristique(s, presence.apres.temp));
    a.ptsDev = PointsDevAugmentation(s, a.lignes);
    return a;
}

std::array<int16_t, 10> BonusCaracApres(const Session& s, const Augmentation& a) {
    std::array<int16_t, 10> bonus = s.BonusCarac;
    for (size_t i = 0; i < a.lignes.size(); ++i) {
        int16_t& b = bonus[static_cast<size_t>(LignesAugmentation[i].indexCarac)];
        // Each line's old bonus is swapped for the bonus of its new temporary value, in the slot
        // its indexCarac names, so any other part of that slot's bonus is kept.
        b = VersInt16(b - BonusCaracteristique(s, a.lignes[i].avant.temp) +
                      BonusCaracteristique(s, a.lignes[i].apres.temp));
    }
    return bonus;
}

PointsDeCoupsAugmentation RebaserPointsDeCoups(int16_t nouvelleConstitution, int pdc,
                                               int16_t pdcBase, int bonusCO) {
    PointsDeCoupsAugmentation r;
    // Example: a new constitution of 57 gives a base of CInt(5.7) = 6; 20 hit points over an old
    // base of 5 become 6 + 15 = 21.
    r.base = VersInt16(CInt(nouvelleConstitution / 10.0));
    r.pdc = VersInt16(r.base + (pdc - pdcBase));
    r.pdcm = PdcModifiesAffiches(r.pdc, bonusCO);
    return r;
}

std::optional<Augmentation> PreparerAugmentation(Session& s, const std::array<int, 10>& jets) {
    // The sheet is read and the new values are written in one transaction; `s.PtsDev` changes only
    // after the commit, and the hit points are not touched.
    Transaction t(s.base);
    const std::optional<FicheAugmentation> fiche = LireFicheAugmentation(s);
    if (!fiche) return std::nullopt;
    const Augmentation a = CalculerAugmentation(s, *fiche, jets, LireTableAugmentation(s));
    if (!EcrireAugmentation(s, a, std::nullopt) || !t.valider()) return std::nullopt;
    s.PtsDev = a.ptsDev;
    return a;
}

bool AugmentationAuto(Session& s, int16_t /*niveauCible*/) {
    SectionJournal(s, "AUGMENTATION DE CARACTERISTIQUES");
    const std::array<int, 10> jets = TirerJets(s);
    Transaction t(s.base);
    const std::optional<FicheAugmentation> fiche = LireFicheAugmentation(s);
    if (!fiche) return false;
    const Augmentation a = CalculerAugmentation(s, *fiche, jets, LireTableAugmentation(s));
    const std::array<int16_t, 10> bonus = BonusCaracApres(s, a);
    // The hit points are rebased on the new constitution line's temporary value; the first entry
    // of the new bonuses is passed as `bonusCO`.
    const PointsDeCoupsAugmentation pdc = RebaserPointsDeCoups(
        a.lignes[LigneConstitutionAug].apres.temp, fiche->pdc, s.PdcBase, bonus[0]);
    if (!EcrireAugmentation(s, a, pdc) || !t.valider()) return false;
    // Session values change only after the rows are committed; a failure returns false with them
    // untouched, and that stops the driver's run.
    s.PtsDev = a.ptsDev;
    s.BonusCarac = bonus;
    s.PdcBase = pdc.base;

    // A tab-separated table follows: for each line, the old temporary and potential values, the
    // roll, and the new values.
    EcrireJournal(s, "CARAC\toldtmp\toldpot\tjet\tnewtmp\tnewpot");
    for (size_t i = 0; i < a.lignes.size(); ++i) {
        const LigneAugmentation& l = a.lignes[i];
        EcrireJournal(s, std::string(LignesAugmentation[i].code) + "\t" + nombre(l.avant.temp) +
                             "\t" + nombre(l.avant.pot) + "\t" + nombre(l.jet) + "\t" +
                             nombre(l.apres.temp) + "\t" + nombre(l.apres.pot));
    }
    EcrireJournal(s, "Ancienne Apparence : " + nombre(a.appAvant));
    EcrireJournal(s, "Nouvelle Apparence : " + nombre(a.appApres));
    EcrireJournal(s, "Points de développement : " + nombre(s.PtsDev));
    for (const DefLigneAugmentation& d : LignesAugmentation)
        EcrireJournal(s, std::string("Bonus carac ") + d.code + " : " +
                             nombre(s.BonusCarac[static_cast<size_t>(d.indexCarac)]));
    EcrireJournal(s, "Points de coups : " + nombre(pdc.pdc));
    EcrireJournal(s, "Points de coups modifiés : " + nombre(pdc.pdcm));
    return true;
}
