// The rules of the character list: one line per stored character and the count text.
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
};

// The line of one character: "ACT " or "N/A " + surname + " " + first name in 29 characters,
// then race and profession in 15, level in 3, each after one space, and a final space.
// Widths count characters, not bytes.
std::string LignePersonnage(std::string_view repertoire, std::string_view nom,
                            std::string_view prenom, std::string_view race,
                            std::string_view profession, std::string_view niveau);

// Every character of the database, ordered by surname ("select * from persos order by Nom").
std::vector<LignePerso> LignesPersonnages(Session& s);

// "Aucun personnage" for none; else "<actifs> Actifs / <n> Personnage" with an "s" when n > 1.
std::string TexteNombrePersonnages(int actifs, int total);

// Deletes a character and every row it owns (persos, objmag, equip_perso, carac) in one
// transaction. False when a write or the commit fails: nothing is deleted then, and
// `s.base.derniereErreur()` says why.
bool SupprimerPersonnage(Session& s, int32_t au_id);
