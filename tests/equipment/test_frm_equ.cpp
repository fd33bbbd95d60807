// The equipment window driven by its events: prices by place, the sale of the clicked row, empty
// rows, the money keys, the history panel and the magic-item panel's choices, refusals and
// purchase; the layout with and without the panels.
#include <gtest/gtest.h>

#include "equ_test.h"
#include "equipment/frm_equ.h"
#include "ui/disposition.h"

namespace {

// Adds the catalogue categories "Essais" and "Vide" on top of the base fixture; the tests pick
// them by name through categorie().
class FenetreEqu : public EquTest {
protected:
    void SetUp() override {
        EquTest::SetUp();
        ExecuterSql(s, "insert into [cat equip] (NOM) values ('Essais'), ('Vide')", {});
    }
    // A member built with the fixture, before SetUp runs, on the same session and purchase
    // sequence.
    FrmEqu frm{s, sequence};

    // Stores the purse in the character's row and raises PremFoisEqu; a window left visible by an
    // earlier loop case is reloaded through ChargerAchat instead of shown again, so one test can
    // run several cases, each with a fresh purse.
    void ouvrir(int32_t bourse) {
        ExecuterSql(s, "update persos set [or] = ? where au_id = ?",
                    {Valeur(bourse), Valeur(s.PersoId)});
        s.PremFoisEqu = true;
        if (frm.Visible())
            frm.ChargerAchat();  // shown again for another case
        else
            frm.Show();
    }
    // ASSERT in a void helper leaves only the helper; the calling test carries on after the
    // failure is recorded.
    void categorie(const std::string& nom) { ASSERT_TRUE(frm.Cbo_Cat.Text(nom)); }
    // Selects the first row, after the header at row 0, whose column 0 names the product; FAIL
    // also leaves only this helper.
    void ligne(ui::Grille& g, const std::string& produit) {
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, 0) == produit) return g.Row(r);
        FAIL() << produit << " absent";
    }
    // The character's possessions read back from the base, not from the grid.
    std::vector<Possession> possedes() { return LirePossessions(s); }
};

TEST_F(FenetreEqu, ChargementBourseCategoriesEtTroisColonnesDePrix) {
    ouvrir(12'345'678);
    EXPECT_EQ(s.Bourse, 12'345'678);
    EXPECT_FALSE(s.PremFoisEqu);
    EXPECT_EQ(frm.Cbo_Cat.Text(), "Vivres");
    // 12 345 678 Fer in coins is 1 pm 23 po 4 pa 5 pb 6 pc 7 pe 8 pf, so the Mithril, Or and Fer
    // labels read 1, 23 and 8.
    EXPECT_EQ(frm.Lbl_MiNbr.Caption(), "1");
    EXPECT_EQ(frm.Lbl_OrNbr.Caption(), "23");
    EXPECT_EQ(frm.Lbl_FeNbr.Caption(), "8");
    categorie("Essais");
    // The header row plus three products.
    EXPECT_EQ(frm.Grd_Pro.Rows(), 4);
    EXPECT_EQ(frm.Grd_Pro.TextMatrix(2, 0), "Essai35");
    EXPECT_EQ(frm.Grd_Pro.TextMatrix(2, 1), "35 pf");
    EXPECT_EQ(frm.Grd_Pro.TextMatrix(2, 3), "5 pe");
    EXPECT_EQ(frm.Grd_Pro.TextMatrix(2, 4), "0,5");
}

