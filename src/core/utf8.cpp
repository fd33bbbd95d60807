// UTF-8 stepping.
#include "core/utf8.h"

#include <algorithm>

namespace utf8 {

namespace {
// A byte whose top two bits are 10 (0x80 to 0xBF) continues a character; every other byte starts
// one, so the functions below count characters by counting the bytes that are not continuations.
bool suite(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

// Only lead bytes are counted: "café" is five bytes (é is C3 A9) and gives 4.
int longueur(std::string_view texte) {
    return static_cast<int>(
        std::count_if(texte.begin(), texte.end(), [](char c) { return !suite(c); }));
}

// Cuts just before the lead byte of character `n`: "été" (C3 A9 74 C3 A9) with n = 2 stops at byte
// 3 and gives "ét". A text of `n` characters or fewer is returned whole.
std::string debut(const std::string& texte, int n) {
    int vus = 0;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (!suite(texte[i])) {
            if (vus == n) return texte.substr(0, i);
            ++vus;
        }
    }
    return texte;
}

// Same walk as `debut`, but it returns the offset. After the loop `vus` holds the character count,
// which tells exactly `n` (the size) from fewer (npos).
std::size_t octet(std::string_view texte, int n) {
    int vus = 0;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (!suite(texte[i])) {
            if (vus == n) return i;
            ++vus;
        }
    }
    return vus == n ? texte.size() : std::string_view::npos;
}

// "Aldric" in 8: `octet` finds only 6 characters and gives npos, so 2 spaces are added. A text of
// exactly `largeur` characters gets its size back and is kept whole.
std::string cadrer(std::string_view texte, int largeur) {
    const std::size_t fin = octet(texte, largeur);
    if (fin != std::string_view::npos) return std::string(texte.substr(0, fin));
    std::string out(texte);
    // Reached only when the text is shorter than `largeur`, so the count is positive.
    out.append(static_cast<std::size_t>(largeur - longueur(texte)), ' ');
    return out;
}

// The range of the code picks 1 to 4 bytes. For é (0xE9), 0xE9 >> 6 = 3 gives C3, and 0xE9 & 0x3F
// = 0x29 gives A9.
void ajouter(std::string& texte, int code) {
    const auto c = static_cast<unsigned>(code);
    if (c < 0x80) {
        texte += static_cast<char>(c);
    } else if (c < 0x800) {
        texte += static_cast<char>(0xC0 | (c >> 6));
        texte += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        texte += static_cast<char>(0xE0 | (c >> 12));
        texte += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        texte += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        texte += static_cast<char>(0xF0 | (c >> 18));
        texte += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        texte += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        texte += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void retirerDernier(std::string& texte) {
    // A CR LF pair is taken off as one unit before any stepping by character.
    if (texte.size() >= 2 && texte.compare(texte.size() - 2, 2, "\r\n") == 0) {
        texte.resize(texte.size() - 2);
        return;
    }
    // Pops continuation bytes until it has popped their lead byte as well. An empty text is left
    // unchanged.
    while (!texte.empty()) {
        const char c = texte.back();
        texte.pop_back();
        if (!suite(c)) break;
    }
}

int suivant(std::string_view texte, std::size_t& i) {
    const auto octet = [&](std::size_t k) { return static_cast<unsigned char>(texte[k]); };
    const unsigned c = octet(i);
    // The lead byte gives the length: 110xxxxx is 2, 1110xxxx is 3, 11110xxx is 4. ASCII and any
    // other byte are read as 1.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A sequence cut short by the end of the text is read as its single lead byte.
    if (i + n > texte.size()) n = 1;
    // 0x7F >> n keeps the payload bits of the lead byte (n = 2 keeps 0x1F). For C3 A9 this gives
    // (0x03 << 6) | 0x29 = 0xE9.
    unsigned code = n == 1 ? c : c & (0x7Fu >> n);
    for (std::size_t k = 1; k < n; ++k) code = (code << 6) | (octet(i + k) & 0x3F);
    i += n;
    return static_cast<int>(code);
}

}  // namespace utf8
