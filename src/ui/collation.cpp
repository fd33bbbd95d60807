// French collation: the same comparison the database uses for its text columns.
#include "ui/collation.h"

#include "core/texte.h"

namespace kelvandir::ui {

int comparerTexte(std::string_view a, std::string_view b) { return ::ComparerTextes(a, b); }

}  // namespace kelvandir::ui
