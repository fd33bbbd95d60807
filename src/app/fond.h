// The background picture of the main window's central area, drawn once into the data folder.
#pragma once

#include <string>

// Draws the picture (parchment, a frame and a compass rose) into a PNG file of the given size.
// Returns false when the file cannot be written.
bool DessinerFond(const std::string& chemin, int largeur, int hauteur);
