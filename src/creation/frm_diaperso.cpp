// The civil-status window.
#include "creation/frm_diaperso.h"

#include "core/conversions.h"
#include "core/perso.h"
#include "core/texte.h"
#include "core/utf8.h"

namespace {

// Column 0 of each row, in a list that keeps itself sorted; the first entry selected.
void remplir(Session& s, ui::ListeDeroulante& liste, const std::string& sql) {
    // Clearing first makes a refill for a new character replace the previous entries instead of
    // adding to them.
    liste.Clear();
    Recordset rs = s.base.ouvrir(sql);
    // Only column 0 of each row is read. A query that did not open gives an empty list, because
    // the loop stops at once on an invalid recordset.
    for (rs.premier(); rs.valide() && !rs.fin(); rs.suivant()) liste.AddItem(rs.champ(0).texte());
    // Because the constructor makes these lists sorted before any fill, index 0 is the
    // alphabetically first entry, not the first row of the query. An empty result leaves nothing
    // selected.
    if (liste.ListCount() > 0) liste.ListIndex(0);
}

}  // namespace

FrmDiaperso::FrmDiaperso(Session& session, SequenceCreation& sequence)
    : ui::Fenetre("frm_diaperso"), session_(session), sequence_(sequence) {
    Caption("civilité du personnage");
    ControlBox(false);
    MinButton(false);
    MaxButton(false);
    BorderStyle(ui::StyleBordure::Fixe);
    Move(0, 0, 560, 400);

    // Puts each label 86 by 20 at x, 3 pixels below y, on the row of the control it names.
    auto etiquette = [](ui::Etiquette& l, const char* texte, int x, int y) {
        l.Caption(texte);
        l.Move(x, y + 3, 86, 20);
    };
    etiquette(Lbl_nom, "Nom", 20, 20);
    txt_nom.Move(110, 20, 160, 24);
    txt_nom.MaxLength(50);
    etiquette(Lbl_pre, "Prénom", 290, 20);
    txt_pre.Move(380, 20, 160, 24);
    txt_pre.MaxLength(50);
    etiquette(Lbl_aga, "Age apparent", 20, 56);
    txt_aga.Move(110, 56, 50, 24);
    txt_aga.MaxLength(3);
    // This default only holds until the first activation, where initialiser sets the apparent age
    // to 18.
    txt_aga.Text("20");
    etiquette(Lbl_agr, "Age réel", 290, 56);
    txt_agr.Move(380, 56, 60, 24);
    txt_agr.MaxLength(4);
    // The real age is only ever written by ageReel, from the race and the apparent age.
    txt_agr.Enabled(false);
    etiquette(Lbl_rac, "Race", 20, 92);
    cbo_rac.Move(110, 92, 160, 24);
    etiquette(Lbl_pro, "Profession", 290, 92);
    cbo_pro.Move(380, 92, 160, 24);
    etiquette(Lbl_yeu, "Yeux", 20, 128);
    cbo_yeu.Move(110, 128, 160, 24);
    etiquette(Lbl_che, "Cheveux", 290, 128);
    cbo_che.Move(380, 128, 160, 24);
    // These are sorted before remplir fills them, so every entry lands in order as it is added.
    for (ui::ListeDeroulante* l : {&cbo_rac, &cbo_pro, &cbo_yeu, &cbo_che, &Cbo_roy})
        l->Sorted(true);

    Fra_sex.Caption("Sexe");
    Fra_sex.Move(20, 164, 250, 58);
    opt_sex(0).Caption("Masculin");
    opt_sex(0).Move(12, 26, 100, 22);
    opt_sex(1).Caption("Feminin");
    opt_sex(1).Move(128, 26, 100, 22);
    etiquette(Lbl_roy, "Royaume", 290, 180);
    Cbo_roy.Move(380, 180, 160, 24);
    // Hidden until profession() finds a profession whose realm is "?".
    Lbl_roy.Visible(false);
    Cbo_roy.Visible(false);

    Lbl_des.Caption("Description succinte ");
    Lbl_des.Move(20, 236, 250, 20);
    txt_des.MultiLine(true);
    txt_des.ScrollBars(ui::Defilement::Vertical);
    txt_des.Move(20, 258, 520, 80);

    Cmd_Has.Caption("Hasard");
    Cmd_Has.Move(20, 352, 120, 32);
    Cmd_Has.Visible(false);
    cmd_sui.Caption("Suivant ->");
    cmd_sui.Move(420, 352, 120, 32);
    cmd_sui.Default(true);
    Cmd_quit.Caption("Quitter");
    Cmd_quit.Move(20, 420, 80, 24);  // out of view: only Escape reaches it
    Cmd_quit.Cancel(true);

    onInitialize = [this] { ui::CentrerFenetre(*this); };
    onActivate = [this] {
        Cmd_Has.Visible(false);
        // Read before the flag is cleared, so the random fill below still knows this is the
        // activation that set the window up.
        const bool premiere = session_.PremFoisDiaperso;
        if (premiere) {
            session_.PremFoisDiaperso = false;
            initialiser();
        }
        if (session_.ModeHasard) {
            Cmd_Has.Visible(true);
            // The random fill belongs to the activation that set the window up, never to a
            // later one: nothing typed is lost when the window comes back.
            if (premiere) Cmd_Has.Click();
        }
    };
    cbo_rac.onClick = [this] { ageReel(); };
    txt_aga.onChange = [this] { ageReel(); };
    cbo_pro.onClick = [this] { profession(); };
    txt_aga.onKeyPress = [](int& caractere) {
        // Only digits and backspace (8) reach the box; any other key is swallowed by turning it
        // into 0. A paste does not go through here, which is why suivant applies the age rule
        // again.
        if ((caractere < '0' || caractere > '9') && caractere != 8) caractere = 0;
    };
    txt_aga.onLostFocus = [this] { txt_aga.Text(AgeApparentValide(txt_aga.Text())); };
    Cmd_Has.onClick = [this] { hasard(); };
    cmd_sui.onClick = [this] { suivant(); };
    Cmd_quit.onClick = [this] { sequence_.Quitter(); };
}

