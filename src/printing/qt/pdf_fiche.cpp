// The sheet on paper.
#include "printing/qt/pdf_fiche.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QImageReader>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QUrl>
#include <filesystem>

namespace fiche_qt {

namespace {

// Millimetres at the device's resolution.
double enPixels(double mm, const QPagedPaintDevice& support) {
    return mm * support.logicalDpiY() / 25.4;
}

// The image of a file, its orientation tag applied; a null image when it cannot be read.
QImage lireImage(const std::string& fichier) {
    QImageReader lecteur(QString::fromStdString(fichier));
    lecteur.setAutoTransform(true);
    return lecteur.read();
}

// The portrait as the sheet holds it: no finer than 300 dpi in its box, so a photograph does
// not weigh its megabytes in every PDF.
QImage imagePortrait(const std::string& fichier) {
    QImage image = lireImage(fichier);
    const QSize plafond(LargeurCadrePortrait * 300 / 96, HauteurCadrePortrait * 300 / 96);
    if (image.width() > plafond.width() || image.height() > plafond.height())
        image = image.scaled(plafond, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

void mettreEnPage(QPagedPaintDevice& support) {
    support.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(12, 12, 12, 8), QPageLayout::Millimeter));
}

// The document's text laid out in pages of the device (its resolution and page size, which it
// only measures), its portrait as the image of <img src="portrait">.
struct Pages {
    QTextDocument doc;
    QSizeF page;         // the body of a page, above the footer
    double hauteurPied;  // the footer's band

    Pages(const DocumentFiche& document, QPagedPaintDevice& support) {
        doc.documentLayout()->setPaintDevice(&support);
        doc.setDefaultFont(QFont("DejaVu Sans", 9));
        doc.setDocumentMargin(0);
        const QRectF zone = support.pageLayout().paintRectPixels(support.logicalDpiX());
        hauteurPied = enPixels(7, support);
        page = QSizeF(zone.width(), zone.height() - hauteurPied);
        // The page size before the text: the text is then laid out once, at its final width.
        doc.setPageSize(page);
        if (!document.portrait.empty()) {
            // An image gone unreadable since it was measured leaves its box blank.
            QImage image = imagePortrait(document.portrait);
            if (image.isNull()) {
                image = QImage(1, 1, QImage::Format_ARGB32);
                image.fill(Qt::transparent);
            }
            doc.addResource(QTextDocument::ImageResource, QUrl("portrait"), image);
        }
        doc.setHtml(QString::fromStdString(document.html));
    }

    int nombre() const { return doc.pageCount(); }

    // The text of page `i` (from 0), its top at the painter's origin.
    void peindreCorps(QPainter& p, int i) {
        p.save();
        p.translate(0, -i * page.height());
        doc.drawContents(&p, QRectF(0, i * page.height(), page.width(), page.height()));
        p.restore();
    }
};

QFont policePied() { return QFont("DejaVu Sans", 7); }

// The footer of page `i` of `pages`: a rule, the character's name, "page n/N".
void peindrePied(QPainter& p, const QString& nom, const QFont& police, int i, int pages,
                 const QSizeF& page, double hauteurPied, const QPagedPaintDevice& support) {
    const double y = page.height() + hauteurPied * 0.35;
    p.save();
    p.setPen(QPen(Qt::gray, enPixels(0.2, support)));
    p.drawLine(QPointF(0, y), QPointF(page.width(), y));
    p.setPen(Qt::black);
    p.setFont(police);
    const QRectF bande(0, y, page.width(), hauteurPied * 0.65);
    p.drawText(bande, Qt::AlignLeft | Qt::AlignVCenter, nom);
    p.drawText(bande, Qt::AlignRight | Qt::AlignVCenter, QString("page %1/%2").arg(i + 1).arg(pages));
    p.restore();
}

// Paints one document with the painter already on the device, on a new page unless it is the
// device's first.
int peindre(QPainter& p, const DocumentFiche& document, QPagedPaintDevice& support,
            bool premier) {
    Pages pages(document, support);
    const int n = pages.nombre();
    const QString nom = QString::fromStdString(document.pied);
    const QFont police = policePied();
    for (int i = 0; i < n; ++i) {
        if (i > 0 || !premier) support.newPage();
        pages.peindreCorps(p, i);
        peindrePied(p, nom, police, i, n, pages.page, pages.hauteurPied, support);
    }
    return n;
}

}  // namespace

int PeindreFiche(const DocumentFiche& document, QPagedPaintDevice& support) {
    mettreEnPage(support);
    QPainter p;
    if (!p.begin(&support)) return 0;
    const int pages = peindre(p, document, support, true);
    p.end();
    return pages;
}

std::optional<PortraitFiche> LirePortrait(const std::string& fichier) {
    const QImage image = lireImage(fichier);
    if (image.isNull()) return std::nullopt;
    return PortraitFiche{fichier, image.width(), image.height()};
}

std::string EcrirePdfLot(const std::vector<DocumentFiche>& documents, const std::string& fichier) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(fichier).parent_path(), ec);
    QPdfWriter pdf(QString::fromStdString(fichier));
    pdf.setResolution(300);
    pdf.setCreator("Kelvandir");
    pdf.setTitle("Personnages");
    mettreEnPage(pdf);
    QPainter p;
    if (documents.empty() || !p.begin(&pdf)) return "Impossible d'écrire les fiches : " + fichier;
    for (size_t i = 0; i < documents.size(); ++i)
        peindre(p, documents[i], pdf, i == 0);
    if (!p.end()) return "Impossible d'écrire les fiches : " + fichier;
    return {};
}

std::string EcrirePdf(const DocumentFiche& document) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(document.fichier).parent_path(), ec);
    QPdfWriter pdf(QString::fromStdString(document.fichier));
    pdf.setResolution(300);
    pdf.setCreator("Kelvandir");
    pdf.setTitle(QString::fromStdString(document.pied));
    if (PeindreFiche(document, pdf) == 0)
        return "Impossible d'écrire la fiche : " + document.fichier;
    return {};
}

void MontrerApercu(const DocumentFiche& document) {
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setDocName(QString::fromStdString(document.pied));
    QPrintPreviewDialog apercu(&imprimante);
    apercu.setWindowTitle(QString::fromStdString(document.titre));
    QObject::connect(&apercu, &QPrintPreviewDialog::paintRequested,
                     [&](QPrinter* p) { PeindreFiche(document, *p); });
    apercu.setWindowState(Qt::WindowMaximized);
    apercu.exec();
}

}  // namespace fiche_qt
