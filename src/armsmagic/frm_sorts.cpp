// The spell lists window.
#include "armsmagic/frm_sorts.h"

#include "core/conversions.h"
#include "core/perso.h"
#include "core/texte.h"

namespace {

// The window size, which is also the size of the spell panel when it is enlarged to cover the
// window.
constexpr int Largeur = 780;
constexpr int Hauteur = 450;

// Shown by `precedent` when the lists, the current list or the portions cannot be stored.
constexpr const char* listesPerdues =
    "Les listes de sorts n'ont pas pu être enregistrées dans la base : rien n'est acheté.";

}  // namespace

// Only lays out and wires the controls. The character is read in `activer`.
FrmSorts::FrmSorts(Session& session, SequenceCreation& sequence)
    : ui::Fenetre("Frm_sorts"), session_(session), sequence_(sequence) {
    Caption("Listes de sorts");
    BorderStyle(ui::StyleBordure::DialogueFixe);
    ControlBox(false);
    MinButton(false);
    MaxButton(false);
    Move(0, 0, Largeur, Hauteur);

    Label1.Caption("Royaume");
    Label1.Move(10, 8, 230, 18);
    Cbo_Roy.Move(10, 26, 230, 24);
    Label2.Caption("Types de liste possibles");
    Label2.Move(10, 56, 230, 18);
    Cbo_Typ.Move(10, 74, 230, 24);
    Label3.Caption("Listes disponibles");
    Label3.Move(10, 104, 230, 18);
    Cbo_Lst.Move(10, 122, 230, 24);

    Label4.Caption("Liste en cours d'apprentissage");
    Label4.Move(250, 8, 260, 18);
    Lbl_app.Move(250, 26, 260, 24);
    Label5.Caption("Coût");
    Label5.Move(250, 56, 60, 18);
    Lbl_cou.Move(250, 74, 60, 24);
    Label6.Caption("DM");
    Label6.Move(318, 56, 40, 18);
    lbl_dm.Move(318, 74, 40, 24);
    Label7.Caption("P");
    Label7.Move(366, 56, 30, 18);
    Lbl_Por.Move(366, 74, 30, 24);
    Cmd_plus.Caption("+");
    Cmd_plus.Move(404, 74, 30, 24);
    Label8.Caption("Points de développements");
    Label8.Move(250, 106, 200, 18);
    Lbl_Pdev.Move(456, 104, 54, 24);
    Label9.Caption("Chance de base");
    Label9.Move(250, 136, 200, 18);
    Lbl_cha.Move(456, 134, 54, 24);
    for (ui::Etiquette* l : {&Lbl_app, &Lbl_cou, &lbl_dm, &Lbl_Por, &Lbl_Pdev, &Lbl_cha, &Lbl_typ})
        l->BorderStyle(1);
    for (ui::Etiquette* l : {&Lbl_cou, &lbl_dm, &Lbl_Por, &Lbl_Pdev, &Lbl_cha})
        l->Alignment(ui::Alignement::Centre);

    Label10.Caption("Listes actuellement connues");
    Label10.Move(530, 8, 200, 18);
    Lst_con.Move(530, 26, 200, 200);
    Label11.Caption("P");
    Label11.Move(738, 8, 32, 18);
    Lst_por.Move(738, 26, 32, 200);
    Label12.Caption("Type de la liste sélectionnée");
    Label12.Move(530, 236, 240, 18);
    Lbl_typ.Move(530, 254, 240, 24);

    Label13.Caption("Sorts de cette Liste");
    Label14.Caption("Description Sort");
    Txt_Des.MultiLine(true);
    Txt_Des.Locked(true);
    Txt_Des.ScrollBars(ui::Defilement::Vertical);
    // Lays out the spell panel in its current state, which `basculerPanneau` toggles.
    placerPanneau();

    Cmd_q.Caption("<- Précédent");
    Cmd_q.Move(530, 408, 150, 32);
    Cmd_Maj.Caption("MAJ");
    Cmd_Maj.Move(690, 408, 80, 32);
    // Hidden. When clicked, it runs the `surMiseAJour` hook if one is set and reloads the spells
    // shown.
    Cmd_Maj.Visible(false);

    Cbo_Roy.onClick = [this] { choisirRoyaume(); };
    Cbo_Typ.onClick = [this] { choisirType(); };
    Cbo_Lst.onClick = [this] { choisirListe(); };
    // Clicking the list being learnt shows its spells in the panel.
    Lbl_app.onClick = [this] {
        listePanneau_ = Trim(Lbl_app.Caption());
        montrerSorts();
    };
    // Any change of the list being learnt shows the padded cost text kept by `choisirType`.
    Lbl_app.onChange = [this] { Lbl_cou.Caption(coutListes_); };
    Lst_con.onClick = [this] {
        const int k = Lst_con.ListIndex();
        if (k < 0) return;
        Lbl_typ.Caption(GenreListe(session_, Lst_con.Text()));
        // `Lst_por` may hold fewer entries than `Lst_con`, so the portion is only selected when
        // its index exists.
        if (k < Lst_por.ListCount()) Lst_por.ListIndex(k);
        listePanneau_ = Lst_con.Text();
        montrerSorts();
    };
    Lst_Sorts.onClick = [this] { montrerDescription(); };
    // Double-clicking the spells or the description, or clicking the panel, switches between the
    // normal and the enlarged panel.
    Lst_Sorts.onDblClick = [this] { basculerPanneau(); };
    Txt_Des.onDblClick = [this] { basculerPanneau(); };
    Pnl_Sorts.onClick = [this] { basculerPanneau(); };
    Cmd_plus.onClick = [this] { plus(); };
    Cmd_q.onClick = [this] { precedent(); };
    Cmd_Maj.onClick = [this] {
        ui::Sablier sablier;
        if (surMiseAJour) surMiseAJour();
        montrerSorts();
    };

    // The reset needs the character: it waits for the first activation.
    onInitialize = [this] {
        ui::CentrerFenetre(*this);
        listePanneau_.clear();
    };
    onActivate = [this] { activer(); };
}

