// End to end: the windows by mouse and their feedback. The hub's "+" and "−" buttons, the name
// above its grid, a refusal gone with its category, the main window's status line after "Fin";
// the characteristics window saying why "Suivant ->" waits; an overload marked in the equipment
// window and the summary.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/programme.h"
#include "commun/fixture.h"

namespace {

// Every value the run printed for `controle`, in order.
std::vector<std::string> imprimes(const std::string& sortieSeule, const std::string& controle) {
    const std::string sortie = "\n" + sortieSeule;
    std::vector<std::string> valeurs;
    const std::string debut = "\n" + controle + ": ";
    for (size_t i = sortie.find(debut); i != std::string::npos; i = sortie.find(debut, i + 1)) {
        const size_t fin = sortie.find('\n', i + 1);
        valeurs.push_back(sortie.substr(i + debut.size(), fin - i - debut.size()));
    }
    return valeurs;
}

// The Dev cells (column 3) of the hub's grid row named `lib`, one for each print of the grid.
std::vector<std::string> rangsImprimes(const std::string& sortie, const std::string& lib) {
    static const std::regex cellule(R"(frm_dev_prim\.grd_dev\[(\d+),(\d+)\]\*?: (.*))");
    std::vector<std::string> rangs;
    std::istringstream lignes(sortie);
    int ligneDeLib = -1;
    std::smatch m;
    for (std::string l; std::getline(lignes, l);) {
        if (!std::regex_match(l, m, cellule)) continue;
        if (m[2] == "0" && m[3] == lib) ligneDeLib = std::stoi(m[1]);
        if (m[2] == "3" && std::stoi(m[1]) == ligneDeLib) rangs.push_back(m[3]);
    }
    return rangs;
}

// A control of a captured window, as the capture described it.
QJsonObject controleCapture(const std::string& fichier, const std::string& nom) {
    QFile f(QString::fromStdString(fichier));
    if (!f.open(QIODevice::ReadOnly)) return {};
    for (const QJsonValue c : QJsonDocument::fromJson(f.readAll())["controls"].toArray())
        if (c["name"].toString().toStdString() == nom) return c.toObject();
    return {};
}

// The characteristics window of a hand-made Voleur, nothing placed yet.
std::string jusquAuxCaracteristiques() {
    const std::string creation = creationALaMain("Dupré", "Voleur");
    return creation.substr(0, creation.find("check frm_carac"));
}

}  // namespace

TEST(ProgrammeFenetres, LesCaracteristiquesDisentPourquoiSuivantAttend) {
    DossierTemporaire d;
    Execution e = lancer(d.chemin(), jusquAuxCaracteristiques() +
                                         "print frm_carac.lbl_aide\n"
                                         "click frm_carac.Cmd_ok\n"
                                         "print frm_carac.lbl_inf\n"
                                         "check frm_carac.Check1(0) 1\n"
                                         "print frm_carac.lbl_inf\n"
                                         "select frm_carac.lst_car(1) #2\n"
                                         "check frm_carac.Check1(1) 1\n"
                                         "print frm_carac.lbl_inf\n"
                                         "click frm_carac.Cmd_ok\n"
                                         "print frm_carac.lbl_inf\n"
                                         "state frm_carac\n"
                                         "capture " +
                                         d.chemin() + "/captures\n");
    ASSERT_EQ(e.code, 0) << e.sortie;
    EXPECT_EQ(imprimes(e.sortie, "frm_carac.lbl_aide"),
              std::vector<std::string>{"Choisissez un tirage, sélectionnez une paire puis cochez "
                                       "la caractéristique qui la reçoit"});
    EXPECT_EQ(imprimes(e.sortie, "frm_carac.lbl_inf"),
              (std::vector<std::string>{
                  "Placez les dix caractéristiques avant de continuer : il en reste 10",
                  "Aucune paire sélectionnée : la première de la liste, 21/21, est placée", "",
                  "Placez les dix caractéristiques avant de continuer : il en reste 8"}));
    EXPECT_TRUE(contient(e.sortie, "frm_carac: enabled=1 visible=1 checked=- index=-"));
    EXPECT_TRUE(std::filesystem::exists(d.chemin() + "/captures/frm_carac.png"));
}

