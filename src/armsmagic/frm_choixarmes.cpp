// The weapons and armour window.
#include "armsmagic/frm_choixarmes.h"

#include "core/perso.h"

namespace {

// Column 0 of every row of `table` in a sorted list, with its `cat` as item data.
void remplirListe(Session& s, ui::Liste& liste, const std::string& sql) {
    // The list is emptied before it is filled. Each query must return the display text in column 0
    // and a `cat` field, whose value becomes the entry's item data.
    liste.Clear();
    Recordset rs = s.base.ouvrir(sql);
    for (rs.premier(); rs.valide() && !rs.fin(); rs.suivant())
        liste.AjouterEntree(rs.champ(0).texte(), static_cast<int32_t>(rs.entier("cat")));
}

}  // namespace

// The window has a fixed size and border, with no control box and no minimise or maximise buttons.
FrmChoixarmes::FrmChoixarmes(Session& session, SequenceCreation& sequence)
    : ui::Fenetre("frm_choixarmes"), session_(session), sequence_(sequence) {
    Caption("choix des armes");
    BorderStyle(ui::StyleBordure::Fixe);
    ControlBox(false);
    MinButton(false);
    MaxButton(false);
    Move(0, 0, 760, 456);

    Lbl_cat.Caption("Catégorie");
    Lbl_cat.Move(10, 10, 160, 18);
    lst_cat.Sorted(true);
    lst_cat.Move(10, 30, 160, 110);
    cmd_und.Caption("Recommencer");
    cmd_und.Move(10, 148, 160, 28);
    // The six slot rows are 28 pixels apart: slot i starts at y = 30 + 28i, so slot 6 sits at y =
    // 170. Each row has its number, a locked box showing the placed category, and its cost label.
    for (int i = 0; i < 6; ++i) {
        const int y = 30 + 28 * i;
        Lbl_num(i).Caption(std::to_string(i + 1));
        Lbl_num(i).Move(190, y + 3, 14, 18);
        txt_arm(i).Move(208, y, 150, 22);
        txt_arm(i).Locked(true);
        lbl_arm(i).Move(364, y, 56, 22);
        lbl_arm(i).BorderStyle(1);
        lbl_arm(i).Alignment(ui::Alignement::Centre);
    }

    Lbl_dis.Caption("Armes disponibles");
    Lbl_dis.Move(10, 206, 160, 18);
    lst_arm.Sorted(true);
    lst_arm.Move(10, 226, 160, 180);
    cmd_add.Caption("->");
    cmd_add.Move(180, 256, 50, 28);
    cmd_sup.Caption("<-");
    cmd_sup.Move(180, 292, 50, 28);
    cmd_undo.Caption("<<-");
    cmd_undo.Move(180, 328, 50, 28);
    Lbl_cho.Caption("Armes choisies");
    Lbl_cho.Move(240, 206, 180, 18);
    lst_sel.Move(240, 226, 180, 180);

    Lbl_armu.Caption("Armures disponibles");
    Lbl_armu.Move(440, 10, 310, 18);
    Lst_armu.Sorted(true);
    Lst_armu.Move(440, 30, 310, 160);
    Cmd_ArmuAdd.Caption("->");
    Cmd_ArmuAdd.Move(440, 196, 60, 26);
    Cmd_ArmuDel.Caption("<-");
    Cmd_ArmuDel.Move(508, 196, 60, 26);
    Cmd_ArmuDelAll.Caption("<<-");
    Cmd_ArmuDelAll.Move(576, 196, 60, 26);
    Lbl_armucho.Caption("Armures choisies");
    Lbl_armucho.Move(440, 228, 310, 18);
    Lst_Armucho.Move(440, 248, 310, 158);

    lbl_inf.Move(10, 420, 600, 20);
    cmd_ok.Caption("Suivant ->");
    cmd_ok.Move(630, 414, 120, 32);
    cmd_ok.Default(true);
    Cmd_quit.Caption("Quitter");
    Cmd_quit.Move(10, 470, 80, 24);  // out of view: only Escape reaches it
    Cmd_quit.Cancel(true);

    // Each list click either places a category or shows details in lbl_inf. The arrow buttons move
    // entries between the lists, and the "<<-" buttons refill the whole pair from the database.
    lst_cat.onClick = [this] { placerCategorie(); };
    cmd_und.onClick = [this] { remplirCategories(); };
    lst_arm.onClick = [this] { montrerArme(lst_arm); };
    lst_sel.onClick = [this] { montrerArme(lst_sel); };
    Lst_armu.onClick = [this] { montrerArmure(Lst_armu); };
    Lst_Armucho.onClick = [this] { montrerArmure(Lst_Armucho); };
    cmd_add.onClick = [this] { deplacer(lst_arm, lst_sel); };
    cmd_sup.onClick = [this] { deplacer(lst_sel, lst_arm); };
    cmd_undo.onClick = [this] { remplirArmes(); };
    Cmd_ArmuAdd.onClick = [this] { deplacer(Lst_armu, Lst_Armucho); };
    Cmd_ArmuDel.onClick = [this] { deplacer(Lst_Armucho, Lst_armu); };
    Cmd_ArmuDelAll.onClick = [this] { remplirArmures(); };
    // A double click clicks the matching move button, so both gestures follow the same path.
    lst_arm.onDblClick = [this] { cmd_add.Click(); };
    lst_sel.onDblClick = [this] { cmd_sup.Click(); };
    Lst_armu.onDblClick = [this] { Cmd_ArmuAdd.Click(); };
    Lst_Armucho.onDblClick = [this] { Cmd_ArmuDel.Click(); };
    // Any mouse move over the window clears the information line.
    onMouseMove = [this](int, int, int, int) { lbl_inf.Caption(""); };
    cmd_ok.onClick = [this] { suivant(); };
    Cmd_quit.onClick = [this] { sequence_.Quitter(); };

    onInitialize = [this] { ui::CentrerFenetre(*this); };
    // Once per character: a window shown again (after the quit window's "Non") keeps its
    // choices and draws nothing.
    onActivate = [this] {
        if (!session_.PremFoisArmes) return;
        session_.PremFoisArmes = false;
        initialiser();
        // The random fill runs after initialiser, so it draws from freshly filled lists.
        if (session_.ModeHasard) remplirAuHasard();
    };
}

