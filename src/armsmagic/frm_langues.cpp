// The languages window.
#include "armsmagic/frm_langues.h"

#include "core/perso.h"

// Only lays out and wires the controls. Initialisation waits for the first activation.
FrmLangues::FrmLangues(Session& session, SequenceCreation& sequence)
    : ui::Fenetre("Frm_langues"), session_(session), sequence_(sequence) {
    Caption("Choix des langues");
    BorderStyle(ui::StyleBordure::DialogueFixe);
    ControlBox(false);
    MinButton(false);
    MaxButton(false);
    Move(0, 0, 580, 362);

    Label4.Caption("Langues Connues                  Parlé/Ecrit");
    Label4.Move(10, 10, 236, 18);
    Label5.Caption("P");
    Label5.Move(256, 10, 14, 18);
    Label6.Caption("E");
    Label6.Move(290, 10, 14, 18);
    // Row k has two buttons: k for the spoken rank and k + 10 for the written rank. `plus` gets
    // the row back with `% 10`, so button 13 raises the written rank of row 3.
    for (int k = 0; k < LanguesMax; ++k) {
        const int y = 32 + 26 * k;
        Lbl_LanC(k).Move(10, y, 160, 22);
        Lbl_LanC(k).BorderStyle(1);
        Lbl_LanVal(k).Move(176, y, 64, 22);
        Lbl_LanVal(k).BorderStyle(1);
        Lbl_LanVal(k).Alignment(ui::Alignement::Centre);
        Cmd_Plus(k).Caption("+");
        Cmd_Plus(k).Move(248, y, 28, 22);
        Cmd_Plus(k + 10).Caption("+");
        Cmd_Plus(k + 10).Move(282, y, 28, 22);
        // Clicking a row names it with the selected available language. `choisir` only acts on
        // rows that show a language.
        Lbl_LanC(k).onClick = [this, k] { choisir(k); };
        Cmd_Plus(k).onClick = [this, k] { plus(k); };
        Cmd_Plus(k + 10).onClick = [this, k] { plus(k + 10); };
    }

    Label1.Caption("Langues à choisir");
    Label1.Move(330, 12, 170, 18);
    Lbl_glan.Move(506, 10, 64, 22);
    Label2.Caption("Coût de développement");
    Label2.Move(330, 40, 170, 18);
    Lbl_Cou.Move(506, 38, 64, 22);
    Label3.Caption("Points de développement");
    Label3.Move(330, 68, 170, 18);
    lbl_pdev.Move(506, 66, 64, 22);
    for (ui::Etiquette* l : {&Lbl_glan, &Lbl_Cou, &lbl_pdev}) {
        l->BorderStyle(1);
        l->Alignment(ui::Alignement::Centre);
    }
    Label7.Caption("Langues disponibles");
    Label7.Move(330, 100, 240, 18);
    Lst_landis.Sorted(true);
    Lst_landis.Move(330, 120, 240, 152);
    Cmd_new.Caption("<-- Nouvelle langue");
    Cmd_new.Move(330, 280, 240, 28);
    Command2.Caption("<- Précédent");
    Command2.Move(10, 320, 150, 32);

    Cmd_new.onClick = [this] { nouvelle(); };
    Command2.onClick = [this] { precedent(); };

    onInitialize = [this] { ui::CentrerFenetre(*this); };
    // Once per character; the points are those the development window hands over each time.
    onActivate = [this] {
        const bool premiere = session_.PremFoisLangues;
        if (premiere) {
            session_.PremFoisLangues = false;
            initialiser();
        }
        afficherPoints();
        // Runs after the points are shown and only on the first showing, so coming back never adds
        // languages again.
        if (premiere && session_.ModeHasard) remplirAuHasard();
    };
}

// Reads the cost, the known languages and their count, and fills the available list, from what is
// stored.
void FrmLangues::initialiser() {
    Session& s = session_;
    const std::optional<CoutLangues> cout = CoutLinguistique(s);
    Lbl_Cou.Caption(cout ? cout->texte : "");
    // Emptied first so that a price from an earlier character does not survive when the profession
    // has no cost.
    cout_.reset();
    if (cout) cout_ = cout->cout;
    // The string is what the rows show and change, so the count follows it.
    const std::string texte = LirePerso(s, "langues").texte();
    s.NbLangues = s.ModeEdition ? NbLanguesEdition(LirePerso(s, "nblan"), texte)
                                : static_cast<int16_t>(LanguesDe(texte).size());
    afficherLignes();
    Lst_landis.Clear();
    for (const std::string& langue : LanguesDisponibles(s, LanguesDe(texte)))
        Lst_landis.AddItem(langue);
    // Selecting the first entry gives `choisir` and `nouvelle` a language to use at once.
    if (Lst_landis.ListCount() > 0) Lst_landis.ListIndex(0);
}

