// Key codes between Qt and the model.
#include "ui/qt/touches_qt.h"

#include "ui/controle.h"
#include "ui/touches.h"

namespace kelvandir::ui::qt {

namespace {
// Both directions read this one table, so etatMaj and modificateursQt stay inverses.
struct Modificateur {
    Qt::KeyboardModifier qt;
    int bit;
};
constexpr Modificateur modificateurs[] = {
    {Qt::ShiftModifier, maj::Shift},
    {Qt::ControlModifier, maj::Ctrl},
    {Qt::AltModifier, maj::Alt},
};
}  // namespace

// Example: Shift+Ctrl gives maj::Shift | maj::Ctrl. Meta and the keypad flag are dropped.
int etatMaj(Qt::KeyboardModifiers qt) {
    int etat = 0;
    for (const Modificateur& m : modificateurs)
        if (qt & m.qt) etat |= m.bit;
    return etat;
}

Qt::KeyboardModifiers modificateursQt(int etat) {
    Qt::KeyboardModifiers qt;
    for (const Modificateur& m : modificateurs)
        if (etat & m.bit) qt |= m.qt;
    return qt;
}

int codeTouche(const QKeyEvent& e) {
    const int k = e.key();
    const bool pave = e.modifiers() & Qt::KeypadModifier;
    // Qt's digit keys equal ASCII '0' to '9'. A keypad digit moves into the model's keypad range:
    // keypad 7 gives Pave0 + 7.
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return pave ? Touche::Pave0 + (k - Qt::Key_0) : k;
    // Qt letter keys equal ASCII 'A' to 'Z', whatever the case typed.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;  // same codes as the toolkit
    // F1 to F12 are consecutive on both sides. Keys beyond F12 give 0.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return Touche::F1 + (k - Qt::Key_F1);
    switch (k) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return Touche::Entree;
        case Qt::Key_Escape:
            return Touche::Echap;
        case Qt::Key_Backspace:
            return Touche::RetourArriere;
        case Qt::Key_Space:
            return Touche::Espace;
        case Qt::Key_Delete:
            return Touche::Suppr;
        case Qt::Key_Insert:
            return Touche::Inser;
        case Qt::Key_Home:
            return Touche::Debut;
        case Qt::Key_End:
            return Touche::Fin;
        case Qt::Key_PageUp:
            return Touche::PageHaut;
        case Qt::Key_PageDown:
            return Touche::PageBas;
        case Qt::Key_Left:
            return Touche::Gauche;
        case Qt::Key_Up:
            return Touche::Haut;
        case Qt::Key_Right:
            return Touche::Droite;
        case Qt::Key_Down:
            return Touche::Bas;
        case Qt::Key_Plus:
            return pave ? Touche::Plus : Touche::PlusClavier;
        case Qt::Key_Equal:
            return Touche::PlusClavier;
        case Qt::Key_Minus:
            return pave ? Touche::Moins : Touche::MoinsClavier;
        case Qt::Key_Asterisk:
            // An asterisk or slash off the keypad has no code. It reaches the model only as a
            // character.
            return pave ? Touche::Multiplier : 0;
        case Qt::Key_Slash:
            return pave ? Touche::Diviser : 0;
        default:
            return 0;
    }
}

// Enter, Escape and Backspace get fixed control characters: 13, 27 and 8. Delete and Tab give 0
// whatever text Qt attaches.
int caractereTouche(const QKeyEvent& e) {
    switch (e.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Delete:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 0;
        default:
            break;
    }
    const QString t = e.text();
    if (t.isEmpty()) return 0;
    // The first code point of the text is taken. Through UCS-4, a character outside the BMP comes
    // out as one value, and DEL (127) as 0.
    const char32_t c = t.toUcs4().value(0);
    return c == 127 ? 0 : static_cast<int>(c);
}

