// Drawing of the background picture.
#include "app/fond.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

// Draws on an RGB32 image of the given size in three layers: the parchment gradient, then the
// frame, then the rose. The return value is that of save.
bool DessinerFond(const std::string& chemin, int largeur, int hauteur) {
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Parchment: warm centre, darker edges.
    QRadialGradient parchemin(QPointF(largeur / 2.0, hauteur / 2.0), largeur * 0.7);
    // The stops sit at 0, 0.7 and 1 of a radius equal to 70% of the width; outside that radius the
    // last colour is padded.
    parchemin.setColorAt(0, QColor(0xf7, 0xee, 0xd6));
    parchemin.setColorAt(0.7, QColor(0xeb, 0xdc, 0xb8));
    parchemin.setColorAt(1, QColor(0xc9, 0xb0, 0x82));
    p.fillRect(image.rect(), parchemin);

    // A double frame.
    p.setPen(QPen(QColor(0x7a, 0x4e, 0x22), 3));
    // The outer frame is 12 px in from each edge and the inner one 20 px: on 800×600 they measure
    // 776×576 and 760×560.
    p.drawRect(QRectF(12, 12, largeur - 24, hauteur - 24));
    p.setPen(QPen(QColor(0x7a, 0x4e, 0x22), 1));
    p.drawRect(QRectF(20, 20, largeur - 40, hauteur - 40));

    // A compass rose in the middle.
    const QPointF centre(largeur / 2.0, hauteur / 2.0);
    // r is 36% of the smaller side: 800×600 gives 216, so the circles have radii of about 198.7
    // and 64.8.
    const double r = std::min(largeur, hauteur) * 0.36;
    p.setPen(QPen(QColor(0x7a, 0x4e, 0x22, 160), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, r * 0.92, r * 0.92);
    p.drawEllipse(centre, r * 0.30, r * 0.30);
    // Eight branches, 45° apart, starting at −90°, which points straight up because Qt's y axis
    // goes down. Even i (the cardinal points) reach r and odd i reach 0.55r.
    for (int i = 0; i < 8; ++i) {
        const double angle = qDegreesToRadians(45.0 * i - 90);
        const double longueur = i % 2 == 0 ? r : r * 0.55;
        // The side direction is perpendicular to the branch, and the base points lie 0.09r on
        // either side of the centre. Each branch is split into a light and a dark triangle that
        // share the tip.
        const double cote = qDegreesToRadians(45.0 * i - 90 + 90);
        const double largeurBranche = r * 0.09;
        QPointF pointe = centre + QPointF(std::cos(angle), std::sin(angle)) * longueur;
        QPointF gauche = centre + QPointF(std::cos(cote), std::sin(cote)) * largeurBranche;
        QPointF droite = centre - QPointF(std::cos(cote), std::sin(cote)) * largeurBranche;
        QPainterPath moitieClaire;
        moitieClaire.moveTo(centre);
        moitieClaire.lineTo(gauche);
        moitieClaire.lineTo(pointe);
        moitieClaire.closeSubpath();
        QPainterPath moitieSombre;
        moitieSombre.moveTo(centre);
        moitieSombre.lineTo(droite);
        moitieSombre.lineTo(pointe);
        moitieSombre.closeSubpath();
        p.setBrush(QColor(0xd9, 0xbf, 0x8c, 200));
        p.drawPath(moitieClaire);
        p.setBrush(QColor(0x8a, 0x5a, 0x2b, 200));
        p.drawPath(moitieSombre);
    }
    // The painter is ended before save, so all drawing is on the image when it is written.
    p.end();
    return image.save(QString::fromStdString(chemin), "PNG");
}

// Draws two transparent 64×64 ARGB32 images, each painter in its own block so that it ends before
// saving. Returns true only when both saves succeed, and the second is not attempted if the first
// fails.
bool DessinerIconesQuitter(const std::string& cheminQuitter, const std::string& cheminRester) {
    const int cote = 64;
    const QColor brun(0x7a, 0x4e, 0x22), rouge(0xb0, 0x30, 0x20), vert(0x2f, 0x7a, 0x3a);

    QImage porte(cote, cote, QImage::Format_ARGB32);
    porte.fill(Qt::transparent);
    {
        QPainter p(&porte);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(brun, 4));
        p.setBrush(QColor(0xeb, 0xdc, 0xb8));
        p.drawRect(QRectF(6, 6, 30, 52));  // the frame
        QPainterPath battant;              // the door swung open
        battant.moveTo(6, 6);
        battant.lineTo(22, 12);
        battant.lineTo(22, 62);
        battant.lineTo(6, 58);
        battant.closeSubpath();
        p.setBrush(brun);
        p.drawPath(battant);
        p.setPen(QPen(rouge, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The shaft runs from x = 32 to 56, and the two head strokes meet at (57, 32).
        p.drawLine(QPointF(32, 32), QPointF(56, 32));
        p.drawLine(QPointF(46, 22), QPointF(57, 32));
        p.drawLine(QPointF(46, 42), QPointF(57, 32));
    }
    QImage retour(cote, cote, QImage::Format_ARGB32);
    retour.fill(Qt::transparent);
    {
        QPainter p(&retour);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(vert, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        // Qt arc angles are in sixteenths of a degree. The arc starts at the top, (32, 14), and
        // sweeps 270° clockwise; the two strokes from (32, 14) form the arrowhead at that start.
        p.drawArc(QRectF(12, 14, 40, 40), 90 * 16, -270 * 16);  // three quarters of a turn
        p.drawLine(QPointF(32, 14), QPointF(20, 6));
        p.drawLine(QPointF(32, 14), QPointF(21, 24));
    }
    return porte.save(QString::fromStdString(cheminQuitter), "PNG") &&
           retour.save(QString::fromStdString(cheminRester), "PNG");
}
