// Everything a window of the program needs from the control model, in one include.
#pragma once

#include "ui/controle.h"
#include "ui/controles.h"
#include "ui/fenetre.h"
#include "ui/formulaires.h"
#include "ui/grille.h"
#include "ui/listes.h"
#include "ui/services.h"
#include "ui/tableau.h"
#include "ui/touches.h"
