// The windowless development of a level: prices with strict thresholds, the order of spending,
// the bounded loops, the background options, the rows written back and the log.
#include <sqlite3.h>

#include <fstream>
#include <sstream>

#include "core/regles.h"
#include "dev_test.h"
#include "development/developper_auto.h"

namespace {

// Shares DevTest's stored character and its fixer and stocke helpers, but starts every test at
// level 1 with a ten-faced hit die, no DCP bonus and a log file kept in the test's own folder,
// which journal reads back.
class DevAutoTest : public DevTest {
protected:
    void SetUp() override {
        DevTest::SetUp();
        // A small character: only the rows a test inserts.
        ExecuterSql(s, "delete from carac where aut = ?", {Valeur(s.PersoId)});
        s.NivCourant = 1;
        // The die sizes recorded by desLances show this 10 wherever a body-development rank is
        // rolled.
        s.DeDeVie = 10;
        s.BonusDCP = 0;
        s.Opt[10] = true;
        s.FichierLog = t.dossier.fichier("journal.txt");
    }

    // Inserts an untrained row: DM and dev 0, nor and tot -25, car 0. The second and third
    // characteristic indices are always 10, and car1 defaults to 10, which is outside 0–9, so no
    // characteristic counts unless a test passes one, as the body-development rows do with 0. A
    // null typ leaves the row in no category.
    void ligne(const std::string& lib, const std::string& cou, const Valeur& typ, int niv = 0,
               int car1 = 10) {
        ExecuterSql(s,
                    "insert into carac (aut, lib, cou, DM, dev, nor, car, niv, obj, div, tot, "
                    "typ, car1, car2, car3) values (?, ?, ?, 0, 0, -25, 0, ?, 0, 0, -25, ?, ?, "
                    "10, 10)",
                    {Valeur(s.PersoId), Valeur(lib), Valeur(cou), Valeur(niv), typ, Valeur(car1)});
    }

    // A failed read records a non-fatal failure and yields an empty set, so the test goes on.
    CompetencesAuto lire() {
        std::optional<CompetencesAuto> c = LireCompetencesAuto(s);
        EXPECT_TRUE(c.has_value());
        return c ? *c : CompetencesAuto{};
    }

    // Reads the log as raw bytes so the CRLF endings survive, then cuts it at each CRLF; a file
    // that does not end with CRLF loses its last partial line.
    std::vector<std::string> journal() {
        std::ifstream f(s.FichierLog, std::ios::binary);
        std::stringstream contenu;
        contenu << f.rdbuf();
        std::vector<std::string> lignes;
        std::string texte = contenu.str();
        for (size_t debut = 0, fin; (fin = texte.find("\r\n", debut)) != std::string::npos;
             debut = fin + 2)
            lignes.push_back(texte.substr(debut, fin - debut));
        return lignes;
    }
};

// The line the log writes after each purchase, e.g. restants(18, 8) for 18 primary and 8 secondary
// points left.
std::string restants(int prim, int sec) {
    return "Points de développement restants primaire : " + std::to_string(prim) +
           " Secondaire : " + std::to_string(sec);
}

}  // namespace

