// The character list panel.
#include "mainwindow/pnl_liste.h"

#include <fstream>
#include <iterator>

#include "core/echange.h"
#include "core/perso.h"
#include "core/texte.h"
#include "mainwindow/corbeille.h"
#include "mainwindow/portraits.h"

// Lays out every control and wires its handlers. The two child windows share the session. The
// closing majBoutons call sets the selection buttons to match the list's state from the start.
PnlListe::PnlListe(ui::Conteneur& parent, Session& session)
    : ui::Panneau(parent, "Pnl_lst"),
      frm_campagne(session),
      frm_corbeille(session),
      session_(session) {
    Caption("");
    Lbl_Recherche.Caption("Rechercher :");
    Lbl_Recherche.Move(10, 9, 90, 18);
    Txt_Recherche.Move(100, 6, 440, 24);
    Txt_Recherche.ToolTipText("Nom, prénom, race ou profession");
    // Column headings over the fixed-pitch lines (about 7.2 px a character at 9 pt).
    auto colonne = [](int c) { return 14 + c * 72 / 10; };
    Lbl_Nom.Caption("Nom");
    Lbl_Nom.Move(colonne(4), 36, 60, 18);
    Lbl_Prenom.Caption("et Prenom");
    // With integer division, colonne(14) = 14 + 1008 / 10 = 114 px, so the heading sits over
    // character 14 of each fixed-pitch line.
    Lbl_Prenom.Move(colonne(14), 36, 80, 18);
    Lbl_Race.Caption("Race");
    Lbl_Race.Move(colonne(30), 36, 60, 18);
    Lbl_Profession.Caption("Profession");
    Lbl_Profession.Move(colonne(46), 36, 90, 18);
    Lbl_Niveau.Caption("Niveau");
    Lbl_Niveau.Move(colonne(62), 36, 56, 18);
    for (ui::Etiquette* l : {&Lbl_Nom, &Lbl_Prenom, &Lbl_Race, &Lbl_Profession, &Lbl_Niveau})
        l->FontBold(true);

    Lst_Per.Move(10, 56, 530, 318);
    Lst_Per.Sorted(true);
    Lst_Per.FontFixe(true);
    Lst_Per.FontSize(9);
    Lbl_Nbr.Move(10, 382, 530, 20);

    Cmd_ConfEd.Caption("Editer");
    Cmd_ConfEd.Move(570, 30, 180, 32);
    Cmd_Imp.Caption("Imprimer");
    Cmd_Imp.Move(570, 72, 86, 32);
    Cmd_Jeu.Caption("Fiche de jeu");
    Cmd_Jeu.Move(664, 72, 86, 32);
    Cmd_ConfSup.Caption("Supprimer");
    Cmd_ConfSup.Move(570, 114, 86, 32);
    Cmd_Restaurer.Caption("Restaurer…");
    Cmd_Restaurer.Move(664, 114, 86, 32);
    Cmd_Exporter.Caption("Exporter");
    Cmd_Exporter.Move(570, 156, 180, 32);
    Cmd_Importer.Caption("Importer");
    Cmd_Importer.Move(570, 198, 180, 32);
    Cmd_Portrait.Caption("Portrait…");
    Cmd_Portrait.Move(570, 240, 180, 32);
    Cmd_Campagne.Caption("Campagne…");
    Cmd_Campagne.Move(570, 282, 180, 32);
    Cmd_Ann.Caption("Annuler");
    Cmd_Ann.Move(570, 342, 180, 32);

    Cmd_ConfEd.onClick = [this] { Editer(); };
    Cmd_ConfSup.onClick = [this] { Supprimer(); };
    Cmd_Exporter.onClick = [this] { Exporter(); };
    Cmd_Importer.onClick = [this] { Importer(); };
    Cmd_Portrait.onClick = [this] { ChoisirPortrait(); };
    Txt_Recherche.onChange = [this] { Filtrer(); };
    Lst_Per.onClick = [this] { majBoutons(); };
    // ItemData holds each line's au_id, which is the id handed to the campaign window. Without a
    // selection the button does nothing.
    Cmd_Campagne.onClick = [this] {
        const int i = Lst_Per.ListIndex();
        if (i >= 0) frm_campagne.Ouvrir(Lst_Per.ItemData(i));
    };
    // After a campaign folder is saved, the list and its count are rebuilt from the database, and
    // the same character is selected again. Id 0 is passed when nothing was selected.
    frm_campagne.surEnregistrement = [this](const std::string& texte) {
        const int i = Lst_Per.ListIndex();
        RemplirEtChoisir(i >= 0 ? Lst_Per.ItemData(i) : 0);
        if (surStatut) surStatut(texte);
    };
    // The status line is cleared first. A false return from the bin window's Ouvrir is reported as
    // an empty bin.
    Cmd_Restaurer.onClick = [this] {
        if (surStatut) surStatut("");
        if (!frm_corbeille.Ouvrir())
            ui::MsgBox("La corbeille est vide : aucun personnage supprimé à restaurer.",
                       ui::Boutons::OK, "Restaurer", ui::Icone::Information);
    };
    // The restored character's id comes back with the text, so the refilled list lands on it.
    frm_corbeille.surRestauration = [this](int64_t id, const std::string& texte) {
        RemplirEtChoisir(id);
        if (surStatut) surStatut(texte);
    };
    // The database is closed only when this panel opened it. The flag is then cleared so a later
    // Ouvrir decides ownership afresh.
    Cmd_Ann.onClick = [this] {
        if (baseOuverteParLaListe_) session_.base.fermer();
        baseOuverteParLaListe_ = false;
        Visible(false);
    };
    // The print and play-sheet callbacks take no argument and read the list's selection, so both
    // need a selected line.
    Cmd_Imp.onClick = [this] {
        if (Lst_Per.ListIndex() < 0) return;
        if (surImpression) surImpression();
    };
    Cmd_Jeu.onClick = [this] {
        if (Lst_Per.ListIndex() < 0) return;
        if (surFicheJeu) surFicheJeu();
    };
    Lst_Per.onDblClick = [this] { Editer(); };
    // The Delete key deletes the selected character; setting the code to 0 marks the key as
    // handled.
    Lst_Per.onKeyDown = [this](int& code, int) {
        if (code == ui::Touche::Suppr) {
            code = 0;
            Supprimer();
        }
    };
    // Enter (13) opens the selected character, like a double click.
    Lst_Per.onKeyPress = [this](int& caractere) {
        if (caractere == 13) {
            caractere = 0;
            Editer();
        }
    };

    // Every call passes a string literal, so keeping the bare pointer in the handler stays valid
    // for the program's life.
    auto aide = [this](ui::Controle& c, const char* texte) {
        c.onMouseMove = [this, texte](int, int, int, int) {
            if (surStatut) surStatut(texte);
        };
    };
    aide(Lst_Per, "Liste des personnages existants");
    aide(Cmd_ConfEd, "Edition d'un personnage");
    aide(Cmd_ConfSup, "Supression d'un personnage");
    aide(Cmd_Imp, "Aperçu avant impression");
    aide(Cmd_Jeu, "Aperçu de la fiche de jeu, la feuille courte pour jouer");
    aide(Cmd_Portrait, "Choisir l'image du portrait des fiches");
    aide(Cmd_Ann, "Annuler l'édition");
    aide(Cmd_Exporter, "Enregistrer le personnage dans un fichier JSON");
    aide(Cmd_Importer, "Ajouter un personnage lu dans un fichier JSON");
    aide(Cmd_Restaurer, "Rendre un personnage supprimé, gardé dans la corbeille");
    aide(Cmd_Campagne, "Dossier de campagne du personnage : actif ou inactif");
    aide(Txt_Recherche, "Rechercher par nom, prénom, race ou profession");
    majBoutons();
}

