// The spell dictionary panel of the main window: spell lists filtered by realm and kind, the
// spells of one list or of all of them, and the description of the chosen spell, which can be
// corrected and saved.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/session.h"
#include "ui/ui.h"

namespace ui = kelvandir::ui;

class PnlDic : public ui::Panneau {
public:
    PnlDic(ui::Conteneur& parent, Session& session);

    ui::Etiquette Lbl_DicRoyaume{*this, "Lbl_DicRoyaume"};
    ui::ListeDeroulante Cbo_DicRoy{*this, "Cbo_DicRoy"};
    ui::Etiquette Lbl_DicType{*this, "Lbl_DicType"};
    ui::ListeDeroulante Cbo_DicTyp{*this, "Cbo_DicTyp"};
    ui::Etiquette Lbl_DicListe{*this, "Lbl_DicListe"};
    ui::ListeDeroulante Cbo_DicLst{*this, "Cbo_DicLst"};
    ui::Etiquette Lbl_DicSort{*this, "Lbl_DicSort"};
    ui::ListeDeroulante Cbo_DicSorts{*this, "Cbo_DicSorts"};
    ui::Etiquette Lbl_DicNombre{*this, "Lbl_DicNombre"};
    ui::Etiquette Lbl_DicNbSort{*this, "Lbl_DicNbSort"};
    ui::Etiquette Lbl_DicDes{*this, "Lbl_DicDes"};
    ui::Etiquette Label5{*this, "Label5"};
    ui::ZoneTexte Txt_DicDes{*this, "Txt_DicDes"};
    ui::Bouton Cmd_DicEnr{*this, "Cmd_DicEnr"};
    ui::Bouton Cmd_DicPre{*this, "Cmd_DicPre"};

    // Shows the panel in front, opens the database on demand and fills the selectors from
    // "Essence".
    void Ouvrir();
    // Hides the panel and closes the database only if the opening opened it.
    void Fermer();

private:
    void RemplirTypes();
    void RemplirListes();
    void RemplirSorts();
    void AfficherSort();
    void Enregistrer();
    // The sorts row of the selected spell; nothing when no spell is selected.
    std::optional<int64_t> ligneChoisie() const;

    Session& session_;
    bool baseOuverteParLePanneau_ = false;
    // The rows of the spells of Cbo_DicSorts, indexed by their entries' item data: a spell is
    // its row, so two spells of one list and level keep their own descriptions.
    std::vector<int64_t> lignes_;
};
