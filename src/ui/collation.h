// French comparison of texts for sorted lists and look-ups: case is ignored, accents count
// (é equals É, é differs from e), through ICU's collator at secondary strength.
#pragma once

#include <string_view>

namespace kelvandir::ui {

// Negative, 0 or positive as `a` sorts before, with or after `b` (UTF-8 texts).
int comparerTexte(std::string_view a, std::string_view b);

inline bool textesEgaux(std::string_view a, std::string_view b) {
    return comparerTexte(a, b) == 0;
}

}  // namespace kelvandir::ui