// A rank is bought only when its cost is strictly below the matching threshold: "1/2" at dev 1
// costs 2, below 3, and takes the primary from 10 to 8, while "1/3" at dev 1 costs 3, not below 3,
// and is refused.
TEST_F(DevAutoTest, DevRangAutoSeuilsStrictsEtPaiement) {
    struct Cas {
        const char* nom;
        const char* cou;
        int dev;
        int seuil1, seuil2;
        bool primaire;
        int prim, sec;
        bool achete;
        int primApres, secApres;
    };
    // For the secondary cases, "4" with sec 1 is paid by 1 secondary plus 3 primary (5 to 2), with
    // sec 6 by the secondary alone (6 to 2). A negative primary refuses even a price the secondary
    // pool could cover.
    const Cas cas[] = {
        {"premier rang au seuil: refusé", "2/5", 0, 2, 3, true, 10, 0, false, 10, 0},
        {"premier rang sous le seuil", "1/5", 0, 2, 3, true, 10, 0, true, 9, 0},
        {"second rang sous le second seuil", "1/2", 1, 2, 3, true, 10, 0, true, 8, 0},
        {"second rang au second seuil: refusé", "1/3", 1, 2, 3, true, 10, 0, false, 10, 0},
        {"coût unique: pas de second rang", "4", 1, 100, 100, true, 10, 0, false, 10, 0},
        {"coût étoile: pas de second rang", "1/*", 1, 100, 100, true, 10, 0, false, 10, 0},
        {"coût étoile: troisième rang au premier coût", "1/*", 2, 100, 100, true, 10, 0, true, 9,
         0},
        {"troisième rang sans étoile", "2/5", 2, 100, 100, true, 10, 0, false, 10, 0},
        {"primaire trop cher", "5/6", 0, 100, 100, true, 4, 3, false, 4, 3},
        {"secondaire complété par le primaire", "4", 0, 100, 100, false, 5, 1, true, 2, 0},
        {"secondaire payé par le secondaire", "4", 0, 100, 100, false, 5, 6, true, 5, 2},
        {"les deux réserves trop courtes", "4", 0, 100, 100, false, 1, 2, false, 1, 2},
        {"primaire négatif", "4", 0, 100, 100, false, -3, 5, false, -3, 5},
    };
    ligne("Frappe 1", "", Valeur("p"));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The cost is rewritten in the base and reread, so each case starts from a fresh row; the
        // dev count is set only in memory.
        fixer("Frappe 1", "cou", Valeur(c.cou));
        CompetencesAuto comp = lire();
        comp.lignes[0].ligne.dev = c.dev;
        s.PdevPrim = static_cast<int16_t>(c.prim);
        s.PdevSec = static_cast<int16_t>(c.sec);
        EXPECT_EQ(DevRangAuto(s, comp, "Frappe 1", c.seuil1, c.seuil2, c.primaire), c.achete);
        EXPECT_EQ(comp.lignes[0].ligne.dev, c.dev + (c.achete ? 1 : 0));
        EXPECT_EQ(s.PdevPrim, c.primApres);
        EXPECT_EQ(s.PdevSec, c.secApres);
    }
    CompetencesAuto comp = lire();
    s.PdevPrim = 10;
    // An unknown skill name buys nothing and leaves the pool as it was.
    EXPECT_FALSE(DevRangAuto(s, comp, "Inconnue", 100, 100, true));
    EXPECT_EQ(s.PdevPrim, 10);
}

