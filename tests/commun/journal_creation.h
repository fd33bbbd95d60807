// The outline of a random creation's log: what shows that a creation ran every automatic step,
// in order, whoever started it (the program, the command-line tool or a test).
#pragma once

#include <string>
#include <vector>

// The section titles of the log file `chemin` (CRLF lines) and its level lines ("Niveau Final",
// "Niveau supèrieure"), in order; nothing when the file cannot be read.
std::vector<std::string> SectionsDuJournal(const std::string& chemin);

// The outline a whole random creation of level `niveau` writes: the first steps, the target
// level, then the steps of each level.
std::vector<std::string> SectionsAttendues(int niveau);
