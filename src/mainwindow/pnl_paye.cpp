// The payroll editor.
#include "mainwindow/pnl_paye.h"

#include "equipment/argent.h"

namespace {

// Selects the entry whose item data is `id`; none when it is not listed.
void choisirParDonnee(ui::ControleListe& liste, int64_t id) {
    // The first entry whose item data equals `id` is selected and the function returns at once, so
    // when two entries share a value the earlier one wins. Falling out of the loop clears the
    // selection.
    for (int k = 0; k < liste.ListCount(); ++k)
        if (liste.ItemData(k) == id) return liste.ListIndex(k);
    liste.ListIndex(-1);
}

// Returns the item data of the selected entry, or 0 when nothing is selected. Callers that must
// tell "no choice" from an id of 0 check ListIndex themselves, as couple does.
int64_t choisi(const ui::ControleListe& liste) {
    return liste.ListIndex() < 0 ? 0 : liste.ItemData(liste.ListIndex());
}

}  // namespace

PnlPaye::PnlPaye(ui::Conteneur& parent, Session& session)
    : ui::Panneau(parent, "Pnl_Paye"), session_(session) {
    Lbl_PayeTitre.Caption("Salaires (employeur → employé : montant), versés dans cet ordre");
    Lbl_PayeTitre.Move(10, 10, 600, 20);
    Lbl_PayeTitre.FontBold(true);
    Lst_Paye.Move(10, 34, 760, 200);
    Lbl_PayeTotal.Move(10, 240, 760, 20);
    Lbl_Employeur.Caption("Employeur :");
    Lbl_Employeur.Move(10, 276, 86, 20);
    Cbo_Employeur.Move(98, 272, 270, 26);
    Cbo_Employeur.Style(ui::StyleListe::Deroulante);
    Lbl_Employe.Caption("Employé :");
    Lbl_Employe.Move(390, 276, 76, 20);
    Cbo_Employe.Move(468, 272, 270, 26);
    Cbo_Employe.Style(ui::StyleListe::Deroulante);
    Lbl_Montant.Caption("Montant :");
    Lbl_Montant.Move(10, 316, 86, 20);
    Txt_Montant.Move(98, 312, 170, 26);
    Lbl_MontantAide.Caption("en Fer (25000) ou en pièces (2 pa 5 pb)");
    Lbl_MontantAide.Move(278, 316, 400, 20);
    struct Action {
        ui::Bouton& bouton;
        const char* libelle;
        int x, largeur;
    };
    // The four buttons share one row at y = 372. Each Action holds its button by reference, so the
    // loop sets the caption and place of the real control.
    for (Action a : {Action{Cmd_PayeAdd, "Ajouter", 10, 110},
                     {Cmd_PayeMod, "Changer le montant", 126, 160},
                     {Cmd_PayeSup, "Retirer", 292, 110},
                     {Cmd_PayePre, "<- Précédent", 620, 140}}) {
        a.bouton.Caption(a.libelle);
        a.bouton.Move(a.x, 372, a.largeur, 30);
    }
    // Clicking a wage copies its employer, employee and amount into the edit boxes, where Ajouter,
    // Changer and the other buttons read them.
    Lst_Paye.onClick = [this] { Choisir(); };
    Cmd_PayeAdd.onClick = [this] { Ajouter(); };
    Cmd_PayeMod.onClick = [this] { Changer(); };
    Cmd_PayeSup.onClick = [this] { Retirer(); };
    Cmd_PayePre.onClick = [this] { Fermer(); };
}

void PnlPaye::Ouvrir() {
    Visible(true);
    ZOrder(0);
    Txt_Montant.Text("");
    // Remplir restores the previous choices, so the two ListIndex(-1) calls after it are what
    // leave both lists empty when the panel opens.
    Remplir();
    Cbo_Employeur.ListIndex(-1);
    Cbo_Employe.ListIndex(-1);
}

void PnlPaye::Fermer() {
    Visible(false);
    ZOrder(1);
}

