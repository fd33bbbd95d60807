// A draw repeated until its value differs from the ones already taken, shared by the random
// weapons and languages: it never loops when the table holds no value left to take.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Calls `tirer` until its value is non-empty and equal (without regard to case) to none of
// `exclus`. `possibles` lists every value the draw can give: when none of them is left, nothing
// is drawn and the result is the empty text. After `essaisMax` draws without success the
// result is the empty text as well.
std::string TirerDifferent(const std::function<std::string()>& tirer,
                           const std::vector<std::string>& exclus,
                           const std::vector<std::string>& possibles, int essaisMax = 10000);

// True when `valeur` equals one of `liste` without regard to case (accents kept).
bool Parmi(const std::string& valeur, const std::vector<std::string>& liste);
