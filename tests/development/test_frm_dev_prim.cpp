// The development hub, headless and driven by its events: the initialisations, the keys of the
// grid, the pools, the background labels, the categories, the sub-windows, the level end, "Fin",
// the automatic play and the layout.
#include <gtest/gtest.h>

#include <array>

#include "armsmagic/listes_sorts.h"
#include "core/regles.h"
#include "dev_test.h"
#include "development/developpement.h"
#include "development/frm_dev_prim.h"
#include "ui/disposition.h"

namespace {

// The light-yellow background that Lbl_P10 shows after the first 400 ms of its timers. The next
// 400 ms turn it red, so the two colours alternate while a +10 option is left.
constexpr ui::Couleur jauneClair = ui::Couleur::vb(0x00C0FFFF);

// Each test gets a fresh hub on the fixture's session `s` and its `sequence`. Tests that need
// "Ajouter un niveau" to go through another window must register that window themselves.
class FrmDevTest : public DevTest {
protected:
    // The hub alone: "Ajouter un niveau" opens the next level itself unless a test registers
    // an increase window.
    FrmDevPrim frm{s, sequence};
    // The hub is registered before any test runs. This lets `sequence.Ouvrir(..., "frm_dev_prim")`
    // bring it back after a sub-window closes.
    FrmDevTest() { sequence.enregistrer(frm); }

