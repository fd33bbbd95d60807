// A page painted by one thread and painted again by another.
#include "printing/qt/page_enregistree.h"

#include <QDataStream>
#include <QFontMetricsF>
#include <QIODevice>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRegion>
#include <algorithm>
#include <utility>

namespace fiche_qt {

// Records a page painted on one thread as a list of closures and plays it again on a painter of
// another thread. PageEnregistree hands Qt its Moteur, whose overrides turn each state change and
// draw call into a Commande holding its own copies of the arguments: pixmaps as images, paths
// rebuilt element by element, fonts as indices into serialized descriptions. rejouer resolves
// those descriptions through PolicesRelues, which reads each description back into a QFont bound
// to its device and caches the font in a hash keyed by the bytes. It then runs the commands in
// order inside save and restore, with recorded transforms composed onto the painter's transform at
// the start.
const QFont& PolicesRelues::police(const QByteArray& description) {
    auto i = polices_.constFind(description);
    if (i != polices_.constEnd()) return *i;
    QFont lue;
    QDataStream flux(description);
    flux >> lue;
    return *polices_.insert(description, QFont(lue, &support_));
}

struct PageEnregistree::Relecture {
    QTransform base;  // the painter's coordinates when the playing began
    // The replay-side font for each description index, in the order of polices_.
    std::vector<const QFont*> polices;
    // -1 matches no index, so the first text command always sets its font.
    int policeCourante = -1;

    // An unchanged index skips setFont, so a run of text in one font sets it once.
    void choisirPolice(QPainter& p, int i) {
        if (i == policeCourante) return;
        p.setFont(*polices[static_cast<size_t>(i)]);
        policeCourante = i;
    }
};

namespace {

// A path sharing nothing with the one given: a path caches its bounds in its shared data, which
// the painting thread may read again.
QPainterPath copieProfonde(const QPainterPath& chemin) {
    // Rebuilding from the elements gives a path with data of its own. A curve is stored as one
    // curve element followed by two data elements, which are taken together.
    QPainterPath copie;
    copie.setFillRule(chemin.fillRule());
    for (int i = 0; i < chemin.elementCount(); ++i) {
        const QPainterPath::Element e = chemin.elementAt(i);
        if (e.isMoveTo()) {
            copie.moveTo(e);
        } else if (e.isLineTo()) {
            copie.lineTo(e);
        } else if (i + 2 < chemin.elementCount()) {
            copie.cubicTo(e, chemin.elementAt(i + 1), chemin.elementAt(i + 2));
            i += 2;
        }
    }
    return copie;
}

// A pixmap is painted only by the thread that holds the display: a texture travels as an image.
QBrush brossePortable(const QBrush& brosse) {
    // Brushes of any other style are returned as they are. A texture brush is rebuilt from its
    // image, with its transform kept.
    if (brosse.style() != Qt::TexturePattern) return brosse;
    QBrush copie(brosse.textureImage());
    copie.setTransform(brosse.transform());
    return copie;
}

QPen styloPortable(const QPen& stylo) {
    if (stylo.brush().style() != Qt::TexturePattern) return stylo;
    QPen copie(stylo);
    copie.setBrush(brossePortable(stylo.brush()));
    return copie;
}

}  // namespace

// Keeps each command the painter sends as a call to make again on the other painter, in the
// same order, in the same coordinates (transforms and clips are commands of their own).
class PageEnregistree::Moteur : public QPaintEngine {
public:
    // With every feature declared, QPainter hands its calls to this engine as they are rather than
    // breaking them down itself.
    explicit Moteur(PageEnregistree& page) : QPaintEngine(AllFeatures), page_(page) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override {
        vues_.clear();  // the fonts stay on the painting thread
        return true;
    }
    Type type() const override { return User; }

    // Each dirty flag becomes a command of its own, in the order tested here. Values are captured
    // now, because the state object goes on changing after this call.
    void updateState(const QPaintEngineState& etat) override {
        const DirtyFlags f = etat.state();
        if (f & DirtyPen)
            ajouter([s = styloPortable(etat.pen())](QPainter& p, Relecture&) { p.setPen(s); });
        if (f & DirtyBrush)
            ajouter([b = brossePortable(etat.brush())](QPainter& p, Relecture&) { p.setBrush(b); });
        if (f & DirtyBrushOrigin)
            ajouter([o = etat.brushOrigin()](QPainter& p, Relecture&) { p.setBrushOrigin(o); });
        if (f & DirtyBackground)
            ajouter([m = etat.backgroundMode(), b = brossePortable(etat.backgroundBrush())](
                        QPainter& p, Relecture&) {
                p.setBackgroundMode(m);
                p.setBackground(b);
            });
        if (f & DirtyFont)
            ajouter([i = indicePolice(etat.font())](QPainter& p, Relecture& r) {
                // The reset makes a font change always call setFont, unlike text commands, which
                // skip an unchanged index.
                r.policeCourante = -1;
                r.choisirPolice(p, i);
            });
        if (f & DirtyTransform)
            ajouter([t = etat.transform()](QPainter& p, Relecture& r) { p.setTransform(t * r.base); });
        if (f & DirtyClipEnabled)
            ajouter([c = etat.isClipEnabled()](QPainter& p, Relecture&) { p.setClipping(c); });
        if (f & DirtyClipRegion)
            ajouter([z = etat.clipRegion(), op = etat.clipOperation()](QPainter& p, Relecture&) {
                p.setClipRegion(z, op);
            });
        if (f & DirtyClipPath)
            ajouter([c = copieProfonde(etat.clipPath()), op = etat.clipOperation()](
                        QPainter& p, Relecture&) { p.setClipPath(c, op); });
        if (f & DirtyHints)
            ajouter([h = etat.renderHints()](QPainter& p, Relecture&) {
                // Hints outside h are cleared and then h is set, so the replay painter ends with
                // exactly the recorded hints.
                p.setRenderHints(p.renderHints() & ~h, false);
                p.setRenderHints(h, true);
            });
        if (f & DirtyCompositionMode)
            ajouter([m = etat.compositionMode()](QPainter& p, Relecture&) { p.setCompositionMode(m); });
        if (f & DirtyOpacity)
            ajouter([o = etat.opacity()](QPainter& p, Relecture&) { p.setOpacity(o); });
    }

