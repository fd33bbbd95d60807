// The race editor panel of the main window: the first eighteen columns of a races row, by
// position, for a new race or a chosen one; saving, renaming (the race's characters take the
// new name in the same transaction) and deleting (asked first when characters have the race;
// they keep its name). The checks of a save (names, numbers) live in free functions beside the
// panel.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/session.h"
#include "core/valeur.h"
#include "ui/ui.h"

namespace ui = kelvandir::ui;

// The first entry of the race list, and the name a new race starts with.
inline constexpr const char* NouvelleRace = "Nouvelle Race";

// The name a new race gets when none was typed: "Nouvelle Race" + the largest number written
// after "Nouvelle Race" among `noms`, plus one, on four digits ("Nouvelle Race0001").
std::string NomNouvelleRace(const std::vector<std::string>& noms);

// The boxes of a race read into the values of its eighteen columns, or the refusal to show:
// an empty name, a box that holds no number, an integer outside the 16-bit range. Integers
// and reals accept "," or "." as the decimal separator; integers are rounded half to even.
struct LectureRace {
    std::vector<Valeur> valeurs;  // 18 values by column position
    std::string refus;            // empty when the values are sound
};
LectureRace LireBoitesRace(const std::vector<std::string>& boites);

class PnlRac : public ui::Panneau {
public:
    PnlRac(ui::Conteneur& parent, Session& session);

    ui::Etiquette Lbl_RacCbo{*this, "Lbl_RacCbo"};
    ui::ListeDeroulante Cbo_Rac{*this, "Cbo_Rac"};
    ui::Tableau<ui::Etiquette> Lbl_Rac{*this, "Lbl_Rac", 0, 17};
    ui::Tableau<ui::ZoneTexte> Txt_Rac{*this, "Txt_Rac", 0, 17};
    ui::Bouton Cmd_RacSav{*this, "Cmd_RacSav"};
    ui::Bouton Cmd_RacSup{*this, "Cmd_RacSup"};
    ui::Bouton Cmd_RacPre{*this, "Cmd_RacPre"};

    // Shows the panel in front, the database opened on demand, "Nouvelle Race" selected.
    void Ouvrir();
    // Hides the panel and closes the database only if the opening opened it.
    void Fermer();

    // The status line of the main window: a refused save says why there.
    std::function<void(const std::string&)> surStatut;

private:
    void Remplir(const std::string& aChoisir);
    void Choisir();
    void Enregistrer();
    void Supprimer();
    void statut(const std::string& texte) {
        if (surStatut) surStatut(texte);
    }

    Session& session_;
    bool baseOuverteParLePanneau_ = false;
};