    // The window's first activation for the current character.
    void ouvrir() {
        // Show only runs the first-activation setup while this flag is set; the first test checks
        // that it is cleared afterwards. A test that hides and reopens the hub must therefore go
        // through ouvrir() again.
        s.PremFoisDev = true;
        frm.Show();
    }
    // Grid row of skill `lib`.
    int ligne(const std::string& lib) {
        // The search starts at 1 because row 0 holds the column titles. On a miss it returns 0,
        // the heading row, which takes no key, so a wrong name reports a failure without spending
        // points.
        for (int i = 1; i < frm.grd_dev.Rows(); ++i)
            if (frm.grd_dev.TextMatrix(i, 0) == lib) return i;
        ADD_FAILURE() << lib << " n'est pas dans la grille";
        return 0;
    }
    // Columns follow the titles checked in the first test: 0 name, 1 cost, 2 DM, 3 Dev, 4 Nor, 5
    // Carac, 6 Niv, 7 Obj, 8 Div, 9 Total.
    std::string cellule(const std::string& lib, int colonne) {
        return frm.grd_dev.TextMatrix(ligne(lib), colonne);
    }
    // The user picks a category.
    void choisir(const std::string& nom) { ASSERT_TRUE(frm.cbo_typcarac.Text(nom)); }
    // The user presses a key on the row of `lib`.
    void touche(const std::string& lib, int code) {
        // The focus goes to the grid first, as a user's click would. Then the row is selected and
        // the key is sent to the form, which acts on the current row.
        frm.grd_dev.SetFocus();
        frm.grd_dev.Row(ligne(lib));
        frm.Touche(code);
    }
    void plus(const std::string& lib) { touche(lib, ui::Touche::Plus); }
    void moins(const std::string& lib) { touche(lib, ui::Touche::Moins); }
    // Every point and background option spent, as when the player has placed them all.
    void toutDepenser() {
        // Both pools and the three background options at zero clear every check the level end
        // makes in FinDeNiveauRefuseeDansLOrdre. Only the languages flag can still block "Fin".
        s.PdevPrim = 0;
        s.PdevSec = 0;
        s.OptHistP10 = s.OptHistP15 = s.OptHistDm5 = 0;
    }
    // Primary pool, a slash, then the secondary pool, e.g. "20/8" for a new level-0 character.
    std::string points() { return frm.lbl_dev.Caption() + "/" + frm.lbl_sec.Caption(); }
    // Every stored field of the character and of its skill rows.
    std::string etatStocke() {
        // Every column of the character's row, then of each of its skill rows, joined with "|".
        // The order by rowid keeps two snapshots comparable column for column.
        std::string texte;
        for (const char* sql : {"select * from persos where au_id = ?",
                                "select * from carac where aut = ? order by rowid"}) {
            Recordset rs = s.base.ouvrir(sql, {Valeur(s.PersoId)});
            for (rs.premier(); !rs.fin(); rs.suivant())
                for (int i = 0; i < rs.nbChamps(); ++i) texte += rs.champ(i).texte() + "|";
        }
        return texte;
    }
};

// A new character starts at level 0 with 20 primary and 8 secondary points; the reference for
// spending is the 20 primary. The grid has 25 rows: the heading and 24 Primaires skills, sorted by
// name.
TEST_F(FrmDevTest, InitialisationDUnNouveauPersonnage) {
    ouvrir();
    EXPECT_EQ(frm.Caption(), "Développement des Caractéristiques ");
    EXPECT_FALSE(s.PremFoisDev);
    EXPECT_EQ(s.NivCourant, 0);
    EXPECT_EQ(frm.lbl_niv.Caption(), "0");
    EXPECT_EQ(points(), "20/8");
    EXPECT_EQ(frm.maxSec(), 8);
    EXPECT_EQ(frm.reference(), 20);
    EXPECT_EQ(frm.cbo_typcarac.Text(), "Primaires");
    EXPECT_EQ(frm.cbo_typcarac.ListCount(), 13);
    EXPECT_EQ(frm.categorie(), "p");
    ASSERT_EQ(frm.grd_dev.Rows(), 25);
    const char* titres[] = {"Compétences", "coût", "DM",  "Dev", "Nor",
                            "Carac",       "Niv",  "Obj", "Div", "Total"};
    for (int c = 0; c < 10; ++c) EXPECT_EQ(frm.grd_dev.TextMatrix(0, c), titres[c]);
    EXPECT_EQ(frm.grd_dev.TextMatrix(1, 0), "Baton/baguette magique");  // by name
    // Body development costs "1/3": 1 for the first rank, 3 for the second. With no rank, Total is
    // Nor −25 plus Carac 5, giving −20.
    const char* corporel[] = {
        "Développement corporel", "1/3", "0", "0", "-25", "5", "0", "0", "0", "-20"};
    for (int c = 0; c < 10; ++c) EXPECT_EQ(cellule("Développement corporel", c), corporel[c]);
    // The cursor starts on the first skill, in the Dev column, ready for the keypad.
    EXPECT_EQ(frm.grd_dev.Row(), 1);
    EXPECT_EQ(frm.grd_dev.Col(), 3);
    // The base hit points, their modified value (6.3) shown and stored.
    EXPECT_EQ(perso("pdc").entier(), 6);
    EXPECT_EQ(perso("pdcm").entier(), 6);
    EXPECT_EQ(frm.Lbl_Pdc.Caption(), "6");
    EXPECT_EQ(frm.Lbl_Mpdc.Caption(), "6");
    EXPECT_EQ(frm.Lbl_Pp.Caption(), "0");
}

// Traces the cost "1/3" of body development through both key kinds. The first rank takes 1 point
// (20 → 19) and the second takes 3 (19 → 16). A third is refused because the cost lists two ranks.
TEST_F(FrmDevTest, ChaqueToucheCompteUneFoisSansToucherLaBase) {
    ouvrir();
    frm.grd_dev.SetFocus();
    EXPECT_EQ(frm.lbl_inf.Caption(),
              "Appuyez les touches (+) ou (-) du pavé numérique pour développer");
    plus("Développement corporel");  // keypad "+"
    EXPECT_EQ(cellule("Développement corporel", 3), "1");
    // One rank lifts Nor from −25 to 5, so Total becomes 5 + Carac 5 = 10.
    EXPECT_EQ(cellule("Développement corporel", 4), "5");
    EXPECT_EQ(cellule("Développement corporel", 9), "10");
    EXPECT_EQ(points(), "19/8");
    EXPECT_EQ(s.RangsDC, 1);
    frm.Taper("+");  // a typed "+": one key, one rank
    EXPECT_EQ(cellule("Développement corporel", 3), "2");
    // 19 − 3 = 16: the second rank is charged the second figure of "1/3".
    EXPECT_EQ(points(), "16/8");
    EXPECT_EQ(s.RangsDC, 2);
    touche("Développement corporel", ui::Touche::PlusClavier);
    EXPECT_EQ(frm.lbl_inf.Caption(), "Il n'est plus possible de développer cette caractéristique");
    EXPECT_EQ(points(), "16/8");
    EXPECT_EQ(s.RangsDC, 2);
    // Ranks live in the grid and in RangsDC only; nothing reaches the carac row until the grid is
    // saved.
    EXPECT_EQ(stocke("Développement corporel", "dev"), 0);

    moins("Développement corporel");
    // Taking a rank back refunds the cost of that rank, 3 first and then 1, so the pools return to
    // exactly 20/8.
    EXPECT_EQ(points(), "19/8");
    touche("Développement corporel", ui::Touche::MoinsClavier);
    EXPECT_EQ(points(), "20/8");
    EXPECT_EQ(s.RangsDC, 0);
    moins("Développement corporel");
    EXPECT_EQ(frm.lbl_inf.Caption(), "vous n'avez pas encore développé cette compétence");
    EXPECT_EQ(cellule("Développement corporel", 3), "0");
    EXPECT_EQ(points(), "20/8");

    frm.grd_dev.Row(0);  // the heading row takes no key
    frm.Touche(ui::Touche::Plus);
    EXPECT_EQ(points(), "20/8");
}

// The same six presses as the keys, in a table. Each row gives the Dev cell, the pools and the
// message expected after that press.
TEST_F(FrmDevTest, LesBoutonsPlusEtMoinsFontCeQueFontLesTouches) {
    ouvrir();
    EXPECT_EQ(frm.lbl_perso.Caption(), "ESSAI — niveau 0");
    frm.grd_dev.Row(ligne("Développement corporel"));  // costs 1/3
    struct Pression {
        ui::Bouton* bouton;
        const char* rangs;
        const char* points;
        const char* message;
    };
    const Pression pressions[] = {
        {&frm.cmd_plus, "1", "19/8", ""},
        {&frm.cmd_plus, "2", "16/8", ""},
        {&frm.cmd_plus, "2", "16/8", "Il n'est plus possible de développer cette caractéristique"},
        {&frm.cmd_moins, "1", "19/8", ""},
        {&frm.cmd_moins, "0", "20/8", ""},
        {&frm.cmd_moins, "0", "20/8", "vous n'avez pas encore développé cette compétence"},
    };
    for (const Pression& p : pressions) {
        SCOPED_TRACE(p.bouton->Caption() + " → " + p.rangs);
        // The message is cleared before each press, so each check sees only what that press wrote;
        // an empty string means the press succeeded.
        frm.lbl_inf.Caption("");
        p.bouton->Click();
        EXPECT_EQ(cellule("Développement corporel", 3), p.rangs);
        EXPECT_EQ(points(), p.points);
        EXPECT_EQ(frm.lbl_inf.Caption(), p.message);
    }
    // After three buttons and three refunds the stored dev is still 0: the buttons, like the keys,
    // never write the row.
    EXPECT_EQ(stocke("Développement corporel", "dev"), 0);  // numbers in memory only

    // The refusal belongs to its category.
    choisir("Athlétisme");
    // The refusal message from Primaires is gone once the category changes.
    EXPECT_EQ(frm.lbl_inf.Caption(), "");
    frm.grd_dev.Row(0);  // the heading row: no rank to buy
    frm.cmd_plus.Click();
    EXPECT_EQ(points(), "20/8");
}

// With PtsDev 3 the pools are 3 primary and 1 secondary. Défense adrènale costs 4, more than the 3
// primary points, so the rank is refused and nothing is spent.
TEST_F(FrmDevTest, RangsRefusesEtPointsCourts) {
    s.PtsDev = 3;
    ouvrir();
    plus("Défense adrènale");  // costs 4
    EXPECT_EQ(frm.lbl_inf.Caption(),
              "Impossible vous n'avez plus assez de points de développement");
    EXPECT_EQ(cellule("Défense adrènale", 3), "0");
    EXPECT_EQ(points(), "3/1");
    // AugmenterRang rejects both the heading row and the index just past the last row, returning
    // false without touching the pools.
    EXPECT_FALSE(frm.AugmenterRang(0));
    EXPECT_FALSE(frm.AugmenterRang(frm.grd_dev.Rows()));
}

// Acrobatie is set to a single cost of 3, traced against the pools 5/2.
TEST_F(FrmDevTest, LeSecondaireSeCompleteEtRevientASaSource) {
    fixer("Acrobatie", "cou", Valeur("3"));
    s.PtsDev = 5;  // 5 primary, 2 secondary
    ouvrir();
    choisir("Athlétisme");
    EXPECT_EQ(frm.reference(), 5);
    plus("Acrobatie");
    // 5/2 → 4/0: the 3 points come as the 2 secondary plus 1 primary. Giving the rank back
    // restores both pools.
    EXPECT_EQ(points(), "4/0");
    moins("Acrobatie");
    EXPECT_EQ(points(), "5/2");

    plus("Acrobatie");
    choisir("Primaires");
    // Leaving and re-entering Athlétisme saves the grid and reads the reference again from the
    // primary pool left, now 4. The refund must still return each point to the pool it came from.
    choisir("Athlétisme");  // the reference is now 4: the rank's points all go back
    EXPECT_EQ(frm.reference(), 4);
    moins("Acrobatie");
    EXPECT_EQ(points(), "5/2");
}

// Choosing another category writes the current grid to the base before it loads the new one. The
// Athlétisme grid has 9 rows: the heading and 8 skills.
TEST_F(FrmDevTest, ChangerDeCategorieSauveLaGrille) {
    ouvrir();
    plus("Développement corporel");
    choisir("Athlétisme");
    EXPECT_EQ(frm.categorie(), "ath");
    EXPECT_EQ(frm.grd_dev.Rows(), 9);
    EXPECT_EQ(cellule("Ski", 6), "0");
    EXPECT_EQ(stocke("Développement corporel", "dev"), 1);
    // The saved total is the one shown on screen after one rank: 10.
    EXPECT_EQ(stocke("Développement corporel", "tot"), 10);
    choisir("Primaires");
    EXPECT_EQ(cellule("Développement corporel", 3), "1");
}

// With P10 1, P15 2 and Dm5 1, Primaires shows only the +10 label. The +15 and DM 5 labels only
// appear in Athlétisme.
TEST_F(FrmDevTest, OptionsDHistoriquePlaceesSurLaLigneCourante) {
    s.OptHistP10 = 1;
    s.OptHistP15 = 2;
    s.OptHistDm5 = 1;
    ouvrir();
    EXPECT_TRUE(frm.Lbl_P10.Visible());
    EXPECT_FALSE(frm.Lbl_P15.Visible());
    EXPECT_FALSE(frm.Lbl_Dm5.Visible());
    ui::AvancerMinuteries(frm, 400);
    EXPECT_EQ(frm.Lbl_P10.BackColor(), jauneClair);
    ui::AvancerMinuteries(frm, 400);
    EXPECT_EQ(frm.Lbl_P10.BackColor(), ui::couleurs::Rouge);

    frm.grd_dev.Row(ligne("Développement corporel"));
    // Body development refuses the +10 option, so the count stays at 1.
    frm.Lbl_P10.Click();  // never on body development
    EXPECT_EQ(s.OptHistP10, 1);
    frm.grd_dev.Row(ligne("Escalade"));
    frm.Lbl_P10.Click();
    EXPECT_EQ(s.OptHistP10, 0);
    // The +10 goes into the Div column and is written to the row straight away. Once the last +10
    // is used its label hides.
    EXPECT_EQ(cellule("Escalade", 8), "10");
    EXPECT_EQ(stocke("Escalade", "div"), 10);  // at once
    EXPECT_FALSE(frm.Lbl_P10.Visible());

    choisir("Athlétisme");
    EXPECT_TRUE(frm.Lbl_P15.Visible());
    EXPECT_TRUE(frm.Lbl_Dm5.Visible());
    frm.grd_dev.Row(ligne("Saut"));
    frm.Lbl_P15.Click();
    // The second +15 on the same row is refused. Only one of the two options is spent, and div
    // stays at 15 rather than 30.
    frm.Lbl_P15.Click();  // refused: already +15
    EXPECT_EQ(s.OptHistP15, 1);
    EXPECT_EQ(stocke("Saut", "div"), 15);
    frm.Lbl_Dm5.Click();
    EXPECT_EQ(s.OptHistDm5, 0);
    // DM 5 adds five ranks to the DM column and shows Nor 25 at once, but the carac row only gets
    // them when the grid is saved by the change of category below.
    EXPECT_EQ(cellule("Saut", 2), "5");
    EXPECT_EQ(cellule("Saut", 4), "25");
    EXPECT_EQ(stocke("Saut", "DM"), 0);  // stored with the grid
    choisir("Primaires");
    EXPECT_EQ(stocke("Saut", "DM"), 5);
    EXPECT_EQ(stocke("Saut", "nor"), 25);
}

// Armes has no rows for this character, so the grid keeps only its heading. The label is still
// visible, yet a click with no skill row under the cursor keeps the option.
TEST_F(FrmDevTest, EtiquetteSansLigneSousElleNeDepenseRien) {
    s.OptHistP10 = 1;
    ouvrir();
    choisir("Armes");  // no weapon yet
    ASSERT_EQ(frm.grd_dev.Rows(), 1);
    ASSERT_TRUE(frm.Lbl_P10.Visible());
    frm.Lbl_P10.Click();
    EXPECT_EQ(s.OptHistP10, 1);
}

// The level end checks its conditions in a fixed order: primary points, then secondary points,
// then DM 5 and +15 (both "secondaires"), and +10 last. Each case leaves the earlier conditions
// met, so it proves which check comes first.
TEST_F(FrmDevTest, FinDeNiveauRefuseeDansLOrdre) {
    struct Cas {
        const char* nom;
        int prim, sec, p10, p15, dm5;
        const char* message;
    } cas[] = {
        {"primaires", 1, 1, 1, 1, 1, "Il reste des points de développement primaires"},
        {"secondaires", 0, 1, 1, 1, 1, "Il reste des points de développement secondaires"},
        {"DM 5", 0, 0, 1, 0, 1, "Il reste des options d'historique secondaires"},
        {"+15", 0, 0, 1, 1, 0, "Il reste des options d'historique secondaires"},
        {"+10", 0, 0, 1, 0, 0, "Il reste des options d'historique primaires"},
    };
    ouvrir();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Both buttons run the same checks; the session is set again before each press so each
        // sees the same state.
        for (ui::Bouton* bouton : {&frm.cmd_add, &frm.Cmd_Sui}) {
            s.PdevPrim = static_cast<int16_t>(c.prim);
            s.PdevSec = static_cast<int16_t>(c.sec);
            s.OptHistP10 = static_cast<int16_t>(c.p10);
            s.OptHistP15 = static_cast<int16_t>(c.p15);
            s.OptHistDm5 = static_cast<int16_t>(c.dm5);
            s.LanguesAChoisir = false;
            bouton->Click();
            EXPECT_EQ(frm.lbl_inf.Caption(), c.message);
        }
    }
    // None of the ten refused presses advanced the level, hid the hub or threw a die.
    EXPECT_EQ(s.NivCourant, 0);
    EXPECT_TRUE(frm.Visible());
    EXPECT_TRUE(t.des->desLances().empty());
}