bool PnlListe::Ouvrir() {
    // Another panel may hold the database already: then it stays that panel's to close.
    BaseAuBesoin base(session_);
    if (!base.ouverte()) return false;
    // The flag is OR-ed, so a second Ouvrir while the list already owns the database keeps that
    // ownership. It is cleared only by "Annuler" or when Editer hands it to the edition.
    baseOuverteParLaListe_ = baseOuverteParLaListe_ || base.garder();
    RemplirListe();
    return true;
}

// The lines are loaded and sorted once into lignes_. Every later search works on this copy without
// reading the database again.
void PnlListe::RemplirListe() {
    ui::Sablier sablier;
    lignes_ = LignesPersonnages(session_);
    TrierLignes(lignes_);
    int actifs = 0;
    for (const LignePerso& l : lignes_)
        if (l.actif) ++actifs;
    // The count covers every stored character, not only the lines the search leaves shown, for
    // example 3 active out of 12.
    Lbl_Nbr.Caption(TexteNombrePersonnages(actifs, static_cast<int>(lignes_.size())));
    Lst_Per.Clear();
    Filtrer();
    Visible(true);
    ZOrder(0);
    if (Lst_Per.ListCount() > 0) Lst_Per.ListIndex(0);
    Lst_Per.SetFocus();
}

