// The Qt binding under the offscreen platform: widgets at the model's rectangles, changes in
// both directions without echo, keys to the default and cancel buttons, the refused close,
// timers, services, captures and the layout check with real fonts.
#include "ui/qt/liaison_qt.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "commun/application_qt.h"
#include "fenetre_essai.h"
#include "ui/qt/capture.h"
#include "ui/qt/services_qt.h"
#include "ui/qt/touches_qt.h"

namespace kelvandir::ui::qt {
namespace {

using essai::FrmEssai;
using Journal = std::vector<std::string>;

// Casts to the expected widget class. A wrong class records a non-fatal failure and still returns
// nullptr to the caller.
template <class W>
W* en(QWidget* w) {
    auto* r = qobject_cast<W*>(w);
    EXPECT_NE(r, nullptr);
    return r;
}

// Binds the sample window directly with lier, without a Formulaires registry, then shows it and
// clears the journal. The services are built on the binding's address, so they are declared after
// it.
class LiaisonQtTest : public ::testing::Test {
protected:
    LiaisonQtTest() { essai::applicationQt(); }

    void SetUp() override {
        liaison.lier(frm);
        frm.Show();
        QCoreApplication::processEvents();
        frm.journal.clear();
    }

    QWidget* w(const Controle& c) { return liaison.widget(c); }

    // Sends only a key press, synchronously. Each event gets a later timestamp than the one
    // before.
    void touche(QWidget* cible, int cle, const QString& texte = {},
                Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QKeyEvent appui(QEvent::KeyPress, cle, mod, texte);
        appui.setTimestamp(++heure);
        QApplication::sendEvent(cible, &appui);
    }