// With every point spent, pending languages still block "Fin". The level is not written, so the
// stored niveau stays empty.
TEST_F(FrmDevTest, FinRefuseTantQueLesLanguesSontAChoisir) {
    ouvrir();
    toutDepenser();
    s.LanguesAChoisir = true;
    frm.Cmd_Sui.Click();
    EXPECT_EQ(frm.lbl_inf.Caption(), "Vous devez choisir vos langages");
    EXPECT_TRUE(frm.Visible());
    EXPECT_EQ(perso("niveau").texte(), "");
    // "Ajouter un niveau" does not ask for them.
    frm.cmd_add.Click();
    EXPECT_EQ(s.NivCourant, 1);
}

// Two body-development ranks and an unsaved Acrobatie rank are pending when "Ajouter un niveau" is
// pressed. The faces 7 and 3 are queued for the two hit dice.
TEST_F(FrmDevTest, AjouterUnNiveauOuvreLeSuivantSansDonneesPerimees) {
    ouvrir();
    plus("Développement corporel");
    plus("Développement corporel");
    choisir("Athlétisme");
    plus("Acrobatie");  // unsaved when the level ends
    toutDepenser();
    s.DirSortChoix[3] = 2;
    s.NbListesNiv = 2;
    t.des->ajouterFaces({7, 3});
    frm.cmd_add.Click();
    // Each entry is the number of faces of a die thrown: one d10 per body-development rank. Hit
    // points go from 6 to 6 + 7 + 3 = 16.
    EXPECT_EQ(t.des->desLances(), (std::vector<int>{10, 10}));
    EXPECT_EQ(perso("pdc").entier(), 16);
    EXPECT_EQ(perso("pdcm").entier(), 16);  // 16.8 rounded down
    EXPECT_EQ(stocke("Développement corporel", "DM"), 2);
    // The level end turns the unsaved Acrobatie rank into a stored DM rank and clears dev, as it
    // does for the body ranks.
    EXPECT_EQ(stocke("Acrobatie", "DM"), 1);
    EXPECT_EQ(stocke("Acrobatie", "dev"), 0);
    // The per-level spell-list choice and count, and the counter of body ranks, start over for the
    // new level.
    EXPECT_EQ(s.DirSortChoix[3], 0);
    EXPECT_EQ(s.NbListesNiv, 0);
    EXPECT_EQ(s.RangsDC, 0);

    // The next level at once, its points shown and spendable.
    EXPECT_TRUE(frm.Visible());
    EXPECT_EQ(s.NivCourant, 1);
    EXPECT_EQ(frm.lbl_niv.Caption(), "1");
    // The new level gets fresh pools of 20/8 and starts again on Primaires.
    EXPECT_EQ(points(), "20/8");
    EXPECT_EQ(frm.reference(), 20);
    EXPECT_EQ(frm.cbo_typcarac.Text(), "Primaires");
    EXPECT_EQ(cellule("Développement corporel", 2), "2");
    EXPECT_EQ(cellule("Développement corporel", 3), "0");
    EXPECT_EQ(cellule("Développement corporel", 6), "1");  // +1 a level for a Guerrier
    plus("Développement corporel");
    EXPECT_EQ(points(), "19/8");
    choisir("Athlétisme");
    // A rank bought in the new level is saved as dev by the change of category. It does not join
    // DM until this level ends.
    EXPECT_EQ(stocke("Développement corporel", "DM"), 2);
    EXPECT_EQ(stocke("Développement corporel", "dev"), 1);
    EXPECT_EQ(stocke("Acrobatie", "DM"), 1);
    EXPECT_EQ(stocke("Acrobatie", "dev"), 0);
}

