// A page painted by one thread and painted again, later, by the thread that holds the PDF writer:
// the painter's commands kept in memory as they came (QPicture's commands, without its
// serializing and checksums), the text drawn again from its recorded baseline.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QPaintDevice>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace fiche_qt {

// The fonts of the pages played on one device: a font crosses threads only as its description
// (a QFont keeps the text engines of the thread that used it), made a font again once here.
class PolicesRelues {
public:
    explicit PolicesRelues(const QPaintDevice& support) : support_(support) {}
    const QFont& police(const QByteArray& description);

private:
    const QPaintDevice& support_;
    QHash<QByteArray, QFont> polices_;
};

// Painted on like the device `modele` (its size and resolution, which it only reads); `rejouer`
// then paints the same on a painter of another thread, in the painter's present coordinates.
// Painting on it and playing it are done by one thread at a time.
class PageEnregistree : public QPaintDevice {
public:
    explicit PageEnregistree(const QPaintDevice& modele);
    ~PageEnregistree() override;
    PageEnregistree(const PageEnregistree&) = delete;
    PageEnregistree& operator=(const PageEnregistree&) = delete;

    QPaintEngine* paintEngine() const override;
    void rejouer(QPainter& p, PolicesRelues& polices) const;

    struct Relecture;
    using Commande = std::function<void(QPainter&, Relecture&)>;

protected:
    int metric(PaintDeviceMetric m) const override;

private:
    class Moteur;
    const QPaintDevice* modele_;
    std::vector<Commande> commandes_;
    std::vector<QByteArray> polices_;  // the descriptions the commands name by their index
    std::unique_ptr<Moteur> moteur_;
};

}  // namespace fiche_qt