TEST_F(DevAutoTest, OrdreDesAchatsEtJournal) {
    ligne("Développement corporel", "2/4", Valeur("p"), 2, 0);
    ligne("Frappe 1", "1/2", Valeur("p"));
    ligne("Frappe 2", "2/2", Valeur("p"));
    ligne("Epée", "3/5", Valeur("arm"));
    ligne("Manoeuvre en cuir souple", "1/*", Valeur("p"));
    ligne("Acrobatie", "3/*", Valeur("ath"));
    EcrirePerso(s, "pdc", Valeur(6));
    EcrirePerso(s, "armures", Valeur("6"));
    // Trace: body ranks cost 2 and 4 and leave 14, Frappe 1 costs 1 and 2 (11), Epée 3 and 5 (3),
    // and the manoeuvre 1 (2). Frappe 2 takes the last 2, and Acrobatie's 3 comes from the
    // secondary pool, 8 to 5.
    s.PdevPrim = 20;
    s.PdevSec = 8;
    // Hit die of the first body rank, the primary draw (Frappe 2), the final hit die.
    t.des->ajouterFaces({7, 2});
    for (int i = 0; i < 41; ++i) t.des->ajouterFace(1);
    t.des->ajouterFace(3);

    ASSERT_TRUE(DevelopperAuto(s));

    const std::vector<std::string> attendu = {
        " ",
        "                ---------",
        "                DEV CARAC",
        "                ---------",
        " ",
        "PdcMax : 120",
        "Pdev restants : 20",
        "Pdev sec. restants : 8",
        "Pdc actuels: 6",
        "Développement de : Développement corporel Croix N°1 Cout : 2/4",
        restants(18, 8),
        "Pdc actuels: 13",
        "Développement de : Développement corporel Croix N°2 Cout : 2/4",
        restants(14, 8),
        "Développement de : Frappe 1 Croix N°1 Cout : 1/2",
        restants(13, 8),
        "Développement de : Frappe 1 Croix N°2 Cout : 1/2",
        restants(11, 8),
        "Développement de : Epée Croix N°1 Cout : 3/5",
        restants(8, 8),
        "Développement de : Epée Croix N°2 Cout : 3/5",
        restants(3, 8),
        "Développement de : Manoeuvre en cuir souple Croix N°1 Cout : 1/*",
        restants(2, 8),
        "Développement de : Frappe 2 Croix N°1 Cout : 2/2",
        restants(0, 8),
        "Développement de : Acrobatie Croix N°1 Cout : 3/*",
        restants(0, 5),
        "Recalcul des carac",
        "Calcul terminé avec succès",
        "Pdc actuels: 16",
        "Pp : 0 Bd : 0",
    };
    EXPECT_EQ(journal(), attendu);
    // The mixed loop tried 41 times although nothing more could be bought.
    std::vector<int> des = {10, 4};
    des.insert(des.end(), 41, 1);
    des.push_back(10);
    // desLances holds each die's number of faces, not the face shown: a d10 for the hit die, four
    // faces for the primary draw, 41 one-faced draws since Acrobatie is the only ath row, and a
    // final d10.
    EXPECT_EQ(t.des->desLances(), des);
    EXPECT_EQ(s.PdevPrim, 0);
    EXPECT_EQ(s.PdevSec, 5);  // unspent points stay
    EXPECT_EQ(s.RangsDC, 0);

    struct Attendu {
        const char* lib;
        int DM, nor, tot;
    };
    // Body development: car 5 (CO), level bonus 2 at level 1.
    for (const Attendu& a : {Attendu{"Développement corporel", 2, 10, 17},
                             {"Frappe 1", 2, 10, 10},
                             {"Frappe 2", 1, 5, 5},
                             {"Epée", 2, 10, 10},
                             {"Manoeuvre en cuir souple", 1, 5, 5},
                             {"Acrobatie", 1, 5, 5}}) {
        SCOPED_TRACE(a.lib);
        // Every row's dev is folded into DM once the level ends, so dev reads 0 and DM holds the
        // ranks bought.
        EXPECT_EQ(stocke(a.lib, "DM"), a.DM);
        EXPECT_EQ(stocke(a.lib, "dev"), 0);
        EXPECT_EQ(stocke(a.lib, "nor"), a.nor);
        EXPECT_EQ(stocke(a.lib, "tot"), a.tot);
    }
    // 6 plus the first rank's roll of 7 gives 13, and the final roll of 3 gives 16, as the log
    // lines show.
    EXPECT_EQ(perso("pdc").entier(), 16);
    EXPECT_EQ(perso("pdcm").entier(), 16);  // Int(16 × 1.05)
    // The stored pp and bd are integers, matching the log's last line.
    EXPECT_TRUE(valeur("select pp from persos where au_id = ?", {Valeur(s.PersoId)}).estEntier());
    EXPECT_TRUE(valeur("select bd from persos where au_id = ?", {Valeur(s.PersoId)}).estEntier());
}

TEST_F(DevAutoTest, DeDeVieSeulementPourUnRangPaye) {
    // 6 points: the first rank (2 < 3) is bought and rolled at once; the second (4 is not below
    // CInt(4 / 2) = 2) is not, so the level's final roll throws no die.
    ligne("Développement corporel", "2/4", Valeur("p"));
    EcrirePerso(s, "pdc", Valeur(6));
    s.PdevPrim = 6;
    s.PdevSec = 0;
    // The only queued face: the first rank's roll of 5 lifts pdc from 6 to 11.
    t.des->ajouterFace(5);
    ASSERT_TRUE(DevelopperAuto(s));
    const std::vector<int>& des = t.des->desLances();
    EXPECT_EQ(std::count(des.begin(), des.end(), 10), 1);
    EXPECT_EQ(perso("pdc").entier(), 11);
    EXPECT_EQ(stocke("Développement corporel", "DM"), 1);
}