// Once an increase window is registered, "Ajouter un niveau" hands over to it. The hub hides and
// the level does not advance until that window reopens the hub.
TEST_F(FrmDevTest, LAugmentationDesCaracteristiquesPrecedeLeNiveauSuivant) {
    ui::Fenetre frm_aug_car{"frm_aug_car"};
    sequence.enregistrer(frm_aug_car);
    ouvrir();
    toutDepenser();
    frm.cmd_add.Click();
    EXPECT_FALSE(frm.Visible());
    EXPECT_TRUE(frm_aug_car.Visible());
    EXPECT_EQ(s.NivCourant, 0);
    s.PtsDev = 30;  // the increase computes the coming level's points
    sequence.Ouvrir(frm_aug_car, "frm_dev_prim");
    EXPECT_TRUE(frm.Visible());
    EXPECT_EQ(s.NivCourant, 1);
    // The pools are computed from PtsDev when the hub reopens: 30 primary and 12 secondary.
    EXPECT_EQ(points(), "30/12");

    // The window may also open the level itself before showing the hub: still one level.
    toutDepenser();
    frm.cmd_add.Click();
    // The level is opened by hand before the hub reopens. Reopening must not add a second level,
    // so two presses give level 2.
    frm.NouveauNiveau();
    sequence.Ouvrir(frm_aug_car, "frm_dev_prim");
    EXPECT_EQ(s.NivCourant, 2);
}

