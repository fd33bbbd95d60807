// The grid: cell storage that follows Rows and Cols, the current cell, columns' layout.
#include "ui/grille.h"

#include <algorithm>

#include "ui/touches.h"

namespace kelvandir::ui {

// Member defaults are already set when the body runs, so this builds a 2×2 cell array, the column
// widths (64 px each) and alignments, and clamps the current cell onto row 1.
Grille::Grille(Conteneur& parent, std::string nom, int index)
    : Controle(parent, std::move(nom), index) {
    redimensionner(lignes_, colonnes_);
}

// Counts below 0 become 0. Rows are grown or cut to the new column count, so texts of surviving
// cells stay. New columns start at 64 px and Gauche. The current cell is then clamped back inside
// the grid.
void Grille::redimensionner(int lignes, int colonnes) {
    lignes_ = std::max(0, lignes);
    colonnes_ = std::max(0, colonnes);
    cellules_.resize(lignes_);
    for (auto& ligne : cellules_) ligne.resize(colonnes_);
    largeurs_.resize(colonnes_, 64);
    alignements_.resize(colonnes_, Alignement::Gauche);
    // The lowest row the current row may take: the first non-fixed row, or 0 when the grid has at
    // most one row. With 1 fixed row and 5 rows it is 1, so ligne_ ends in 1..4. With a single row
    // it is min(1, 0) = 0.
    const int premiere = std::min(lignesFixes_, std::max(0, lignes_ - 1));
    // The max keeps clamp's high bound from falling below its low bound when the grid has no rows
    // (lignes_ − 1 = −1).
    ligne_ = std::clamp(ligne_, premiere, std::max(premiere, lignes_ - 1));
    colonne_ = std::clamp(colonne_, 0, std::max(0, colonnes_ - 1));
}

void Grille::Rows(int n) {
    if (n == lignes_) return;
    redimensionner(n, colonnes_);
    notifier(Propriete::Dimensions);
}

void Grille::Cols(int n) {
    if (n == colonnes_) return;
    redimensionner(lignes_, n);
    notifier(Propriete::Dimensions);
}

void Grille::FixedRows(int n) {
    // Only 0 or 1 heading row exists: 3 becomes 1 and −2 becomes 0.
    n = std::clamp(n, 0, 1);
    if (n == lignesFixes_) return;
    lignesFixes_ = n;
    // The current row may now sit on the fixed row or below the first free one, so it is clamped
    // again.
    redimensionner(lignes_, colonnes_);
    notifier(Propriete::Dimensions);
}

// Bounds-checked access shared by the text and colour accessors. It returns null out of range, so
// each caller skips the cell without a notice.
Grille::Cellule* Grille::cellule(int ligne, int colonne) {
    if (ligne < 0 || ligne >= lignes_ || colonne < 0 || colonne >= colonnes_) return nullptr;
    return &cellules_[ligne][colonne];
}

const Grille::Cellule* Grille::cellule(int ligne, int colonne) const {
    return const_cast<Grille*>(this)->cellule(ligne, colonne);
}

std::string Grille::TextMatrix(int ligne, int colonne) const {
    const Cellule* c = cellule(ligne, colonne);
    return c ? c->texte : std::string();
}

void Grille::TextMatrix(int ligne, int colonne, const std::string& texte) {
    if (Cellule* c = cellule(ligne, colonne))
        changer(c->texte, texte, Propriete::Cellule, ligne, colonne);
}

// An index outside 0..Rows becomes the end. Fields past the column count are dropped and missing
// fields leave cells empty. For example, "a\tb\tc" in a 2-column grid gives "a" and "b".
void Grille::AddItem(const std::string& texte, int ligne) {
    if (ligne < 0 || ligne > lignes_) ligne = lignes_;
    std::vector<Cellule> nouvelle(colonnes_);
    std::size_t debut = 0;
    // The `<=` lets a trailing tab yield one more empty field: after "a\t", debut equals the size
    // and substr gives "".
    for (int c = 0; c < colonnes_ && debut <= texte.size(); ++c) {
        const std::size_t tab = texte.find('\t', debut);
        // With npos as the length, substr takes the rest of the text; otherwise it takes the
        // characters up to the tab.
        nouvelle[c].texte = texte.substr(debut, tab == std::string::npos ? tab : tab - debut);
        if (tab == std::string::npos) break;
        debut = tab + 1;
    }
    cellules_.insert(cellules_.begin() + ligne, std::move(nouvelle));
    ++lignes_;
    notifier(Propriete::Dimensions);
}

void Grille::RemoveItem(int ligne) {
    if (ligne < 0 || ligne >= lignes_) return;
    cellules_.erase(cellules_.begin() + ligne);
    // The row is erased first, so the resize leaves the rows alone and only lowers the count and
    // clamps the current row.
    redimensionner(lignes_ - 1, colonnes_);
    notifier(Propriete::Dimensions);
}

// Only texts are emptied. Colours, widths, alignments and the current cell stay.
void Grille::Clear() {
    for (auto& ligne : cellules_)
        for (auto& c : ligne) c.texte.clear();
    notifier(Propriete::Dimensions);
}

// Out-of-range rows are ignored silently. A fixed row is accepted here, although the arrow keys
// never reach it.
void Grille::Row(int ligne) {
    if (ligne >= 0 && ligne < lignes_) changer(ligne_, ligne, Propriete::CelluleCourante);
}

void Grille::Col(int colonne) {
    if (colonne >= 0 && colonne < colonnes_)
        changer(colonne_, colonne, Propriete::CelluleCourante);
}

int Grille::ColWidth(int colonne) const {
    return colonne >= 0 && colonne < colonnes_ ? largeurs_[colonne] : 0;
}

void Grille::ColWidth(int colonne, int largeur) {
    if (colonne >= 0 && colonne < colonnes_)
        changer(largeurs_[colonne], std::max(0, largeur), Propriete::Dimensions);
}

Alignement Grille::ColAlignment(int colonne) const {
    return colonne >= 0 && colonne < colonnes_ ? alignements_[colonne] : Alignement::Gauche;
}

void Grille::ColAlignment(int colonne, Alignement a) {
    if (colonne >= 0 && colonne < colonnes_)
        changer(alignements_[colonne], a, Propriete::Dimensions);
}

// Heights below 1 become 1.
void Grille::RowHeight(int hauteur) {
    changer(hauteurLigne_, std::max(1, hauteur), Propriete::Dimensions);
}

void Grille::ScrollBars(Defilement d) { changer(defilement_, d, Propriete::Style); }

// `role` is a pointer to member, so one pair of functions serves both `fond` and `encre`. Out of
// range, the read gives the default Couleur, the system colour.
Couleur Grille::couleurCellule(Couleur Cellule::*role, int ligne, int colonne) const {
    const Cellule* c = cellule(ligne, colonne);
    return c ? c->*role : Couleur();
}

void Grille::couleurCellule(Couleur Cellule::*role, int ligne, int colonne, Couleur couleur) {
    if (Cellule* c = cellule(ligne, colonne))
        changer(c->*role, couleur, Propriete::Cellule, ligne, colonne);
}

Couleur Grille::CellBackColor(int ligne, int colonne) const {
    return couleurCellule(&Cellule::fond, ligne, colonne);
}

void Grille::CellBackColor(int ligne, int colonne, Couleur couleur) {
    couleurCellule(&Cellule::fond, ligne, colonne, couleur);
}

Couleur Grille::CellForeColor(int ligne, int colonne) const {
    return couleurCellule(&Cellule::encre, ligne, colonne);
}

void Grille::CellForeColor(int ligne, int colonne, Couleur couleur) {
    couleurCellule(&Cellule::encre, ligne, colonne, couleur);
}

// Down stops at the last row and Up at the first non-fixed row. On row 1 with FixedRows 1, Up
// gives max(0, 1) = 1, so nothing moves. On an empty grid, Down computes −1 and Row ignores it.
void Grille::toucheParDefaut(int codeTouche, int) {
    switch (codeTouche) {
        case Touche::Bas:
            Row(std::min(ligne_ + 1, lignes_ - 1));
            break;
        case Touche::Haut:
            Row(std::max(ligne_ - 1, lignesFixes_));
            break;
        case Touche::Droite:
            Col(std::min(colonne_ + 1, colonnes_ - 1));
            break;
        case Touche::Gauche:
            Col(std::max(colonne_ - 1, 0));
            break;
        default:
            break;
    }
}

}  // namespace kelvandir::ui