TEST_F(FenetreEqu, LAchatPaieLePrixDuLieuChoisi) {
    struct Cas {
        int lieu;
        int32_t prix;
    };
    // Essai15 costs 15, 200 or 3 000 Fer by place; each case reopens with 10 000 and empties
    // equip_perso at the end, so every case starts with nothing owned.
    for (const Cas c : {Cas{0, 15}, Cas{1, 200}, Cas{2, 3'000}}) {
        SCOPED_TRACE(c.lieu);
        ouvrir(10'000);
        categorie("Essais");
        frm.Opt_Lieu[c.lieu].Click();
        ligne(frm.Grd_Pro, "Essai15");
        frm.Cmd_Acq.Click();
        EXPECT_EQ(s.Bourse, 10'000 - c.prix);
        EXPECT_EQ(orStocke(), 10'000 - c.prix);
        EXPECT_EQ(frm.Grd_Pro.TextMatrix(1, 1), "15 pf");  // the shown prices never change
        ExecuterSql(s, "delete from equip_perso", {});
    }
}

// Each catalogue double-click buys one Essai55 at 55, and AjouterObjet then adds a special row of
// the same product directly, so after RemplirGrille the possession grid holds the header, the
// plain row and the special row.
TEST_F(FenetreEqu, DoubleClicAchatPuisVenteDeLaLigneCliquee) {
    ouvrir(1'000);
    categorie("Essais");
    ligne(frm.Grd_Pro, "Essai55");
    frm.Grd_Pro.DblClick();
    frm.Grd_Pro.DblClick();
    ASSERT_TRUE(AjouterObjet(s, "Essai55", "Objet en Os -20", 2, 0));
    frm.RemplirGrille("POS");
    ASSERT_EQ(frm.Grd_Pos.Rows(), 3);
    EXPECT_EQ(frm.Grd_Pos.TextMatrix(1, 2), "2");
    EXPECT_EQ(frm.Grd_Pos.TextMatrix(1, 3), "4");
    frm.Grd_Pos.Row(2);  // the special row, after the plain one of the same product
    frm.Grd_Pos.DblClick();
    const std::vector<Possession> p = possedes();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].special, " ");
    EXPECT_EQ(p[0].quantite, 2);
    // Two purchases at 55 cost 110; selling the special row brings back 38.
    EXPECT_EQ(s.Bourse, 1'000 - 110 + 38);
}

// Each Essai55 weighs 2 kg against 7 kg carried at most: after the purchases the load is 2, 4, 6
// and 8 kg, so only the fourth goes over.
TEST_F(FenetreEqu, LAchatQuiSurchargeLeDitSansEtreRefuse) {
    ouvrir(1'000);  // 70 kg without a strength bonus: 7,00 kg carried at most
    categorie("Essais");
    ligne(frm.Grd_Pro, "Essai55");  // 2 kg
    for (int achat = 1; achat <= 4; ++achat) {
        SCOPED_TRACE(achat);
        frm.Cmd_Acq.Click();
        const bool surcharge = achat == 4;
        EXPECT_EQ(frm.Lbl_Surcharge.Visible(), surcharge);
        EXPECT_EQ(frm.Lbl_PoiNow.ForeColor(),
                  surcharge ? ui::couleurs::Rouge : ui::couleurs::Systeme);
        EXPECT_EQ(frm.lbl_inf.Caption(),
                  surcharge ? "Surcharge : avec « Essai55 », 8,00 kg portés pour 7,00 kg "
                              "transportables"
                            : "");
    }
    EXPECT_EQ(s.Bourse, 1'000 - 4 * 55);  // the rules allow it: bought all the same
    EXPECT_EQ(frm.Lbl_PoiNow.Caption(), "-----> Masse Actuellement transportée : 8,00 Kgs");

    // One sold: back under the limit, the mark and the message go.
    frm.Grd_Pos.Row(1);
    frm.Grd_Pos.DblClick();
    EXPECT_FALSE(frm.Lbl_Surcharge.Visible());
    EXPECT_EQ(frm.Lbl_PoiNow.ForeColor(), ui::couleurs::Systeme);
    EXPECT_EQ(frm.lbl_inf.Caption(), "");
}

// "Vide" shows the header plus one empty row; buying, or double-clicking either grid on that row,
// must change neither the possessions nor the purse.
TEST_F(FenetreEqu, LesLignesVidesNeFontRien) {
    ouvrir(1'000);
    categorie("Vide");
    EXPECT_EQ(frm.Grd_Pro.Rows(), 2);
    frm.Cmd_Acq.Click();
    frm.Grd_Pro.DblClick();
    frm.Grd_Pos.DblClick();
    EXPECT_TRUE(possedes().empty());
    EXPECT_EQ(s.Bourse, 1'000);
}

TEST_F(FenetreEqu, LesTouchesDeMonnaieDuCatalogue) {
    ouvrir(0);
    frm.Grd_Pro.SetFocus();
    frm.Touche('O', 0);
    frm.Taper("aZ");
    // 110 000 Fer is one Or (100 000) and one Argent (10 000), which the two coin labels show.
    EXPECT_EQ(s.Bourse, 110'000);
    EXPECT_EQ(orStocke(), 110'000);
    EXPECT_EQ(frm.Lbl_OrNbr.Caption(), "1");
    EXPECT_EQ(frm.Lbl_ArNbr.Caption(), "1");
}

// Three background items, two of them alike; choosing the first two merges them into one
// possession that keeps the larger bonus, and only one "Pommeau +5" goes out of the history.
TEST_F(FenetreEqu, HistoriqueDeuxObjetsEnUnSeulAvecLePlusGrandBonus) {
    ajouterObjetHisto("Lame ancienne +10");
    ajouterObjetHisto("Pommeau +5");
    ajouterObjetHisto("Pommeau +5");
    ouvrir(0);
    // The window's timers are advanced five ticks before the history button is checked.
    ui::AvancerMinuteries(frm, 5);
    EXPECT_TRUE(frm.Cmd_his.Enabled());
    EXPECT_EQ(frm.Tim_his.Interval(), 400);
    categorie("Armes");
    ligne(frm.Grd_Pro, "Dague");
    frm.Cmd_his.Click();
    EXPECT_TRUE(frm.Pnl_His.Visible());
    // While the history panel is open the price panel is disabled; closing it with Cmd_OkHis
    // enables the catalogue again.
    EXPECT_FALSE(frm.Pnl_Pri.Enabled());
    frm.Lst_His.Selected(0, true);
    frm.Lst_His.Selected(1, true);
    frm.Cmd_OkHis.Click();
    EXPECT_FALSE(frm.Pnl_His.Visible());
    EXPECT_TRUE(frm.Grd_Pro.Enabled());
    const std::vector<Possession> p = possedes();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].special, "Lame ancienne +10, Pommeau +5 ");
    EXPECT_EQ(p[0].bonus, 10);
    EXPECT_EQ(bonusObjet("Dague"), 10);
    EXPECT_EQ(ObjetsHistoriques(s), std::vector<std::string>{"Pommeau +5"});
    EXPECT_EQ(frm.Lst_His.ListCount(), 1);
    // The purse started at 0 and stays there: the background items cost nothing.
    EXPECT_EQ(s.Bourse, 0);
}

TEST_F(FenetreEqu, ObjetMagiqueChoixRefusesPuisAchat) {
    ouvrir(1'000'000);
    categorie("Armes");
    ligne(frm.Grd_Pro, "Dague");  // 65c: 6 500 Fer, 0.5 kg
    frm.Chk_maG.Value(1);
    frm.Cmd_Acq.Click();
    ASSERT_TRUE(frm.Pnl_ObjMag.Visible());
    EXPECT_FALSE(frm.Pnl_Pri.Enabled());
    EXPECT_EQ(s.Bourse, 1'000'000);  // nothing paid yet
    EXPECT_EQ(frm.Cbo_Met.Text(), "Fer 0");

    // Laen would cost 6 500 × 5 000 = 32 500 000 against a purse of 1 000 000, and the choice
    // falls back to "Fer 0".
    frm.Cbo_Met.ListIndex(13);  // Laen: 32 500 000, refused
    EXPECT_EQ(frm.Cbo_Met.Text(), "Fer 0");
    EXPECT_EQ(frm.Lbl_MetVal.Caption(), "x 1");
    frm.Cbo_Met.ListIndex(5);  // Acier Doux I +5: 32 500
    EXPECT_EQ(frm.Lbl_MetVal.Caption(), "x 5");
    frm.Cbo_Poi.ListIndex(7);  // 120 %: 65 000
    EXPECT_EQ(frm.Lbl_Poi.Caption(), "x 2");
    // Level 3 costs 100 Or, 10 000 000 Fer, more than the purse, so the scroll bar goes back to 0.
    frm.Scr_Niv.Value(3);  // Objet quotidien level 3: 100 Or, refused with its figures
    EXPECT_EQ(frm.Scr_Niv.Value(), 0);
    EXPECT_EQ(frm.Lbl_Niv.Caption(), "0");
    EXPECT_EQ(frm.Lbl_Typ.Caption(), "+ 0");
    frm.Opt_Roy[1].Click();  // Mentalisme with no spell bonus: stays Essence
    EXPECT_TRUE(frm.Opt_Roy[0].Value());
    EXPECT_EQ(frm.prixObjetMagique(), 65'000);
    EXPECT_EQ(frm.Lbl_OrPnl.Caption(), "0");
    // 65 000 Fer is 0 Or and 6 Argent, with 5 000 left over that these two labels do not show.
    EXPECT_EQ(frm.Lbl_ArPnl.Caption(), "6");

    frm.Cmd_ok.Click();
    EXPECT_FALSE(frm.Pnl_ObjMag.Visible());
    EXPECT_TRUE(frm.Pnl_Pri.Enabled());
    // 1 000 000 − 65 000; the dagger's 0,5 kg grows by 120 % to 0,6, and the metal's +5 and the
    // weight's +5 make the bonus 10.
    EXPECT_EQ(s.Bourse, 935'000);
    EXPECT_EQ(orStocke(), 935'000);
    const std::vector<Possession> p = possedes();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].special, "Objet en Acier Doux I +5,120% (+5) du poids total ");
    EXPECT_EQ(p[0].bonus, 10);
    EXPECT_DOUBLE_EQ(p[0].poids, 0.6);
    EXPECT_EQ(bonusObjet("Dague"), 10);
    EXPECT_EQ(frm.Chk_maG.Value(), 1);  // stays ticked
}

// With 100 000 000 the Laen dagger at 32 500 000 is bought; the panel then reopens for a wand on
// empty choices, with the single metal "Normal" and its choices disabled.
TEST_F(FenetreEqu, LePanneauRouvreSurSesChoixDeDepart) {
    ouvrir(100'000'000);
    categorie("Armes");
    ligne(frm.Grd_Pro, "Dague");
    frm.Chk_maG.Value(1);
    frm.Cmd_Acq.Click();
    frm.Cbo_Met.ListIndex(13);
    frm.Cmd_ok.Click();
    categorie("Objets magiques");
    ligne(frm.Grd_Pro, "Baguette");
    frm.Cmd_Acq.Click();
    EXPECT_EQ(frm.choixAcceptes(), ChoixMagiques{});
    EXPECT_EQ(frm.Cbo_Met.ListCount(), 1);
    EXPECT_EQ(frm.Cbo_Met.Text(), "Normal");
    EXPECT_FALSE(frm.Cbo_Met.Enabled());
    EXPECT_FALSE(frm.Fmr_AddMul.Enabled());
    EXPECT_EQ(frm.Cbo_Typ.Caption(), "Baguette");
    // A wand's level stops at 2, as in PrixObjetMagique's table.
    frm.Scr_Niv.Value(5);
    EXPECT_EQ(frm.Scr_Niv.Value(), 2);
    EXPECT_EQ(frm.Lbl_Typ.Caption(), "+ 20");
}

// The talisman's 8 000 is over a purse of 100, so confirming the untouched panel buys nothing;
// with 8 000 set on the session the same confirmation buys it at its base price, with no text and
// no bonus.
TEST_F(FenetreEqu, ToutAuDepartAchatAuPrixDeBaseSansTexte) {
    ouvrir(100);
    categorie("Accessoires");
    ligne(frm.Grd_Pro, "Talisman de bois sculpté");  // 8b: 8 000, more than the purse
    frm.Chk_maG.Value(1);
    frm.Cmd_Acq.Click();
    frm.Cmd_ok.Click();
    EXPECT_TRUE(possedes().empty());
    EXPECT_EQ(s.Bourse, 100);
    s.Bourse = 8'000;
    frm.Cmd_Acq.Click();
    frm.Cmd_ok.Click();
    const std::vector<Possession> p = possedes();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].special, " ");
    EXPECT_EQ(p[0].bonus, 0);
    EXPECT_EQ(s.Bourse, 0);
}

// The layout is checked on the plain window, then again with the magic-item panel open over it.
TEST_F(FenetreEqu, DispositionAvecEtSansLesPanneaux) {
    ouvrir(0);
    for (const std::string& p : ui::ProblemesDisposition(frm)) ADD_FAILURE() << p;
    categorie("Armes");
    frm.Chk_maG.Value(1);
    frm.Cmd_Acq.Click();
    for (const std::string& p : ui::ProblemesDisposition(frm)) ADD_FAILURE() << p;
}

// The hub is registered under the name "frm_dev_prim"; opening "Frm_equ" from it hides the hub,
// and Command1 returns to it.
TEST_F(FenetreEqu, PrecedentRetourneAuHub) {
    ui::Fenetre hub{"frm_dev_prim"};
    sequence.enregistrer(frm);
    sequence.enregistrer(hub);
    hub.Show();
    s.PremFoisEqu = true;
    sequence.Ouvrir(hub, "Frm_equ");
    ASSERT_TRUE(frm.Visible());
    EXPECT_FALSE(hub.Visible());
    frm.Command1.Click();
    EXPECT_TRUE(hub.Visible());
    EXPECT_FALSE(frm.Visible());
}

// An item whose weapon bonus cannot be written is not bought: the item, the money and the bonus
// go together or not at all, for a magic weapon and for one made of background items.
TEST_F(FenetreEqu, BonusRefuseParLaBaseRienNEstAchete) {
    // The trigger aborts any update that changes carac.obj, so writing the weapon bonus always
    // fails here.
    ExecuterSql(s,
                "create trigger refus before update of obj on carac when new.obj <> old.obj "
                "begin select raise(abort, 'refus'); end");
    ajouterObjetHisto("Lame ancienne +10");
    ouvrir(1'000'000);
    categorie("Armes");
    ligne(frm.Grd_Pro, "Dague");
    frm.Chk_maG.Value(1);
    frm.Cmd_Acq.Click();
    frm.Cbo_Met.ListIndex(5);  // Acier Doux I +5
    frm.Cmd_ok.Click();
    EXPECT_TRUE(possedes().empty());
    EXPECT_EQ(s.Bourse, 1'000'000);
    EXPECT_EQ(orStocke(), 1'000'000);

    // With the box unticked, the second purchase goes through the history panel, and it too must
    // leave the item in the history and the bonus at 0.
    frm.Chk_maG.Value(0);
    frm.Cmd_his.Click();
    frm.Lst_His.Selected(0, true);
    frm.Cmd_OkHis.Click();
    EXPECT_TRUE(possedes().empty());
    EXPECT_EQ(ObjetsHistoriques(s), std::vector<std::string>{"Lame ancienne +10"});
    EXPECT_EQ(bonusObjet("Dague"), 0);
}

}  // namespace