// The spell hook is replaced by one that records its d100. This lets the order of the spell roll
// and the hit die be read from the faces used.
TEST_F(FrmDevTest, LeJetDeSortSuitLesPointsDeCoupsAuNiveauEtLesPrecedeALaFin) {
    std::vector<std::string> ordre;
    frm.reglerApprentissageSort = [&](Session& session) {
        ordre.push_back("sort " + std::to_string(session.hasard.De(100, 0)));
        return true;
    };
    ouvrir();
    plus("Développement corporel");
    toutDepenser();
    t.des->ajouterFaces({4, 60});
    frm.cmd_add.Click();
    // "Ajouter un niveau" throws the hit die (face 4) first and the spell roll (face 60) after it.
    EXPECT_EQ(t.des->desLances(), (std::vector<int>{10, 100}));
    EXPECT_EQ(ordre, std::vector<std::string>{"sort 60"});

    plus("Développement corporel");
    toutDepenser();
    t.des->ajouterFaces({70, 5});
    frm.Cmd_Sui.Click();
    // "Fin" does the opposite: the spell roll takes face 70 and the hit die face 5, so hit points
    // are 6 + 4 + 5.
    EXPECT_EQ(t.des->desLances(), (std::vector<int>{10, 100, 100, 10}));
    EXPECT_EQ(ordre, (std::vector<std::string>{"sort 60", "sort 70"}));
    EXPECT_EQ(perso("pdc").entier(), 6 + 4 + 5);
}