// Ten rounds. Each draws an available language, then names placeholder row k if it is one, or adds
// the language as new. The stored languages are read again each round because the previous click
// changed them.
void FrmLangues::remplirAuHasard() {
    for (int k = 0; k < LanguesMax; ++k) {
        ui::TirerIndexListe(Lst_landis, session_.hasard);
        const std::vector<Langue> langues = LanguesPerso(session_);
        if (k < lignes_ && langues[static_cast<size_t>(k)].aChoisir())
            Lbl_LanC(k).Click();
        else
            Cmd_new.Click();
    }
}

void FrmLangues::afficherLignes() {
    const std::vector<Langue> langues = LanguesPerso(session_);
    // Capped at ten rows. With 12 stored languages, rows 0 to 9 are shown and only placeholders
    // among them are counted.
    lignes_ = std::min<int>(LanguesMax, static_cast<int>(langues.size()));
    int aChoisir = 0;
    for (int k = 0; k < LanguesMax; ++k) {
        const bool connue = k < lignes_;
        const Langue* l = connue ? &langues[static_cast<size_t>(k)] : nullptr;
        Lbl_LanC(k).Caption(connue ? l->nom : "");
        Lbl_LanVal(k).Caption(connue ? l->rangs : "");
        if (connue && l->aChoisir()) ++aChoisir;
    }
    Lbl_glan.Caption(std::to_string(aChoisir));
}

void FrmLangues::afficherPoints() { lbl_pdev.Caption(std::to_string(session_.PdevPrim)); }

bool FrmLangues::ecrit(const char* action, const std::function<bool()>& ecrire) {
    // The failure count is compared before and after. A `false` from a rule that wrote nothing
    // shows no message; only a write the database refused does.
    const int echecs = session_.base.echecsEcriture();
    if (ecrire()) return true;
    if (session_.base.echecsEcriture() != echecs)
        ui::MsgBox(std::string(action) + " n'a pas pu être enregistré dans la base (" +
                       ExpliquerErreurBase(session_.base.derniereErreur()) + ").",
                   ui::Boutons::OK, "", ui::Icone::Erreur);
    return false;
}

void FrmLangues::choisir(int k) {
    // Only rows that show a language can be named, and only when an available language is
    // selected.
    if (k >= lignes_ || Lst_landis.ListIndex() < 0) return;
    const std::string langue = Lst_landis.Text();
    if (!ecrit("Le choix de la langue", [&] { return ChoisirLangue(session_, k, langue); }))
        return;
    afficherLignes();
    retirerDeLaListe();
}

void FrmLangues::nouvelle() {
    if (Lst_landis.ListIndex() < 0) return;
    const std::string langue = Lst_landis.Text();
    if (!ecrit("L'ajout de la langue", [&] { return NouvelleLangue(session_, langue); })) return;
    afficherLignes();
    retirerDeLaListe();
}

void FrmLangues::plus(int index) {
    const int k = index % 10;
    if (k >= lignes_) return;
    // Buttons 0 to 9 buy spoken ranks and 10 to 19 buy written ranks.
    const Rang rang = index < 10 ? Rang::Parle : Rang::Ecrit;
    // Without a price nothing is bought, but points and rows are still redrawn.
    if (cout_) ecrit("Le rang de langue", [&] { return AcheterRang(session_, k, rang, *cout_); });
    afficherPoints();
    afficherLignes();
}

void FrmLangues::retirerDeLaListe() {
    // Callers only get here after a successful change, which needed a selected entry.
    Lst_landis.RemoveItem(Lst_landis.ListIndex());
    if (Lst_landis.ListCount() > 0) Lst_landis.ListIndex(0);
}

// Nothing is written here: every change was stored when it was made.
void FrmLangues::precedent() {
    session_.LanguesChoisies = true;
    session_.LanguesAChoisir = false;
    sequence_.Ouvrir(*this, "frm_dev_prim");
}
