// The rules of the summary step.
#include "equipment/bilan.h"

#include <algorithm>
#include <cmath>

#include "core/conversions.h"
#include "core/perso.h"
#include "core/regles.h"
#include "core/texte.h"
#include "creation/journal.h"
#include "equipment/argent.h"

namespace {

// Every numeric field of the summary goes through `VersInt16` here.
int16_t entier16(const Valeur& v) { return VersInt16(v.entier()); }

// The upper bound of r of size rows 1 to 26; row 27 takes everything above 290.
constexpr std::array<int, 26> BornesTaille = {-191, -181, -161, -91, -81, -66, -41, 5,  8,
                                              14,   23,   35,   50,  65,  77,  86,  92, 95,
                                              140,  165,  180,  190, 220, 260, 280, 290};

}  // namespace

std::optional<FicheBilan> LireFicheBilan(Session& s) {
    // The row is borrowed from the session, not opened here, and its grid fields are read by the
    // names `LignesBilan` holds.
    const Recordset& rs = LignePersoCourant(s);
    if (!rs.valide() || rs.fin()) return std::nullopt;
    FicheBilan f;
    f.nom = Trim(rs.texte("nom"));
    f.prenom = Trim(rs.texte("prenom"));
    // The two ages are kept as stored, while the other texts are trimmed.
    f.ageApparent = rs.texte("Age apparent");
    f.ageReel = rs.texte("Age réel");
    f.race = Trim(rs.texte("race"));
    f.cheveux = Trim(rs.texte("cheveux"));
    f.yeux = Trim(rs.texte("yeux"));
    f.profession = Trim(rs.texte("profession"));
    f.masculin = rs.entier("sexe") != 0;
    for (size_t i = 0; i < LignesBilan.size(); ++i) {
        f.temp[i] = entier16(rs.champ(LignesBilan[i].champTemp));
        f.pot[i] = entier16(rs.champ(LignesBilan[i].champPot));
        f.div[i] = entier16(rs.champ(LignesBilan[i].champDiv));
    }
    f.app = entier16(rs.champ("app"));
    f.taille = rs.champ("taille").reel();
    f.poids = rs.champ("poids").reel();
    // The `or` field is read into 64 bits.
    f.orFer = rs.entier("or");
    return f;
}

std::optional<RaceBilan> LireRaceBilan(Session& s, std::string_view race) {
    Recordset rs = s.base.ouvrirRegles("select * from races where race = ?", {Valeur(Trim(race))});
    if (!rs.valide() || rs.fin()) return std::nullopt;
    RaceBilan r;
    for (size_t i = 0; i < LignesBilan.size(); ++i)
        r.bonus[i] = entier16(rs.champ(LignesBilan[i].colonneRace));
    // Positions 11 and 12 hold the size and weight multipliers. A value that is not numeric, such
    // as an empty one, counts 1.
    auto multiplicateur = [&](int position) {
        const Valeur v = rs.champ(position);
        return v.estNumerique() ? v.reel() : 1.0;
    };
    r.multTaille = multiplicateur(11);
    r.multPoids = multiplicateur(12);
    r.maxpdc = entier16(rs.champ("maxpdc"));
    r.dedevie = entier16(rs.champ("dedevie"));
    return r;
}

bool FixerFiguresRace(Session& s, const std::optional<RaceBilan>& race, int pdcStocke) {
    const RaceBilan r = race.value_or(RaceBilan{});
    // A known race sets its maximum exactly. With no row, the default 120 is raised to `pdcStocke`
    // (150 stored → 150; 90 stored → 120).
    s.PdcMax = race ? r.maxpdc : VersInt16(std::max<int>(r.maxpdc, pdcStocke));
    s.DeDeVie = r.dedevie;
    return race.has_value();
}

std::string RaceInconnue(std::string_view race) {
    return "Race inconnue : " + std::string(race) + " — valeurs par défaut";
}

