// Control arrays: rows of identical controls named by one name and an index (`Cmd_Jet(3)`).
// Indices may leave gaps, as in the windows (`Cmd_Jet` has 0 to 2, 11 to 17 and 19).
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/controle.h"
#include "ui/fenetre.h"

namespace kelvandir::ui {

// Owns its elements. `Cmd_Jet(3)` (or `Cmd_Jet[3]`) reaches an element; reaching one that was
// never created is a programming error and throws std::out_of_range naming it.
template <class T>
class Tableau {
public:
    // Elements are created later with Charger(); `parent` is their default container.
    Tableau(Conteneur& parent, std::string nom) : parent_(&parent), nom_(std::move(nom)) {}
    // Creates the elements of `indices` at once in `parent`.
    Tableau(Conteneur& parent, std::string nom, std::initializer_list<int> indices)
        : Tableau(parent, std::move(nom)) {
        for (int i : indices) Charger(i);
    }
    // The same for indices `premier` to `dernier`.
    Tableau(Conteneur& parent, std::string nom, int premier, int dernier)
        : Tableau(parent, std::move(nom)) {
        for (int i = premier; i <= dernier; ++i) Charger(i);
    }
    Tableau(const Tableau&) = delete;
    Tableau& operator=(const Tableau&) = delete;

    // Creates element `index` in `parent` (the default container when null) and returns it; an
    // existing element is returned as it is.
    T& Charger(int index, Conteneur* parent = nullptr) {
        auto& place = elements_[index];
        if (!place) {
            place = std::make_unique<T>(parent ? *parent : *parent_, nom_, index);
            place->fenetre().annoncer(*place);
        }
        return *place;
    }
    T& Charger(int index, Conteneur& parent) { return Charger(index, &parent); }
    // Destroys element `index` (its widget goes with it).
    void Decharger(int index) { elements_.erase(index); }

    T& operator()(int index) const { return element(index); }
    T& operator[](int index) const { return element(index); }
    bool existe(int index) const { return elements_.count(index) != 0; }
    int Count() const { return static_cast<int>(elements_.size()); }
    // Lowest and highest index; 0 and −1 when empty.
    int LBound() const { return elements_.empty() ? 0 : elements_.begin()->first; }
    int UBound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }
    const std::string& Name() const { return nom_; }
    // The elements by increasing index.
    std::vector<T*> elements() const {
        std::vector<T*> v;
        for (const auto& [i, e] : elements_) v.push_back(e.get());
        return v;
    }

private:
    T& element(int index) const {
        auto it = elements_.find(index);
        if (it == elements_.end())
            throw std::out_of_range(nom_ + "(" + std::to_string(index) + ") n'existe pas");
        return *it->second;
    }
    Conteneur* parent_;
    std::string nom_;
    std::map<int, std::unique_ptr<T>> elements_;
};

}  // namespace kelvandir::ui
