// List boxes and drop-down lists of the model, and the random choice of a list entry.
// Entries carry an integer item data each; a sorted list keeps its entries in French order
// without regard to case (é equals É, é differs from e).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/controle.h"

namespace kelvandir::ui {

// What list boxes and drop-down lists share. Setting ListIndex from code fires Click, even to
// the index already selected (a window relies on it to refresh what depends on the choice).
class ControleListe : public Controle {
public:
    using Controle::Controle;

    // Decided when the window is built, before entries are added.
    bool Sorted() const { return trie_; }
    void Sorted(bool v) { trie_ = v; }

    // Adds an entry: at its sorted place in a sorted list, else at `index` (or at the end when
    // −1). Returns its index, also kept in NewIndex(). The selection stays on its entry.
    int AddItem(const std::string& texte, int index = -1);
    // AddItem, then the entry's item data.
    int AjouterEntree(const std::string& texte, std::int32_t itemData);
    // Index of the entry added last, −1 when none.
    int NewIndex() const { return nouvelIndex_; }
    // Removes entry `index` (out of range: nothing). Removing the selected entry leaves no
    // selection, without an event.
    void RemoveItem(int index);
    // Removes every entry; no selection, no event.
    void Clear();
    // Replaces every entry by `entrees` (text and item data), kept in the order given, in one
    // change: a sorted list expects them in its order, as any subsequence of its own entries
    // is. No selection, no event.
    void RemplacerEntrees(const std::vector<std::pair<std::string, std::int32_t>>& entrees);
    int ListCount() const { return static_cast<int>(entrees_.size()); }
    // Text of entry `index`; empty when out of range.
    std::string List(int index) const;
    void List(int index, const std::string& texte);
    // Item data of entry `index`; 0 when out of range.
    std::int32_t ItemData(int index) const;
    void ItemData(int index, std::int32_t valeur);
    // Index of the first entry equal to `texte` in French order (ignoring case), −1 if none.
    int chercherEntree(const std::string& texte) const;

    // −1 = no selection.
    int ListIndex() const { return index_; }
    // Selects entry `index` (−1 for none) and fires Click; an index out of range is ignored.
    void ListIndex(int index);
    // The selected entry's text ("" when none).
    virtual std::string Text() const;

    std::string texteAffiche() const override { return Text(); }
    bool peutRecevoirFocus() const override { return true; }
    // Headless: arrow keys move the selection.
    void toucheParDefaut(int codeTouche, int caractere) override;

protected:
    struct Entree {
        std::string texte;
        std::int32_t donnee = 0;
        bool selectionnee = false;
    };
    const std::vector<Entree>& entrees() const { return entrees_; }
    std::vector<Entree>& entrees() { return entrees_; }
    void indexSansEvenement(int index);
    // Called when the selection moved, before any event.
    virtual void apresChoix() {}

private:
    std::vector<Entree> entrees_;
    bool trie_ = false;
    int index_ = -1;
    int nouvelIndex_ = -1;
};

// A list box, with single selection or simple multiple selection (a click toggles an entry).
class Liste : public ControleListe {
public:
    using ControleListe::ControleListe;
    Genre genre() const override { return Genre::Liste; }
    // 0 single selection, 1 simple multiple selection.
    int MultiSelect() const { return multi_; }
    void MultiSelect(int mode);
    // With single selection, the selected entry; with multiple selection, each entry's flag.
    bool Selected(int index) const;
    // Sets an entry's flag and fires Click (single selection: selects it or clears the
    // selection).
    void Selected(int index, bool v);
    int SelCount() const;

private:
    void apresChoix() override;
    int multi_ = 0;
};

enum class StyleListe {
    Modifiable = 0,  // an editable box with its drop-down list
    Deroulante = 2   // a drop-down list only
};

// A drop-down list (combo box). Its Text is the selected entry, or what the user typed in the
// editable style, where a typed change fires Change.
class ListeDeroulante : public ControleListe {
public:
    using ControleListe::ControleListe;
    Genre genre() const override { return Genre::ListeDeroulante; }
    StyleListe Style() const { return style_; }
    void Style(StyleListe s);
    std::string Text() const override;
    // Editable style: sets the text (Change when it differs); the selection follows an equal
    // entry, or none. Drop-down style: selects the first equal entry as ListIndex does;
    // returns false and changes nothing when there is none.
    bool Text(const std::string& texte);

    std::function<void()> onChange;
    void Change();
    void toucheParDefaut(int codeTouche, int caractere) override;

private:
    void apresChoix() override;
    StyleListe style_ = StyleListe::Deroulante;
    std::string texte_;
};

// A uniform draw `De(faces, ajout)`: floor(r × faces) + 1 + ajout.
using TirageDe = std::function<int(int faces, int ajout)>;

// Selects entry De(count, −1) of a list that has entries, firing its Click handler; does
// nothing on an empty list.
void TirerIndexListe(ControleListe& liste, const TirageDe& de);

// The same with any random source offering `De(faces, ajout)`.
template <class Source>
requires requires(Source& s) { s.De(1, 0); }
void TirerIndexListe(ControleListe& liste, Source& source) {
    TirerIndexListe(liste, [&source](int faces, int ajout) {
        return static_cast<int>(source.De(faces, ajout));
    });
}

}  // namespace kelvandir::ui
