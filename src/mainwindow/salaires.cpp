// The payroll between characters.
#include "mainwindow/salaires.h"

#include <limits>
#include <optional>

#include "core/perso.h"
#include "core/texte.h"
#include "equipment/argent.h"

namespace {

// Each name part is trimmed, then the joined text is trimmed again. So a character without a first
// name gives "NOM" with no trailing space, and one with neither part gives "".
std::string nomDeLigne(const Recordset& rs) {
    return Trim(Trim(rs.texte("nom")) + " " + Trim(rs.texte("prenom")));
}

// Adds "s" only above one: pluriel(0, "salaire") gives "0 salaire", and pluriel(3, "salaire")
// gives "3 salaires".
std::string pluriel(int64_t n, const std::string& mot) {
    return std::to_string(n) + " " + mot + (n > 1 ? "s" : "");
}

// The amount typed, in Fer, or why it is refused.
struct Montant {
    int64_t fer = 0;
    std::string refus;
};
// Checks run in this order: unreadable, then not positive, then above the int32 maximum. For
// example, "0" is refused as not positive and 3000000000 Fer as too large. A refusal always
// carries fer 0, so callers test `refus` and never `fer`.
Montant lireMontant(std::string_view texte) {
    const std::optional<int64_t> fer = MontantEnFer(texte);
    if (!fer)
        return {0, "Montant illisible : « " + Trim(texte) +
                       " » (des Fer, ou des pièces comme « 2 pa 5 pb »)"};
    if (*fer <= 0) return {0, "Le montant d'un salaire doit être positif"};
    if (*fer > std::numeric_limits<int32_t>::max())
        return {0, "Montant trop grand : un salaire est d'au plus 2147483647 Fer (" +
                       TexteArgent(std::numeric_limits<int32_t>::max()) + ")"};
    return {*fer, {}};
}

// A query that fails to open reads as "no such character".
bool existe(Base& base, int64_t id) {
    Recordset rs = base.ouvrir("select 1 from persos where au_id = ?", {Valeur(id)});
    return rs.valide() && !rs.fin();
}

// Reads the first column of the first row as an integer. A failed query or an empty result gives
// 0, so callers cannot tell a failure from a zero count.
int64_t nombre(Base& base, const std::string& sql, const Parametres& p = {}) {
    Recordset rs = base.ouvrir(sql, p);
    return rs.valide() && !rs.fin() ? rs.champ(0).entier() : 0;
}

// Counts rather than tests existence: AjouterSalaire refuses a pair with any rows, and Changer and
// Retirer touch every row of the pair.
int64_t salairesDuCouple(Base& base, int64_t employeur, int64_t employe) {
    return nombre(base, "select count(*) from paye where employeur = ? and [employé] = ?",
                  {Valeur(employeur), Valeur(employe)});
}

std::string couple(Base& base, int64_t employeur, int64_t employe) {
    return NomPersonnage(base, employeur) + " → " + NomPersonnage(base, employe);
}

// Runs one write of the payroll in its transaction: the result `fait`, or the failure named by
// `action` with the database's reason.
ResultatSalaire ecrire(Base& base, const std::string& sql, const Parametres& p,
                       const std::string& action, const std::string& fait) {
    // The write counts as done only when both the statement and the commit succeed. Otherwise the
    // message carries the database's last error.
    Transaction t(base);
    if (base.executer(sql, p) && t.valider()) return {true, fait};
    return {false, action + " impossible : " + ExpliquerErreurBase(base.derniereErreur()) +
                       " ; rien n'a été changé"};
}

}  // namespace

std::string NomPersonnage(Base& base, int64_t au_id) {
    Recordset rs = base.ouvrir("select nom, prenom from persos where au_id = ?", {Valeur(au_id)});
    // A payroll row whose character is gone still gets a readable label, never an empty name.
    if (!rs.valide() || rs.fin()) return "n° " + std::to_string(au_id) + " (absent)";
    return nomDeLigne(rs);
}

std::vector<Salaire> Salaires(Base& base) {
    std::vector<Salaire> v;
    // Rows come in rowid order, which is insertion order. Each wage then costs two more queries,
    // one per name.
    Recordset rs = base.ouvrir("select employeur, [employé], montant from paye order by rowid");
    for (; rs.valide() && !rs.fin(); rs.suivant()) {
        Salaire s{rs.champ(0).entier(), rs.champ(1).entier(), rs.champ(2).entier(), {}, {}};
        s.nomEmployeur = NomPersonnage(base, s.employeur);
        s.nomEmploye = NomPersonnage(base, s.employe);
        v.push_back(std::move(s));
    }
    return v;
}