std::array<LigneCalculee, 10> CalculerLignes(const Session& s, const FicheBilan& fiche,
                                             const std::optional<RaceBilan>& race) {
    std::array<LigneCalculee, 10> lignes;
    for (size_t i = 0; i < lignes.size(); ++i) {
        LigneCalculee& l = lignes[i];
        l.temp = fiche.temp[i];
        l.pot = fiche.pot[i];
        // Only the rows flagged in `LignesBilan` get development points; the others leave the
        // field empty.
        if (LignesBilan[i].pointsDev) l.pointsDev = PointsDevCarac(s, l.temp);
        l.normal = BonusCaracteristique(s, l.temp);
        if (race) l.race = race->bonus[i];
        l.div = fiche.div[i];
        // A missing race counts 0 (div 2, normal 5, race −1 → 6).
        l.total = VersInt16(l.div + l.normal + l.race.value_or(0));
    }
    return lignes;
}

double PointsDevBilan(const std::array<LigneCalculee, 10>& lignes, VarianteBilan variante) {
    double total = 0;
    for (const LigneCalculee& l : lignes) {
        if (!l.pointsDev) continue;
        // With two rows of 0.5 points, the window sums 0 + 0 = 0; the windowless step sums 1.0,
        // which `BilanAuto` then rounds to 1.
        total += variante == VarianteBilan::Fenetre ? static_cast<double>(CInt(*l.pointsDev))
                                                    : *l.pointsDev;
    }
    return total;
}

void FixerBonusCarac(Session& s, const std::array<LigneCalculee, 10>& lignes) {
    for (size_t i = 0; i < lignes.size(); ++i)
        s.BonusCarac[static_cast<size_t>(LignesBilan[i].indexCarac)] = lignes[i].total;
}

int RangDuJet(int r) {
    // Each bound is inclusive: r = −191 gives row 1, −190 gives row 2, and 291 falls through to
    // row 27.
    for (size_t i = 0; i < BornesTaille.size(); ++i)
        if (r <= BornesTaille[i]) return static_cast<int>(i) + 1;
    return 27;
}

int16_t RangTaille(Session& s) {
    return static_cast<int16_t>(RangDuJet(s.hasard.JetSansLimite() - 10));
}

std::optional<TailleDeBase> LireTaille(Session& s, int rang) {
    // Ordered by rowid so that `rang` counts rows in stored order. A rank past the table's end is
    // caught by the `fin` check after the move.
    Recordset rs = s.base.ouvrirRegles("select * from TAILLE order by rowid");
    if (!rs.valide() || rang < 1) return std::nullopt;
    AllerALigne(rs, rang - 1);
    if (rs.fin()) return std::nullopt;
    return TailleDeBase{entier16(rs.champ(0)), entier16(rs.champ(1))};
}

double ArrondiDecimales(double x, int decimales) {
    // Halves go away from zero: 1.25 to one decimal → 12.5 → 13 → 1.3.
    const double echelle = std::pow(10.0, decimales);
    return std::round(x * echelle) / echelle;
}

Gabarit CalculerGabarit(TailleDeBase base, const RaceBilan& race, bool masculin,
                        int totalConstitution, VarianteBilan variante) {
    const bool fenetre = variante == VarianteBilan::Fenetre;
    // The window shows (and so rounds) every intermediate figure; the windowless step only
    // the last one.
    auto taille = [&](double x) { return fenetre ? ArrondiDecimales(x, 2) : x; };
    auto poids = [&](double x) { return fenetre ? ArrondiDecimales(x, 1) : x; };
    Gabarit g;
    // The height in centimetres becomes metres. A female with 180 cm, 80 kg, multipliers 1 and
    // constitution total 10 gives 1.67 m and 66.4 kg in the window, then 1.84 m and 73.0 kg. The
    // windowless step keeps 1.674 and 66.4, then gives 1.76 m and 69.7 kg.
    g.taille = taille(race.multTaille * base.hauteur / 100);
    g.poids = poids(race.multPoids * base.poids);
    if (!masculin) {
        g.poids = poids(g.poids * 0.83);
        g.taille = taille(g.taille * 0.93);
    }
    const double croissance = 1 + totalConstitution / (fenetre ? 100.0 : 200.0);
    g.taille = ArrondiDecimales(g.taille * croissance, 2);
    g.poids = ArrondiDecimales(g.poids * croissance, 1);
    return g;
}

// 45 → 4.5 → 4 and 55 → 5.5 → 6, both rounded half to even.
int16_t PdcDeBase(int16_t cont) { return VersInt16(CInt(cont / 10.0)); }