// The realm combo is enabled only when more than one realm is offered. `royaumeActif_` remembers
// this so `activerSelecteurs` never enables a single realm. Ranks in progress are cleared.
void FrmSorts::reinitialiser() {
    Cbo_Roy.Clear();
    Cbo_Roy.Enabled(true);
    const std::vector<std::string> royaumes = RoyaumesOfferts(RoyaumeOffert(session_));
    for (const std::string& r : royaumes) Cbo_Roy.AddItem(r);
    Cbo_Roy.Enabled(royaumes.size() > 1);
    royaumeActif_ = Cbo_Roy.Enabled();
    dm_ = 0;
    lbl_dm.Caption("");
    if (Cbo_Roy.ListCount() > 0) Cbo_Roy.ListIndex(0);
}

void FrmSorts::activer() {
    Session& s = session_;
    // Records the hub's points, this level's purchases and the first-visit flag, so that a failed
    // `precedent` can restore them.
    confie_.prendre();
    const bool premiere = s.PremFoisSorts;
    if (premiere) {
        s.PremFoisSorts = false;
        reinitialiser();
    }
    rafraichirConnues();
    // `pdev_` is the working copy of the primary points. `plus` spends from it and also writes
    // each spend back to the session.
    pdev_ = s.PdevPrim;
    Lbl_Pdev.Caption(std::to_string(pdev_));
    cout_ = LireCoutSort(s);
    Lbl_cou.Caption(cout_.texte);
    // Filled only when `rafraichirConnues` left the DM box empty.
    if (lbl_dm.Caption().empty()) afficherDm();
    // Whether a list is being learnt is known before the first list is selected again, so
    // that the random choice below is not skipped for a learnable first list.
    const bool sansListe = Trim(Lbl_app.Caption()).empty();
    if (Cbo_Lst.ListCount() > 0) Cbo_Lst.ListIndex(0);
    // The random fill belongs to the reset: coming back never re-rolls it.
    const bool hasard = premiere && s.ModeHasard && s.Opt[8];
    if (hasard && sansListe) remplirAuHasard();
    if (hasard && cout_.F < 6)
        for (int i = 0; i < 20 && pdev_ > 17; ++i) Cmd_plus.Click();
    montrerSorts();
}

void FrmSorts::remplirAuHasard() {
    Hasard& h = session_.hasard;
    ui::TirerIndexListe(Cbo_Roy, h);
    const int n = Cbo_Typ.ListCount();
    // With two kinds, a roll of 7 or less picks the second. With three, a roll up to 2 picks the
    // first, 3 to 5 the second, and higher the third; a roll of 4 gives index 1.
    if (n == 2) {
        Cbo_Typ.ListIndex(h.De(10, 0) <= 7 ? 1 : 0);
    } else if (n == 3) {
        const int d = h.De(10, 0);
        Cbo_Typ.ListIndex(d <= 2 ? 0 : d <= 5 ? 1 : 2);
    } else if (n > 0) {
        Cbo_Typ.ListIndex(0);
    }
    ui::TirerIndexListe(Cbo_Lst, h);
}

