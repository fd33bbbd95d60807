// The payroll between characters (`paye`), as the game master edits it: the wages read with the
// characters' names, and a wage added, changed or removed, each checked first and written in one
// transaction. The payroll editor and the command line both use these.
//
// A wage is named by its employer and its employee: the two are different characters and a pair
// has one wage. Its amount is in Fer, positive and within 32 bits; typed, it is Fer alone or
// coins ("2 pa 5 pb", MontantEnFer).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base.h"

// "NOM Prénom" of a character, or "n° 12 (absent)" when no row has that id.
std::string NomPersonnage(Base& base, int64_t au_id);

struct Salaire {
    int64_t employeur = 0;
    int64_t employe = 0;
    int64_t montant = 0;  // Fer; NULL reads 0
    std::string nomEmployeur;
    std::string nomEmploye;
};
// Every wage in the order the payroll pays them; empty when the table cannot be read.
std::vector<Salaire> Salaires(Base& base);
// "employeur → employé : montant", the amount in coins ("DUPRÉ Éloïse → ROC Jean : 2 pa 5 pb").
std::string LigneSalaire(const Salaire& s);

struct Salarie {
    int64_t id = 0;
    std::string texte;  // "NOM Prénom (id)": two namesakes stay apart
};
// Every character, by name in the French order, for choosing an employer or an employee.
std::vector<Salarie> Salaries(Base& base);

// What a change of the payroll did: `texte` says it ("Salaire ajouté : …") or why nothing was
// changed (a refusal, or a failure of the database: then the reason and "rien n'a été changé").
struct ResultatSalaire {
    bool reussi = false;
    std::string texte;
};
// A new wage. Refused: the same character on both sides, a character that does not exist, a pair
// that already has a wage, an amount that is unreadable, not positive or beyond 32 bits.
ResultatSalaire AjouterSalaire(Base& base, int64_t employeur, int64_t employe,
                               std::string_view montant);
// The amount of the pair's wage; refused when the pair has none, or for the amount as above.
ResultatSalaire ChangerSalaire(Base& base, int64_t employeur, int64_t employe,
                               std::string_view montant);
// Removes the pair's wage; refused when it has none.
ResultatSalaire RetirerSalaire(Base& base, int64_t employeur, int64_t employe);

// What a week or a payroll is about to move, for the question asked first.
struct ResumePaye {
    int64_t actifs = 0;
    int64_t salaires = 0;
    int64_t total = 0;  // Fer
};
ResumePaye ResumerPaye(Base& base);
// "Une semaine est passée : le coût de la vie sera retiré aux 2 personnages actifs, puis la paye
// versée (3 salaires, 2 pa 5 pb en tout). Continuer ?"
std::string QuestionSemaine(const ResumePaye& r);
// "Verser la paye : 3 salaires, 2 pa 5 pb en tout (2 personnages actifs). Continuer ?"
std::string QuestionPaye(const ResumePaye& r);
