// The spell file parser against generated and mutated texts: under the sanitizers it must never
// crash, and every non-blank line after the first must come out as a spell or as an error.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "armsmagic/texte_sorts.h"

namespace {

// Lines that are not blank after the first, counted as the parser splits them.
size_t lignesDeSorts(std::string_view t) {
    // Drop the leading byte order mark first, as the parser does, so that it does not count as
    // part of the title line.
    if (t.substr(0, 3) == "\xEF\xBB\xBF") t.remove_prefix(3);
    size_t n = 0, debut = 0, numero = 0;
    // With `<=`, a text ending in '\n' yields one last empty line, which is blank and so never
    // counted. An empty text gives only the title line, so the count is 0.
    while (debut <= t.size()) {
        size_t fin = t.find('\n', debut);
        // When no '\n' is left, npos as the length takes the rest of the text.
        std::string_view l = t.substr(debut, fin == std::string_view::npos ? fin : fin - debut);
        // Without this, a blank CRLF line would hold a lone '\r' and be counted as a spell line.
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        if (numero++ > 0 && l.find_first_not_of(" \t") != std::string_view::npos) ++n;
        if (fin == std::string_view::npos) break;
        debut = fin + 1;
    }
    return n;
}

// Builds a line the parser accepts. The level is 0 to 59, written with two digits or, below 10,
// sometimes as a blank and one digit. Then come a name, an optional blank and the parenthesis.
std::string ligneValide(std::mt19937& g) {
    static const char* const noms[] = {"Lueur", "Éclat", "Voile d'ombre", "Œil", "Ñ", "x"};
    std::string l;
    const int niveau = static_cast<int>(g() % 60);
    l += niveau < 10 && g() % 2 ? " " + std::to_string(niveau)
                                : (niveau < 10 ? "0" : "") + std::to_string(niveau);
    l += " ";
    l += noms[g() % std::size(noms)];
    l += g() % 2 ? " (" : "(";
    l += "portée 10 m, durée 1 round)";
    return l;
}

// Builds a title, a quarter of the time behind the byte order mark. Then come 0 to 11 lines, each
// empty one time in five, joined by one line ending chosen per text, with no ending after the last
// line.
std::string texteValide(std::mt19937& g) {
    std::string t = g() % 4 == 0 ? "\xEF\xBB\xBF" : "";
    t += "Liste ";
    t += std::to_string(g() % 100);
    const char* fin = g() % 2 ? "\r\n" : "\n";
    for (int n = static_cast<int>(g() % 12); n > 0; --n)
        t += fin + (g() % 5 ? ligneValide(g) : "");
    return t;
}

// Makes one to six edits at random positions: insert a byte from the table, erase 1 to 4 bytes,
// overwrite one byte with any value, or cut the text at that position. Erase and overwrite do
// nothing when pos equals the size.
std::string muter(std::string t, std::mt19937& g) {
    static const char octets[] = {'\0',   '\n',   '\r',   '(',    ' ',    '\t',   '5',   '\xC3',
                                  '\xA9', '\xEF', '\xBB', '\xBF', '\xF0', '\x80', '\xFF'};
    for (int n = static_cast<int>(g() % 6) + 1; n > 0; --n) {
        const size_t pos = t.empty() ? 0 : g() % (t.size() + 1);
        switch (g() % 4) {
            case 0:
                t.insert(pos, 1, octets[g() % std::size(octets)]);
                break;
            case 1:
                if (pos < t.size()) t.erase(pos, 1 + g() % 4);
                break;
            case 2:
                if (pos < t.size()) t[pos] = static_cast<char>(g() % 256);
                break;
            default:
                t = t.substr(0, pos);
                break;
        }
    }
    return t;
}

}  // namespace

// The fixed seed replays the same cases on every run, so the case number in a failure message
// reproduces it.
TEST(FuzzTexteSorts, NeTombeJamaisEtRendSortsOuErreurs) {
    std::mt19937 g(20240611u);
    for (int i = 0; i < 4000; ++i) {
        std::string texte = texteValide(g);
        const bool mute = i % 4 != 0;
        if (mute) texte = muter(texte, g);
        if (i % 50 == 0) {
            texte.clear();
            for (int n = static_cast<int>(g() % 200); n > 0; --n)
                texte += static_cast<char>(g() % 256);
        }
        FichierSorts f = AnalyserTexteSorts(texte);
        size_t erreursDeSorts = 0;
        // Errors starting with "ligne 1 " concern the title, not a spell. Every other error must
        // stand for exactly one non-blank line.
        for (const std::string& e : f.erreurs) erreursDeSorts += e.rfind("ligne 1 ", 0) != 0;
        ASSERT_EQ(f.sorts.size() + erreursDeSorts, lignesDeSorts(texte)) << "cas " << i;
        // Only texts that were neither mutated nor replaced by random bytes must parse without
        // errors.
        if (!mute && i % 50 != 0) {
            ASSERT_TRUE(f.erreurs.empty()) << "cas " << i << " : " << f.erreurs[0];
        }
        for (const SortLu& s : f.sorts) {
            ASSERT_GE(s.Niv, 0);
            ASSERT_LE(s.Niv, 99);
            ASSERT_EQ(s.Description.rfind(s.Lib, 0), 0u);  // the description starts with the name
        }
    }
}