    void souris(QWidget* cible, QEvent::Type type, QPoint p) {
        // A press carries LeftButton in the button state and a release carries none. The point is
        // also mapped to global coordinates.
        QMouseEvent e(type, QPointF(p), cible->mapToGlobal(QPointF(p)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
        e.setTimestamp(++heure);
        QApplication::sendEvent(cible, &e);
    }

    void cliquer(QWidget* cible, QPoint p) {
        souris(cible, QEvent::MouseButtonPress, p);
        souris(cible, QEvent::MouseButtonRelease, p);
    }

    FrmEssai frm;
    LiaisonQt liaison;
    ServicesQt services{&liaison};
    quint64 heure = 1;
};

// Besides the fixed-size, no-minimize, no-maximize window, each case checks four things: the
// widget class, the model's rectangle relative to the parent, that the parent widget is the parent
// control's widget, and that the reverse lookup gives back the same control.
TEST_F(LiaisonQtTest, UnWidgetParControleASonRectangle) {
    QWidget* fenetre = w(frm);
    ASSERT_NE(fenetre, nullptr);
    EXPECT_TRUE(fenetre->isVisible());
    EXPECT_EQ(fenetre->windowTitle(), "Fenêtre d'essai");
    EXPECT_EQ(fenetre->minimumSize(), fenetre->maximumSize()) << "fixed size";
    EXPECT_FALSE(fenetre->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(fenetre->windowFlags() & Qt::WindowMaximizeButtonHint);

    struct Cas {
        const Controle* controle;
        const char* classe;
        QRect rect;
    };
    const Cas cas[] = {
        {&frm.Lbl_inf, "QLabel", {8, 270, 384, 22}},
        {&frm.txt_aga, "QLineEdit", {8, 8, 60, 22}},
        {&frm.txt_des, "QPlainTextEdit", {76, 8, 150, 50}},
        {&frm.Lst_Per, "QListWidget", {8, 66, 150, 80}},
        {&frm.cbo_rac, "QComboBox", {166, 66, 120, 22}},
        {&frm.Fra_sexe, "QGroupBox", {234, 8, 158, 50}},
        {&frm.opt_sex(1), "QRadioButton", {80, 18, 76, 24}},
        {&frm.Chk_maG, "QCheckBox", {166, 96, 130, 22}},
        {&frm.Grd_dev, "QTableWidget", {8, 154, 220, 100}},
        {&frm.Hsb_val, "QScrollBar", {236, 126, 150, 18}},
        {&frm.Cmd_Jet(11), "QPushButton", {4, 64, 80, 26}},
        {&frm.Cmd_quit, "QPushButton", {500, 500, 80, 26}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.controle->nomComplet());
        QWidget* widget = w(*c.controle);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->inherits(c.classe));
        EXPECT_EQ(widget->geometry(), c.rect);
        EXPECT_EQ(widget->parentWidget(), w(*c.controle->Parent()));
        EXPECT_EQ(liaison.controle(widget), c.controle);
    }
    // Timer1 becomes a running QTimer with the model's 400 ms interval.
    EXPECT_TRUE(liaison.minuterie(frm.Timer1)->isActive());
    EXPECT_EQ(liaison.minuterie(frm.Timer1)->interval(), 400);
}

TEST_F(LiaisonQtTest, LeModeleEcritDansLesWidgets) {
    frm.Lbl_inf.Caption("Base Compactée");
    frm.Lbl_inf.ForeColor(couleurs::Rouge);
    frm.txt_aga.Text("18");
    // The model's CR-LF line break reaches the plain-text widget as a single LF.
    frm.txt_des.Text("ligne 1\r\nligne 2");
    for (const char* t : {"Nain", "elfe", "Humain"}) frm.Lst_Per.AddItem(t);
    // In sorted order elfe, Humain, Nain, index 2 selects Nain.
    frm.Lst_Per.ListIndex(2);
    frm.cbo_rac.AddItem("Hobbit");
    frm.Chk_maG.Value(1);
    frm.opt_sex(1).Value(true);
    frm.Grd_dev.TextMatrix(2, 2, "3");
    frm.Grd_dev.Rows(5);
    frm.Grd_dev.TextMatrix(4, 0, "Nager");
    frm.Hsb_val.Value(7);
    frm.Pnl_JetDe.Visible(false);
    frm.cmd_sui.Enabled(false);

    EXPECT_EQ(en<QLabel>(w(frm.Lbl_inf))->text(), "Base Compactée");
    EXPECT_EQ(w(frm.Lbl_inf)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(en<QLineEdit>(w(frm.txt_aga))->text(), "18");
    EXPECT_EQ(en<QPlainTextEdit>(w(frm.txt_des))->toPlainText(), "ligne 1\nligne 2");
    auto* lw = en<QListWidget>(w(frm.Lst_Per));
    ASSERT_EQ(lw->count(), 3);
    EXPECT_EQ(lw->item(0)->text(), "elfe");
    EXPECT_EQ(lw->item(2)->text(), "Nain");
    EXPECT_EQ(lw->currentRow(), 2);
    EXPECT_EQ(en<QComboBox>(w(frm.cbo_rac))->currentIndex(), -1) << "Qt selects nothing itself";
    EXPECT_TRUE(en<QCheckBox>(w(frm.Chk_maG))->isChecked());
    EXPECT_TRUE(en<QRadioButton>(w(frm.opt_sex(1)))->isChecked());
    EXPECT_FALSE(en<QRadioButton>(w(frm.opt_sex(0)))->isChecked());
    auto* t = en<QTableWidget>(w(frm.Grd_dev));
    // The model now has 5 rows and the widget 4, because heading row 0 became the header. So model
    // cell (2,2) is widget (1,2) and model row 4 is widget row 3.
    EXPECT_EQ(t->rowCount(), 4) << "the heading row is the header";
    EXPECT_EQ(t->horizontalHeaderItem(0)->text(), "Compétences");
    EXPECT_EQ(t->item(1, 2)->text(), "3");
    EXPECT_EQ(t->item(3, 0)->text(), "Nager");
    EXPECT_EQ(t->columnWidth(0), 100);
    EXPECT_EQ(en<QScrollBar>(w(frm.Hsb_val))->value(), 7);
    EXPECT_FALSE(w(frm.Cmd_Jet(0))->isVisible());
    EXPECT_FALSE(w(frm.cmd_sui)->isEnabled());
    // Each code change fired its own event once, none came back from the widgets.
    EXPECT_EQ(frm.compte("Change Lbl_inf"), 1);
    EXPECT_EQ(frm.compte("Change txt_aga:18"), 1);
    EXPECT_EQ(frm.compte("Click Lst_Per:Nain"), 1);
    EXPECT_EQ(frm.compte("Click Chk_maG:1"), 1);
    EXPECT_EQ(frm.compte("Click opt_sex(1)"), 1);
    // Seven entries: the five counted above plus Change txt_des and Change Hsb_val:7. Code changes
    // that fire no event add nothing.
    EXPECT_EQ(frm.journal.size(), 7u);
}

TEST_F(LiaisonQtTest, LUtilisateurEcritDansLeModeleUneFois) {
    for (const char* t : {"Elfe", "Humain", "Nain"}) {
        frm.Lst_Per.AddItem(t);
        frm.cbo_rac.AddItem(t);
    }
    auto* lw = en<QListWidget>(w(frm.Lst_Per));
    cliquer(lw->viewport(), lw->visualItemRect(lw->item(1)).center());
    EXPECT_EQ(frm.Lst_Per.ListIndex(), 1);

    auto* combo = en<QComboBox>(w(frm.cbo_rac));
    // activated is emitted only on user interaction, so the test emits it by hand after setting
    // the index.
    combo->setCurrentIndex(2);
    emit combo->activated(2);
    EXPECT_EQ(frm.cbo_rac.ListIndex(), 2);

    auto* caseQt = en<QCheckBox>(w(frm.Chk_maG));
    cliquer(caseQt, caseQt->rect().center());
    EXPECT_EQ(frm.Chk_maG.Value(), 1);

    auto* option = en<QRadioButton>(w(frm.opt_sex(0)));
    cliquer(option, option->rect().center());
    // A second click on a checked option logs another Click but leaves it checked.
    cliquer(option, option->rect().center());  // again: stays checked
    EXPECT_TRUE(frm.opt_sex(0).Value());
    EXPECT_TRUE(option->isChecked());

    en<QScrollBar>(w(frm.Hsb_val))->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(frm.Hsb_val.Value(), 1);

    auto* t = en<QTableWidget>(w(frm.Grd_dev));
    // Widget row 2 is model row 3, because the heading row is the header.
    cliquer(t->viewport(), t->visualRect(t->model()->index(2, 0)).center());
    EXPECT_EQ(frm.Grd_dev.Row(), 3);
    EXPECT_EQ(frm.Grd_dev.Col(), 2) << "the Click handler moved to the Dev column";
    EXPECT_EQ(t->currentColumn(), 2);

    EXPECT_EQ(frm.journal, (Journal{"Click Lst_Per:Humain", "Click cbo_rac:Nain",
                                    "Click Chk_maG:1", "Click opt_sex(0)", "Click opt_sex(0)",
                                    "Change Hsb_val:1", "Click Grd_dev:3"}));
}

// The list is created after lier. The binding makes its widget on the list's first change, and in
// multi-select mode each click toggles one entry.
TEST_F(LiaisonQtTest, ListeASelectionMultipleCreeeApresLaLiaison) {
    Liste historique(frm, "Lst_His");
    historique.MultiSelect(1);
    historique.Move(166, 126, 60, 20);  // its first change brings its widget
    for (const char* t : {"Arc", "Corde"}) historique.AddItem(t);
    int clics = 0;
    historique.onClick = [&] { ++clics; };
    auto* lw = en<QListWidget>(w(historique));
    ASSERT_EQ(lw->count(), 2);
    EXPECT_EQ(lw->selectionMode(), QAbstractItemView::MultiSelection);
    for (int ligne : {0, 1, 0})
        cliquer(lw->viewport(), lw->visualItemRect(lw->item(ligne)).center());
    EXPECT_FALSE(historique.Selected(0));
    EXPECT_TRUE(historique.Selected(1));
    EXPECT_EQ(historique.SelCount(), 1);
    EXPECT_EQ(clics, 3);
    // Selecting from code also updates the widget and fires Click, which makes the fourth event.
    historique.Selected(0, true);
    EXPECT_TRUE(lw->item(0)->isSelected());
    EXPECT_EQ(clics, 4);
}

TEST_F(LiaisonQtTest, ListeModifiableEtRetraitDeLEntreeChoisie) {
    ListeDeroulante saisie(frm, "cbo_sai");
    saisie.Style(StyleListe::Modifiable);
    saisie.Move(166, 126, 60, 20);
    for (const char* t : {"Elfe", "Humain"}) saisie.AddItem(t);
    Journal vus;
    saisie.onChange = [&] { vus.push_back("Change " + saisie.Text()); };
    saisie.onClick = [&] { vus.push_back("Click " + saisie.Text()); };
    auto* combo = en<QComboBox>(w(saisie));
    ASSERT_NE(combo->lineEdit(), nullptr);
    combo->lineEdit()->setFocus();
    // Typing "hu" matches no entry, so the index stays -1.
    for (QChar c : QString("hu")) touche(combo->lineEdit(), Qt::Key_A, c);
    EXPECT_EQ(saisie.Text(), "hu");
    EXPECT_EQ(saisie.ListIndex(), -1);
    // The full text equals Humain when case is ignored. The index moves to 1 but the typed case is
    // kept. The six entries are one Change per key and no Click.
    for (QChar c : QString("main")) touche(combo->lineEdit(), Qt::Key_A, c);
    EXPECT_EQ(saisie.Text(), "humain") << "kept as typed";
    EXPECT_EQ(saisie.ListIndex(), 1) << "the equal entry follows, without a Click";
    EXPECT_EQ(combo->currentText(), "humain");
    EXPECT_EQ(vus.size(), 6u);
    EXPECT_EQ(vus.back(), "Change humain");

    for (const char* t : {"Elfe", "Humain", "Nain"}) frm.Lst_Per.AddItem(t);
    frm.Lst_Per.ListIndex(2);
    // Removing the selected entry leaves nothing selected in either the widget or the model.
    frm.Lst_Per.RemoveItem(2);
    auto* lw = en<QListWidget>(w(frm.Lst_Per));
    EXPECT_EQ(lw->count(), 2);
    EXPECT_TRUE(lw->selectedItems().isEmpty());
    EXPECT_EQ(frm.Lst_Per.ListIndex(), -1);
}

TEST_F(LiaisonQtTest, FrappeFiltreeParKeyPressEtLabelSurvole) {
    auto* ligne = en<QLineEdit>(w(frm.txt_aga));
    frm.cbo_rac.SetFocus();  // leaving the empty box put "20" in it
    EXPECT_EQ(ligne->text(), "20");
    frm.txt_aga.Text("");
    frm.journal.clear();
    frm.txt_aga.SetFocus();
    EXPECT_TRUE(ligne->hasFocus());
    for (QChar c : QString("4x2"))
        touche(ligne, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_X, c);
    EXPECT_EQ(ligne->text(), "42");
    EXPECT_EQ(frm.txt_aga.Text(), "42");
    EXPECT_EQ(frm.journal, (Journal{"GotFocus txt_aga", "Change txt_aga:4", "Change txt_aga:42"}));

    auto* bouton = w(frm.Cmd_Jet(1));
    // A move with no button pressed runs onMouseMove, whose caption change reaches both the model
    // and the label widget.
    QMouseEvent survol(QEvent::MouseMove, QPointF(5, 5), bouton->mapToGlobal(QPointF(5, 5)),
                       Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bouton, &survol);
    EXPECT_EQ(frm.Lbl_inf.Caption(), "Dé numéro 1");
    EXPECT_EQ(en<QLabel>(w(frm.Lbl_inf))->text(), "Dé numéro 1");
}

TEST_F(LiaisonQtTest, ModificateursDeLaSourisEtDuClavier) {
    int majSouris = -1, majTouche = -1;
    frm.Cmd_Jet(1).onMouseMove = [&](int, int shift, int, int) { majSouris = shift; };
    frm.txt_aga.onKeyDown = [&](int&, int shift) { majTouche = shift; };
    auto* bouton = w(frm.Cmd_Jet(1));
    QMouseEvent survol(QEvent::MouseMove, QPointF(5, 5), bouton->mapToGlobal(QPointF(5, 5)),
                       Qt::NoButton, Qt::NoButton,
                       Qt::ShiftModifier | Qt::ControlModifier | Qt::KeypadModifier);
    QApplication::sendEvent(bouton, &survol);
    // Shift and Ctrl map to their bits; the keypad modifier is dropped.
    EXPECT_EQ(majSouris, maj::Shift | maj::Ctrl) << "the keypad has no bit";
    frm.txt_aga.SetFocus();
    touche(w(frm.txt_aga), Qt::Key_A, "a", Qt::AltModifier);
    EXPECT_EQ(majTouche, maj::Alt);
    // A script's capital letter is typed with Shift.
    EXPECT_EQ(toucheQt('A', 'A').modificateurs, Qt::ShiftModifier);
    EXPECT_EQ(toucheQt('A', 'a').modificateurs, Qt::NoModifier);
}

TEST_F(LiaisonQtTest, EchapEtEntreeAtteignentLesBoutonsAnnulerEtParDefaut) {
    frm.txt_aga.SetFocus();
    auto* ligne = w(frm.txt_aga);
    touche(ligne, Qt::Key_Escape, QString(QChar(27)));
    EXPECT_EQ(frm.compte("Click Cmd_quit"), 1) << "the cancel button lies outside the window";
    // Return reaches the default button cmd_sui.
    touche(ligne, Qt::Key_Return, "\r");
    // Each key went up to the window too: handled once all the same.
    EXPECT_EQ(frm.journal, (Journal{"Click Cmd_quit", "Click cmd_sui"}));

    frm.Lst_Per.AddItem("Dupont");
    frm.Lst_Per.SetFocus();
    touche(w(frm.Lst_Per), Qt::Key_Delete);
    EXPECT_EQ(frm.compte("Suppr Lst_Per"), 1);

    frm.Grd_dev.SetFocus();
    frm.Grd_dev.Row(1);
    // The keypad '+' still counts as '+'. Model row 1 is widget row 0, so its Dev cell there shows
    // "1" too.
    touche(w(frm.Grd_dev), Qt::Key_Plus, "+", Qt::KeypadModifier);
    EXPECT_EQ(frm.Grd_dev.TextMatrix(1, 2), "1");
    EXPECT_EQ(en<QTableWidget>(w(frm.Grd_dev))->item(0, 2)->text(), "1");
}

TEST_F(LiaisonQtTest, FermetureParLeGestionnaireDeFenetresRefusee) {
    // While refused, close() returns false and the window stays shown. The recorded mode is
    // vbFormControlMenu.
    EXPECT_FALSE(w(frm)->close());
    QCoreApplication::processEvents();
    EXPECT_TRUE(frm.Visible());
    EXPECT_TRUE(w(frm)->isVisible());
    EXPECT_EQ(frm.modesFermeture, std::vector<int>{vbFormControlMenu});

    // Once closing is allowed, the same close hides both the model window and its widget.
    frm.refuserFermeture = false;
    w(frm)->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(frm.Visible());
    EXPECT_FALSE(w(frm)->isVisible());
}

TEST_F(LiaisonQtTest, MinuterieEtControlesAjoutesApres) {
    QTimer* minuterie = liaison.minuterie(frm.Timer1);
    // A change of interval reaches the existing QTimer. The loop then runs events until the first
    // tick, giving up after 5 s.
    frm.Timer1.Interval(5);
    EXPECT_EQ(minuterie->interval(), 5);
    QElapsedTimer chrono;
    chrono.start();
    while (frm.tops == 0 && chrono.elapsed() < 5000) QCoreApplication::processEvents();
    EXPECT_GE(frm.tops, 1);
    // Enabled stops and restarts the QTimer itself.
    frm.Timer1.Enabled(false);
    EXPECT_FALSE(minuterie->isActive());
    frm.Timer1.Enabled(true);
    EXPECT_TRUE(minuterie->isActive());

    // An element loaded at runtime gets its widget under the panel's widget. Unloading it deletes
    // that widget, which the QPointer detects.
    Bouton& nouveau = frm.Cmd_Jet.Charger(19);
    nouveau.Move(4, 94, 80, 4);
    nouveau.Caption("Personnalisé");
    auto* bouton = en<QPushButton>(w(nouveau));
    EXPECT_EQ(bouton->parentWidget(), w(frm.Pnl_JetDe));
    EXPECT_EQ(bouton->text(), "Personnalisé");
    QPointer<QWidget> garde(bouton);
    frm.Cmd_Jet.Decharger(19);
    EXPECT_TRUE(garde.isNull());
}

TEST_F(LiaisonQtTest, ServicesQt) {
    {
        // The wait cursor is shown only for the scope of the Sablier object.
        Sablier sablier;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    QStringList libelles;
    QString parDefaut, echap;
    // The zero-delay timer runs inside the modal box's event loop. It reads the labels, the
    // default button and the escape button, then clicks Non so that MsgBox returns.
    QTimer::singleShot(0, [&] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(boite, nullptr);
        for (QAbstractButton* b : boite->buttons()) libelles << b->text();
        parDefaut = boite->defaultButton()->text();
        echap = boite->escapeButton()->text();
        for (QAbstractButton* b : boite->buttons())
            if (b->text() == "Non") b->click();
    });
    EXPECT_EQ(MsgBox("Remplacer ?", Boutons::OuiNon), Reponse::Non);
    libelles.sort();
    EXPECT_EQ(libelles, (QStringList{"Non", "Oui"}));
    EXPECT_EQ(parDefaut, "Oui");
    EXPECT_EQ(echap, "Non");

    bool attente = true;
    QTimer::singleShot(10, [&] { attente = false; });
    // The condition turns false after 10 ms, so the wait ends with true.
    EXPECT_TRUE(AttendreTantQue([&] { return attente; }));
}

TEST_F(LiaisonQtTest, CaptureEcritPngEtJson) {
    QTemporaryDir dossier;
    frm.Lst_Per.AddItem("Dupont");
    frm.Lst_Per.ListIndex(0);
    std::string erreur;
    ASSERT_TRUE(capturer(liaison, frm, dossier.path().toStdString(), &erreur)) << erreur;
    const QImage image(dossier.filePath("Frm_essai.png"));
    // The image has the window's 400×300 size as set by Move.
    EXPECT_EQ(image.size(), QSize(400, 300));

    QFile fichier(dossier.filePath("Frm_essai.json"));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QJsonObject racine = QJsonDocument::fromJson(fichier.readAll()).object();
    EXPECT_EQ(racine["form"].toString(), "Frm_essai");
    QJsonObject jet, liste;
    for (const QJsonValue v : racine["controls"].toArray()) {
        if (v["name"].toString() == "Cmd_Jet(11)") jet = v.toObject();
        if (v["name"].toString() == "Lst_Per") liste = v.toObject();
    }
    EXPECT_EQ(racine["controls"].toArray().size(), static_cast<int>(frm.controles().size()));
    EXPECT_EQ(jet["kind"].toString(), "bouton");
    EXPECT_EQ(jet["caption"].toString(), "Dé 11");
    EXPECT_EQ(jet["parent"].toString(), "Pnl_JetDe");
    EXPECT_EQ(jet["rect"].toArray(), (QJsonArray{4, 64, 80, 26}));
    // rect is relative to the parent panel, while rect_in_form adds the panel's origin: 236+4 =
    // 240 and 154+64 = 218.
    EXPECT_EQ(jet["rect_in_form"].toArray(), (QJsonArray{240, 218, 80, 26}));
    EXPECT_TRUE(jet["enabled"].toBool());
    EXPECT_EQ(liste["entries"].toArray(), QJsonArray{"Dupont"});
    EXPECT_EQ(liste["index"].toInt(), 0);

    std::string raison;
    FrmEssai seule;
    // A window that was never bound cannot be captured, and the reason string says so.
    EXPECT_FALSE(capturer(liaison, seule, dossier.path().toStdString(), &raison));
    EXPECT_NE(raison.find("n'est pas liée"), std::string::npos);
}

TEST_F(LiaisonQtTest, DispositionAvecLesVraiesPolices) {
    EXPECT_EQ(ProblemesDispositionQt(frm), std::vector<std::string>{});
    // Three changes, one per expected problem. An overlong caption no longer fits at the measured
    // font width. Lbl_Res(0) moves to x 60..120, over Cmd_Jet(0) at 4..84. Chk_maG moves to top
    // 80, inside cbo_rac's 66..88.
    frm.Cmd_Jet(0).Caption("Jet sans limite au-delà du raisonnable");
    frm.Lbl_Res(0).Move(60, 4, 60, 26);
    frm.Chk_maG.Top(80);  // over cbo_rac, both straight on the window
    const auto problemes = ProblemesDispositionQt(frm);
    ASSERT_EQ(problemes.size(), 3u) << ::testing::PrintToString(problemes);
    EXPECT_NE(problemes[0].find("Cmd_Jet(0) : le texte"), std::string::npos);
    EXPECT_NE(problemes[1].find("cbo_rac (166, 66, 120 × 22) et Chk_maG"), std::string::npos);
    EXPECT_NE(problemes[2].find("Lbl_Res(0) (60, 4, 60 × 26) se chevauchent"), std::string::npos);
}

}  // namespace
}  // namespace kelvandir::ui::qt
