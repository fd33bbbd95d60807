// Key codes of KeyDown (the toolkit's virtual key codes) and the character codes KeyPress
// receives for the keys that have one.
#pragma once

namespace kelvandir::ui::Touche {

inline constexpr int RetourArriere = 8;  // Backspace; KeyPress 8
inline constexpr int Tab = 9;
inline constexpr int Entree = 13;  // KeyPress 13
inline constexpr int Maj = 16;
inline constexpr int Ctrl = 17;
inline constexpr int Echap = 27;  // KeyPress 27
inline constexpr int Espace = 32;
inline constexpr int PageHaut = 33;
inline constexpr int PageBas = 34;
inline constexpr int Fin = 35;
inline constexpr int Debut = 36;
inline constexpr int Gauche = 37;
inline constexpr int Haut = 38;
inline constexpr int Droite = 39;
inline constexpr int Bas = 40;
inline constexpr int Inser = 45;
inline constexpr int Suppr = 46;
// '0' to '9' are 48 to 57, 'A' to 'Z' 65 to 90 (the letter, whatever the case typed).
inline constexpr int Pave0 = 96;  // keypad digits 96 to 105
inline constexpr int Multiplier = 106;
inline constexpr int Plus = 107;   // keypad "+"; KeyPress '+'
inline constexpr int Moins = 109;  // keypad "−"; KeyPress '-'
inline constexpr int Diviser = 111;
inline constexpr int F1 = 112;            // F1 to F12: 112 to 123
inline constexpr int PlusClavier = 187;   // the "=/+" key of the main keyboard
inline constexpr int MoinsClavier = 189;  // the "-" key of the main keyboard

// The character a key makes without a toolkit (headless typing), 0 for none: digits and
// letters (lower case unless Shift), Enter 13, Escape 27, Backspace 8, space, keypad + − * /.
int caractereDeTouche(int codeTouche, int shift);
// The key code that makes character `caractere`: '5' → 53, 'a' and 'A' → 65, '+' → 107…;
// 0 for characters without a key of their own.
int toucheDeCaractere(int caractere);

}  // namespace kelvandir::ui::Touche
