// The record of the money moves and their undo.
#include "mainwindow/mouvements.h"

#include <ctime>

#include "core/tables_ajoutees.h"
#include "mainwindow/salaires.h"

namespace {

std::string maintenant() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct, so the date is in local time as
    // OperationArgent.date describes.
    localtime_r(&t, &local);
    char texte[32];
    std::strftime(texte, sizeof texte, "%Y-%m-%d %H:%M:%S", &local);
    return texte;
}

// Only n above 1 takes the "s": 0 gives "0 personnage".
std::string pluriel(size_t n, const std::string& mot) {
    return std::to_string(n) + " " + mot + (n > 1 ? "s" : "");
}

std::string rienChange(Base& base) {
    return ExpliquerErreurBase(base.derniereErreur()) + " ; rien n'a été changé";
}

}  // namespace

void ReleveArgent::noter(int64_t au_id, int64_t avant, int64_t apres) {
    // try_emplace keeps the first avant of a character, and later notes only move apres. For
    // example, noter(7, 100, 80) then noter(7, 80, 100) leaves {7, 100, 100}, which mouvements()
    // then drops.
    auto [it, nouveau] = changes_.try_emplace(au_id, Mouvement{au_id, avant, apres});
    if (!nouveau) it->second.apres = apres;
}

std::vector<Mouvement> ReleveArgent::mouvements() const {
    std::vector<Mouvement> v;
    // changes_ is a std::map, so the moves come out by ascending au_id, the same order
    // DerniereOperation reads them back in.
    for (const auto& [id, m] : changes_)
        if (m.avant != m.apres) v.push_back(m);
    return v;
}

bool ReleveArgent::enregistrer(Base& base, std::string_view nature) const {
    const std::vector<Mouvement> v = mouvements();
    if (v.empty()) return true;
    if (!CreerTablesAjoutees(base)) return false;
    // The new number is one past the highest recorded; on an empty table coalesce turns the null
    // max into 0, giving 1.
    Recordset rs = base.ouvrir("select coalesce(max(operation), 0) + 1 from mouvements");
    if (!rs.valide() || rs.fin()) return false;
    const int64_t numero = rs.champ(0).entier();
    // Every row of the operation shares the same number and date, which is how DerniereOperation
    // groups them.
    const std::string date = maintenant();
    // The loop stops at the first failed insert; rows already written stay for the caller's
    // transaction to undo.
    for (const Mouvement& m : v)
        if (!base.executer("insert into mouvements values (?, ?, ?, ?, ?, ?)",
                           {Valeur(numero), Valeur(date), Valeur(std::string(nature)),
                            Valeur(m.au_id), Valeur(m.avant), Valeur(m.apres)}))
            return false;
    return true;
}

std::optional<OperationArgent> DerniereOperation(Base& base) {
    // With no table, nothing has ever been recorded, which counts as no operation.
    if (!base.tableExiste("mouvements")) return std::nullopt;
    Recordset rs = base.ouvrir(
        "select operation, date, nature, au_id, avant, apres from mouvements where operation = "
        "(select max(operation) from mouvements) order by au_id");
    if (!rs.valide() || rs.fin()) return std::nullopt;
    // The number, date and nature are taken from the first row, because every row of one operation
    // carries the same values.
    OperationArgent o{rs.champ(0).entier(), rs.champ(1).texte(), rs.champ(2).texte(), {}};
    for (; !rs.fin(); rs.suivant())
        o.mouvements.push_back({rs.champ(3).entier(), rs.champ(4).entier(), rs.champ(5).entier()});
    return o;
}

std::string NomOperation(const OperationArgent& o) {
    // Any nature other than "paye" is named as a week.
    return (o.nature == "paye" ? "la paye du " : "la semaine passée du ") + o.date;
}

std::string QuestionAnnulation(const OperationArgent& o) {
    return "Annuler " + NomOperation(o) + " ? L'argent de " +
           pluriel(o.mouvements.size(), "personnage") + " reprendra sa valeur d'avant.";
}

ResultatAnnulation AnnulerDerniereOperation(Base& base) {
    // Every refusal and failure returns before t.valider(), so the changes are committed only when
    // the whole path succeeds.
    Transaction t(base);
    const std::optional<OperationArgent> o = DerniereOperation(base);
    if (!o) return {false, "Aucune semaine ni paye à annuler", {}};
    std::string changes;
    for (const Mouvement& m : o->mouvements) {
        Recordset rs = base.ouvrir("select \"or\" from persos where au_id = ?", {Valeur(m.au_id)});
        if (!rs.valide()) return {false, "Annulation impossible : " + rienChange(base), {}};
        // Both a character that no longer exists (rs.fin()) and a balance different from apres
        // fall through to the refusal. For example, if apres is 120 and the balance now holds 90,
        // that character is named.
        if (!rs.fin() && rs.champ(0).entier() == m.apres) continue;
        // The loop gathers every changed character instead of stopping at the first, so the
        // refusal names them all.
        changes += (changes.empty() ? "" : ", ") + NomPersonnage(base, m.au_id);
    }
    if (!changes.empty())
        return {false,
                "Annulation refusée : l'argent a changé depuis " + NomOperation(*o) + " pour " +
                    changes + " ; rien n'a été changé",
                {}};
    // The balances are written only after every character has passed the check.
    for (const Mouvement& m : o->mouvements)
        if (!base.executer("update persos set \"or\" = ? where au_id = ?",
                           {Valeur(m.avant), Valeur(m.au_id)}))
            return {false, "Annulation impossible : " + rienChange(base), {}};
    // Deleting the operation's rows makes the previous operation the maximum, so the next undo
    // goes one step further back.
    if (!base.executer("delete from mouvements where operation = ?", {Valeur(o->numero)}) ||
        !t.valider())
        return {false, "Annulation impossible : " + rienChange(base), {}};
    std::string texte = NomOperation(*o) + " annulée : l'argent de " +
                        pluriel(o->mouvements.size(), "personnage") + " remis comme avant";
    // This turns the leading "la" from NomOperation into "La" at the start of the sentence; the
    // first character there is always the one-byte 'l'.
    texte[0] = 'L';
    return {true, texte, o->mouvements};
}
