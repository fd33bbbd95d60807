// Text helpers shared by the whole program: French case-insensitive comparison (accents kept
// distinct) and the trimming the stored texts need.
#pragma once

#include <string>
#include <string_view>

// Compares two UTF-8 texts the way users expect in a French list: letter case ignored
// (É = é), accents distinct (é ≠ e), ordered by the French collation. Returns <0, 0 or >0.
int ComparerTextes(std::string_view a, std::string_view b);

// The key of a text for `ComparerTextes`: two texts compare equal exactly when their keys are
// the same bytes, so equal texts can be looked up in a hash table.
std::string CleDeComparaison(std::string_view texte);

// True when the two texts are equal without regard to letter case (accents kept).
bool EgauxSansCasse(std::string_view a, std::string_view b);

// Case-folded copy of a UTF-8 text, one character for one (É → é; ß stays ß); used for keys
// that ignore case.
std::string PlierCasse(std::string_view texte);

// Upper-case copy of a UTF-8 text (é → É).
std::string Majuscules(std::string_view texte);

// Text without its leading and trailing blanks (spaces and tabs).
std::string Trim(std::string_view texte);

// True when `texte` matches the pattern with wildcards: `*` any run, `?` one character,
// `%` and `_` accepted as synonyms; letter case ignored, accents kept.
bool CorrespondMotif(std::string_view texte, std::string_view motif);
