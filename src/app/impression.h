// The character sheets from the program: "Imprimer" and "Fiche de jeu" of the character list
// (PDF files, then the preview windows) and the sheets written from the command lines, each
// with the character's portrait.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "core/session.h"
#include "printing/fiche.h"

class FrmDebut;

// The print of `PersoId` with its portrait (portraits.h), read by Qt's image readers: a
// portrait that cannot be read is left out and `note` names it ("Portrait illisible, laissé de
// côté : <file>"); the print goes on without it.
PreparationImpression PreparerAvecPortrait(Session& s, ModeleFiche modele, bool listes,
                                           std::string& note);

// "Imprimer" (the full sheet) and "Fiche de jeu": prints the character selected in the list
// (nothing without a selection). The list panel and the action bar stay disabled until the
// previews are closed, and come back on every path. Each document is written to its PDF, then
// shown in its preview window; in automation mode (`automatique`) no window opens and
// "apercu: <title> <file>" is written on `sortie` instead. A missing or broken template is
// named on the status line, else a portrait left out. Option 6 adds the detailed lists.
void ImprimerFiche(Session& s, FrmDebut& frm, ModeleFiche modele, bool automatique,
                   std::ostream& sortie);

// `kelvandir --fiche <au_id> [--sortie F.pdf] [--listes] [--modele complet|jeu]`: writes the
// sheet of `auId` (to `fichier` when given) and, with `listes`, the detailed spell lists beside
// it, naming each file on `sortie` ("fiche écrite : <path>", "listes de sorts écrites :
// <path>"). Returns 0, or 1 with the reason on `erreurs`; a portrait left out is named on
// `erreurs` and changes nothing else.
int FicheEnLigne(Session& s, int32_t auId, const std::string& fichier, bool listes,
                 ModeleFiche modele, std::ostream& sortie, std::ostream& erreurs);

// The folders where the shipped templates may be: those of the shipped database.
std::vector<std::string> DossiersModelesLivres(const std::vector<std::string>& basesLivrees);
