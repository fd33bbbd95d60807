// Key codes between Qt and the model: the toolkit's key codes and characters of a Qt key
// event, and the Qt key event that makes a model key (used by scripts).
#pragma once

#include <QKeyEvent>

namespace kelvandir::ui::qt {

// The model's key code (Touche::) of a Qt key event; 0 for keys the model does not name.
int codeTouche(const QKeyEvent& e);
// The character KeyPress receives for the event; 0 when the key makes none.
int caractereTouche(const QKeyEvent& e);
// The one mapping between Qt's keyboard modifiers and the model's shift-state bits (maj::), for
// keys and mouse events alike; other modifiers (keypad…) have no bit.
int etatMaj(Qt::KeyboardModifiers modificateurs);
Qt::KeyboardModifiers modificateursQt(int etat);

// The Qt key, modifiers and text of a model key code, with `caractere` as the text when the key
// makes one (0 = the key's usual character).
struct ToucheQt {
    int cle = 0;
    Qt::KeyboardModifiers modificateurs;
    QString texte;
};
ToucheQt toucheQt(int codeTouche, int caractere = 0);

}  // namespace kelvandir::ui::qt
