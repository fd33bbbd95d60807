// The grid of the model: rows and columns of cell texts with one fixed heading row, a current
// cell, column widths and alignments, cell colours.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/controle.h"
#include "ui/controles.h"

namespace kelvandir::ui {

// Row 0 is the fixed heading row (FixedRows 1); the user can make any other row current.
// Setting Row or Col fires nothing; a click of the user makes the clicked cell current, then
// fires Click.
class Grille : public Controle {
public:
    Grille(Conteneur& parent, std::string nom, int index = -1);
    Genre genre() const override { return Genre::Grille; }

    int Rows() const { return lignes_; }
    // Texts of the rows kept stay; the current row stays within the grid.
    void Rows(int n);
    int Cols() const { return colonnes_; }
    void Cols(int n);
    // 0 or 1.
    int FixedRows() const { return lignesFixes_; }
    void FixedRows(int n);

    // Text of a cell; empty out of range.
    std::string TextMatrix(int ligne, int colonne) const;
    // Out of range: nothing.
    void TextMatrix(int ligne, int colonne, const std::string& texte);
    // Adds a row whose cells are the tab-separated fields of `texte`, at `ligne` (−1 = at the
    // end).
    void AddItem(const std::string& texte, int ligne = -1);
    void RemoveItem(int ligne);
    // Empties every cell, headings included; rows and columns stay.
    void Clear();

    int Row() const { return ligne_; }
    void Row(int ligne);
    int Col() const { return colonne_; }
    void Col(int colonne);
    // Text of the current cell.
    std::string Text() const { return TextMatrix(ligne_, colonne_); }
    void Text(const std::string& texte) { TextMatrix(ligne_, colonne_, texte); }

    // Width in pixels (use twips() for widths given in twips).
    int ColWidth(int colonne) const;
    void ColWidth(int colonne, int largeur);
    Alignement ColAlignment(int colonne) const;
    void ColAlignment(int colonne, Alignement a);
    // Height of every row in pixels.
    int RowHeight() const { return hauteurLigne_; }
    void RowHeight(int hauteur);
    Defilement ScrollBars() const { return defilement_; }
    void ScrollBars(Defilement d);

    Couleur CellBackColor(int ligne, int colonne) const;
    void CellBackColor(int ligne, int colonne, Couleur c);
    Couleur CellForeColor(int ligne, int colonne) const;
    void CellForeColor(int ligne, int colonne, Couleur c);

    std::string texteAffiche() const override { return Text(); }
    bool peutRecevoirFocus() const override { return true; }
    // Headless: arrow keys move the current cell within the non-fixed rows.
    void toucheParDefaut(int codeTouche, int caractere) override;

private:
    struct Cellule {
        std::string texte;
        Couleur fond;
        Couleur encre;
    };
    Cellule* cellule(int ligne, int colonne);
    const Cellule* cellule(int ligne, int colonne) const;
    // One colour of a cell (`fond` or `encre`), read and written.
    Couleur couleurCellule(Couleur Cellule::*role, int ligne, int colonne) const;
    void couleurCellule(Couleur Cellule::*role, int ligne, int colonne, Couleur couleur);
    void redimensionner(int lignes, int colonnes);

    int lignes_ = 2;
    int colonnes_ = 2;
    int lignesFixes_ = 1;
    int ligne_ = 1;
    int colonne_ = 0;
    int hauteurLigne_ = 18;
    Defilement defilement_ = Defilement::Les2;
    std::vector<std::vector<Cellule>> cellules_;
    std::vector<int> largeurs_;
    std::vector<Alignement> alignements_;
};

}  // namespace kelvandir::ui
