// Characters of keys and keys of characters, for headless typing and scripts.
#include "ui/touches.h"

#include "ui/controle.h"

namespace kelvandir::ui::Touche {

int caractereDeTouche(int code, int shift) {
    // Digit and letter key codes equal their ASCII codes. Letters become lower case unless Shift
    // is set: 65 without Shift gives 97 ('a').
    if (code >= '0' && code <= '9') return code;
    if (code >= 'A' && code <= 'Z') return (shift & maj::Shift) ? code : code - 'A' + 'a';
    // Keypad digits 96 to 105 give '0' to '9': Pave0 + 5 = 101 gives '5'.
    if (code >= Pave0 && code <= Pave0 + 9) return '0' + code - Pave0;
    // Tab is not listed, so it makes no character here.
    switch (code) {
        case RetourArriere:
            return 8;
        case Entree:
            return 13;
        case Echap:
            return 27;
        case Espace:
            return ' ';
        case Plus:
            return '+';
        case Moins:
            return '-';
        case Multiplier:
            return '*';
        case Diviser:
            return '/';
        default:
            return 0;
    }
}

int toucheDeCaractere(int c) {
    // Both cases of a letter give the upper-case code: 'a' (97) gives 65.
    if (c >= '0' && c <= '9') return c;
    if (c >= 'A' && c <= 'Z') return c;
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    switch (c) {
        case 8:
            return RetourArriere;
        case 9:
            return Tab;
        case 13:
            return Entree;
        case 27:
            return Echap;
        case ' ':
            return Espace;
        // The operators map to the keypad keys, not to PlusClavier or MoinsClavier.
        case '+':
            return Plus;
        case '-':
            return Moins;
        case '*':
            return Multiplier;
        case '/':
            return Diviser;
        default:
            return 0;
    }
}

}  // namespace kelvandir::ui::Touche
