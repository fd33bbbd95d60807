// The number conversions and formats used everywhere: rounding, reading the numbers typed in
// boxes and writing numbers in the formats the windows show.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Rounds half to even (2.5 → 2, 3.5 → 4, −2.5 → −2).
int64_t CInt(double x);

// Rounds down (−2.5 → −3).
int64_t Int(double x);

// Reads the leading number of a text: blanks are skipped anywhere, then an optional sign,
// digits, a decimal point or comma and an exponent; reading stops at the first other
// character. A text with no number reads 0 ("abc" → 0, "12ab" → 12, " 1 2" → 12).
double Val(std::string_view texte);

// The integer value of "0" followed by the text, as boxes are read: "" → 0, "abc" → 0,
// "12" → 12, "-3" → 0 (the leading zero hides the sign). Clamped to 32-bit.
int32_t ValZero(std::string_view texte);

// The number a whole text holds, or nothing when it is not wholly a number (blanks around
// it allowed; a comma accepted as the decimal separator).
std::optional<double> LireNombre(std::string_view texte);

// Clamps to the 16-bit range the game figures use.
int16_t VersInt16(int64_t x);

// Formats a real with a pattern: "#.##", "#.#", "###0.00", "#0.0", "00", "0" (a decimal comma,
// as the French interface shows numbers; no trailing separator when no decimals are left).
std::string Format(double x, std::string_view motif);

// The plain general format of a real: up to 15 significant digits, no trailing zeros,
// a decimal comma ("12,5", "-0,25", "3").
std::string FormatGeneral(double x);
