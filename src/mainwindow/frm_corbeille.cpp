// The "Restaurer…" window.
#include "mainwindow/frm_corbeille.h"

FrmCorbeille::FrmCorbeille(Session& session) : ui::Fenetre("frm_corbeille"), session_(session) {
    Caption("Restaurer un personnage");
    MinButton(false);
    MaxButton(false);
    ShowInTaskbar(false);
    BorderStyle(ui::StyleBordure::DialogueFixe);
    Move(0, 0, 460, 330);

    Lbl_Titre.Caption("Personnages supprimés, le dernier en premier :");
    Lbl_Titre.Move(16, 12, 428, 20);
    Lst_Doc.Move(16, 36, 428, 200);
    Lbl_inf.Move(16, 242, 428, 20);
    Lbl_inf.ForeColor(ui::couleurs::Rouge);
    Cmd_Restaurer.Caption("Restaurer");
    Cmd_Restaurer.Move(16, 274, 140, 36);
    Cmd_Restaurer.Default(true);
    Cmd_Fermer.Caption("Fermer");
    Cmd_Fermer.Move(304, 274, 140, 36);
    Cmd_Fermer.Cancel(true);

    onInitialize = [this] { ui::CentrerFenetre(*this); };
    // Restaurer is enabled only while a row is selected, so it is greyed out whenever ListIndex()
    // is below 0.
    Lst_Doc.onClick = [this] { Cmd_Restaurer.Enabled(Lst_Doc.ListIndex() >= 0); };
    Lst_Doc.onDblClick = [this] { Restaurer(); };
    Cmd_Restaurer.onClick = [this] { Restaurer(); };
    Cmd_Fermer.onClick = [this] { Hide(); };
}

bool FrmCorbeille::Ouvrir() {
    // The bin is read again at each opening, so the list's rows and documents_ stay in the same
    // order; Restaurer relies on that to take row i as documents_[i].
    documents_ = DocumentsCorbeille(session_.chemins);
    // When the bin is empty, it returns before the list is filled or anything is shown, and the
    // caller learns this from the false result.
    if (documents_.empty()) return false;
    Lst_Doc.Clear();
    for (const DocumentCorbeille& d : documents_) Lst_Doc.AddItem(LigneCorbeille(d));
    Lbl_inf.Caption("");
    // The first row is selected, so Enter (Cmd_Restaurer is the default button) restores it
    // straight away.
    Lst_Doc.ListIndex(0);
    Show();
    Activer();
    Lst_Doc.SetFocus();
    return true;
}

void FrmCorbeille::Restaurer() {
    const int i = Lst_Doc.ListIndex();
    // This catches a double click while no row is selected, and any row that has no matching entry
    // in documents_.
    if (i < 0 || i >= static_cast<int>(documents_.size())) return;
    const DocumentCorbeille d = documents_[static_cast<size_t>(i)];
    const ResultatEchange r = RestaurerDocument(session_, d);
    // On failure the window stays open with the reason shown in red in Lbl_inf and in a box, so
    // another row can be tried.
    if (!r.reussi) {
        const std::string message = "La restauration a échoué : " + r.texte;
        Lbl_inf.Caption(message);
        ui::MsgBox(message, ui::Boutons::OK, "Restaurer", ui::Icone::Erreur);
        return;
    }
    Hide();
    // The listener gets r.id, the id the restored character now has, not anything read from the
    // bin entry.
    if (surRestauration)
        surRestauration(r.id, "Personnage restauré : " + d.nom + ", identifiant " +
                                  std::to_string(r.id));
}
