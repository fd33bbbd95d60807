// What a PDF holds, read back with poppler's tools: its pages as text and its images.
#pragma once

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

// The standard output of a command.
inline std::string sortieDe(const std::string& commande) {
    std::string sortie;
    FILE* p = popen(commande.c_str(), "r");
    if (p == nullptr) return sortie;
    std::array<char, 4096> tampon;
    size_t n;
    while ((n = fread(tampon.data(), 1, tampon.size(), p)) > 0) sortie.append(tampon.data(), n);
    pclose(p);
    return sortie;
}

// The pages of a PDF as text, blanks and line ends made single spaces.
inline std::vector<std::string> pages(const std::string& pdf) {
    const std::string texte = sortieDe("pdftotext -layout -enc UTF-8 '" + pdf + "' -");
    std::vector<std::string> v(1);
    bool blanc = false;
    for (char c : texte) {
        if (c == '\f') {
            v.emplace_back();
            blanc = false;
        } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            blanc = true;
        } else {
            if (blanc && !v.back().empty()) v.back() += ' ';
            v.back() += c;
            blanc = false;
        }
    }
    if (v.back().empty()) v.pop_back();
    return v;
}


// An image of a PDF as `pdfimages -list` gives it.
struct ImagePdf {
    int page = 0;
    int largeur = 0;  // pixels
    int hauteur = 0;
    double ppiX = 0;  // pixels per inch as drawn
    double ppiY = 0;
};

// The images of a PDF, page by page.
inline std::vector<ImagePdf> imagesDuPdf(const std::string& pdf) {
    std::istringstream lignes(sortieDe("pdfimages -list '" + pdf + "'"));
    std::vector<ImagePdf> v;
    std::string ligne;
    for (int n = 0; std::getline(lignes, ligne); ++n) {
        if (n < 2) continue;  // its two heading lines
        std::istringstream champs(ligne);
        ImagePdf i;
        std::string num, type, couleur, comp, bpc, enc, interp, objet, id;
        champs >> i.page >> num >> type >> i.largeur >> i.hauteur >> couleur >> comp >> bpc >>
            enc >> interp >> objet >> id >> i.ppiX >> i.ppiY;
        if (champs) v.push_back(i);
    }
    return v;
}
