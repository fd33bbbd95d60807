// The fight of the combat simulator: rounds of lasting effects, initiative and attacks on the
// attack tables, criticals on the critical tables, until one combatant falls. The panel
// (mainwindow/pnl_combats.h) sets the two combatants up, shows their figures and answers the
// pauses; every text the fight shows is also kept in a log.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/session.h"

// One combatant's figures, as the panel shows them and the fight changes them.
struct Combattant {
    std::string nom;      // as listed in the panel; names the combatant in the log
    std::string attaque;  // the selected attack; empty: none, the combatant does not attack
    int armure = 1;       // the selected armour type
    int boPlein = 0;      // the attack's full offensive bonus
    int bo = 0;           // the part of it still used for attacking
    int bdBase = 0;       // defensive bonus before any parry
    int malPor = 0;       // range modifier of the attack at the current distance
    int bouclier = 0;
    int defAdr = 0;
    int init = 0;
    int pdc = 0;
    int mulDegats = 1;
    int classeCreat = 0;  // 0 normal, 1 large, 2 very large target
    int rdEtourdi = 0;
    int rdSansParade = 0;
    int rdDoitParer = 0;
    int rdPerdInit = 0;
    int pdcParRd = 0;
    int malusActivite = 0;
    std::string malus;        // the commentary label
    bool paradeLibre = true;  // "BO ==> BD", "BD ==> BO" and "Parer" usable

    // The offensive bonus moved into defence.
    int parade() const { return boPlein - bo; }
    // The defensive bonus: always its base plus the parry, whatever moved it.
    int bd() const { return bdBase + parade(); }
    // "BO ==> BD": one point, never below 0.
    void BoVersBd() {
        if (bo > 0) --bo;
    }
    // "BD ==> BO": one point back, never above the full bonus.
    void BdVersBo() {
        if (bo < boPlein) ++bo;
    }
    // "Parer": all of a positive offensive bonus into defence.
    void Parer() {
        if (bo > 0) bo = 0;
    }
};

// A critical table row.
struct LigneCritique {
    std::string lib;
    int pdc = 0;
    int etourdi = 0;
    int pasDeParade = 0;
    int doitParer = 0;
    int pdcParRd = 0;
    int init = 0;
    int malus = 0;
    bool horsDeCombat = false;  // `mort` or `hs`
};

// The weapon category of an attack: its weapons row, else the categories of martial arts,
// creature codes and bolts; nothing when unknown.
std::optional<int> CategorieArme(Base& base, const std::string& attaque);
// The cell of column TA<type> in the attack table's row covering `jet`; "" when none.
std::string CaseAttaque(Base& base, const std::string& table, int jet, int type);
// The row of critical table `table`, severity `type`, covering `jet`.
std::optional<LigneCritique> LireLigneCritique(Base& base, const std::string& table,
                                               const std::string& type, int jet);

class Combat {
public:
    explicit Combat(Session& s) : session_(s) {}

    std::array<Combattant, 2> c;
    int distance = 3;
    bool CombatFini = true;
    // A fight neither side manages to end stops after this many rounds.
    int roundsMax = 200;

    // A pause: the fight waits until the user presses "GO"; false when the wait was abandoned,
    // and the fight then stops at once without touching the database again.
    std::function<bool()> pause;
    // The figures changed: the panel shows them.
    std::function<void()> rafraichir;
    // A message box: the category of an attack is unknown.
    std::function<void(const std::string&)> message;
    // A line for the information box.
    std::function<void(const std::string&)> informer;

    enum class Issue {
        PasDePdc,    // a combatant has no hit points: nothing happens
        Impossible,  // neither attack can hurt the other: refused, with a line
        Termine,     // one or both fell
        Interrompu,  // stopped after roundsMax rounds
        Abandonne    // a pause was abandoned
    };
    // "GO": runs the whole fight, pause by pause.
    Issue Jouer();
    // One round: lasting effects, initiative, attacks, the distance closing.
    void Round();
    // Decides who acts first (0 or 1) and writes both initiative texts.
    int Initiative();
    // An attack of `a` on `d`.
    void Attaque(int a, int d);
    // Resolves critical `code` on `cible`, the other combatant being the attacker.
    void Critique(const std::string& code, int cible);
    // Whether `a`'s attack can ever take hit points from `d` in armour `d.armure`.
    bool PeutBlesser(int a, int d);
    // The category of an attack, 0 with a message when unknown.
    int Categorie(const std::string& attaque);

    bool abandonne() const { return abandonne_; }
    int rounds() const { return rounds_; }

    // Every text the fights showed, in order, with the name of whom it is about.
    const std::vector<std::string>& journal() const { return journal_; }
    // The log as a text, each line ended by `finLigne`.
    std::string texteJournal(const std::string& finLigne) const;

private:
    void ecrire(int i, const std::string& texte);
    void ajouter(int i, const std::string& texte);
    void noter(const std::string& ligne);
    void journaliser();
    bool attendre();
    void fin(int gagnant, int perdant);

    Session& session_;
    bool abandonne_ = false;
    int rounds_ = 0;
    std::vector<std::string> journal_;
    std::vector<int> aJournaliser_;
};

// The armour type the fight reads: 1 for a type outside 1..20 (an empty box reads 0).
int TypeArmure(int type);