// A level end the database refuses leaves the stored character and everything the level end
// changes in the session as they were, so the next press rolls and writes exactly as the first.
TEST_F(FrmDevTest, UneFinDeNiveauRefuseeParLaBaseNeChangeRien) {
    // `bouton` is a pointer to member so the same steps run on each button. `faces` follows the
    // order each button draws, as the previous test shows.
    struct Cas {
        const char* nom;
        ui::Bouton FrmDevPrim::*bouton;
        std::array<int, 2> faces;  // the hit die and the list's roll, in the order drawn
    };
    for (const Cas& c : {Cas{"Ajouter un niveau", &FrmDevPrim::cmd_add, {4, 60}},
                         Cas{"Fin", &FrmDevPrim::Cmd_Sui, {60, 4}}}) {
        SCOPED_TRACE(c.nom);
        // A Magicien on the real spell-learning rule, so the level end writes the spell list and
        // portion.
        creerPersonnage("Vandrien", "Magicien");
        frm.reglerApprentissageSort = ReglerApprentissageSort;
        ouvrir();
        plus("Développement corporel");
        // A rank stored by a change of category, then given back: the level end must store it.
        choisir("Athlétisme");
        plus("Saut");
        choisir("Primaires");
        choisir("Athlétisme");
        moins("Saut");
        toutDepenser();
        s.LanguesAChoisir = false;
        // Spell-learning state and a spell-list choice that a successful level end clears. After
        // the refused press they must be unchanged.
        s.ApprSortEnCours = true;
        s.ApprSortChance = 50;
        s.ApprSortListe = "Lois des éléments";
        s.ApprSortPct = "B";
        s.DirSortChoix[3] = 2;
        const std::string avant = etatStocke();
        const size_t des = t.des->desLances().size();
        {
            // While `ecriture` is alive the level end's write to the base fails, as the message
            // checked below shows. The block ends it, so the second press can write.
            EcritureConcurrente ecriture(s);
            for (int f : c.faces) t.des->ajouterFace(f);
            (frm.*c.bouton).Click();
        }
        // The refused press still throws its two dice. The same faces must therefore be queued
        // again for the second press.
        EXPECT_EQ(t.des->desLances().size(), des + 2);
        EXPECT_EQ(frm.lbl_inf.Caption(), "Impossible d'enregistrer le niveau dans la base");
        EXPECT_TRUE(frm.Visible());
        EXPECT_EQ(etatStocke(), avant);
        EXPECT_EQ(s.RangsDC, 1);
        EXPECT_TRUE(s.ApprSortEnCours);
        EXPECT_EQ(s.ApprSortChance, 50);
        EXPECT_EQ(s.ApprSortListe, "Lois des éléments");
        EXPECT_EQ(s.ApprSortPct, "B");
        EXPECT_EQ(s.DirSortChoix[3], 2);

        for (int f : c.faces) t.des->ajouterFace(f);
        (frm.*c.bouton).Click();
        EXPECT_EQ(t.des->desLances().size(), des + 4);
        // The second press records the spell list and portion, each followed by "!", and adds the
        // face 4 hit die to the 6.
        EXPECT_EQ(perso("sorts").texte(), "Lois des éléments!");
        EXPECT_EQ(perso("portions").texte(), "B!");
        EXPECT_EQ(perso("pdc").entier(), 6 + 4);
        EXPECT_EQ(stocke("Développement corporel", "DM"), 1);
        // The Saut rank was stored as dev, then given back. The level end uses the grid's 0, not
        // the stale stored 1.
        EXPECT_EQ(stocke("Saut", "DM"), 0);
        EXPECT_FALSE(s.ApprSortEnCours);
        EXPECT_EQ(s.DirSortChoix[3], 0);
        // Only "Ajouter un niveau" keeps the hub on screen; "Fin" closes it.
        EXPECT_EQ(frm.Visible(), c.bouton == &FrmDevPrim::cmd_add);
        frm.Hide();
    }
}