    void drawRects(const QRectF* r, int n) override {
        // Each draw copies the caller's array into a vector, because the pointer is valid only
        // during this call.
        ajouter([v = std::vector<QRectF>(r, r + n)](QPainter& p, Relecture&) {
            p.drawRects(v.data(), static_cast<int>(v.size()));
        });
    }
    void drawRects(const QRect* r, int n) override {
        ajouter([v = std::vector<QRect>(r, r + n)](QPainter& p, Relecture&) {
            p.drawRects(v.data(), static_cast<int>(v.size()));
        });
    }
    void drawLines(const QLineF* l, int n) override {
        ajouter([v = std::vector<QLineF>(l, l + n)](QPainter& p, Relecture&) {
            p.drawLines(v.data(), static_cast<int>(v.size()));
        });
    }
    void drawLines(const QLine* l, int n) override {
        ajouter([v = std::vector<QLine>(l, l + n)](QPainter& p, Relecture&) {
            p.drawLines(v.data(), static_cast<int>(v.size()));
        });
    }
    void drawEllipse(const QRectF& r) override {
        ajouter([r](QPainter& p, Relecture&) { p.drawEllipse(r); });
    }
    void drawEllipse(const QRect& r) override {
        ajouter([r](QPainter& p, Relecture&) { p.drawEllipse(r); });
    }
    void drawPath(const QPainterPath& chemin) override {
        ajouter([c = copieProfonde(chemin)](QPainter& p, Relecture&) { p.drawPath(c); });
    }
    void drawPoints(const QPointF* pts, int n) override {
        ajouter([v = std::vector<QPointF>(pts, pts + n)](QPainter& p, Relecture&) {
            p.drawPoints(v.data(), static_cast<int>(v.size()));
        });
    }
    void drawPoints(const QPoint* pts, int n) override {
        ajouter([v = std::vector<QPoint>(pts, pts + n)](QPainter& p, Relecture&) {
            p.drawPoints(v.data(), static_cast<int>(v.size()));
        });
    }
    void drawPolygon(const QPointF* pts, int n, PolygonDrawMode mode) override {
        ajouter([v = std::vector<QPointF>(pts, pts + n), mode](QPainter& p, Relecture&) {
            dessinerPolygone(p, v.data(), static_cast<int>(v.size()), mode);
        });
    }
    void drawPolygon(const QPoint* pts, int n, PolygonDrawMode mode) override {
        ajouter([v = std::vector<QPoint>(pts, pts + n), mode](QPainter& p, Relecture&) {
            dessinerPolygone(p, v.data(), static_cast<int>(v.size()), mode);
        });
    }
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
        // The pixmap becomes an image here and a pixmap again on the thread that plays the page.
        ajouter([r, image = pm.toImage(), sr](QPainter& p, Relecture&) {
            p.drawPixmap(r, QPixmap::fromImage(image), sr);
        });
    }
    void drawTiledPixmap(const QRectF& r, const QPixmap& pm, const QPointF& origine) override {
        ajouter([r, image = pm.toImage(), origine](QPainter& p, Relecture&) {
            p.drawTiledPixmap(r, QPixmap::fromImage(image), origine);
        });
    }
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                   Qt::ImageConversionFlags drapeaux) override {
        ajouter([r, image, sr, drapeaux](QPainter& p, Relecture&) {
            p.drawImage(r, image, sr, drapeaux);
        });
    }

    // The text, shaped again from its baseline in its font; its underline and the like come as
    // commands of their own. A justified run (wider than its words, which only a run with
    // blanks can be) is spread again over its width.
    void drawTextItem(const QPointF& position, const QTextItem& morceau) override {
        const QString texte = morceau.text();
        if (texte.isEmpty()) {
            // An empty run is left to QPaintEngine's default text drawing.
            QPaintEngine::drawTextItem(position, morceau);
            return;
        }
        QFont police = morceau.font();
        // Decorations are cleared because the painter sends them as separate commands; drawing
        // them from the font as well would draw them twice.
        police.setUnderline(false);
        police.setOverline(false);
        police.setStrikeOut(false);
        const int i = indicePolice(police);
        qreal justifiee = 0;
        // A run counts as justified only if it holds a blank and is wider than its natural advance
        // by more than 0.02, which absorbs rounding. The advance is measured with this page's
        // metrics.
        if (std::any_of(texte.begin(), texte.end(), [](QChar c) { return c.isSpace(); }) &&
            morceau.width() > QFontMetricsF(police, &page_).horizontalAdvance(texte) + 0.02)
            justifiee = morceau.width();
        if (justifiee == 0) {
            // A plain run is drawn from the baseline point itself.
            ajouter([position, texte, i](QPainter& p, Relecture& r) {
                r.choisirPolice(p, i);
                p.drawText(position, texte);
            });
            return;
        }
        ajouter([position, texte, i, justifiee](QPainter& p, Relecture& r) {
            r.choisirPolice(p, i);
            // Drawing in a rectangle places text by its top, so the baseline is moved up by the
            // ascent. The 1-unit height with TextDontClip still shows the whole line, and forced
            // justification spreads the blanks over justifiee.
            const QPointF haut(position.x(), position.y() - QFontMetricsF(p.font()).ascent());
            p.drawText(QRectF(haut, QSizeF(justifiee, 1)),
                       Qt::TextSingleLine | Qt::TextDontClip | Qt::TextForceLeftToRight |
                           Qt::TextJustificationForced | Qt::AlignJustify,
                       texte);
        });
    }