// The reverse of codeTouche and caractereTouche. With no character given, it is derived from the
// code.
ToucheQt toucheQt(int code, int caractere) {
    ToucheQt t;
    if (caractere == 0) caractere = Touche::caractereDeTouche(code, 0);
    // Only characters from 32 up become text. Control characters get their text from the cases
    // below.
    if (caractere >= 32)
        t.texte = QString::fromUcs4(reinterpret_cast<const char32_t*>(&caractere), 1);
    if (code >= '0' && code <= '9') {
        t.cle = Qt::Key_0 + (code - '0');
    } else if (code >= 'A' && code <= 'Z') {
        t.cle = Qt::Key_A + (code - 'A');
        // An uppercase character adds Shift. Code 'A' with 'A' gives Key_A plus Shift, and with
        // 'a' gives Key_A alone.
        if (caractere >= 'A' && caractere <= 'Z') t.modificateurs = modificateursQt(maj::Shift);
    } else if (code >= Touche::Pave0 && code <= Touche::Pave0 + 9) {
        t.cle = Qt::Key_0 + (code - Touche::Pave0);
        // The keypad flag makes codeTouche map the key back to Pave0 + n.
        t.modificateurs = Qt::KeypadModifier;
    } else if (code >= Touche::F1 && code <= Touche::F1 + 11) {
        t.cle = Qt::Key_F1 + (code - Touche::F1);
    } else {
        switch (code) {
            case Touche::Entree:
                t.cle = Qt::Key_Return;
                // Return, Escape, Backspace and Tab carry explicit text, since their characters
                // are under 32 and got none above.
                t.texte = "\r";
                break;
            case Touche::Echap:
                t.cle = Qt::Key_Escape;
                t.texte = QString(QChar(27));
                break;
            case Touche::RetourArriere:
                t.cle = Qt::Key_Backspace;
                t.texte = QString(QChar(8));
                break;
            case Touche::Tab:
                t.cle = Qt::Key_Tab;
                t.texte = "\t";
                break;
            case Touche::Espace:
                t.cle = Qt::Key_Space;
                break;
            case Touche::Suppr:
                t.cle = Qt::Key_Delete;
                break;
            case Touche::Inser:
                t.cle = Qt::Key_Insert;
                break;
            case Touche::Debut:
                t.cle = Qt::Key_Home;
                break;
            case Touche::Fin:
                t.cle = Qt::Key_End;
                break;
            case Touche::PageHaut:
                t.cle = Qt::Key_PageUp;
                break;
            case Touche::PageBas:
                t.cle = Qt::Key_PageDown;
                break;
            case Touche::Gauche:
                t.cle = Qt::Key_Left;
                break;
            case Touche::Haut:
                t.cle = Qt::Key_Up;
                break;
            case Touche::Droite:
                t.cle = Qt::Key_Right;
                break;
            case Touche::Bas:
                t.cle = Qt::Key_Down;
                break;
            case Touche::Plus:
                t.cle = Qt::Key_Plus;
                t.modificateurs = Qt::KeypadModifier;
                break;
            case Touche::Moins:
                t.cle = Qt::Key_Minus;
                t.modificateurs = Qt::KeypadModifier;
                break;
            case Touche::Multiplier:
                t.cle = Qt::Key_Asterisk;
                t.modificateurs = Qt::KeypadModifier;
                break;
            case Touche::Diviser:
                t.cle = Qt::Key_Slash;
                t.modificateurs = Qt::KeypadModifier;
                break;
            case Touche::PlusClavier:
                t.cle = Qt::Key_Plus;
                break;
            case Touche::MoinsClavier:
                t.cle = Qt::Key_Minus;
                break;
            default: {
                // A character without a key of its own (é, ç…): Qt names the key by its code.
                t.cle = caractere > 0 ? QChar::toUpper(static_cast<char32_t>(caractere)) : 0;
            }
        }
    }
    return t;
}

}  // namespace kelvandir::ui::qt