void PnlListe::Filtrer() {
    const int i = Lst_Per.ListIndex();
    const int32_t choisi = i >= 0 ? Lst_Per.ItemData(i) : 0;
    const std::string recherche = PreparerRecherche(Txt_Recherche.Text());
    std::vector<std::pair<std::string, int32_t>> montrees;
    montrees.reserve(lignes_.size());
    int nouvelIndex = -1;
    for (const LignePerso& l : lignes_) {
        if (!CorrespondRecherche(l.cle, recherche)) continue;
        // The i >= 0 test keeps an unselected list (choisi 0) from matching a character whose id
        // is 0. nouvelIndex is the position among the shown lines: a selected id in the third
        // matching line gives 2.
        if (i >= 0 && l.au_id == choisi) nouvelIndex = static_cast<int>(montrees.size());
        montrees.emplace_back(l.texte, l.au_id);
    }
    Lst_Per.RemplacerEntrees(montrees);
    // When the selected character is filtered out, or nothing was selected, the first shown line
    // is taken. When nothing matches, majBoutons runs directly so the selection buttons turn off.
    if (nouvelIndex < 0 && !montrees.empty()) nouvelIndex = 0;
    if (nouvelIndex >= 0)
        Lst_Per.ListIndex(nouvelIndex);
    else
        majBoutons();
}

void PnlListe::majBoutons() {
    const bool choisi = Lst_Per.ListIndex() >= 0;
    // Importer, Restaurer and Annuler are left out, so they stay usable with no line selected.
    for (ui::Bouton* b : {&Cmd_ConfEd, &Cmd_Imp, &Cmd_Jeu, &Cmd_ConfSup, &Cmd_Exporter,
                          &Cmd_Portrait, &Cmd_Campagne})
        b->Enabled(choisi);
}

// RemplirListe already selects the first line. The loop only moves the selection when `id` is
// shown, and otherwise the first line stays selected.
void PnlListe::RemplirEtChoisir(int64_t id) {
    RemplirListe();
    for (int k = 0; k < Lst_Per.ListCount(); ++k)
        if (Lst_Per.ItemData(k) == id) Lst_Per.ListIndex(k);
}

void PnlListe::Editer() {
    const int i = Lst_Per.ListIndex();
    if (i < 0) return;
    // The edition options of the session are reset before each edition, so one character's choices
    // do not carry into the next.
    session_.LanguesChoisies = false;
    session_.ModeEdition = true;
    session_.OptHistP10 = session_.OptHistP15 = session_.OptHistDm5 = 0;
    session_.BonusDCP = 0;
    Visible(false);
    // The pending events are handled after hiding, so the panel is gone from the screen before the
    // edition starts.
    ui::services().evenements->traiter();
    session_.PersoId = Lst_Per.ItemData(i);
    // The edition goes on with the database the list opened, and closes it at its end.
    const bool aOuvert = baseOuverteParLaListe_;
    // Ownership of the database passes to the edition. Clearing the flag keeps a later "Annuler"
    // from closing a database the edition still uses.
    baseOuverteParLaListe_ = false;
    if (surEdition) surEdition(aOuvert);
}

void PnlListe::Supprimer() {
    const int avant = Lst_Per.ListIndex();
    if (avant >= 0) {
        const int32_t id = Lst_Per.ItemData(avant);
        std::string nom;
        {
            // The braces end the recordset before the question and the deletion. When no row is
            // found, the name stays empty and the question is still asked.
            Recordset rs =
                session_.base.ouvrir("select nom, prenom from persos where au_id = ?", {Valeur(id)});
            if (rs.valide() && !rs.fin())
                nom = Trim(Trim(rs.texte("nom")) + " " + Trim(rs.texte("prenom")));
        }
        if (ui::MsgBox("Supprimer le personnage « " + nom +
                           " » ?\nIl sera gardé dans la corbeille : « Restaurer… » le rendra.",
                       ui::Boutons::OuiNonDefautNon, "Supprimer",
                       ui::Icone::Question) != ui::Reponse::Oui)
            return;
        // A failed deletion leaves the character, the list and the current character as they were.
        const ResultatSuppression r = SupprimerVersCorbeille(session_, id);
        if (!r.echec.empty()) {
            if (surStatut) surStatut(r.echec);
            return;
        }
        // The bin receives the portrait only after SupprimerVersCorbeille succeeded, so a failed
        // deletion leaves the portrait file in place.
        session_.PersoId = id;
        // Its portrait goes with it into the bin, once the character is really gone.
        GarderPortraitDansCorbeille(session_.chemins.dossierPortraits, id, r.document);
        RemplirListe();
        std::string statut = "Personnage supprimé, gardé dans la corbeille : " + nom;
        // The word follows the count: 1 gives "1 salaire le nommant retiré", and 3 gives "3
        // salaires le nommant retirés".
        if (r.salaires > 0)
            statut += " ; " + std::to_string(r.salaires) +
                      (r.salaires > 1 ? " salaires le nommant retirés" : " salaire le nommant retiré");
        if (surStatut) surStatut(statut);
    }
    // The selection goes back to the same place, or to the new last line.
    const int n = Lst_Per.ListCount();
    Lst_Per.ListIndex(avant < 0 || n == 0 ? -1 : (avant < n ? avant : n - 1));
    Lst_Per.Refresh();
}