private:
    template <typename Point>
    static void dessinerPolygone(QPainter& p, const Point* v, int n, PolygonDrawMode mode) {
        // Each PolygonDrawMode maps to the QPainter call that draws the same shape; PolylineMode
        // leaves it open.
        switch (mode) {
        case PolylineMode: p.drawPolyline(v, n); break;
        case ConvexMode: p.drawConvexPolygon(v, n); break;
        case OddEvenMode: p.drawPolygon(v, n, Qt::OddEvenFill); break;
        case WindingMode: p.drawPolygon(v, n, Qt::WindingFill); break;
        }
    }

    template <typename F>
    void ajouter(F&& commande) {
        // Each command is appended to the page, so replay follows the painter's call order.
        page_.commandes_.emplace_back(std::forward<F>(commande));
    }

    // The page's index of the font, its description written the first time it is seen.
    int indicePolice(const QFont& police) {
        // A font equal to one seen before reuses its index, so vues_ and polices_ grow together
        // and stay aligned.
        for (size_t i = 0; i < vues_.size(); ++i)
            if (vues_[i] == police) return static_cast<int>(i);
        vues_.push_back(police);
        QByteArray description;
        QDataStream flux(&description, QIODevice::WriteOnly);
        flux << police;
        page_.polices_.push_back(std::move(description));
        return static_cast<int>(vues_.size() - 1);
    }

    PageEnregistree& page_;
    std::vector<QFont> vues_;  // the page's fonts, in the order of polices_
};

// Only a pointer to modele is kept, and metric reads it on every query, so the model must outlive
// the page.
PageEnregistree::PageEnregistree(const QPaintDevice& modele)
    : modele_(&modele), moteur_(std::make_unique<Moteur>(*this)) {}

PageEnregistree::~PageEnregistree() = default;

QPaintEngine* PageEnregistree::paintEngine() const { return moteur_.get(); }

// Every metric comes from the model, so text and layout measured on this page match the model.
int PageEnregistree::metric(PaintDeviceMetric m) const {
    switch (m) {
    case PdmWidth: return modele_->width();
    case PdmHeight: return modele_->height();
    case PdmWidthMM: return modele_->widthMM();
    case PdmHeightMM: return modele_->heightMM();
    case PdmNumColors: return modele_->colorCount();
    case PdmDepth: return modele_->depth();
    case PdmDpiX: return modele_->logicalDpiX();
    case PdmDpiY: return modele_->logicalDpiY();
    case PdmPhysicalDpiX: return modele_->physicalDpiX();
    case PdmPhysicalDpiY: return modele_->physicalDpiY();
    // The ratio is truncated: 1.5 reads as 1. The scaled form multiplies by devicePixelRatioFScale
    // first, which keeps the fraction.
    case PdmDevicePixelRatio: return static_cast<int>(modele_->devicePixelRatio());
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(modele_->devicePixelRatio() * devicePixelRatioFScale());
    }
    return QPaintDevice::metric(m);
}

void PageEnregistree::rejouer(QPainter& p, PolicesRelues& polices) const {
    // base is the painter's transform before any command; policeCourante starts at -1.
    Relecture r{p.transform(), {}, -1};
    r.polices.reserve(polices_.size());
    // Every description is resolved before any command runs, in polices_ order, so a command's
    // font index reads the right font.
    for (const QByteArray& description : polices_) r.polices.push_back(&polices.police(description));
    // save and restore give the painter back the state it had before the replay, since the
    // commands change its pen, clip, transform and font.
    p.save();
    for (const Commande& commande : commandes_) commande(p, r);
    p.restore();
}

}  // namespace fiche_qt