ChoixArmes FrmChoixarmes::choix() const {
    ChoixArmes c;
    // The item data of a chosen weapon is its `cat` from the Armes table. Armour item data is its
    // `cat`, turned into text for TexteArmures.
    c.categories = categories_;
    for (int i = 0; i < lst_sel.ListCount(); ++i)
        c.armes.push_back({lst_sel.List(i), lst_sel.ItemData(i)});
    for (int i = 0; i < Lst_Armucho.ListCount(); ++i)
        c.armures.push_back(std::to_string(Lst_Armucho.ItemData(i)));
    return c;
}

void FrmChoixarmes::initialiser() {
    ui::Sablier sablier;
    lbl_inf.Caption("");
    remplirCategories();
    const std::optional<std::array<std::string, 6>> couts = CoutsArmes(session_);
    // When the profession has no row, the six cost labels are left empty.
    for (int i = 0; i < 6; ++i) lbl_arm(i).Caption(couts ? (*couts)[static_cast<size_t>(i)] : "");
    remplirArmes();
    remplirArmures();
}

void FrmChoixarmes::remplirAuHasard() {
    Session& s = session_;
    // Six draws are made from lst_cat, one for each slot. categories_, read below, holds whatever
    // those draws placed.
    for (int n = 0; n < 6; ++n) ui::TirerIndexListe(lst_cat, s.hasard);
    // Two weapons of the slot 1 category, then one of each slot's, among those still listed.
    auto tirerArme = [&](int categorie) {
        std::vector<int> entrees;
        for (int i = 0; i < lst_arm.ListCount(); ++i)
            if (lst_arm.ItemData(i) == categorie) entrees.push_back(i);
        if (entrees.empty()) return;
        lst_arm.ListIndex(
            entrees[static_cast<size_t>(s.hasard.De(static_cast<int>(entrees.size()), -1))]);
        cmd_add.Click();
    };
    // The slot 1 category is drawn first, then every slot's category in slot order, including slot
    // 1 again.
    tirerArme(categories_[0]);
    for (int c : categories_) tirerArme(c);
    for (int n = 0; n < 3; ++n) {
        // The loop stops early when every armour has already been moved to the chosen list.
        if (Lst_armu.ListCount() == 0) break;
        ui::TirerIndexListe(Lst_armu, s.hasard);
        Cmd_ArmuAdd.Click();
    }
}

