// The background picture of the main window's central area, drawn once into the data folder.
#pragma once

#include <string>

// Draws the picture (parchment, a frame and a compass rose) into a PNG file of the given size.
// Returns false when the file cannot be written.
bool DessinerFond(const std::string& chemin, int largeur, int hauteur);

// Draws the two pictures of the quit window's buttons (a door left open with an arrow going
// out; an arrow turning back) as PNG files. Returns false when a file cannot be written.
bool DessinerIconesQuitter(const std::string& cheminQuitter, const std::string& cheminRester);
