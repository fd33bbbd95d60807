// The spell dictionary panel.
#include "mainwindow/pnl_dic.h"

#include "core/texte.h"

namespace {

// The text of the entry meaning "every item", used in the realm, type and list selectors. Its
// leading "*" sorts it before the lettered entries of the sorted lists.
constexpr const char* tous = "*(tous)";

// The realm code of a realm entry: "*" for every realm, else its first letter in lower case.
std::string codeRoyaume(const std::string& royaume) {
    // Only the first byte is compared, in upper case: "Théurgie" gives "t", and "*(tous)" gives
    // "*", as would any unexpected name.
    const std::string premiere = Majuscules(royaume.substr(0, 1));
    if (premiere == "M") return "m";
    if (premiere == "E") return "e";
    if (premiere == "T") return "t";
    return "*";
}

}  // namespace

PnlDic::PnlDic(ui::Conteneur& parent, Session& session)
    : ui::Panneau(parent, "Pnl_Dic"), session_(session) {
    struct Selecteur {
        ui::Etiquette& titre;
        const char* libelle;
        ui::ListeDeroulante& liste;
        int x, y, largeur;
    };
    // Each caption sits 20 pixels above its drop-down list, and all four lists are sorted.
    for (Selecteur c : {Selecteur{Lbl_DicRoyaume, "Royaume :", Cbo_DicRoy, 10, 8, 170},
                        {Lbl_DicType, "Type :", Cbo_DicTyp, 190, 8, 190},
                        {Lbl_DicListe, "Liste :", Cbo_DicLst, 390, 8, 380},
                        {Lbl_DicSort, "Sort :", Cbo_DicSorts, 10, 62, 460}}) {
        c.titre.Caption(c.libelle);
        c.titre.Move(c.x, c.y, c.largeur, 18);
        c.liste.Move(c.x, c.y + 20, c.largeur, 26);
        c.liste.Sorted(true);
        c.liste.Style(ui::StyleListe::Deroulante);
    }
    Lbl_DicNombre.Caption("Nombre de sorts :");
    Lbl_DicNombre.Move(490, 86, 130, 18);
    Lbl_DicNbSort.Move(624, 84, 60, 22);
    Lbl_DicNbSort.BorderStyle(1);
    Lbl_DicNbSort.Alignment(ui::Alignement::Centre);
    Lbl_DicDes.Move(10, 118, 760, 40);
    Lbl_DicDes.FontBold(true);
    Label5.Caption("Desription");
    Label5.Move(10, 160, 200, 18);
    Txt_DicDes.Move(10, 180, 760, 180);
    Txt_DicDes.MultiLine(true);
    Txt_DicDes.ScrollBars(ui::Defilement::Vertical);
    Cmd_DicEnr.Caption("Enregistrer les modifications");
    Cmd_DicEnr.Move(10, 372, 240, 30);
    Cmd_DicPre.Caption("<- Précédent");
    Cmd_DicPre.Move(620, 372, 140, 30);

    // Each choice fills the next selector: realm, then types, then lists, then spells, then the
    // description.
    Cbo_DicRoy.onClick = [this] { RemplirTypes(); };
    Cbo_DicTyp.onClick = [this] { RemplirListes(); };
    Cbo_DicLst.onClick = [this] { RemplirSorts(); };
    Cbo_DicSorts.onClick = [this] { AfficherSort(); };
    Cmd_DicEnr.onClick = [this] { Enregistrer(); };
    Cmd_DicPre.onClick = [this] { Fermer(); };
}

void PnlDic::Ouvrir() {
    Visible(true);
    ZOrder(0);
    // Clearing lignes_ together with the spell list keeps item data and rows matching.
    for (ui::ListeDeroulante* l : {&Cbo_DicRoy, &Cbo_DicTyp, &Cbo_DicLst, &Cbo_DicSorts})
        l->Clear();
    lignes_.clear();
    // Reopening while open keeps the first opener's duty to close.
    baseOuverteParLePanneau_ = BaseAuBesoin(session_).garder() || baseOuverteParLePanneau_;
    // Once sorted, the list reads "*(tous)", "Essence", "Mentalisme", "Théurgie".
    for (const char* r : {tous, "Mentalisme", "Essence", "Théurgie"}) Cbo_DicRoy.AddItem(r);
    Cbo_DicRoy.ListIndex(1);  // "Essence", after "*(tous)"
}

void PnlDic::Fermer() {
    Visible(false);
    ZOrder(1);
    if (baseOuverteParLePanneau_) session_.base.fermer();
    baseOuverteParLePanneau_ = false;
}

void PnlDic::RemplirTypes() {
    ui::Sablier sablier;
    BaseAuBesoin base(session_);
    Cbo_DicTyp.Clear();
    for (const char* t : {tous, "Libre", "Réservée"}) Cbo_DicTyp.AddItem(t);
    const std::string roy = codeRoyaume(Cbo_DicRoy.Text());
    Recordset rs = roy == "*"
                       ? session_.base.ouvrir("select * from listes")
                       : session_.base.ouvrir("select * from listes where roy = ?", {Valeur(roy)});
    for (; rs.valide() && !rs.fin(); rs.suivant()) {
        const std::string prof = Trim(rs.texte("prof"));
        if (prof.empty()) continue;
        const std::string type = "Base " + prof;
        // chercherEntree prevents a second "Base X" when several lists share a profession; lists
        // without a profession add nothing.
        if (Cbo_DicTyp.chercherEntree(type) < 0) Cbo_DicTyp.AddItem(type);
    }
    // Once sorted, "*(tous)" comes first and the "Base ..." entries come before "Libre". Index 1
    // is therefore the first profession's base type, or "Libre" when the realm has none.
    Cbo_DicTyp.ListIndex(1);
}

