// List boxes and drop-down lists: sorted insertion, item data, selection and its Click.
#include "ui/listes.h"

#include <algorithm>

#include "core/utf8.h"
#include "ui/collation.h"
#include "ui/touches.h"

namespace kelvandir::ui {

// In a sorted list `index` is ignored. Otherwise an index outside 0..ListCount becomes the end.
int ControleListe::AddItem(const std::string& texte, int index) {
    int position;
    if (trie_) {
        // After the entries that sort equal, so equal lines keep the order they came in.
        auto it = std::upper_bound(
            entrees_.begin(), entrees_.end(), texte,
            [](const std::string& t, const Entree& e) { return comparerTexte(t, e.texte) < 0; });
        // upper_bound lands after every entry that compares equal. With entries a, b, b, c, adding
        // b gives position 3.
        position = static_cast<int>(it - entrees_.begin());
    } else if (index >= 0 && index <= ListCount()) {
        position = index;
    } else {
        position = ListCount();
    }
    entrees_.insert(entrees_.begin() + position, Entree{texte, 0, false});
    // An entry inserted at or before the selected one pushes it down by one, so the selection
    // stays on its entry. With selection 2 and an insert at 1, the selection becomes 3.
    if (index_ >= position) ++index_;
    nouvelIndex_ = position;
    notifier(Propriete::EntreeAjoutee, position);
    return position;
}

int ControleListe::AjouterEntree(const std::string& texte, std::int32_t itemData) {
    // AddItem returns where the entry landed, even in a sorted list, so the item data goes onto
    // the new entry.
    const int i = AddItem(texte);
    entrees_[i].donnee = itemData;
    return i;
}

void ControleListe::RemoveItem(int index) {
    if (index < 0 || index >= ListCount()) return;
    entrees_.erase(entrees_.begin() + index);
    // Entries after the removed one move up a place, so a selection past it drops by one.
    const bool selectionPerdue = index_ == index;
    if (selectionPerdue)
        index_ = -1;
    else if (index_ > index)
        --index_;
    // NewIndex is cleared only when it now lies past the end; otherwise it keeps its number.
    if (nouvelIndex_ >= ListCount()) nouvelIndex_ = -1;
    // The model is settled before anyone hears of the change.
    notifier(Propriete::EntreeRetiree, index);
    // Only when the selected entry went does the subclass refresh and a Selection notice follow.
    // No Click fires.
    if (selectionPerdue) {
        apresChoix();
        notifier(Propriete::Selection);
    }
}

void ControleListe::Clear() {
    entrees_.clear();
    index_ = -1;
    nouvelIndex_ = -1;
    // apresChoix lets a subclass clear its own selection state, such as list-box flags or a
    // combo's text, before the Entrees notice.
    apresChoix();
    notifier(Propriete::Entrees);
}

void ControleListe::RemplacerEntrees(
    const std::vector<std::pair<std::string, std::int32_t>>& entrees) {
    entrees_.clear();
    entrees_.reserve(entrees.size());
    // Entries are copied as given, not sorted, and every selection flag starts false.
    for (const auto& [texte, donnee] : entrees) entrees_.push_back(Entree{texte, donnee, false});
    index_ = -1;
    nouvelIndex_ = -1;
    apresChoix();
    notifier(Propriete::Entrees);
}

std::string ControleListe::List(int index) const {
    return index >= 0 && index < ListCount() ? entrees_[index].texte : std::string();
}

void ControleListe::List(int index, const std::string& texte) {
    if (index < 0 || index >= ListCount()) return;
    // changer's result says whether the text changed. Only then, and only for the selected entry,
    // does the subclass refresh, so a combo's text follows the renamed entry.
    if (changer(entrees_[index].texte, texte, Propriete::EntreeModifiee, index) && index == index_)
        apresChoix();
}

std::int32_t ControleListe::ItemData(int index) const {
    return index >= 0 && index < ListCount() ? entrees_[index].donnee : 0;
}

void ControleListe::ItemData(int index, std::int32_t valeur) {
    // No notice: item data is never shown.
    if (index >= 0 && index < ListCount()) entrees_[index].donnee = valeur;
}

// A linear scan that returns the first match by textesEgaux, not an exact comparison.
int ControleListe::chercherEntree(const std::string& texte) const {
    for (int i = 0; i < ListCount(); ++i)
        if (textesEgaux(entrees_[i].texte, texte)) return i;
    return -1;
}

// Moves the selection and notifies the binding but fires no Click. Callers that want a Click fire
// it themselves, once.
void ControleListe::indexSansEvenement(int index) {
    index_ = index;
    apresChoix();
    notifier(Propriete::Selection);
}

void ControleListe::ListIndex(int index) {
    // −1 clears the selection. Any other out-of-range index is ignored, without a Click.
    if (index < -1 || index >= ListCount()) return;
    indexSansEvenement(index);
    Click();
}

std::string ControleListe::Text() const { return List(index_); }

void ControleListe::toucheParDefaut(int codeTouche, int) {
    // With no selection (−1), Down selects entry 0 and Up does nothing. At either end the
    // selection stays.
    if (codeTouche == Touche::Bas && index_ + 1 < ListCount()) ListIndex(index_ + 1);
    if (codeTouche == Touche::Haut && index_ > 0) ListIndex(index_ - 1);
}

void Liste::MultiSelect(int mode) {
    // Any nonzero mode counts as 1. A real switch clears every flag, and in single mode apresChoix
    // then flags the selected entry again.
    mode = mode != 0 ? 1 : 0;
    if (mode == multi_) return;
    multi_ = mode;
    // The notice goes once the selections are settled: the binding reads them with the style.
    for (auto& e : entrees()) e.selectionnee = false;
    apresChoix();
    notifier(Propriete::Style);
}

void Liste::apresChoix() {
    // In multiple mode the flags are the user's own and are not rewritten when the index moves.
    if (multi_ != 0) return;
    for (int i = 0; i < ListCount(); ++i) entrees()[i].selectionnee = (i == ListIndex());
}

bool Liste::Selected(int index) const {
    return index >= 0 && index < ListCount() && entrees()[index].selectionnee;
}

void Liste::Selected(int index, bool v) {
    if (index < 0 || index >= ListCount()) return;
    // Single selection goes through ListIndex, so the flags come from apresChoix. Clearing an
    // entry that is not selected does nothing and fires nothing.
    if (multi_ == 0) {
        if (v)
            ListIndex(index);
        else if (index == ListIndex())
            ListIndex(-1);
        return;
    }
    // The flag is set first; apresChoix returns at once in multiple mode, so it survives the index
    // move. indexSansEvenement plus one explicit Click means Click fires exactly once.
    entrees()[index].selectionnee = v;
    indexSansEvenement(index);
    Click();
}

int Liste::SelCount() const {
    return static_cast<int>(std::count_if(entrees().begin(), entrees().end(),
                                          [](const Entree& e) { return e.selectionnee; }));
}

void ListeDeroulante::Style(StyleListe s) { changer(style_, s, Propriete::Style); }

void ListeDeroulante::apresChoix() {
    // The selection notice that follows carries the text to the binding.
    if (style_ == StyleListe::Modifiable && ListIndex() < 0) return;  // the typed text stays
    texte_ = List(ListIndex());
}

std::string ListeDeroulante::Text() const {
    // The drop-down style always shows the selected entry's text, so texte_ matters only in the
    // editable style.
    return style_ == StyleListe::Modifiable ? texte_ : List(ListIndex());
}

bool ListeDeroulante::Text(const std::string& texte) {
    const int i = chercherEntree(texte);
    if (style_ == StyleListe::Deroulante) {
        if (i < 0) return false;
        // Goes through ListIndex, so a Click fires just as when code sets the index.
        ListIndex(i);
        return true;
    }
    // The comparison is exact, so a change of case alone counts as a change and fires Change.
    if (texte == texte_) return true;
    // The selection follows the text without a Click: the user is typing.
    if (i != ListIndex()) indexSansEvenement(i);
    texte_ = texte;  // as typed, whatever the case of the entry it matches
    notifier(Propriete::Texte);
    Change();
    return true;
}

void ListeDeroulante::Change() {
    if (onChange) onChange();
}

void ListeDeroulante::toucheParDefaut(int codeTouche, int caractere) {
    // In the drop-down style, and for the arrow keys, the list behaviour applies. Otherwise the
    // key edits the typed text.
    if (style_ == StyleListe::Deroulante || codeTouche == Touche::Haut ||
        codeTouche == Touche::Bas) {
        ControleListe::toucheParDefaut(codeTouche, caractere);
        return;
    }
    std::string nouveau = texte_;
    // Backspace removes the last UTF-8 character. Control codes below 32 other than Backspace are
    // ignored. The result then goes through Text, like any typed change.
    if (caractere == Touche::RetourArriere) {
        utf8::retirerDernier(nouveau);
    } else if (caractere >= 32) {
        utf8::ajouter(nouveau, caractere);
    } else {
        return;
    }
    Text(nouveau);
}

void TirerIndexListe(ControleListe& liste, const TirageDe& de) {
    const int n = liste.ListCount();
    if (n == 0) return;
    // De(n, −1) gives floor(r × n) + 1 − 1, an index in 0..n−1. With n = 4 and r = 0.6: 2 + 1 − 1
    // = 2. ListIndex then fires Click.
    liste.ListIndex(de(n, -1));
}

}  // namespace kelvandir::ui