namespace {

constexpr const char* filtreJson = "Personnages Kelvandir (*.json)";

}  // namespace

void PnlListe::Exporter() {
    const int i = Lst_Per.ListIndex();
    if (i < 0) return;
    // The status line speaks of this export from now on, whatever becomes of it.
    if (surStatut) surStatut("");
    const int64_t id = Lst_Per.ItemData(i);
    // The JSON text is built before the file dialog, so a character that cannot be exported never
    // prompts for a path. Cancelling the dialog returns quietly with the status line already
    // cleared.
    const ResultatEchange r = ExporterPersonnage(session_.base, id);
    if (!r.reussi) {
        ui::MsgBox("Le personnage ne peut pas être exporté : " + r.texte, ui::Boutons::OK,
                   "Exporter", ui::Icone::Erreur);
        return;
    }
    const std::optional<std::string> chemin = ui::FichierAEnregistrer(
        "Exporter un personnage", "personnage-" + std::to_string(id) + ".json", filtreJson);
    if (!chemin) return;
    std::ofstream f(*chemin, std::ios::binary | std::ios::trunc);
    f << r.texte;
    f.close();
    // The stream is tested after close, so a file that could not be opened and a failed write are
    // both reported.
    if (!f) {
        ui::MsgBox("Le fichier « " + *chemin + " » ne peut pas être écrit.", ui::Boutons::OK,
                   "Exporter", ui::Icone::Erreur);
        return;
    }
    if (surStatut) surStatut("Personnage exporté dans « " + *chemin + " »");
}

void PnlListe::Importer() {
    if (surStatut) surStatut("");
    const std::optional<std::string> chemin =
        ui::FichierAOuvrir("Importer un personnage", filtreJson);
    if (!chemin) return;
    std::ifstream f(*chemin, std::ios::binary);
    const std::string document{std::istreambuf_iterator<char>(f), {}};
    // A file that cannot be opened leaves the stream failed without reaching end-of-file, which is
    // refused. Reading up to the end of the file is not an error.
    if (!f && !f.eof()) {
        ui::MsgBox("Le fichier « " + *chemin + " » ne peut pas être lu.", ui::Boutons::OK,
                   "Importer", ui::Icone::Erreur);
        return;
    }
    const ResultatEchange r = ImporterPersonnage(session_.base, document);
    if (!r.reussi) {
        // The refusal is shown both in a box and on the status line, so it remains visible after
        // the box is closed.
        const std::string refus = "Le document « " + *chemin + " » est refusé : " + r.texte;
        ui::MsgBox(refus, ui::Boutons::OK, "Importer", ui::Icone::Erreur);
        if (surStatut) surStatut(refus);
        return;
    }
    RemplirEtChoisir(r.id);
    if (surStatut) surStatut("Personnage importé : identifiant " + std::to_string(r.id));
}

void PnlListe::ChoisirPortrait() {
    const int i = Lst_Per.ListIndex();
    if (i < 0) return;
    // The id is narrowed to 32 bits for the portrait store. On failure r.texte holds the message;
    // on success it holds the stored name shown in the status text.
    const int32_t id = static_cast<int32_t>(Lst_Per.ItemData(i));
    const std::optional<std::string> chemin =
        ui::FichierAOuvrir("Portrait du personnage", FiltrePortrait);
    if (!chemin) return;
    const ResultatPortrait r = EnregistrerPortrait(session_.chemins.dossierPortraits, id, *chemin);
    if (!r.reussi) {
        ui::MsgBox(r.texte, ui::Boutons::OK, "Portrait", ui::Icone::Erreur);
        return;
    }
    if (surStatut) surStatut("Portrait enregistré : « " + r.texte + " »");
}
