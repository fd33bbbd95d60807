// The character list panel.
#include "mainwindow/pnl_liste.h"

#include <fstream>
#include <iterator>

#include "core/echange.h"
#include "core/perso.h"
#include "mainwindow/liste_persos.h"
#include "mainwindow/portraits.h"

PnlListe::PnlListe(ui::Conteneur& parent, Session& session)
    : ui::Panneau(parent, "Pnl_lst"), session_(session) {
    Caption("");
    // Column headings over the fixed-pitch lines (about 7.2 px a character at 9 pt).
    auto colonne = [](int c) { return 14 + c * 72 / 10; };
    Lbl_Nom.Caption("Nom");
    Lbl_Nom.Move(colonne(4), 10, 60, 18);
    Lbl_Prenom.Caption("et Prenom");
    Lbl_Prenom.Move(colonne(14), 10, 80, 18);
    Lbl_Race.Caption("Race");
    Lbl_Race.Move(colonne(30), 10, 60, 18);
    Lbl_Profession.Caption("Profession");
    Lbl_Profession.Move(colonne(46), 10, 90, 18);
    Lbl_Niveau.Caption("Niveau");
    Lbl_Niveau.Move(colonne(62), 10, 56, 18);
    for (ui::Etiquette* l : {&Lbl_Nom, &Lbl_Prenom, &Lbl_Race, &Lbl_Profession, &Lbl_Niveau})
        l->FontBold(true);

    Lst_Per.Move(10, 30, 530, 344);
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
    Cmd_ConfSup.Move(570, 114, 180, 32);
    Cmd_Exporter.Caption("Exporter");
    Cmd_Exporter.Move(570, 156, 180, 32);
    Cmd_Importer.Caption("Importer");
    Cmd_Importer.Move(570, 198, 180, 32);
    Cmd_Portrait.Caption("Portrait…");
    Cmd_Portrait.Move(570, 240, 180, 32);
    Cmd_Ann.Caption("Annuler");
    Cmd_Ann.Move(570, 342, 180, 32);

    Cmd_ConfEd.onClick = [this] { Editer(); };
    Cmd_ConfSup.onClick = [this] { Supprimer(); };
    Cmd_Exporter.onClick = [this] { Exporter(); };
    Cmd_Importer.onClick = [this] { Importer(); };
    Cmd_Portrait.onClick = [this] { ChoisirPortrait(); };
    Cmd_Ann.onClick = [this] {
        if (baseOuverteParLaListe_) session_.base.fermer();
        baseOuverteParLaListe_ = false;
        Visible(false);
    };
    Cmd_Imp.onClick = [this] {
        if (Lst_Per.ListIndex() < 0) return;
        if (surImpression) surImpression();
    };
    Cmd_Jeu.onClick = [this] {
        if (Lst_Per.ListIndex() < 0) return;
        if (surFicheJeu) surFicheJeu();
    };
    Lst_Per.onDblClick = [this] { Editer(); };
    Lst_Per.onKeyDown = [this](int& code, int) {
        if (code == ui::Touche::Suppr) {
            code = 0;
            Supprimer();
        }
    };
    Lst_Per.onKeyPress = [this](int& caractere) {
        if (caractere == 13) {
            caractere = 0;
            Editer();
        }
    };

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
}

bool PnlListe::Ouvrir() {
    // Another panel may hold the database already: then it stays that panel's to close.
    BaseAuBesoin base(session_);
    if (!base.ouverte()) return false;
    baseOuverteParLaListe_ = baseOuverteParLaListe_ || base.garder();
    RemplirListe();
    return true;
}

void PnlListe::RemplirListe() {
    ui::Sablier sablier;
    Lst_Per.Clear();
    std::vector<LignePerso> lignes = LignesPersonnages(session_);
    int actifs = 0;
    for (const LignePerso& l : lignes) {
        Lst_Per.AjouterEntree(l.texte, l.au_id);
        if (l.actif) ++actifs;
    }
    Lbl_Nbr.Caption(TexteNombrePersonnages(actifs, static_cast<int>(lignes.size())));
    Visible(true);
    ZOrder(0);
    if (Lst_Per.ListCount() > 0) Lst_Per.ListIndex(0);
    Lst_Per.SetFocus();
}

void PnlListe::Editer() {
    const int i = Lst_Per.ListIndex();
    if (i < 0) return;
    session_.LanguesChoisies = false;
    session_.ModeEdition = true;
    session_.OptHistP10 = session_.OptHistP15 = session_.OptHistDm5 = 0;
    session_.BonusDCP = 0;
    Visible(false);
    ui::services().evenements->traiter();
    session_.PersoId = Lst_Per.ItemData(i);
    // The edition goes on with the database the list opened, and closes it at its end.
    const bool aOuvert = baseOuverteParLaListe_;
    baseOuverteParLaListe_ = false;
    if (surEdition) surEdition(aOuvert);
}

void PnlListe::Supprimer() {
    const int avant = Lst_Per.ListIndex();
    if (avant >= 0) {
        const int32_t id = Lst_Per.ItemData(avant);
        // A failed deletion leaves the character, the list and the current character as they were.
        if (!SupprimerPersonnage(session_, id)) {
            if (surStatut)
                surStatut("La suppression du personnage a échoué : " +
                          ExpliquerErreurBase(session_.base.derniereErreur()));
            return;
        }
        session_.PersoId = id;
        // Its portrait goes with it, once the character is really gone.
        SupprimerPortrait(session_.chemins.dossierPortraits, id);
        RemplirListe();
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
    if (!f && !f.eof()) {
        ui::MsgBox("Le fichier « " + *chemin + " » ne peut pas être lu.", ui::Boutons::OK,
                   "Importer", ui::Icone::Erreur);
        return;
    }
    const ResultatEchange r = ImporterPersonnage(session_.base, document);
    if (!r.reussi) {
        const std::string refus = "Le document « " + *chemin + " » est refusé : " + r.texte;
        ui::MsgBox(refus, ui::Boutons::OK, "Importer", ui::Icone::Erreur);
        if (surStatut) surStatut(refus);
        return;
    }
    RemplirListe();
    for (int k = 0; k < Lst_Per.ListCount(); ++k)
        if (Lst_Per.ItemData(k) == r.id) Lst_Per.ListIndex(k);
    if (surStatut) surStatut("Personnage importé : identifiant " + std::to_string(r.id));
}

void PnlListe::ChoisirPortrait() {
    const int i = Lst_Per.ListIndex();
    if (i < 0) return;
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