void PnlPaye::Remplir(int64_t employeur, int64_t employe) {
    BaseAuBesoin base(session_);
    // The current choices are read before the lists are cleared, because Clear leaves no
    // selection. They are put back by item data once the lists are filled again.
    const int64_t choixEmployeur = choisi(Cbo_Employeur), choixEmploye = choisi(Cbo_Employe);
    // salaires_ keeps the order of Lst_Paye: entry i shows salaires_[i] and carries i as item
    // data. Choisir and Retirer therefore index salaires_ by list position.
    salaires_ = Salaires(session_.base);
    Lst_Paye.Clear();
    int64_t total = 0;
    for (size_t i = 0; i < salaires_.size(); ++i) {
        Lst_Paye.AjouterEntree(LigneSalaire(salaires_[i]), static_cast<int32_t>(i));
        total += salaires_[i].montant;
    }
    // Only counts above one take the plural. Two wages read "2 salaires, …", while one or zero
    // read "1 salaire, …" or "0 salaire, …".
    Lbl_PayeTotal.Caption(std::to_string(salaires_.size()) +
                          (salaires_.size() > 1 ? " salaires, " : " salaire, ") +
                          TexteArgent(total) + " en tout");
    // Both lists are filled from the same Salaries query, run once for each list, with the
    // character's id as item data.
    for (ui::ListeDeroulante* c : {&Cbo_Employeur, &Cbo_Employe}) {
        c->Clear();
        for (const Salarie& p : Salaries(session_.base))
            c->AjouterEntree(p.texte, static_cast<int32_t>(p.id));
    }
    // The choices stay across a refill (Clear leaves none and fires nothing).
    choisirParDonnee(Cbo_Employeur, choixEmployeur);
    choisirParDonnee(Cbo_Employe, choixEmploye);
    // With the defaults 0, 0, nothing is selected unless a wage has both ids at 0. After Ajouter
    // or Changer, the wage just written is selected again. When several wages match, the last one
    // wins.
    for (size_t i = 0; i < salaires_.size(); ++i)
        if (salaires_[i].employeur == employeur && salaires_[i].employe == employe)
            Lst_Paye.ListIndex(static_cast<int>(i));
}

void PnlPaye::Choisir() {
    const int i = Lst_Paye.ListIndex();
    // The bounds check covers the case of no selection (-1) and any position that salaires_ does
    // not hold.
    if (i < 0 || i >= static_cast<int>(salaires_.size())) return;
    const Salaire& s = salaires_[static_cast<size_t>(i)];
    choisirParDonnee(Cbo_Employeur, s.employeur);
    choisirParDonnee(Cbo_Employe, s.employe);
    Txt_Montant.Text(TexteArgent(s.montant));
}

bool PnlPaye::couple(int64_t& employeur, int64_t& employe) {
    employeur = choisi(Cbo_Employeur);
    employe = choisi(Cbo_Employe);
    // Both ids are written even when this fails. The test is on ListIndex rather than on the ids,
    // so a character whose id is 0 can still be chosen.
    if (Cbo_Employeur.ListIndex() >= 0 && Cbo_Employe.ListIndex() >= 0) return true;
    statut("Choisissez l'employeur et l'employé");
    return false;
}

void PnlPaye::conclure(const ResultatSalaire& r, int64_t employeur, int64_t employe) {
    // The lists are refilled only after a success, so on a refusal the typed amount and the
    // choices stay for correction. The message goes to the status line either way.
    if (r.reussi) Remplir(employeur, employe);
    statut(r.texte);
}

void PnlPaye::Ajouter() {
    int64_t employeur = 0, employe = 0;
    if (!couple(employeur, employe)) return;
    // The database is made available only once both choices are known, and only for the time of
    // this call.
    BaseAuBesoin base(session_);
    conclure(AjouterSalaire(session_.base, employeur, employe, Txt_Montant.Text()), employeur,
             employe);
}

void PnlPaye::Changer() {
    int64_t employeur = 0, employe = 0;
    if (!couple(employeur, employe)) return;
    BaseAuBesoin base(session_);
    conclure(ChangerSalaire(session_.base, employeur, employe, Txt_Montant.Text()), employeur,
             employe);
}

void PnlPaye::Retirer() {
    const int i = Lst_Paye.ListIndex();
    if (i < 0 || i >= static_cast<int>(salaires_.size()))
        return statut("Choisissez dans la liste le salaire à retirer");
    const Salaire s = salaires_[static_cast<size_t>(i)];
    BaseAuBesoin base(session_);
    // Passing 0, 0 means that after the removal no wage is selected in the refilled list.
    conclure(RetirerSalaire(session_.base, s.employeur, s.employe), 0, 0);
}
