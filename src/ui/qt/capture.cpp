// Captures (PNG + JSON) and the layout check with Qt font metrics.
#include "ui/qt/capture.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QWidget>

#include "ui/controles.h"
#include "ui/disposition.h"
#include "ui/fenetre.h"
#include "ui/formulaires.h"
#include "ui/grille.h"
#include "ui/listes.h"
#include "ui/qt/liaison_qt.h"

namespace kelvandir::ui::qt {

namespace {

// Converts through QString::fromStdString, which reads the bytes as UTF-8, so accented names and
// captions keep their letters in the JSON.
QString q(const std::string& s) { return QString::fromStdString(s); }

// A rectangle becomes the array [x, y, largeur, hauteur].
QJsonArray rectangle(const Rectangle& r) { return {r.x, r.y, r.largeur, r.hauteur}; }

// Common fields are written for every control and kind-specific fields are added by the switch on
// genre(); each static_cast relies on genre() matching the control's concrete class. "visible" is
// the control's own property, while "shown" comes from visibleDansFenetre(); a control with no
// parent gets a JSON null.
QJsonObject decrire(const Controle& c) {
    QJsonObject o;
    o["name"] = q(c.nomComplet());
    o["kind"] = nomGenre(c.genre());
    o["parent"] = c.Parent() ? q(c.Parent()->nomComplet()) : QJsonValue();
    o["rect"] = rectangle(c.rectangle());
    o["rect_in_form"] = rectangle(c.rectangleDansFenetre());
    o["enabled"] = c.Enabled();
    o["visible"] = c.Visible();
    o["shown"] = c.visibleDansFenetre();
    switch (c.genre()) {
        case Genre::ZoneTexte:
            o["text"] = q(static_cast<const ZoneTexte&>(c).Text());
            break;
        case Genre::Liste:
        case Genre::ListeDeroulante: {
            const auto& l = static_cast<const ControleListe&>(c);
            QJsonArray entrees;
            // Entries are written in index order 0 to ListCount()-1, so "index" (ListIndex) points
            // straight into "entries".
            for (int i = 0; i < l.ListCount(); ++i) entrees.append(q(l.List(i)));
            o["text"] = q(l.Text());
            o["entries"] = entrees;
            o["index"] = l.ListIndex();
            break;
        }
        case Genre::Grille: {
            const auto& g = static_cast<const Grille&>(c);
            QJsonArray lignes;
            // Cells are written row by row: a grid of 2 rows and 3 columns gives [[r0c0, r0c1,
            // r0c2], [r1c0, r1c1, r1c2]].
            for (int r = 0; r < g.Rows(); ++r) {
                QJsonArray cellules;
                for (int k = 0; k < g.Cols(); ++k) cellules.append(q(g.TextMatrix(r, k)));
                lignes.append(cellules);
            }
            o["cells"] = lignes;
            o["row"] = g.Row();
            o["col"] = g.Col();
            break;
        }
        case Genre::CaseACocher:
            o["caption"] = q(c.texteAffiche());
            o["value"] = static_cast<const CaseACocher&>(c).Value();
            break;
        case Genre::BoutonOption:
            o["caption"] = q(c.texteAffiche());
            o["value"] = static_cast<const BoutonOption&>(c).Value();
            break;
        case Genre::BarreDefilement: {
            const auto& b = static_cast<const BarreDefilement&>(c);
            o["value"] = b.Value();
            o["min"] = b.Min();
            o["max"] = b.Max();
            break;
        }
        case Genre::Bouton: {
            const auto& b = static_cast<const Bouton&>(c);
            o["caption"] = q(b.Caption());
            if (b.Default()) o["default"] = true;
            if (b.Cancel()) o["cancel"] = true;
            break;
        }
        case Genre::Minuterie:
            o["interval"] = static_cast<const Minuterie&>(c).Interval();
            break;
        // Every kind not listed above falls back to its displayed text as "caption".
        default:
            o["caption"] = q(c.texteAffiche());
            break;
    }
    // Colours are written only when they are not system colours, so a control with default colours
    // has no "forecolor" or "backcolor" key.
    if (!c.ForeColor().systeme()) o["forecolor"] = q(c.ForeColor().texte());
    if (!c.BackColor().systeme()) o["backcolor"] = q(c.BackColor().texte());
    return o;
}

// Gives the generic layout check real Qt measurements: width is QFontMetrics::horizontalAdvance of
// the text in the Qt font built from the Police, and line height is lineSpacing, which includes
// leading.
class MesureQt : public MesureTexte {
public:
    int largeur(const std::string& texte, const Police& police) const override {
        return QFontMetrics(policeQt(police)).horizontalAdvance(q(texte));
    }
    int hauteurLigne(const Police& police) const override {
        return QFontMetrics(policeQt(police)).lineSpacing();
    }
};

}  // namespace

// The controls appear in the order of f.controles(), after the form's own name, caption, rectangle
// and flags; the result is indented JSON text.
std::string descriptionJson(const Fenetre& f) {
    QJsonObject racine;
    racine["form"] = q(f.Name());
    racine["caption"] = q(f.Caption());
    racine["rect"] = rectangle(f.rectangle());
    racine["visible"] = f.Visible();
    racine["enabled"] = f.Enabled();
    QJsonArray controles;
    for (const Controle* c : f.controles()) controles.append(decrire(*c));
    racine["controls"] = controles;
    return QJsonDocument(racine).toJson(QJsonDocument::Indented).toStdString();
}

// Writes DIR/Name.png from the widget's grab, then DIR/Name.json, overwriting both. It stops at
// the first failure and returns false, storing the reason only when erreur is non-null; a JSON
// failure leaves the PNG already written.
bool capturer(LiaisonQt& liaison, const Fenetre& fenetre, const std::string& dossier,
              std::string* erreur) {
    auto echec = [&](const std::string& raison) {
        if (erreur) *erreur = raison;
        return false;
    };
    QWidget* w = liaison.widget(fenetre);
    if (w == nullptr) return echec(fenetre.Name() + " n'est pas liée à Qt");
    if (!QDir().mkpath(q(dossier))) return echec("impossible de créer le dossier " + dossier);
    const QString base = QDir(q(dossier)).filePath(q(fenetre.Name()));
    if (!w->grab().save(base + ".png", "PNG"))
        return echec("impossible d'écrire " + (base + ".png").toStdString());
    QFile json(base + ".json");
    if (!json.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return echec("impossible d'écrire " + (base + ".json").toStdString());
    json.write(QByteArray::fromStdString(descriptionJson(fenetre)));
    return true;
}

// Only forms whose Visible() is true are captured. A failed capture only leaves its name out of
// the returned list, with no reason kept.
std::vector<std::string> capturerFenetresAffichees(LiaisonQt& liaison,
                                                   const Formulaires& formulaires,
                                                   const std::string& dossier) {
    std::vector<std::string> noms;
    for (const Fenetre* f : formulaires.toutes())
        if (f->Visible() && capturer(liaison, *f, dossier)) noms.push_back(f->Name());
    return noms;
}

// The MesureQt lives on the stack only for the length of this call, so ProblemesDisposition must
// not keep the pointer afterwards.
std::vector<std::string> ProblemesDispositionQt(const Fenetre& fenetre) {
    const MesureQt mesure;
    return ProblemesDisposition(fenetre, &mesure);
}

}  // namespace kelvandir::ui::qt
