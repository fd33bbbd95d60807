// The creation log.
#include "creation/journal.h"

#include <fstream>

#include "core/utf8.h"

namespace {

// Per-thread state shared by the guards and the writers: `gardes` counts the live JournalOuvert
// guards, so nested guards share one open file until the outermost one ends.
struct Ouvert {
    int gardes = 0;
    std::string chemin;  // empty while no file is open
    std::ofstream flux;
};
thread_local Ouvert ouvert;

}  // namespace

JournalOuvert::JournalOuvert() { ++ouvert.gardes; }

JournalOuvert::~JournalOuvert() {
    // Only the last guard to end closes the file; clearing `chemin` makes the next guarded line
    // reopen it.
    if (--ouvert.gardes > 0) return;
    ouvert.flux.close();
    ouvert.chemin.clear();
}

void ViderJournal() {
    // A failed flush forgets the path, so the next guarded line closes, resets and reopens the
    // file instead of writing into a failed stream.
    if (!ouvert.chemin.empty() && !ouvert.flux.flush()) ouvert.chemin.clear();
}

void EcrireJournal(Session& s, std::string_view ligne) {
    if (!s.Opt[10] || s.FichierLog.empty()) return;
    if (ouvert.gardes > 0) {
        if (ouvert.chemin != s.FichierLog) {
            ouvert.flux.close();
            // Resets the failed state an earlier error left on the stream before the reopen.
            ouvert.flux.clear();
            ouvert.flux.open(s.FichierLog, std::ios::binary | std::ios::app);
            // A file that cannot be opened is tried again at the next line.
            ouvert.chemin = ouvert.flux ? s.FichierLog : std::string();
        }
        if (ouvert.flux) ouvert.flux << ligne << s.FinLigne;
        // A failed write forgets the path, so the next line reopens the file.
        if (!ouvert.flux) ouvert.chemin.clear();
        return;
    }
    // Without a guard, each line opens the file, appends to it and closes it on its own.
    std::ofstream f(s.FichierLog, std::ios::binary | std::ios::app);
    if (!f) return;
    f << ligne << s.FinLigne;
}

void SectionJournal(Session& s, std::string_view titre, int retrait, std::string_view blanc) {
    const std::string marge(static_cast<size_t>(retrait), ' ');
    std::string tirets = marge;
    // Example: a 12-character title with the default indent of 16 gives 16 spaces and then 12
    // dashes; counting UTF-8 characters rather than bytes keeps accented titles matched.
    for (int i = utf8::longueur(titre); i > 0; --i) tirets += '-';
    EcrireJournal(s, blanc);
    EcrireJournal(s, tirets);
    EcrireJournal(s, marge + std::string(titre));
    EcrireJournal(s, tirets);
    EcrireJournal(s, blanc);
}

std::string CheminJournal(const std::string& dossier, std::string_view nom) {
    std::string propre;
    for (char c : nom) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up are kept, so the UTF-8 letters of a surname stay in the name.
        if (u < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
            c == '<' || c == '>' || c == '|')
            continue;
        propre += c;
    }
    // No hidden file, no "." or "..": leading dots and blanks go.
    const size_t debut = propre.find_first_not_of(". ");
    propre = debut == std::string::npos ? std::string() : propre.substr(debut);
    while (!propre.empty() && propre.back() == ' ') propre.pop_back();
    if (propre.empty()) propre = "journal";
    return dossier + "/" + propre + ".txt";
}

std::string FormatDuree(long long secondes) {
    if (secondes < 0) secondes = 0;
    if (secondes < 60) return std::to_string(secondes) + " s";
    // Example: 3725 s gives (3725 / 60) % 60 = 2 and 3725 % 60 = 5, so "2 m 5 s"; whole hours are
    // dropped.
    return std::to_string((secondes / 60) % 60) + " m " + std::to_string(secondes % 60) + " s";
}