// A stored current list is shown with its ranks and locks the selectors. Without one, the fields
// are cleared and the selectors are freed.
void FrmSorts::rafraichirConnues() {
    Session& s = session_;
    Lst_con.Clear();
    Lst_por.Clear();
    const ListesConnues connues = LireListesConnues(s);
    const SortActuel actuel = LireSortActuel(s);
    if (!actuel.liste.empty()) {
        Lbl_app.Caption(actuel.liste);
        dm_ = actuel.dm;
        afficherDm();
        // The stored text keeps no portion: it follows from the list and what is known.
        Lbl_Por.Caption(PortionDeListe(s, connues, actuel.liste));
        activerSelecteurs(false);
    } else {
        Lbl_app.Caption("");
        Lbl_Por.Caption("");
        dm_ = 0;
        lbl_dm.Caption("");
        activerSelecteurs(true);
    }
    afficherChance();
    // Portions are added in the same order as the lists, so index k in `Lst_por` belongs to index
    // k in `Lst_con`.
    for (const std::string& l : connues.sorts) Lst_con.AddItem(l);
    for (const std::string& p : connues.portions) Lst_por.AddItem(p);
    if (Lst_con.ListCount() > 0) Lst_con.ListIndex(0);
}

void FrmSorts::choisirRoyaume() {
    // Lists the kinds offered and selects the first, so the lists of that kind follow.
    Cbo_Typ.Clear();
    for (const std::string& t : TypesOfferts(session_)) Cbo_Typ.AddItem(t);
    if (Cbo_Typ.ListCount() > 0) Cbo_Typ.ListIndex(0);
}

void FrmSorts::choisirType() {
    ui::Sablier sablier;
    Cbo_Lst.Clear();
    for (const std::string& l : ListesDuType(session_, Cbo_Roy.Text(), Cbo_Typ.Text()))
        Cbo_Lst.AddItem(l);
    coutListes_ = LireCoutSort(session_).texte;
    // Padded to its field; a longer text is kept whole rather than shown cut.
    if (coutListes_.size() < 5) coutListes_.resize(5, ' ');
    if (Cbo_Lst.ListCount() > 0) {
        Cbo_Lst.ListIndex(0);
    } else if (dm_ == 0) {
        // A kind without lists leaves nothing to learn.
        Lbl_app.Caption("");
        Lbl_Por.Caption("");
    }
}

void FrmSorts::choisirListe() {
    const std::string liste = Cbo_Lst.Text();
    // Only while no rank is bought does the selection change the list being learnt. Once ranks
    // exist, the list in progress stays, though the panel still shows the selected list.
    if (dm_ == 0) {
        const std::string portion = PortionSuivante(ClasseMagicien(session_), Cbo_Typ.Text(),
                                                    connuesAffichees().portion(liste));
        // A list that cannot be learnt further leaves both the list box and the portion box empty.
        const bool impossible = portion == PortionImpossible;
        Lbl_app.Caption(impossible ? "" : liste);
        Lbl_Por.Caption(impossible ? "" : portion);
    }
    listePanneau_ = liste;
    montrerSorts();
}

void FrmSorts::plus() {
    Session& s = session_;
    // The gate uses cost S and the number of "+" presses counted this level. When it refuses,
    // nothing changes, not even the count.
    if (PressionRefusee(cout_.S, s.NbListesNiv)) return;
    const int total = pdev_ - cout_.F;
    const std::string liste = Trim(Lbl_app.Caption());
    const std::string portion = Trim(Lbl_Por.Caption());
    // A rank is bought only if the points cover cost F and a list and a learnable portion are
    // shown.
    if (total >= 0 && !liste.empty() && !portion.empty() && portion != PortionImpossible) {
        ++dm_;
        afficherDm();
        pdev_ = total;
        s.PdevPrim = VersInt16(total);
        Lbl_Pdev.Caption(std::to_string(pdev_));
        activerSelecteurs(false);
    }
    // Twenty ranks complete the portion. The list is added to the known lists, or its portion is
    // updated if it is already known.
    if (dm_ >= 20) {
        dm_ = 0;
        afficherDm();
        const int k = connuesAffichees().index(liste);
        if (k < 0) {
            Lst_con.AddItem(liste);
            while (Lst_por.ListCount() < Lst_con.ListCount() - 1) Lst_por.AddItem("");
            Lst_por.AddItem(portion);
        } else {
            while (Lst_por.ListCount() <= k) Lst_por.AddItem("");
            Lst_por.List(k, portion);
        }
        Lbl_app.Caption("");
        Lbl_Por.Caption("");
        activerSelecteurs(true);
        if (Cbo_Lst.ListIndex() >= 0) Cbo_Lst.ListIndex(Cbo_Lst.ListIndex());
    }
    afficherChance();
    // Counted on every press that passes the gate, even when no rank was bought.
    ++s.NbListesNiv;
}

