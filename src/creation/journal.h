// The creation log: a text file the random creation writes line by line when option 10 is set,
// and the small formats its lines and the driver's status line share.
#pragma once

#include <string>
#include <string_view>

#include "core/session.h"

// Appends `ligne` and a carriage return + line feed to `FichierLog` (UTF-8) when option 10 is
// set and a log file is named; otherwise does nothing. A file that cannot be written is
// ignored: the log never stops a creation.
void EcrireJournal(Session& s, std::string_view ligne);

// While one lives in this thread, the log file stays open from one line to the next instead of
// being opened for each (a random creation writes thousands), and its lines are kept in memory
// until `ViderJournal` or the last guard's end writes them out together: a creation writes its
// log once per level kept, not once per line. Naming another file closes the previous one.
class JournalOuvert {
public:
    JournalOuvert();
    ~JournalOuvert();
    JournalOuvert(const JournalOuvert&) = delete;
    JournalOuvert& operator=(const JournalOuvert&) = delete;
};

// Writes out the lines kept by the open log of this thread, if any: called when a level is kept
// in the database, so a stopped run leaves its log as far as its last kept level at least.
void ViderJournal();

// Opens a log section with its five lines: `blanc`, the dashes, the title, the dashes, `blanc`.
// The title and the dashes are indented by `retrait` spaces; the dash line is as long as the
// indented title (counted in characters).
void SectionJournal(Session& s, std::string_view titre, int retrait = 16,
                    std::string_view blanc = " ");

// The log file of a character: `<dossier>/<surname>.txt`, the surname cleaned of the characters
// a file name cannot hold (path separators, control characters, a leading dot);
// `<dossier>/journal.txt` when nothing is left.
std::string CheminJournal(const std::string& dossier, std::string_view nom);

// An elapsed time for the status line: "9 s" under one minute, else "1 m 15 s" (minutes within
// the hour, without leading zeros).
std::string FormatDuree(long long secondes);