// The character row is given Rapidité 3, Empathie 96 and a royaume before the hub opens. A first
// level is added so that "Fin" ends level 1.
TEST_F(FrmDevTest, FinEcritLesChiffresQueLaFicheEtLeCombatLisent) {
    ExecuterSql(s,
                "update persos set rapt = 3, sperp = 0, royaume = 'E', empt = 96 where au_id = ?",
                {Valeur(s.PersoId)});
    ouvrir();
    toutDepenser();
    frm.cmd_add.Click();  // level 1
    plus("Défense adrènale");
    plus("Développement corporel");
    // Changes a bonus after the rows were stored. Rows the hub never displayed must still be
    // recomputed from it at "Fin".
    s.BonusCarac[4] = 20;  // a bonus changed since the rows were last stored
    toutDepenser();
    s.LanguesAChoisir = false;
    s.LanguesChoisies = true;
    s.NbLangues = 4;
    s.BonusDCP = 2;
    s.Bourse = 1234;
    t.des->ajouterFaces({9});
    frm.Cmd_Sui.Click();

    // "Fin" closes the hub, shows the main window and sets both first-time flags again for the
    // next character.
    EXPECT_FALSE(frm.Visible());
    EXPECT_TRUE(principale.visible);
    EXPECT_TRUE(s.PremFoisDev);
    EXPECT_TRUE(s.PremFoisLangues);
    EXPECT_EQ(perso("nblan").entier(), 4);
    EXPECT_EQ(perso("modpdc").entier(), 2);
    EXPECT_EQ(perso("devpri").entier(), 0);
    EXPECT_EQ(perso("devsec").entier(), 0);
    EXPECT_EQ(perso("niveau").entier(), 1);
    EXPECT_EQ(perso("or").entier(), 1234);
    EXPECT_EQ(perso("pdc").entier(), 6 + 11);
    EXPECT_EQ(perso("pp").entier(), 2);  // Empathie 96: factor 2 at level 1
    // Rapidité 3 gives −15; one rank of Défense adrènale +5.
    EXPECT_EQ(perso("bd").entier(), -10);
    EXPECT_EQ(stocke("Défense adrènale", "DM"), 1);
    EXPECT_EQ(stocke("Défense adrènale", "nor"), 5);
    // A row never shown: recomputed with the bonuses of now.
    const int car = BonusCaracCompetence(s.BonusCarac, 4, 0, 10);
    EXPECT_EQ(car, 12);  // (20 + 5) / 2, half to even
    EXPECT_EQ(stocke("Ski", "car"), car);
    EXPECT_EQ(stocke("Ski", "tot"), -25 + car + 2);
    // Body development's total is built from the bonus of its one rank plus the 5 and the 1 added
    // to it.
    EXPECT_EQ(stocke("Développement corporel", "tot"), BonusRangs(1) + 5 + 1);
}

// A rank bought for one character and left unsaved must not be written when another character
// opens the hub. No carac row anywhere keeps a non-zero dev.
TEST_F(FrmDevTest, UnNouveauPersonnageNeSauvePasLaGrilleDuPrecedent) {
    ouvrir();
    choisir("Athlétisme");
    plus("Acrobatie");
    frm.Hide();
    creerPersonnage("Vandrien", "Guerrier");
    ouvrir();
    EXPECT_EQ(frm.categorie(), "p");
    EXPECT_EQ(stocke("Acrobatie", "dev"), 0);
    EXPECT_EQ(nombre("select * from carac where dev <> 0"), 0);
}

// Pressing the equipment button saves the grid before the hub hides. The Saut rank is stored as
// dev 1 while the sub-window is open.
TEST_F(FrmDevTest, SousFenetreAutourDeLaquelleLaGrilleEstSauveeEtRelue) {
    ui::Fenetre Frm_equ{"Frm_equ"};
    sequence.enregistrer(Frm_equ);
    ouvrir();
    choisir("Athlétisme");
    plus("Saut");
    frm.Cmd_eq.Click();
    EXPECT_FALSE(frm.Visible());
    EXPECT_TRUE(Frm_equ.Visible());
    EXPECT_EQ(stocke("Saut", "dev"), 1);
    AjouterBonusCarac(s, "Saut", s.PersoId, 455);  // the equipment's item bonus
    sequence.Ouvrir(Frm_equ, "frm_dev_prim");
    // Returning from equipment reloads the hub on Primaires and reads the rows again. The new item
    // bonus therefore shows in the Obj column of Saut.
    EXPECT_EQ(frm.cbo_typcarac.Text(), "Primaires");
    choisir("Athlétisme");
    EXPECT_EQ(cellule("Saut", 3), "1");
    EXPECT_EQ(cellule("Saut", 7), "5");
    toutDepenser();
    s.LanguesAChoisir = false;
    frm.Cmd_Sui.Click();
    EXPECT_EQ(stocke("Saut", "obj"), 5);
    EXPECT_EQ(stocke("Saut", "DM"), 1);
}

// Unlike equipment, returning from the languages window keeps the category Athlétisme and the
// pools as changed there.
TEST_F(FrmDevTest, UnRangRenduApresUneSousFenetreNEstPasConsolide) {
    ui::Fenetre Frm_langues{"Frm_langues"};
    sequence.enregistrer(Frm_langues);
    ouvrir();
    choisir("Athlétisme");
    plus("Saut");
    frm.cmd_lan.Click();
    s.PdevPrim = static_cast<int16_t>(s.PdevPrim - 3);  // languages bought there
    sequence.Ouvrir(Frm_langues, "frm_dev_prim");
    EXPECT_EQ(frm.cbo_typcarac.Text(), "Athlétisme");
    // The Saut rank took 2 secondary points (8 → 6), and the languages took 3 primary (20 → 17).
    EXPECT_EQ(points(), "17/6");
    moins("Saut");
    // Giving the rank back returns its 2 points to the secondary pool. Because the stored dev from
    // the earlier save is given back, "Fin" leaves DM at 0.
    EXPECT_EQ(points(), "17/8");
    toutDepenser();
    s.LanguesAChoisir = false;
    frm.Cmd_Sui.Click();
    EXPECT_EQ(stocke("Saut", "DM"), 0);
}

