// Value types of the control model: rectangles in pixels, colours and fonts.
// They carry no toolkit type, so windows and their tests stay free of Qt.
#pragma once

#include <cstdint>
#include <string>

namespace kelvandir::ui {

// A rectangle in pixels; a control's rectangle is relative to its container's inner area.
struct Rectangle {
    int x = 0;
    int y = 0;
    int largeur = 0;
    int hauteur = 0;

    int droite() const { return x + largeur; }
    int bas() const { return y + hauteur; }
    bool vide() const { return largeur <= 0 || hauteur <= 0; }
    // True when `r` lies wholly inside this rectangle (touching the edges counts as inside).
    bool contient(const Rectangle& r) const {
        return r.x >= x && r.y >= y && r.droite() <= droite() && r.bas() <= bas();
    }
    // True when the two rectangles share a surface (touching edges do not).
    bool chevauche(const Rectangle& r) const {
        return !vide() && !r.vide() && r.x < droite() && x < r.droite() && r.y < bas() &&
               y < r.bas();
    }
    bool operator==(const Rectangle&) const = default;
};

// Converts the toolkit's twips (1/1440 inch, 15 per pixel at 96 dpi) into pixels, so sizes
// written in twips (grid column widths) can be used as they are.
constexpr int twips(int valeur) { return (valeur + (valeur >= 0 ? 7 : -7)) / 15; }

// A colour. The default value is the toolkit's own colour for the role (button face, window
// text), which is how a window puts a control back to its normal look.
class Couleur {
public:
    constexpr Couleur() = default;
    static constexpr Couleur rgb(int r, int g, int b) {
        return Couleur((static_cast<std::uint32_t>(r & 0xFF) << 16) |
                       (static_cast<std::uint32_t>(g & 0xFF) << 8) |
                       static_cast<std::uint32_t>(b & 0xFF));
    }
    // A colour written the toolkit's way, &H00BBGGRR (blue in the high byte): &HC0FFFF is
    // light yellow.
    static constexpr Couleur vb(std::uint32_t bgr) {
        return rgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    }
    // Colour n (0 to 15) of the classic 16-colour palette: 12 is light red. Out of range: black.
    static Couleur qb(int n);

    constexpr bool systeme() const { return systeme_; }
    constexpr int rouge() const { return static_cast<int>((valeur_ >> 16) & 0xFF); }
    constexpr int vert() const { return static_cast<int>((valeur_ >> 8) & 0xFF); }
    constexpr int bleu() const { return static_cast<int>(valeur_ & 0xFF); }
    // 0xRRGGBB; 0 for the system colour.
    constexpr std::uint32_t valeur() const { return valeur_; }
    // "#rrggbb", or "systeme".
    std::string texte() const;

    constexpr bool operator==(const Couleur&) const = default;

private:
    constexpr explicit Couleur(std::uint32_t v) : valeur_(v), systeme_(false) {}
    std::uint32_t valeur_ = 0;
    bool systeme_ = true;
};

namespace couleurs {
inline constexpr Couleur Systeme{};
inline constexpr Couleur Noir = Couleur::rgb(0, 0, 0);
inline constexpr Couleur Blanc = Couleur::rgb(255, 255, 255);
inline constexpr Couleur Rouge = Couleur::rgb(255, 0, 0);
inline constexpr Couleur Vert = Couleur::rgb(0, 255, 0);
inline constexpr Couleur Bleu = Couleur::rgb(0, 0, 255);
inline constexpr Couleur Jaune = Couleur::rgb(255, 255, 0);
inline constexpr Couleur Cyan = Couleur::rgb(0, 255, 255);
inline constexpr Couleur Magenta = Couleur::rgb(255, 0, 255);
}  // namespace couleurs

// A font: an empty name is the toolkit's ordinary sans-serif face; `fixe` asks for a
// fixed-pitch face (column-aligned list lines) whatever the name.
struct Police {
    std::string nom;
    double taille = 8;
    bool gras = false;
    bool italique = false;
    bool fixe = false;
    bool operator==(const Police&) const = default;
};

// Horizontal alignment of a caption, a text or a grid column (the toolkit's order: 0, 1, 2).
enum class Alignement { Gauche = 0, Droite = 1, Centre = 2 };

}  // namespace kelvandir::ui