TEST_F(DevAutoTest, SeuilDuDeveloppementCorporelArrondiAuPair) {
    // Half the primary points, rounded half to even: 9 gives 4, 11 gives 6.
    struct Cas {
        int pdev;
        const char* cou;
        int rangs;
    };
    ligne("Développement corporel", "", Valeur("p"));
    // With 9 points the first cost 4 is not below the threshold, so no rank is bought; with 11
    // points the cost 5 is below 6, so one rank is bought.
    for (const Cas& c : {Cas{9, "4/10", 0}, Cas{11, "5/10", 1}}) {
        SCOPED_TRACE(c.pdev);
        fixer("Développement corporel", "cou", Valeur(c.cou));
        // DM and pdc are reset in each case because DevelopperAuto writes them back.
        fixer("Développement corporel", "DM", Valeur(0));
        EcrirePerso(s, "pdc", Valeur(6));
        s.PdevPrim = static_cast<int16_t>(c.pdev);
        s.PdevSec = 0;
        ASSERT_TRUE(DevelopperAuto(s));
        EXPECT_EQ(stocke("Développement corporel", "DM"), c.rangs);
    }
}

TEST_F(DevAutoTest, BouclesBorneesMemeAvecUnPrimaireNegatif) {
    // Spell lists can leave the primary points negative: nothing is bought, the loops end.
    ligne("Frappe 1", "1/2", Valeur("p"));
    ligne("Acrobatie", "3/*", Valeur("ath"));
    ligne("Saut", "2/4", Valeur("ath"));
    EcrirePerso(s, "pdc", Valeur(200));  // above PdcMax: no body development
    s.PdevPrim = -7;
    s.PdevSec = 2;
    ASSERT_TRUE(DevelopperAuto(s));
    // The mixed loop throws its two-faced die 41 times, one face per ath row, and buys nothing. No
    // ten-faced hit die appears because pdc is above the maximum.
    EXPECT_EQ(t.des->desLances(), std::vector<int>(41, 2));
    EXPECT_EQ(s.PdevPrim, -7);
    EXPECT_EQ(s.PdevSec, 2);
    EXPECT_EQ(stocke("Frappe 1", "DM"), 0);
}

// A level develops the skill rows the database holds: those the last level wrote, unless
// something wrote them since, on this connection or from another program.
TEST_F(DevAutoTest, NiveauSuivantPartDesLignesDeLaBase) {
    ligne("Frappe 1", "1/2", Valeur("p"));
    ligne("Saut", "2/4", Valeur("ath"));
    EcrirePerso(s, "pdc", Valeur(200));  // above PdcMax: no body development
    // A second connection on the same file stands in for the other program.
    Base autre;
    ASSERT_TRUE(autre.ouvrirFichier(s.base.chemin())) << autre.derniereErreur();
    for (const bool autreProgramme : {false, true}) {
        SCOPED_TRACE(autreProgramme);
        s.PdevPrim = -7;  // nothing bought: the rows change only as the test changes them
        s.PdevSec = 0;
        ASSERT_TRUE(DevelopperAuto(s));
        const int dm = autreProgramme ? 30 : 40;
        const std::string sql =
            "update carac set DM = " + std::to_string(dm) + " where lib = 'Saut'";
        ASSERT_TRUE(autreProgramme ? autre.executer(sql) : s.base.executer(sql));
        // The next level must reread the changed DM rather than keep its own copy, and nor follows
        // it through BonusRangs.
        ++s.NivCourant;
        ASSERT_TRUE(DevelopperAuto(s));
        EXPECT_EQ(stocke("Saut", "DM"), dm);
        EXPECT_EQ(stocke("Saut", "nor"), BonusRangs(dm));
    }
}

TEST_F(DevAutoTest, OptionsDuNiveau0) {
    ligne("Développement corporel", "2/4", Valeur("p"));
    ligne("Frappe 1", "1/2", Valeur("p"));
    ligne("Epée", "3/5", Valeur("arm"));
    ligne("Acrobatie", "3/*", Valeur("ath"));
    ligne("Saut", "2/4", Valeur("ath"));
    ligne("Sans catégorie", "1", Valeur());  // a null category is in no draw
    s.OptHistP15 = 2;
    s.OptHistP10 = 1;
    s.OptHistDm5 = 1;
    // Every recorded die has two faces: faces 2 and 2 give Saut twice, 2 gives Epée and 1 gives
    // Acrobatie, as the log shows.
    t.des->ajouterFaces({2, 2, 2, 1});
    CompetencesAuto c = lire();
    OptionsNiveau0(s, c);
    ASSERT_TRUE(EcrireCompetencesAuto(s, c));

    EXPECT_EQ(t.des->desLances(), (std::vector<int>{2, 2, 2, 2}));
    const std::string tirets = "       ------------------------------------------- ";
    EXPECT_EQ(journal(), (std::vector<std::string>{
                             " ", tirets, "       NIVEAU 0 OPTIONS D'HISTORIQUE NON AFFECTEES ",
                             tirets, " ", "2 Options secondaires + 15", "+15 pour : Saut",
                             "+15 pour : Saut", "1 Options primaires + 10", "+10 pour : Epée",
                             "1 Options secondaires DM5", "DM5 pour : Acrobatie"}));
    // Two +15 options on Saut add up to a div of 30.
    EXPECT_EQ(stocke("Saut", "div"), 30);
    EXPECT_EQ(stocke("Epée", "div"), 10);
    EXPECT_EQ(stocke("Acrobatie", "DM"), 5);
    EXPECT_EQ(s.OptHistP15 + s.OptHistP10 + s.OptHistDm5, 0);
}

