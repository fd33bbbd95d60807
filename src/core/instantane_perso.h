// A copy of everything a stored character is, taken to put it back exactly: its `persos` row and
// the rows it owns in `carac`, `equip_perso` and `objmag`, every column with its stored value and
// every row with its rowid, so that what the rest of the program keys on stays the same. An
// edition takes one at its start; abandoning the edition puts it back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base.h"

class InstantanePersonnage {
public:
    // Reads the rows of character `au_id` (none when it does not exist); nothing, with the reason
    // in `base.derniereErreur()`, when a read fails.
    static std::optional<InstantanePersonnage> Prendre(Base& base, int32_t au_id);

    // Deletes whatever the character owns now and writes back the rows read, with their rowids,
    // in one transaction. False, with the database unchanged and the reason in
    // `base.derniereErreur()`, when a write or the commit fails.
    bool Remettre(Base& base) const;

    int32_t id() const { return id_; }

private:
    struct Table {
        std::string nom;
        std::string proprietaire;
        // The columns read, in order; the first is the rowid unless the table's key is it.
        std::vector<std::string> colonnes;
        std::vector<std::vector<Valeur>> lignes;
    };
    int32_t id_ = 0;
    std::vector<Table> tables_;
};