// Each registered sub-window button hides the hub and shows its window. Reopening the hub through
// the sequence brings it back.
TEST_F(FrmDevTest, BoutonsDesSousFenetres) {
    ui::Fenetre Frm_sorts{"Frm_sorts"}, frm_dirsort{"frm_dirsort"},
        frm_instruments{"frm_instruments"};
    for (ui::Fenetre* f : {&Frm_sorts, &frm_dirsort, &frm_instruments}) sequence.enregistrer(*f);
    ouvrir();
    struct Cas {
        ui::Bouton* bouton;
        ui::Fenetre* fenetre;
    } cas[] = {{&frm.cmd_sor, &Frm_sorts},
               {&frm.Cmd_dir, &frm_dirsort},
               {&frm.Cmd_ins, &frm_instruments}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fenetre->Name());
        c.bouton->Click();
        EXPECT_TRUE(c.fenetre->Visible());
        EXPECT_FALSE(frm.Visible());
        sequence.Ouvrir(*c.fenetre, "frm_dev_prim");
        EXPECT_TRUE(frm.Visible());
    }
    frm.cmd_lan.Click();  // not registered: nothing happens
    frm.Cmd_eq.Click();
    EXPECT_TRUE(frm.Visible());
    bool quitter = false;
    sequence.demanderQuitter = [&] { quitter = true; };
    // Escape asks the sequence to quit rather than closing the hub itself.
    frm.Touche(ui::Touche::Echap);
    EXPECT_TRUE(quitter);
}

// In edition mode the pools are read from devpri and devsec, and the hit-point modifier from
// modpdc. Level 0 is shown as "ADO".
TEST_F(FrmDevTest, InitialisationDUneEdition) {
    ExecuterSql(s,
                "update persos set niveau = 0, modpdc = 4, devpri = 3, devsec = 1 where au_id = ?",
                {Valeur(s.PersoId)});
    s.ModeEdition = true;
    ouvrir();
    EXPECT_EQ(frm.lbl_niv.Caption(), "ADO");
    EXPECT_EQ(points(), "3/1");
    EXPECT_EQ(s.BonusDCP, 4);
    EXPECT_EQ(frm.maxSec(), 8);
    EXPECT_EQ(frm.categorie(), "p");

    ExecuterSql(s, "update persos set niveau = 5 where au_id = ?", {Valeur(s.PersoId)});
    frm.Hide();
    ouvrir();
    EXPECT_EQ(frm.lbl_niv.Caption(), "5");
    EXPECT_EQ(s.NivCourant, 5);
    // At level 5 the Niv column of body development shows 5.
    EXPECT_EQ(cellule("Développement corporel", 6), "5");
}

// The character gets an armour list and three weapon skills with their costs. In random mode,
// "Fin" then spends the points itself before closing.
TEST_F(FrmDevTest, FinAuHasardJoueLaFenetre) {
    ExecuterSql(s, "update persos set armures = '5/9' where au_id = ?", {Valeur(s.PersoId)});
    // Each weapon row is inserted with no rank, Nor −25 and a Total of −25, in the category 'arm'.
    for (const auto& [arme, cou] : {std::pair{"Epée", "2/5"}, {"Dague", "3/7"}, {"Arc", "4"}})
        ExecuterSql(s,
                    "insert into carac (aut, lib, cou, DM, dev, nor, car, niv, obj, div, tot, "
                    "typ, typ2, car1, car2, car3) values (?, ?, ?, 0, 0, -25, 0, 0, 0, 0, "
                    "-25, 'arm', 'com', 5, 4, 10)",
                    {Valeur(s.PersoId), Valeur(arme), Valeur(cou)});
    s.ModeHasard = true;
    ouvrir();
    s.LanguesAChoisir = false;
    frm.Cmd_Sui.Click();
    EXPECT_FALSE(frm.Visible());
    EXPECT_EQ(stocke("Développement corporel", "DM"), 2);  // 1 and 3, below 10 each
    EXPECT_EQ(stocke("Frappe 1", "DM"), 0);                // 3 is above 2
    EXPECT_EQ(stocke("Défense adrènale", "DM"), 1);
    EXPECT_EQ(stocke("Epée", "DM"), 2);
    EXPECT_EQ(stocke("Dague", "DM"), 1);
    EXPECT_EQ(stocke("Arc", "DM"), 0);
    EXPECT_EQ(stocke("Manoeuvre en cuir souple", "DM"), 2);  // the 2 points left
    EXPECT_EQ(perso("devpri").entier(), 0);
    EXPECT_EQ(perso("devsec").entier(), 0);
    // Two hit dice for the two ranks of body development.
    EXPECT_GE(perso("pdc").entier(), 6 + 2);
    EXPECT_LE(perso("pdc").entier(), 6 + 20);
}

// With +10 shown and the 25 Primaires rows, the grid scrolls vertically.
TEST_F(FrmDevTest, DispositionSansChevauchement) {
    s.OptHistP10 = 1;
    ouvrir();
    EXPECT_EQ(frm.grd_dev.ScrollBars(), ui::Defilement::Vertical);
    EXPECT_EQ(ui::ProblemesDisposition(frm), std::vector<std::string>{});
    choisir("Soins");
    EXPECT_EQ(frm.grd_dev.ScrollBars(), ui::Defilement::Aucun);
    // Soins has few enough rows to need no scroll bar. The grid then shrinks to seven rows of 18
    // plus 2.
    EXPECT_EQ(frm.grd_dev.Height(), 7 * 18 + 2);
    EXPECT_EQ(ui::ProblemesDisposition(frm), std::vector<std::string>{});
}

}  // namespace