TEST_F(DevAutoTest, SeulesLesLignesChangeesSontEcrites) {
    ligne("Frappe 1", "1/2", Valeur("p"));
    ligne("Frappe 2", "1/2", Valeur("p"));
    ligne("Saut", "2/4", Valeur("ath"));
    ExecuterSql(s, "update carac set tot = null where lib = 'Saut'", {});
    CompetencesAuto c = lire();
    c.lignes[0].ligne.DM = 3;
    c.lignes[2].ligne.tot = -25;  // same number, but the stored value is null
    sqlite3* db = s.base.connexion();
    const int avant = sqlite3_total_changes(db);
    ASSERT_TRUE(EcrireCompetencesAuto(s, c));
    // Frappe 1 is written for its DM and Saut for its null tot; Frappe 2 matches what is stored
    // and is not written.
    EXPECT_EQ(sqlite3_total_changes(db) - avant, 2);
    EXPECT_EQ(stocke("Frappe 1", "DM"), 3);
    EXPECT_TRUE(valeur("select tot from carac where lib = 'Saut'").estEntier());
    const int apres = sqlite3_total_changes(db);
    // Writing the same rows again changes nothing, because the stored values now match.
    ASSERT_TRUE(EcrireCompetencesAuto(s, c));
    EXPECT_EQ(sqlite3_total_changes(db), apres);
}

// More changed rows than one statement takes: every batch reaches its rows, the partly filled
// last one too, and the unchanged rows between them stay as stored.
TEST_F(DevAutoTest, PlusDeLignesChangeesQuUnLot) {
    // Rows 3, 10, 17 and so on (i % 7 == 3) are left unchanged, so unchanged rows sit between
    // changed ones.
    constexpr int nombre = 150;
    for (int i = 0; i < nombre; ++i) ligne("Compétence " + std::to_string(i), "2/4", Valeur("ath"));
    CompetencesAuto c = lire();
    ASSERT_EQ(c.lignes.size(), static_cast<size_t>(nombre));
    for (int i = 0; i < nombre; ++i)
        if (i % 7 != 3) {
            LigneCompetence& l = c.lignes[static_cast<size_t>(i)].ligne;
            l.DM = i;
            l.dev = 1;
            l.nor = i + 1;
            l.car = i + 2;
            l.div = i + 3;
            l.tot = i + 4;
        }
    ASSERT_TRUE(EcrireCompetencesAuto(s, c));
    // The check pairs the i-th stored row, in rowid order, with the i-th row in memory.
    Recordset rs = s.base.ouvrir(
        "select DM, dev, nor, car, div, tot from carac where aut = ? order by rowid",
        {Valeur(s.PersoId)});
    ASSERT_EQ(rs.nombre(), nombre);
    for (int i = 0; i < nombre; ++i, rs.suivant()) {
        SCOPED_TRACE(i);
        const bool changee = i % 7 != 3;
        // Unchanged rows keep the values ligne inserted: DM, dev, car and div are 0, and nor and
        // tot are -25.
        EXPECT_EQ(rs.champ(0), Valeur(changee ? i : 0));
        EXPECT_EQ(rs.champ(1), Valeur(changee ? 1 : 0));
        EXPECT_EQ(rs.champ(2), Valeur(changee ? i + 1 : -25));
        EXPECT_EQ(rs.champ(3), Valeur(changee ? i + 2 : 0));
        EXPECT_EQ(rs.champ(4), Valeur(changee ? i + 3 : 0));
        EXPECT_EQ(rs.champ(5), Valeur(changee ? i + 4 : -25));
    }
}