int64_t TirerFortune(Session& s) {
    // `Bourse` is read here as the background's Argent pieces, so this must run before `BilanAuto`
    // replaces it with Fer.
    return static_cast<int64_t>(s.Bourse) + s.hasard.De(100, 0) + 50;
}

bool EcrireBilan(Session& s, const Gabarit& gabarit, int16_t apparence, int32_t orFer,
                 int16_t pdc) {
    Recordset rs = s.base.ouvrirTable("persos", "where au_id = ?", {Valeur(s.PersoId)});
    // All five fields go into one edit of the row and are saved by a single `enregistrer`.
    if (!rs.valide() || rs.fin() || !rs.modifier()) return false;
    rs.fixer("taille", Valeur(gabarit.taille));
    rs.fixer("poids", Valeur(gabarit.poids));
    rs.fixer("app", Valeur(apparence));
    rs.fixer("or", Valeur(orFer));
    rs.fixer("pdc", Valeur(pdc));
    return rs.enregistrer();
}

bool BilanAuto(Session& s) {
    // Every write goes through this transaction. The early returns below leave it without
    // `valider`.
    Transaction t(s.base);
    SectionJournal(s, "BILAN");
    const int64_t fortune = TirerFortune(s);
    EcrireJournal(s, "Fortune de départ : " + std::to_string(fortune));

    // A row that cannot be read gives a blank sheet: zeros, a male character and empty texts.
    const FicheBilan fiche = LireFicheBilan(s).value_or(FicheBilan{});
    const std::optional<RaceBilan> race = LireRaceBilan(s, s.RaceCourante);
    // A stored maximum of 0 never raises the default, so an unknown race keeps 120.
    FixerFiguresRace(s, race, 0);
    EcrireJournal(s, "Pdc max : " + std::to_string(s.PdcMax));
    EcrireJournal(s, "Dé de vie : " + std::to_string(s.DeDeVie));

    const std::array<LigneCalculee, 10> lignes = CalculerLignes(s, fiche, race);
    const double points = PointsDevBilan(lignes, VarianteBilan::Auto);
    EcrireJournal(s, "Points de développement de départ : " + FormatGeneral(points));
    // This must come before the height and the appearance, which read the constitution total
    // (index 0) and the presence total (index 7) from `BonusCarac`.
    FixerBonusCarac(s, lignes);
    for (size_t i = 0; i < lignes.size(); ++i)
        EcrireJournal(s, "Bonus carac " + AbrevCarac(LignesBilan[i].indexCarac) + " : " +
                             std::to_string(lignes[i].total));

    // When TAILLE has no row of the drawn rank, the height and weight already in the sheet are
    // kept.
    const std::optional<TailleDeBase> base = LireTaille(s, RangTaille(s));
    const Gabarit gabarit =
        base ? CalculerGabarit(*base, race.value_or(RaceBilan{}), fiche.masculin, s.BonusCarac[0],
                               VarianteBilan::Auto)
             : Gabarit{fiche.taille, fiche.poids};
    EcrireJournal(s, "Taille : " + FormatGeneral(gabarit.taille));
    EcrireJournal(s, "Poids : " + FormatGeneral(gabarit.poids));
    const int16_t apparence = VersInt16(fiche.app + s.BonusCarac[7]);
    EcrireJournal(s, "Apparence modifiée : " + std::to_string(apparence));

    // Beyond 214 748 Argent pieces the fortune does not fit in Fer, and the step stops before
    // writing anything.
    const std::optional<int32_t> bourse = ArgentEnFer(fortune);
    if (!bourse) {
        EcrireJournal(s, "Fortune trop grande pour la bourse : bilan abandonné");
        return false;
    }
    // Hit points come from the raw temporary constitution, not from its grid total.
    const int16_t pdc = PdcDeBase(fiche.temp[LigneConstitution]);
    if (!EcrireBilan(s, gabarit, apparence, *bourse, pdc)) return false;
    // The purse, the development points and the base hit points change in the session only once
    // the row is written, while `PdcMax`, `DeDeVie` and `BonusCarac` were already set above.
    s.Bourse = *bourse;
    s.PtsDev = VersInt16(CInt(points));
    s.PdcBase = pdc;
    EcrireJournal(s, "Base points de coups : " + std::to_string(pdc));
    return t.valider();
}