std::string LigneSalaire(const Salaire& s) {
    return s.nomEmployeur + " → " + s.nomEmploye + " : " + TexteArgent(s.montant);
}

std::vector<Salarie> Salaries(Base& base) {
    std::vector<Salarie> v;
    Recordset rs =
        base.ouvrir("select au_id, nom, prenom from persos order by nom, prenom, au_id");
    for (; rs.valide() && !rs.fin(); rs.suivant()) {
        // The id in the label keeps two characters with the same name apart in a chooser.
        const int64_t id = rs.entier("au_id");
        v.push_back({id, nomDeLigne(rs) + " (" + std::to_string(id) + ")"});
    }
    return v;
}

ResultatSalaire AjouterSalaire(Base& base, int64_t employeur, int64_t employe,
                               std::string_view texte) {
    // Checks run in this order: same character, employer exists, employee exists, pair already
    // paid, then the amount. So an existing pair with an unreadable amount gets the "existe déjà"
    // message.
    if (employeur == employe)
        return {false, "Employeur et employé doivent être deux personnages différents"};
    for (int64_t id : {employeur, employe})
        if (!existe(base, id)) return {false, "Aucun personnage n° " + std::to_string(id)};
    if (salairesDuCouple(base, employeur, employe) > 0)
        return {false, couple(base, employeur, employe) +
                           " : ce salaire existe déjà, changez son montant"};
    const Montant m = lireMontant(texte);
    if (!m.refus.empty()) return {false, m.refus};
    // The names are read before the write, only to build the success message.
    const Salaire s{employeur, employe, m.fer, NomPersonnage(base, employeur),
                    NomPersonnage(base, employe)};
    // The parameters follow the column list, so the employee comes first here.
    return ecrire(base, "insert into paye ([employé], employeur, montant) values (?, ?, ?)",
                  {Valeur(employe), Valeur(employeur), Valeur(m.fer)}, "Ajout du salaire",
                  "Salaire ajouté : " + LigneSalaire(s));
}

ResultatSalaire ChangerSalaire(Base& base, int64_t employeur, int64_t employe,
                               std::string_view texte) {
    // Unlike AjouterSalaire, this does not check that the characters exist. A pair with a row is
    // enough, and a vanished character then shows as "(absent)".
    if (salairesDuCouple(base, employeur, employe) == 0)
        return {false, "Aucun salaire " + couple(base, employeur, employe)};
    const Montant m = lireMontant(texte);
    if (!m.refus.empty()) return {false, m.refus};
    const Salaire s{employeur, employe, m.fer, NomPersonnage(base, employeur),
                    NomPersonnage(base, employe)};
    return ecrire(base, "update paye set montant = ? where employeur = ? and [employé] = ?",
                  {Valeur(m.fer), Valeur(employeur), Valeur(employe)}, "Changement du salaire",
                  "Salaire changé : " + LigneSalaire(s));
}

ResultatSalaire RetirerSalaire(Base& base, int64_t employeur, int64_t employe) {
    // Both names are read before the delete, since the success message needs them after the row is
    // gone.
    const std::string nom = couple(base, employeur, employe);
    if (salairesDuCouple(base, employeur, employe) == 0) return {false, "Aucun salaire " + nom};
    return ecrire(base, "delete from paye where employeur = ? and [employé] = ?",
                  {Valeur(employeur), Valeur(employe)}, "Retrait du salaire",
                  "Salaire retiré : " + nom);
}

ResumePaye ResumerPaye(Base& base) {
    // ConditionActif is pasted into the where clause as text. coalesce makes an empty payroll
    // total 0.
    return {nombre(base, std::string("select count(*) from persos where ") + ConditionActif),
            nombre(base, "select count(*) from paye"),
            nombre(base, "select coalesce(sum(montant), 0) from paye")};
}

std::string QuestionSemaine(const ResumePaye& r) {
    // "actif" follows the same > 1 test as pluriel: 1 gives "1 personnage actif", and 0 gives "0
    // personnage actif".
    return "Une semaine est passée : le coût de la vie sera retiré aux " +
           pluriel(r.actifs, "personnage") + (r.actifs > 1 ? " actifs" : " actif") +
           ", puis la paye versée (" + pluriel(r.salaires, "salaire") + ", " +
           TexteArgent(r.total) + " en tout). Continuer ?";
}

std::string QuestionPaye(const ResumePaye& r) {
    return "Verser la paye : " + pluriel(r.salaires, "salaire") + ", " + TexteArgent(r.total) +
           " en tout (" + pluriel(r.actifs, "personnage") + (r.actifs > 1 ? " actifs" : " actif") +
           "). Continuer ?";
}