void FrmSorts::precedent() {
    Session& s = session_;
    const std::string liste = Trim(Lbl_app.Caption());
    // The list is stored as in progress only when it has at least one rank.
    const bool enCours = !liste.empty() && dm_ != 0;
    bool ecrit = true;
    {
        Transaction t(s.base);
        std::vector<std::string> lignes;
        for (int i = 0; i < Lst_con.ListCount(); ++i) lignes.push_back(Lst_con.List(i));
        // Each write is tried even after an earlier one failed, because the result is combined
        // after the call. The commit only happens when all of them succeeded.
        if (!lignes.empty()) ecrit = EcrirePerso(s, "sorts", Valeur(JoindreItems(lignes)));
        ecrit = EcrirePerso(s, "sort actuel",
                            Valeur(enCours ? liste + "/" + std::to_string(dm_) : "")) &&
                ecrit;
        lignes.clear();
        for (int i = 0; i < Lst_por.ListCount(); ++i) lignes.push_back(Lst_por.List(i));
        if (!lignes.empty())
            ecrit = EcrirePerso(s, "portions", Valeur(JoindreItems(lignes))) && ecrit;
        ecrit = ecrit && t.valider();
    }
    // The session's learning state and points change only once everything is stored.
    if (ecrit) {
        s.PdevPrim = VersInt16(pdev_);
        s.ApprSortEnCours = enCours;
        s.ApprSortChance = enCours ? VersInt16(ChanceListe(s, dm_)) : int16_t{0};
        s.ApprSortPct = enCours ? Trim(Lbl_Por.Caption()) : "";
        s.ApprSortListe = enCours ? liste : "";
    } else {
        // The hub gets its points back; the window shows the stored lists when it opens again.
        confie_.remettre();
        ui::MsgBox(listesPerdues, ui::Boutons::OK, "", ui::Icone::Attention);
    }
    sequence_.Ouvrir(*this, "frm_dev_prim");
}

void FrmSorts::montrerSorts() {
    Lst_Sorts.Clear();
    Txt_Des.Text("");
    // With no list chosen, the panel stays empty.
    if (listePanneau_.empty()) return;
    for (const std::string& l : LignesSorts(session_, listePanneau_)) Lst_Sorts.AddItem(l);
}

void FrmSorts::montrerDescription() {
    if (Lst_Sorts.ListIndex() < 0) return;
    Txt_Des.Text(DescriptionSort(session_, listePanneau_, Lst_Sorts.Text()));
}

void FrmSorts::basculerPanneau() {
    panneauAgrandi_ = !panneauAgrandi_;
    placerPanneau();
}

void FrmSorts::placerPanneau() {
    if (panneauAgrandi_) {
        Pnl_Sorts.Move(0, 0, Largeur, Hauteur);
        // `ZOrder(0)` brings the enlarged panel in front of the controls it covers.
        Pnl_Sorts.ZOrder(0);
    } else {
        Pnl_Sorts.Move(10, 168, 500, 272);
    }
    const int l = Pnl_Sorts.Width();
    const int h = Pnl_Sorts.Height();
    // The two columns split the panel width less the margins: (780 - 24) / 2 = 378 when enlarged,
    // and (500 - 24) / 2 = 238 in the normal panel.
    const int colonne = (l - 24) / 2;
    Label13.Move(8, 6, colonne, 18);
    Lst_Sorts.Move(8, 26, colonne, h - 36);
    Label14.Move(16 + colonne, 6, colonne, 18);
    Txt_Des.Move(16 + colonne, 26, colonne, h - 36);
}

void FrmSorts::afficherDm() { lbl_dm.Caption(std::to_string(dm_)); }

void FrmSorts::afficherChance() { Lbl_cha.Caption(std::to_string(ChanceListe(session_, dm_))); }

void FrmSorts::activerSelecteurs(bool actifs) {
    Cbo_Typ.Enabled(actifs);
    Cbo_Lst.Enabled(actifs);
    // The realm combo is enabled only when the realm choice was also left open by `reinitialiser`.
    Cbo_Roy.Enabled(actifs && royaumeActif_);
}

// Built from what the window shows, including portions completed but not yet stored, with each
// entry trimmed.
ListesConnues FrmSorts::connuesAffichees() const {
    ListesConnues c;
    for (int i = 0; i < Lst_con.ListCount(); ++i) c.sorts.push_back(Trim(Lst_con.List(i)));
    for (int i = 0; i < Lst_por.ListCount(); ++i) c.portions.push_back(Trim(Lst_por.List(i)));
    return c;
}
