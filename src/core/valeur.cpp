// Conversions of field values.
#include "core/valeur.h"

#include "core/conversions.h"

std::string Valeur::texte() const {
    // Null is the only other alternative, and it falls through to the empty text.
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    if (auto* i = std::get_if<int64_t>(&v_)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&v_)) return FormatGeneral(*d);
    return {};
}

int64_t Valeur::entier() const {
    if (auto* i = std::get_if<int64_t>(&v_)) return *i;
    // Texts go through `Val` and are then converted by the same `CInt` as reals.
    if (auto* d = std::get_if<double>(&v_)) return CInt(*d);
    if (auto* s = std::get_if<std::string>(&v_)) return CInt(Val(*s));
    return 0;
}

double Valeur::reel() const {
    if (auto* i = std::get_if<int64_t>(&v_)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&v_)) return *d;
    if (auto* s = std::get_if<std::string>(&v_)) return Val(*s);
    return 0.0;
}

// Integers and reals count as numeric whatever their value. A text is numeric only when
// `LireNombre` reads a number from it, and null never is.
bool Valeur::estNumerique() const {
    if (estEntier() || estReel()) return true;
    if (auto* s = std::get_if<std::string>(&v_)) return LireNombre(*s).has_value();
    return false;
}
