// The bin of deleted characters: a character is written as an exchange document (echange.h)
// into `corbeille/` of the data folder before its rows are deleted, and a document of the bin can
// be read back as a new character. Shared by the character list and the command line.
//
// Nothing is lost on either way: the delete writes the document first and deletes nothing when it
// cannot; a delete that fails takes its document back out of the bin. A restore keeps the
// document aside until the new character is committed, and puts it back when it is not.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/echange.h"
#include "core/session.h"

// <data folder>/corbeille.
std::string DossierCorbeille(const Chemins& chemins);

// The file name of a character's document: "<au_id>-<yyyymmdd-hhmmss>-<name>.json", the name
// being surname and first name without path characters ("12-20240305-142501-DUPRÉ Éloïse.json").
std::string NomDocumentCorbeille(int64_t au_id, const std::string& nom, const std::string& prenom,
                                 const std::string& horodatage);

struct DocumentCorbeille {
    std::string chemin;
    std::string nom;   // "DUPRÉ Éloïse", as the document's persos row gives it
    std::string date;  // "2024/03/05 14:25", from the file name
    int64_t au_id = 0;  // the deleted character's id
};

// The documents of the bin, the latest deleted first (ties by file name). Files that are not
// named as documents are left out; a missing bin is empty.
std::vector<DocumentCorbeille> DocumentsCorbeille(const Chemins& chemins);

// "DUPRÉ Éloïse — 2024/03/05 14:25", a line of the restore list.
std::string LigneCorbeille(const DocumentCorbeille& d);

struct ResultatSuppression {
    std::string echec;     // empty when done; else why, in French, and nothing changed
    std::string document;  // the document written into the bin
    int salaires = 0;      // the wages naming the character, removed with it
};

// Writes the character's document into the bin, then deletes the character, its rows (carac,
// equip_perso, objmag) and every wage of `paye` naming it, in one transaction. When the
// document cannot be written nothing is deleted; when the delete fails the document is removed
// again. `horodatage` ("yyyymmdd-hhmmss") dates the document; empty: now.
ResultatSuppression SupprimerVersCorbeille(Session& s, int32_t au_id,
                                           const std::string& horodatage = {});

// Deletes the character's rows (persos, carac, equip_perso, objmag) and every wage of `paye`
// naming it, in one transaction, writing nothing into the bin (a creation abandoned half-way).
// False, with nothing deleted and the reason in `s.base.derniereErreur()`, when a write fails.
bool SupprimerLignesPersonnage(Session& s, int32_t au_id);

// Imports the document as a new character (one transaction) and takes it out of the bin. On
// failure the character is not created and the document stays; `texte` says why.
ResultatEchange RestaurerDocument(Session& s, const DocumentCorbeille& d);