void PnlDic::RemplirListes() {
    ui::Sablier sablier;
    BaseAuBesoin base(session_);
    const std::string roy = codeRoyaume(Cbo_DicRoy.Text());
    const std::string type = Cbo_DicTyp.Text();
    // The first letter tells the kind: "Libre", "Réservée" or "Base ...". "*(tous)" matches none
    // of these, so no filter is applied at all.
    const std::string genre = Majuscules(type.substr(0, 1));
    // "*" in like matches every realm, as the realm "*(tous)" means.
    std::string sql = "select * from listes";
    Parametres p;
    if (genre == "L" || genre == "R") {
        sql += roy == "*" ? " where roy like ?" : " where roy = ?";
        sql += " and sorte = ?";
        p = {Valeur(roy), Valeur(genre == "L" ? "l" : "r")};
    } else if (genre == "B") {
        // "Base X": the profession is the text from the sixth character; the realm is not
        // applied.
        sql += " where prof = ?";
        // "Base " is five characters, so "Base Mage" gives "Mage"; a shorter text gives an empty
        // profession.
        p = {Valeur(type.size() > 5 ? type.substr(5) : std::string())};
    }
    Cbo_DicLst.Clear();
    Cbo_DicLst.AddItem(tous);
    Recordset rs = session_.base.ouvrir(sql, p);
    int n = 0;
    // n counts the lists found, so index 1 is selected only when at least one exists; otherwise
    // "*(tous)" stays chosen.
    for (; rs.valide() && !rs.fin(); rs.suivant(), ++n) Cbo_DicLst.AddItem(rs.texte("intit"));
    Cbo_DicLst.ListIndex(n > 0 ? 1 : 0);
}

void PnlDic::RemplirSorts() {
    ui::Sablier sablier;
    BaseAuBesoin base(session_);
    Cbo_DicSorts.Clear();
    lignes_.clear();
    // No spell is selected until one is chosen: no description of another list stays shown.
    Txt_DicDes.Text("");
    Lbl_DicDes.Caption("");
    // Each spell's entry carries, as item data, its position in lignes_, where its 64-bit rowid is
    // kept.
    auto ajouterListe = [this](const std::string& liste) {
        Recordset rs = session_.base.ouvrir(
            "select rowid as ligne, Lib from sorts where liste = ? order by rowid",
            {Valeur(liste)});
        for (; rs.valide() && !rs.fin(); rs.suivant()) {
            Cbo_DicSorts.AjouterEntree(rs.texte("Lib"), static_cast<int32_t>(lignes_.size()));
            lignes_.push_back(rs.entier("ligne"));
        }
    };
    const int choisie = Cbo_DicLst.ListIndex();
    // Index 0 ("*(tous)") or no selection gathers the spells of every list shown, starting at
    // index 1.
    if (choisie > 0) {
        ajouterListe(Cbo_DicLst.List(choisie));
    } else {
        for (int i = 1; i < Cbo_DicLst.ListCount(); ++i) ajouterListe(Cbo_DicLst.List(i));
    }
    if (Cbo_DicSorts.ListCount() > 1) Cbo_DicSorts.ListIndex(1);
    Lbl_DicNbSort.Caption(std::to_string(Cbo_DicSorts.ListCount()));
}

std::optional<int64_t> PnlDic::ligneChoisie() const {
    const int i = Cbo_DicSorts.ListIndex();
    if (i < 0) return std::nullopt;
    // Item data outside lignes_ yields nothing, just like no selection.
    const auto n = static_cast<size_t>(Cbo_DicSorts.ItemData(i));
    if (n >= lignes_.size()) return std::nullopt;
    return lignes_[n];
}

void PnlDic::AfficherSort() {
    BaseAuBesoin base(session_);
    Txt_DicDes.Text("");
    Lbl_DicDes.Caption("");
    if (auto ligne = ligneChoisie()) {
        Recordset rs = session_.base.ouvrir(
            "select liste, Niv, Description from sorts where rowid = ?", {Valeur(*ligne)});
        if (rs.valide() && !rs.fin()) {
            Txt_DicDes.Text(Trim(rs.texte("Description")));
            Lbl_DicDes.Caption(rs.texte("liste") + " Niv : " + rs.texte("Niv") +
                               session_.FinLigne);
        }
    }
    // A spell not found or without a description shows this placeholder instead of an empty box.
    if (Txt_DicDes.Text().empty()) Txt_DicDes.Text("Description absente");
}

void PnlDic::Enregistrer() {
    const auto ligne = ligneChoisie();
    // Nothing is written when no spell is selected or the description is empty. The update targets
    // the spell's own row alone.
    if (!ligne || Txt_DicDes.Text().empty()) return;
    BaseAuBesoin base(session_);
    session_.base.executer("update sorts set Description = ? where rowid = ?",
                           {Valeur(Txt_DicDes.Text()), Valeur(*ligne)});
}
