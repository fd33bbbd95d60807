// The record of the money a week or a payroll moved (table `mouvements`), and the undo of the
// last of them from that record alone: the balances are put back to what was written before,
// never recomputed, and only when each still holds what the operation left.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base.h"

struct Mouvement {
    int64_t au_id = 0;
    int64_t avant = 0;
    int64_t apres = 0;
};

// The balance changes of one operation under way, one per character: the balance before its
// first change and after its last. A character whose balance came back to where it was has no
// change.
class ReleveArgent {
public:
    void noter(int64_t au_id, int64_t avant, int64_t apres);
    // The changes, by character id.
    std::vector<Mouvement> mouvements() const;
    // Writes the changes as a new operation of kind `nature` ("semaine" or "paye"), dated now;
    // nothing when there is none. False, with the reason in `base.derniereErreur()`, when a
    // write failed: the caller's transaction then undoes the operation with it.
    bool enregistrer(Base& base, std::string_view nature) const;

private:
    std::map<int64_t, Mouvement> changes_;
};

struct OperationArgent {
    int64_t numero = 0;
    std::string date;    // "yyyy-mm-dd hh:mm:ss", local time
    std::string nature;  // "semaine" or "paye"
    std::vector<Mouvement> mouvements;
};
// The last recorded operation; nothing when none is recorded.
std::optional<OperationArgent> DerniereOperation(Base& base);
// "la semaine passée du 2024-05-01 14:03:00", "la paye du …".
std::string NomOperation(const OperationArgent& o);
// The question asked before the undo: "Annuler la semaine passée du … ? L'argent de 2 personnages
// reprendra sa valeur d'avant."
std::string QuestionAnnulation(const OperationArgent& o);

struct ResultatAnnulation {
    bool reussi = false;
    // What was undone, or why nothing was: nothing to undo, balances changed since (with the
    // characters' names), a failure of the database.
    std::string texte;
    std::vector<Mouvement> mouvements;  // those put back
};
// Puts every balance of the last operation back to its recorded "before" and forgets the
// operation, so the one before it becomes the last. Refused when any of its characters no longer
// exists or holds another amount than its recorded "after". One transaction.
ResultatAnnulation AnnulerDerniereOperation(Base& base);
