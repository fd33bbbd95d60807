// The sheet on paper: a rendered template laid out on A4 pages (the headings of a table that
// crosses a page repeated, a footer with the character's name and "page n/N" on each page),
// painted on a PDF file or on the printer of a preview window; and the reading of a portrait.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printing/fiche.h"

class QPagedPaintDevice;

namespace fiche_qt {

// Paints the document on the device, one page after the other, with its footer; its portrait
// is the image of <img src="portrait">. Returns the number of pages painted; 0 when the device
// cannot be painted on.
int PeindreFiche(const DocumentFiche& document, QPagedPaintDevice& support);

// Reads the image `fichier` (its orientation tag applied; TIFF through Qt's image plugins):
// the portrait with its size, or nothing when the file is no image Qt can read whole.
std::optional<PortraitFiche> LirePortrait(const std::string& fichier);

// Writes the document's PDF (its folder made when missing), fonts embedded. Returns the empty
// text, or the message naming the file that could not be written.
std::string EcrirePdf(const DocumentFiche& document);

// The threads a batch of sheets is laid out on: the machine's cores.
int FilsMiseEnPage();

// Writes the documents one after the other in one PDF `fichier`, each from a new page with its
// own footer and page count. Returns the empty text, or the message naming the file.
// With `fils` above 1 the sheets are laid out on that many threads while this one paints them,
// in their order, on the one PDF writer; with 1 each is laid out and painted in turn here. The
// pages and their words are the same either way (placed alike to a tenth of a point).
std::string EcrirePdfLot(const std::vector<DocumentFiche>& documents, const std::string& fichier,
                         int fils = FilsMiseEnPage());

// The sheets of one PDF given one at a time: with `fils` above 1, each is laid out on the
// batch's threads as soon as it is given, while the caller prepares the next; `ecrire` then
// paints them in the order given (EcrirePdfLot).
class LotPdf {
public:
    explicit LotPdf(int fils = FilsMiseEnPage());
    ~LotPdf();
    LotPdf(const LotPdf&) = delete;
    LotPdf& operator=(const LotPdf&) = delete;

    void ajouter(DocumentFiche document);
    // Writes the PDF once every sheet is laid out; the empty text, or the message naming the
    // file (no sheet given, a file that cannot be written).
    std::string ecrire(const std::string& fichier);

private:
    struct Fiche;
    struct Fils;
    std::vector<std::unique_ptr<Fiche>> fiches_;  // without threads
    std::unique_ptr<Fils> fils_;
};

// Shows the document in a full-screen, modal preview window titled by the document, with page
// navigation, zoom and printing; returns when the user closes it.
void MontrerApercu(const DocumentFiche& document);

}  // namespace fiche_qt
