// A field value read from or written to the database: null, integer, real or text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

class Valeur {
public:
    Valeur() = default;
    Valeur(std::nullptr_t) {}
    Valeur(int v) : v_(static_cast<int64_t>(v)) {}
    Valeur(long v) : v_(static_cast<int64_t>(v)) {}
    Valeur(long long v) : v_(static_cast<int64_t>(v)) {}
    Valeur(unsigned v) : v_(static_cast<int64_t>(v)) {}
    Valeur(bool v) : v_(static_cast<int64_t>(v ? -1 : 0)) {}  // stored booleans are -1/0
    Valeur(double v) : v_(v) {}
    Valeur(const char* v) : v_(std::string(v)) {}
    Valeur(std::string v) : v_(std::move(v)) {}
    Valeur(std::string_view v) : v_(std::string(v)) {}

    bool estNul() const { return std::holds_alternative<std::monostate>(v_); }
    bool estEntier() const { return std::holds_alternative<int64_t>(v_); }
    bool estReel() const { return std::holds_alternative<double>(v_); }
    bool estTexte() const { return std::holds_alternative<std::string>(v_); }

    // The value as text: null gives "", integers in decimal, reals in the general format.
    std::string texte() const;
    // The value as an integer: null 0, reals rounded half to even, texts read like Val.
    int64_t entier() const;
    // The value as a real: null 0, texts read like Val.
    double reel() const;
    // True when the value is a non-zero number (or a text reading as one).
    bool vrai() const { return entier() != 0; }
    // True when the value reads as a number (integer, real, or a text that is wholly numeric).
    bool estNumerique() const;

    bool operator==(const Valeur& autre) const = default;

    const std::variant<std::monostate, int64_t, double, std::string>& brut() const { return v_; }

private:
    std::variant<std::monostate, int64_t, double, std::string> v_;
};
