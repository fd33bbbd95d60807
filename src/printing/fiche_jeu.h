// The play sheet's keys (listed in fiche.h) from the figures of the fill, and the small layout
// rules they need that a template cannot express: boxes to tick, the trained skills in two
// columns, rows of a few items.
#pragma once

#include <array>
#include <kainjow/mustache.hpp>
#include <string>
#include <utility>
#include <vector>

#include "printing/fiche.h"

// Adds the play sheet's keys to the data of a template.
void AjouterClesJeu(kainjow::mustache::data& racine, const DonneesFiche& f);

// A language as the templates see it: {nom, parle, ecrit}.
kainjow::mustache::data DonneesLangue(const std::array<std::string, 3>& langue);

// The size of an image of `largeur` × `hauteur` scaled to fit `cadreL` × `cadreH` with its
// proportions kept (each side at least 1); a small image grows to the box. 0 × 0 for an empty
// image or box.
std::pair<int, int> AjusterAuCadre(int largeur, int hauteur, int cadreL, int cadreH);

// Beyond this many points a sheet shows no boxes: they would fill pages.
inline constexpr int CasesMax = 500;

// The boxes of `total` points, ten to a group, the last `perdus` ticked: 12 with 3 lost give
// "☐☐☐☐☐☐☐☐☐☒" and "☒☒". `perdus` is held within 0..total. Nothing for a total of 0 or less,
// or above CasesMax.
std::vector<std::string> GroupesDeCases(int total, int perdus);

// One line of a skills column: a category's heading (`categorie` set, `suite` when it goes on
// from the other column) or a skill, index `competence` in the list given.
struct EntreeColonne {
    bool categorie = false;
    bool suite = false;
    std::string nom;      // the category's name on a heading
    int competence = -1;  // on a skill
};

// The skills (each with its category, in sheet order) laid out in two columns of about the
// same number of lines, a heading before each category. The cut never leaves a heading at the
// foot of the first column (its first skill stays with it); a category it cuts starts the
// second again with its heading.
std::array<std::vector<EntreeColonne>, 2> DeuxColonnes(
    const std::vector<const CompetenceFiche*>& competences);
