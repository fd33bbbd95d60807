// Runs the real program in automation mode, on the offscreen platform, against a temporary
// data folder `<dossier>/donnees`.
#pragma once

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

struct Execution {
    int code = -1;
    std::string sortie;
};

inline Execution lancer(const std::string& dossier, const std::string& script,
                        const std::string& extra = {}) {
    const std::string fichier = dossier + "/script.txt";
    std::ofstream(fichier) << script;
    const std::string commande =
        "QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 '" KELVANDIR_PROGRAMME
        "' --dossier '" +
        dossier + "/donnees' --script '" + fichier + "' " + extra + " 2>&1";
    Execution e;
    FILE* p = popen(commande.c_str(), "r");
    if (p == nullptr) return e;
    std::array<char, 4096> tampon;
    size_t n;
    while ((n = fread(tampon.data(), 1, tampon.size(), p)) > 0) e.sortie.append(tampon.data(), n);
    int statut = pclose(p);
    e.code = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
    return e;
}

// A character made by hand up to the hub with its languages chosen: every draw shows its lowest
// face (ten pairs 21/21), the first weapon category, weapon and armour taken.
inline std::string creationALaMain(const std::string& nom, const std::string& profession) {
    std::string script = "click Frm_debut.cmd_Cre\ntext frm_diaperso.txt_nom \"" + nom +
                         "\"\nselect frm_diaperso.cbo_pro \"" + profession + "\"\ndice";
    for (int i = 0; i < 63; ++i) script += " 1";
    script += "\nclick frm_diaperso.cmd_sui\n";
    for (int i = 0; i < 10; ++i) script += "check frm_carac.Check1(" + std::to_string(i) + ") 1\n";
    script += "click frm_carac.Cmd_ok\nclick frm_bilan.cmd_ok\n";
    for (int i = 0; i < 6; ++i) script += "select frm_choixarmes.lst_cat #0\n";
    return script +
           "select frm_choixarmes.lst_arm #0\nclick frm_choixarmes.cmd_add\n"
           "select frm_choixarmes.Lst_armu #0\nclick frm_choixarmes.Cmd_ArmuAdd\n"
           "click frm_choixarmes.cmd_ok\n"
           "click frm_dev_prim.cmd_lan\nclick Frm_langues.Command2\n";
}

// Spends every development point of the level at the hub: ranks of two skills a Voleur buys at 1
// each without limit, the secondary one first; the presses past the last point are refused.
inline std::string toutDepenser() {
    std::string script =
        "select frm_dev_prim.cbo_typcarac \"Subterfuge\"\n"
        "select frm_dev_prim.grd_dev \"Vol à la tire\"\n";
    for (int i = 0; i < 40; ++i) script += "key frm_dev_prim.grd_dev {Plus}\n";
    script +=
        "select frm_dev_prim.cbo_typcarac \"Primaires\"\n"
        "select frm_dev_prim.grd_dev \"Manoeuvre en cuir souple\"\n";
    for (int i = 0; i < 40; ++i) script += "key frm_dev_prim.grd_dev {Plus}\n";
    return script;
}

// Whether the output holds `ligne` as a whole line ending.
inline bool contient(const std::string& sortie, const std::string& ligne) {
    return sortie.find(ligne + "\n") != std::string::npos;
}
