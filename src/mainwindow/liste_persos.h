// The rules of the character list: one line per stored character, the count text and the search.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/session.h"

struct LignePerso {
    std::string texte;  // the list line
    int32_t au_id = 0;
    bool actif = false;
    std::string cle;  // what the search box looks in (CleRecherche)
};

// The line of one character: "ACT " or "N/A " + surname + " " + first name in 29 characters,
// then race and profession in 15, level in 3, each after one space, and a final space.
// Widths count characters, not bytes.
std::string LignePersonnage(std::string_view repertoire, std::string_view nom,
                            std::string_view prenom, std::string_view race,
                            std::string_view profession, std::string_view niveau);

// Every character of the database, ordered by surname ("select * from persos order by Nom").
std::vector<LignePerso> LignesPersonnages(Session& s);

// What the search box looks in: "<surname> <first name>", race and profession, one per line,
// case folded as the FR collation folds it (accents kept).
std::string CleRecherche(std::string_view nom, std::string_view prenom, std::string_view race,
                         std::string_view profession);
// The search text as keys are compared with it: trimmed and case folded.
std::string PreparerRecherche(std::string_view saisie);
// Whether a key holds the prepared search text; an empty search keeps every line. "dub", "ANNE",
// "dubois anne" and "guerr" find "Dubois Anne, Vandrien, Guerrier"; "éric" does not find
// "Eric" (accents count, as in the collation).
bool CorrespondRecherche(std::string_view cle, std::string_view recherche);

// The lines sorted as the sorted list box sorts them: French order, case ignored, equal lines
// in the order given.
void TrierLignes(std::vector<LignePerso>& lignes);

// "Aucun personnage" for none; else "<actifs> Actifs / <n> Personnage" with an "s" when n > 1.
std::string TexteNombrePersonnages(int actifs, int total);