TEST(ProgrammeFenetres, LeHubALaSourisPuisFinEtSurcharge) {
    DossierTemporaire d;
    std::string creation = creationALaMain("Dupré", "Voleur");
    creation.insert(creation.find("click frm_diaperso.cmd_sui"),
                    "text frm_diaperso.txt_pre \"Éloïse\"\n");
    // The summary's fortune and size rolls: a known weight, so a known load limit.
    creation.insert(creation.find("click frm_carac.Cmd_ok"), "dice 50 50\n");
    const std::string captures = d.chemin() + "/captures";
    std::string script = creation +
                         "print frm_dev_prim.lbl_perso\n"
                         "select frm_dev_prim.cbo_typcarac \"Subterfuge\"\n"
                         "select frm_dev_prim.grd_dev \"Vol à la tire\"\n"
                         "print frm_dev_prim.lbl_sec\n"
                         "click frm_dev_prim.cmd_plus\n"
                         "print frm_dev_prim.lbl_sec\n"
                         "print frm_dev_prim.grd_dev\n"
                         "click frm_dev_prim.cmd_moins\n"
                         "print frm_dev_prim.lbl_sec\n"
                         "print frm_dev_prim.grd_dev\n"
                         "click frm_dev_prim.cmd_moins\n"
                         "print frm_dev_prim.lbl_inf\n"
                         "select frm_dev_prim.cbo_typcarac \"Primaires\"\n"
                         "print frm_dev_prim.lbl_inf\n"
                         "capture " +
                         captures +
                         "\n"
                         // Needles, then two chains of 5 kg: too much for this thief.
                         "click frm_dev_prim.Cmd_eq\n"
                         "select Frm_equ.Cbo_Cat \"Outils\"\n";
    for (const char* produit : {"Aiguilles et fil", "Chaîne de fer (3 m)", "Chaîne de fer (3 m)"})
        script +=
            std::string("select Frm_equ.Grd_Pro \"") + produit +
            "\"\nclick Frm_equ.Cmd_Acq\nprint Frm_equ.lbl_inf\nstate Frm_equ.Lbl_Surcharge\n";
    script += "print Frm_equ.Lbl_PoiNow\ncapture " + captures +
              "\n"
              "click Frm_equ.Command1\n" +
              toutDepenser() +
              "click frm_dev_prim.Cmd_Sui\n"
              "print Frm_debut.Lbl_inf\n"
              // The same thief edited: the summary shows the load it carries.
              "click Frm_debut.Cmd_Edi\nclick Frm_debut.Cmd_ConfEd\n"
              "print frm_bilan.txt_chg\nstate frm_bilan.Lbl_Surcharge\ncapture " +
              captures + "\n";
    Execution e = lancer(d.chemin(), script);
    ASSERT_EQ(e.code, 0) << e.sortie;

    // Who is developed, and a rank bought and given back by mouse.
    EXPECT_EQ(imprimes(e.sortie, "frm_dev_prim.lbl_perso"),
              std::vector<std::string>{"DUPRÉ Éloïse — niveau 0"});
    const std::vector<std::string> secondaires = imprimes(e.sortie, "frm_dev_prim.lbl_sec");
    ASSERT_EQ(secondaires.size(), 3u) << e.sortie;
    EXPECT_LT(std::stoi(secondaires[1]), std::stoi(secondaires[0]));
    EXPECT_EQ(secondaires[2], secondaires[0]);
    EXPECT_EQ(rangsImprimes(e.sortie, "Vol à la tire"), (std::vector<std::string>{"1", "0"}));
    // The refusal of the second "−", gone with its category.
    EXPECT_EQ(imprimes(e.sortie, "frm_dev_prim.lbl_inf"),
              (std::vector<std::string>{"vous n'avez pas encore développé cette compétence", ""}));

    // The purchase that overloads says so; the load turns red beside "Surcharge".
    EXPECT_EQ(imprimes(e.sortie, "Frm_equ.lbl_inf"),
              (std::vector<std::string>{
                  "",
                  "Surcharge : avec « Chaîne de fer (3 m) », 5,10 kg portés pour 2,88 kg "
                  "transportables",
                  "Surcharge : avec « Chaîne de fer (3 m) », 10,10 kg portés pour 2,88 kg "
                  "transportables"}));
    const std::vector<std::string> marques = imprimes(e.sortie, "Frm_equ.Lbl_Surcharge");
    ASSERT_EQ(marques.size(), 3u) << e.sortie;
    EXPECT_EQ(marques[0], "enabled=1 visible=0 checked=- index=-");
    EXPECT_EQ(marques[2], "enabled=1 visible=1 checked=- index=-");
    const QJsonObject charge = controleCapture(captures + "/Frm_equ.json", "Lbl_PoiNow");
    EXPECT_EQ(charge["forecolor"].toString().toStdString(), "#ff0000");
    EXPECT_EQ(charge["caption"].toString().toStdString().rfind(
                  "-----> Masse Actuellement transportée : ", 0),
              0u);

    // "Fin": the main window names the character kept.
    EXPECT_EQ(imprimes(e.sortie, "Frm_debut.Lbl_inf"),
              std::vector<std::string>{"Personnage enregistré : DUPRÉ Éloïse, niveau 0"});
    // The summary of the edition: the same overload.
    EXPECT_TRUE(
        contient(e.sortie, "frm_bilan.Lbl_Surcharge: enabled=1 visible=1 checked=- index=-"))
        << e.sortie;
    EXPECT_EQ(controleCapture(captures + "/frm_bilan.json", "txt_chg")["forecolor"].toString(),
              "#ff0000");
    for (const char* fenetre : {"frm_dev_prim", "Frm_equ", "frm_bilan"})
        EXPECT_TRUE(std::filesystem::exists(captures + "/" + fenetre + ".png")) << fenetre;
}
