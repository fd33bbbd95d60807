// The character sheet from the program: "Imprimer" of the character list (PDF files, then the
// preview windows) and the sheet written from the command line.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "core/session.h"

class FrmDebut;

// "Imprimer": prints the character selected in the list (nothing without a selection). The
// list panel and the action bar stay disabled until the previews are closed, and come back on
// every path. Each document is written to its PDF, then shown in its preview window; in
// automation mode (`automatique`) no window opens and "apercu: <title> <file>" is written on
// `sortie` instead. A missing or broken template is named on the status line.
void ImprimerFiche(Session& s, FrmDebut& frm, bool automatique, std::ostream& sortie);

// `kelvandir --fiche <au_id> [--sortie F.pdf] [--listes]`: writes the sheet of `auId` (to
// `fichier` when given) and, with `listes`, the detailed spell lists beside it, naming each
// file on `sortie` ("fiche écrite : <path>", "listes de sorts écrites : <path>"). Returns 0, or 1 with the reason on `erreurs`.
int FicheEnLigne(Session& s, int32_t auId, const std::string& fichier, bool listes,
                 std::ostream& sortie, std::ostream& erreurs);

// The folders where the shipped templates may be: those of the shipped database.
std::vector<std::string> DossiersModelesLivres(const std::vector<std::string>& basesLivrees);
