// The sheet on paper.
#include "printing/qt/pdf_fiche.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFont>
#include <QImageReader>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>

#include "printing/qt/page_enregistree.h"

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

constexpr int ResolutionPdf = 300;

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
        // The page size before the text: the layout begun while the text is read is then at
        // the final width, and is not done again.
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
    p.drawText(bande, Qt::AlignRight | Qt::AlignVCenter,
               QString("page %1/%2").arg(i + 1).arg(pages));
    p.restore();
}

// Paints one document with the painter already on the device, on a new page unless it is the
// device's first.
int peindre(QPainter& p, const DocumentFiche& document, QPagedPaintDevice& support, bool premier) {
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

int FilsMiseEnPage() { return std::max(1, QThread::idealThreadCount()); }

// A sheet of the batch: the document, then the body of each of its pages recorded by the thread
// that laid it out.
struct LotPdf::Fiche {
    DocumentFiche document;
    bool faite = false;
    std::vector<std::unique_ptr<PageEnregistree>> corps;
    QSizeF page;
    double hauteurPied = 0;
};

// A QTextDocument, its fonts and a painter are used by one thread only; each thread measures its
// pages on a PDF writer of its own, which it never paints on.
struct LotPdf::Fils {
    std::mutex mutex;
    std::condition_variable condition;
    std::vector<std::unique_ptr<Fiche>> fiches;
    size_t suivante = 0;  // the next sheet to lay out
    size_t prises = 0;    // the sheets already painted
    size_t avance = 0;    // how far the layout may run ahead of the painting
    bool arret = false;
    std::vector<std::unique_ptr<QThread>> threads;

    void travailler() {
        QBuffer rien;
        QPdfWriter mesure(&rien);
        mesure.setResolution(ResolutionPdf);
        mettreEnPage(mesure);
        for (;;) {
            Fiche* fiche = nullptr;
            {
                std::unique_lock<std::mutex> verrou(mutex);
                condition.wait(verrou, [&] {
                    return arret || (suivante < fiches.size() && suivante < prises + avance);
                });
                if (arret) return;
                fiche = fiches[suivante++].get();
            }
            Pages pages(fiche->document, mesure);
            std::vector<std::unique_ptr<PageEnregistree>> corps;
            for (int k = 0; k < pages.nombre(); ++k) {
                corps.push_back(std::make_unique<PageEnregistree>(mesure));
                QPainter p(corps.back().get());
                pages.peindreCorps(p, k);
            }
            {
                std::lock_guard<std::mutex> verrou(mutex);
                fiche->corps = std::move(corps);
                fiche->page = pages.page;
                fiche->hauteurPied = pages.hauteurPied;
                fiche->faite = true;
            }
            condition.notify_all();
        }
    }
};

LotPdf::LotPdf(int fils) {
    if (fils <= 1) return;
    fils_ = std::make_unique<Fils>();
    // The painting starts once every sheet is given, which may take as long as their layout (a
    // batch of characters made one after the other): the layout runs that far ahead as long as
    // the pages it holds stay small, about a quarter of a megabyte a sheet.
    fils_->avance = std::max<size_t>(256, 8 * static_cast<size_t>(fils));
    for (int k = 0; k < fils; ++k) {
        fils_->threads.emplace_back(QThread::create([f = fils_.get()] { f->travailler(); }));
        fils_->threads.back()->start();
    }
}

LotPdf::~LotPdf() {
    if (!fils_) return;
    {
        std::lock_guard<std::mutex> verrou(fils_->mutex);
        fils_->arret = true;
    }
    fils_->condition.notify_all();
    for (auto& t : fils_->threads) t->wait();
}

void LotPdf::ajouter(DocumentFiche document) {
    auto fiche = std::make_unique<Fiche>();
    fiche->document = std::move(document);
    if (!fils_) {
        fiches_.push_back(std::move(fiche));
        return;
    }
    {
        std::lock_guard<std::mutex> verrou(fils_->mutex);
        fils_->fiches.push_back(std::move(fiche));
    }
    fils_->condition.notify_all();
}

std::string LotPdf::ecrire(const std::string& fichier) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(fichier).parent_path(), ec);
    const std::string echec = "Impossible d'écrire les fiches : " + fichier;
    const size_t nombre = fils_ ? fils_->fiches.size() : fiches_.size();
    if (nombre == 0) return echec;
    QPdfWriter pdf(QString::fromStdString(fichier));
    pdf.setResolution(ResolutionPdf);
    pdf.setCreator("Kelvandir");
    pdf.setTitle("Personnages");
    mettreEnPage(pdf);
    QPainter p;
    if (!p.begin(&pdf)) return echec;
    if (!fils_) {
        for (size_t i = 0; i < nombre; ++i) peindre(p, fiches_[i]->document, pdf, i == 0);
        return p.end() ? std::string() : echec;
    }
    const QFont police = policePied();
    PolicesRelues polices(pdf);
    for (size_t i = 0; i < nombre; ++i) {
        Fiche* fiche = nullptr;
        {
            std::unique_lock<std::mutex> verrou(fils_->mutex);
            fiche = fils_->fiches[i].get();
            fils_->condition.wait(verrou, [&] { return fiche->faite; });
        }
        const QString nom = QString::fromStdString(fiche->document.pied);
        const int n = static_cast<int>(fiche->corps.size());
        for (int k = 0; k < n; ++k) {
            if (i > 0 || k > 0) pdf.newPage();
            fiche->corps[static_cast<size_t>(k)]->rejouer(p, polices);
            peindrePied(p, nom, police, k, n, fiche->page, fiche->hauteurPied, pdf);
        }
        {
            std::lock_guard<std::mutex> verrou(fils_->mutex);
            fiche->corps.clear();
            fils_->prises = i + 1;
        }
        fils_->condition.notify_all();
    }
    return p.end() ? std::string() : echec;
}

std::string EcrirePdfLot(const std::vector<DocumentFiche>& documents, const std::string& fichier,
                         int fils) {
    LotPdf lot(std::min(fils, static_cast<int>(documents.size())));
    for (const DocumentFiche& d : documents) lot.ajouter(d);
    return lot.ecrire(fichier);
}

std::string EcrirePdf(const DocumentFiche& document) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(document.fichier).parent_path(), ec);
    QPdfWriter pdf(QString::fromStdString(document.fichier));
    pdf.setResolution(ResolutionPdf);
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