void FrmDiaperso::remplirListes() {
    ui::Sablier sablier;
    Session& s = session_;
    remplir(s, cbo_rac, "select * from races" + FiltreRaces(s));
    remplir(s, cbo_pro, "select * from types where typparam = 'dev'");
    remplir(s, cbo_yeu, "select * from yeux");
    remplir(s, cbo_che, "select * from cheveux");
    s.ApprSortEnCours = false;
}

void FrmDiaperso::initialiser() {
    // Filled afresh for each character, so the race options in force apply.
    remplirListes();
    opt_sex(0).Value(true);
    for (ui::ListeDeroulante* l : {&cbo_rac, &cbo_pro, &cbo_yeu, &cbo_che})
        if (l->ListCount() > 0) l->ListIndex(0);
    txt_nom.Text("");
    txt_pre.Text("");
    txt_des.Text("");
    txt_aga.Text("18");
}

void FrmDiaperso::ageReel() {
    // The leading "0" gives Val a digit even when the box is empty, so an empty box reads as 0.
    const int age = static_cast<int>(Val("0" + txt_aga.Text()));
    txt_agr.Text(std::to_string(AgeReel(session_, age, cbo_rac.Text())));
}

void FrmDiaperso::profession() {
    // A profession whose realm reads "?" offers three realms with Essence preselected. Any other
    // profession hides the list and its label, and etatCivil then takes the profession's own
    // realm.
    const bool choix = Royaume(session_, cbo_pro.Text(), RoyaumeDe::Profession) == "?";
    Cbo_roy.Clear();
    if (choix) {
        for (const char* r : {"Essence", "Mentalisme", "Théurgie"}) Cbo_roy.AddItem(r);
        // Essence is found by name because the sorted list need not keep the order in which the
        // entries were added.
        Cbo_roy.ListIndex(Cbo_roy.chercherEntree("Essence"));
    }
    Cbo_roy.Visible(choix);
    Lbl_roy.Visible(choix);
}

void FrmDiaperso::hasard() {
    Hasard& h = session_.hasard;
    for (ui::ListeDeroulante* l : {&cbo_rac, &cbo_yeu, &cbo_pro, &cbo_che, &Cbo_roy})
        ui::TirerIndexListe(*l, h);
    // A two-faced die shifted by −1 gives index 0 or 1, so each sex is equally likely.
    opt_sex(h.De(2, -1)).Value(true);
    // A 40-faced die plus 16 gives an apparent age from 17 to 56.
    txt_aga.Text(std::to_string(h.De(40, 16)));
    // The sex is drawn first because the first name depends on it; option 1 is Feminin.
    txt_pre.Text(TirerPrenom(session_, opt_sex(1).Value()));
    txt_nom.Text(TirerNom(session_));
    Refresh();
}

EtatCivil FrmDiaperso::etatCivil() {
    EtatCivil e;
    e.nom = txt_nom.Text();
    e.prenom = txt_pre.Text();
    e.ageApparent = static_cast<int>(Val(txt_aga.Text()));
    e.ageReel = static_cast<int>(Val("0" + txt_agr.Text()));
    e.race = cbo_rac.Text();
    e.cheveux = cbo_che.Text();
    e.yeux = cbo_yeu.Text();
    e.profession = cbo_pro.Text();
    e.masculin = opt_sex(0).Value();
    e.description = txt_des.Text();
    // A realm chosen in the list is kept as its first character only, so "Mentalisme" is stored as
    // "M". Otherwise the profession's realm is trimmed and upper-cased.
    e.royaume = Cbo_roy.Visible()
                    ? utf8::debut(Cbo_roy.Text(), 1)
                    : Majuscules(Trim(Royaume(session_, e.profession, RoyaumeDe::Profession)));
    return e;
}

void FrmDiaperso::suivant() {
    Session& s = session_;
    // Enter or a paste can skip leaving the age box: its rule applies here too.
    txt_aga.Text(AgeApparentValide(txt_aga.Text()));
    // A character that could not be stored leaves the session as it was: pressing again
    // starts afresh.
    GardeEtat garde(s);
    // These are set inside the guard, so a failed insert leaves them as they were too.
    s.ProfCourante = cbo_pro.Text();
    s.RaceCourante = cbo_rac.Text();
    {
        ui::Sablier sablier;
        // On failure the message gives the database's last error, and the return lets the guard
        // put the session back.
        if (!InsererPersonnage(s, etatCivil(), true)) {
            ui::MsgBox("Le personnage n'a pas pu être enregistré dans la base (" +
                           s.base.derniereErreur() + ").",
                       ui::Boutons::OK, "", ui::Icone::Erreur);
            return;
        }
    }
    // The guard keeps the changes only once the character is stored; the sequence moves on only
    // after that.
    garde.garder();
    sequence_.Suivant(*this);
}
