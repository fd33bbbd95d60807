// The one place that steps through UTF-8 texts: lengths, cuts and typing count characters, not
// bytes.
#pragma once

#include <string>
#include <string_view>

namespace utf8 {

// Number of characters of a UTF-8 text.
int longueur(std::string_view texte);
// The first `n` characters of a UTF-8 text.
std::string debut(const std::string& texte, int n);
// Byte offset of character `n` (0-based), the text's size when it has exactly `n` characters,
// npos when it has fewer.
std::size_t octet(std::string_view texte, int n);
// The text cut or padded with spaces to `largeur` characters, for the fixed columns of lists
// ("Brune la Très Grande" in 15 → "Brune la Très G"; "Aldric" in 8 → "Aldric  ").
std::string cadrer(std::string_view texte, int largeur);
// Appends character `code`.
void ajouter(std::string& texte, int code);
// Removes the last character (a final carriage return + line feed counts as one).
void retirerDernier(std::string& texte);
// Decodes the character at `i` and moves `i` past it; a stray byte is taken as it is.
int suivant(std::string_view texte, std::size_t& i);

}  // namespace utf8