void FrmChoixarmes::remplirCategories() {
    lst_cat.Clear();
    for (int c = 1; c <= 6; ++c) lst_cat.AjouterEntree(NomCategorie(c), c);
    for (int i = 0; i < 6; ++i) txt_arm(i).Text("");
    // Every slot goes back to 0, so placerCategorie starts again from slot 1.
    categories_ = {};
}

void FrmChoixarmes::remplirArmes() {
    lst_sel.Clear();
    remplirListe(session_, lst_arm, "select * from Armes");
}

void FrmChoixarmes::remplirArmures() {
    Lst_Armucho.Clear();
    remplirListe(session_, Lst_armu, "select * from Armures");
}

void FrmChoixarmes::placerCategorie() {
    const int entree = lst_cat.ListIndex();
    if (entree < 0) return;
    // The selected category goes into the first empty slot. If no slot is empty, nothing changes.
    for (size_t i = 0; i < categories_.size(); ++i) {
        if (categories_[i] != 0) continue;
        categories_[i] = lst_cat.ItemData(entree);
        txt_arm(static_cast<int>(i)).Text(lst_cat.List(entree));
        // Removing the entry keeps a category from being placed twice; "Recommencer" restores all
        // six.
        lst_cat.RemoveItem(entree);
        return;
    }
}

void FrmChoixarmes::deplacer(ui::Liste& depuis, ui::Liste& vers) {
    const int entree = depuis.ListIndex();
    if (entree < 0) return;
    vers.AjouterEntree(depuis.List(entree), depuis.ItemData(entree));
    depuis.RemoveItem(entree);
}

void FrmChoixarmes::montrerArme(const ui::Liste& liste) {
    if (liste.ListIndex() < 0) return;
    // The entry's item data is the weapon's category number, shown here by its name.
    lbl_inf.Caption(NomCategorie(liste.ItemData(liste.ListIndex())));
}

void FrmChoixarmes::montrerArmure(const ui::Liste& liste) {
    if (liste.ListIndex() < 0) return;
    // The armour is looked up by its displayed name in the `arme` column. A missing row leaves the
    // information line as it was.
    Recordset rs = session_.base.ouvrir("select * from [armures] where arme = ?",
                                        {Valeur(liste.List(liste.ListIndex()))});
    if (!rs.valide() || rs.fin()) return;
    lbl_inf.Caption("TA " + rs.texte("cat") + " Malus Min " + rs.texte("Malus Min") +
                    " Malus Max " + rs.texte("Malus Max"));
}

void FrmChoixarmes::suivant() {
    // The checks run in order: all six slots filled, then at least one weapon, then at least one
    // armour. The first one that fails shows its message and stores nothing.
    for (int c : categories_)
        if (c == 0) return lbl_inf.Caption("Remplissez tous les types d'armes");
    if (lst_sel.ListCount() == 0) return lbl_inf.Caption("Pas d'arme séléctionnée");
    if (Lst_Armucho.ListCount() == 0) return lbl_inf.Caption("Pas d'armure séléctionnée");
    // Missing rows of the profession, or a write refused: nothing was stored.
    const int echecs = session_.base.echecsEcriture();
    if (!EnregistrerArmes(session_, choix())) {
        if (session_.base.echecsEcriture() == echecs)
            return lbl_inf.Caption("Armes non enregistrées");
        return lbl_inf.Caption("L'enregistrement des armes a échoué : " +
                               ExpliquerErreurBase(session_.base.derniereErreur()));
    }
    // The window moves on only after the choice has been stored.
    sequence_.Suivant(*this);
}
