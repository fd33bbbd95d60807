// The fight of the combat simulator.
#include "combat/combat.h"

#include <algorithm>

#include "combat/regles_combat.h"
#include "core/conversions.h"
#include "core/texte.h"

namespace {

std::string txt(int n) { return std::to_string(n); }

}  // namespace

// Reads the second column (index 1) of the first matching weapons row; no row, a single-column
// result or a null value falls back to CategorieSansArme.
std::optional<int> CategorieArme(Base& base, const std::string& attaque) {
    Recordset rs = base.ouvrir("select * from ARMES where arme = ?", {Valeur(attaque)});
    if (rs.valide() && !rs.fin() && rs.nbChamps() > 1 && !rs.champ(1).estNul())
        return static_cast<int>(rs.champ(1).entier());
    return CategorieSansArme(attaque);
}

// The row is the one whose demin..demax range holds `jet`; `type` only picks the column, so an
// armour type without a TA column reads as an empty cell.
std::string CaseAttaque(Base& base, const std::string& table, int jet, int type) {
    Recordset rs =
        base.ouvrir("select * from attaques where arme = ? and demin <= ? and demax >= ?",
                    {Valeur(table), Valeur(jet), Valeur(jet)});
    if (!rs.valide() || rs.fin()) return "";
    return Trim(rs.texte("TA" + std::to_string(type)));
}

std::optional<LigneCritique> LireLigneCritique(Base& base, const std::string& table,
                                               const std::string& type, int jet) {
    Recordset rs = base.ouvrir(
        "select * from cc where [table] = ? and type = ? and jetmin <= ? and jetmax >= ?",
        {Valeur(table), Valeur(type), Valeur(jet), Valeur(jet)});
    // No covering row gives nothing, and Critique then shows an empty label with no effect.
    if (!rs.valide() || rs.fin()) return std::nullopt;
    auto n = [&](const char* champ) { return static_cast<int>(rs.entier(champ)); };
    LigneCritique l;
    l.lib = Trim(rs.texte("Lib"));
    l.pdc = n("pdc");
    l.etourdi = n("etourdi");
    l.pasDeParade = n("pas de parade");
    l.doitParer = n("doit parer");
    l.pdcParRd = n("pdc/rd");
    l.init = n("init");
    l.malus = n("malus");
    // Only a value of exactly 1 in `hs` or `mort` puts the target out of combat.
    l.horsDeCombat = n("hs") == 1 || n("mort") == 1;
    return l;
}

// For example 0 or 25 reads as 1, while 7 stays 7.
int TypeArmure(int type) { return type >= 1 && type <= 20 ? type : 1; }

int Combat::Categorie(const std::string& attaque) {
    if (const auto c = CategorieArme(session_.base, attaque)) return *c;
    if (message) message("catégorie Non connue : " + attaque);
    return 0;
}

// Scans every attack row from the bottom up to the attack's roll ceiling, in the defender's armour
// column, and returns true at the first cell giving hit points or a critical code that expands to
// at least one critical; a blank attack can never hurt.
bool Combat::PeutBlesser(int a, int d) {
    const Combattant& k = c[static_cast<size_t>(a)];
    if (Trim(k.attaque).empty()) return false;
    const TableAttaque t = TableEtTaille(k.attaque);
    const std::string colonne = "TA" + txt(TypeArmure(c[static_cast<size_t>(d)].armure));
    Recordset rs = session_.base.ouvrir("select * from attaques where arme = ? and demin <= ?",
                                        {Valeur(t.table), Valeur(PlafondJet(t.taille))});
    for (; rs.valide() && !rs.fin(); rs.suivant()) {
        const Coup coup = LireCase(rs.texte(colonne));
        if (coup.pdc > 0 || (!coup.critique.empty() && !CritiquesDuCode(coup.critique).empty()))
            return true;
    }
    return false;
}

void Combat::noter(const std::string& ligne) { journal_.push_back(ligne); }

// The label is replaced. The combatant is queued for the log only once, so several writes before
// the next journaliser log only the last label, and combatants are logged in the order they were
// first written.
void Combat::ecrire(int i, const std::string& texte) {
    c[static_cast<size_t>(i)].malus = texte;
    if (std::ranges::find(aJournaliser_, i) == aJournaliser_.end()) aJournaliser_.push_back(i);
}

void Combat::ajouter(int i, const std::string& texte) {
    ecrire(i, c[static_cast<size_t>(i)].malus + texte);
}

// One log line per queued combatant, holding its label at flush time; the queue is emptied so
// nothing is logged twice.
void Combat::journaliser() {
    for (int i : aJournaliser_) {
        const Combattant& k = c[static_cast<size_t>(i)];
        noter(k.nom + " : " + k.malus);
    }
    aJournaliser_.clear();
}

// Once abandoned, every later call returns false at once, without flushing or refreshing.
// Otherwise the pending labels are logged and shown before the pause, so the user sees them while
// the fight waits; with no `pause` callback the fight never waits.
bool Combat::attendre() {
    if (abandonne_) return false;
    journaliser();
    if (rafraichir) rafraichir();
    if (pause && !pause()) {
        abandonne_ = true;
        CombatFini = true;
        return false;
    }
    return true;
}

std::string Combat::texteJournal(const std::string& finLigne) const {
    std::string t;
    for (const std::string& l : journal_) t += l + finLigne;
    return t;
}

// CombatFini stops the round loop of Jouer after the current round.
void Combat::fin(int gagnant, int perdant) {
    CombatFini = true;
    ecrire(gagnant, "Gagné");
    ecrire(perdant, "Perdu");
}

Combat::Issue Combat::Jouer() {
    if (c[0].pdc <= 0 || c[1].pdc <= 0) return Issue::PasDePdc;
    if (!PeutBlesser(0, 1) && !PeutBlesser(1, 0)) {
        const std::string ligne = "Combat impossible : aucun des deux ne peut blesser l'autre.";
        noter(ligne);
        if (informer) informer(ligne);
        return Issue::Impossible;
    }
    for (Combattant& k : c) {
        // Lasting effects of a previous fight are cleared; hit points and the bonus split are kept
        // as the panel set them.
        k.rdEtourdi = k.rdSansParade = k.rdDoitParer = k.rdPerdInit = k.pdcParRd = 0;
        k.malusActivite = 0;
        k.paradeLibre = true;
    }
    CombatFini = false;
    abandonne_ = false;
    rounds_ = 0;
    noter("Combat : " + c[0].nom + " contre " + c[1].nom + ", distance " + txt(distance));
    while (!CombatFini) {
        // Checked before the count grows, so with roundsMax 200 exactly 200 rounds are played and
        // the next pass stops.
        if (rounds_ >= roundsMax) {
            CombatFini = true;
            const std::string ligne =
                "Combat arrêté après " + txt(roundsMax) + " rounds : aucun vainqueur.";
            journaliser();
            noter(ligne);
            if (informer) informer(ligne);
            if (rafraichir) rafraichir();
            return Issue::Interrompu;
        }
        ++rounds_;
        Round();
    }
    // The pending labels were already flushed by the attendre that was abandoned; only the closing
    // line is added.
    if (abandonne_) {
        noter("Combat abandonné.");
        return Issue::Abandonne;
    }
    journaliser();
    if (rafraichir) rafraichir();
    return Issue::Termine;
}

void Combat::Round() {
    noter("Round " + txt(rounds_) + ", distance " + txt(distance));
    for (Combattant& k : c) {
        // A combatant unable to parry takes its parry back; one forced to parry puts all of
        // its attack into defence. Either way it cannot move its bonus this round.
        if (k.rdSansParade >= 1) k.bo = k.boPlein;
        if (k.rdDoitParer >= 1) k.bo = std::min(0, k.boPlein);
        // Worked out before the counters go down, so an effect of one round still locks the parry
        // buttons for this round.
        k.paradeLibre = k.rdSansParade < 1 && k.rdDoitParer < 1;
        for (int* n : {&k.rdEtourdi, &k.rdSansParade, &k.rdDoitParer, &k.rdPerdInit})
            *n = std::max(0, *n - 1);
        // Bleeding from earlier criticals is taken off every round.
        k.pdc -= k.pdcParRd;
    }
    // Bleeding may end the fight before anyone strikes.
    const bool tombe0 = c[0].pdc <= 0, tombe1 = c[1].pdc <= 0;
    if (tombe0 || tombe1) {
        CombatFini = true;
        // Both fell in the same round: neither wins, so fin, which names one winner, is not used.
        if (tombe0 && tombe1) {
            ecrire(0, "Perdu");
            ecrire(1, "Perdu");
        } else {
            fin(tombe0 ? 1 : 0, tombe0 ? 0 : 1);
        }
        return;
    }
    if (rafraichir) rafraichir();

    const int premier = Initiative();
    if (!attendre()) return;

    std::array<bool, 2> peut{};
    for (size_t i = 0; i < 2; ++i) {
        c[i].malPor = ModificateurPortee(c[i].attaque, distance);
        // An attack counts only when it is in range at the current distance and the combatant has
        // one.
        peut[i] = c[i].malPor > HorsDePortee && !Trim(c[i].attaque).empty();
    }
    const int second = 1 - premier;
    if (peut[static_cast<size_t>(premier)]) Attaque(premier, second);
    if (abandonne_) return;
    const Combattant& s = c[static_cast<size_t>(second)];
    // These counters are read after the first attack, so a critical it just inflicted can stop the
    // reply in this very round.
    if (peut[static_cast<size_t>(second)] && s.rdEtourdi < 1 && s.rdSansParade < 1 &&
        s.rdDoitParer < 1)
        Attaque(second, premier);
    if (abandonne_) return;

    // The distance closes by one each round, never below 0; the range modifiers are worked out
    // again so the panel shows those of the next round.
    distance = std::max(0, distance - 1);
    for (Combattant& k : c) k.malPor = ModificateurPortee(k.attaque, distance);
    if (rafraichir) rafraichir();
}

// The rules are tried in order and the first that holds decides. For example, if c[0] has
// rdPerdInit set, c[1] goes first whatever else holds. When a rule decides, both values stay 0 and
// the texts read "0/0".
int Combat::Initiative() {
    int premier = -1;
    std::array<int, 2> valeurs{};
    auto regle = [&](bool condition, int qui) {
        if (premier < 0 && condition) premier = qui;
    };
    regle(c[0].rdPerdInit != 0, 1);
    regle(c[1].rdPerdInit != 0, 0);
    regle(c[0].rdEtourdi >= 1, 1);
    regle(c[1].rdEtourdi >= 1, 0);
    regle(c[0].rdSansParade >= 1, 1);
    regle(c[1].rdSansParade >= 1, 0);
    regle(c[0].rdDoitParer >= 1, 1);
    regle(c[1].rdDoitParer >= 1, 0);
    regle(c[0].bo <= 0 && c[1].bo > 0, 1);
    regle(c[1].bo <= 0 && c[0].bo > 0, 0);
    if (premier < 0) {
        std::array<int, 2> parade{};
        for (size_t i = 0; i < 2; ++i)
            parade[i] = c[i].parade() + (Categorie(c[i].attaque) == 3 ? 10 : 0);
        do {
            for (size_t i = 0; i < 2; ++i)
                valeurs[i] =
                    c[i].init + (session_.hasard.De(100, 0) - parade[i]) + c[i].malusActivite;
        } while (valeurs[0] == valeurs[1]);
        premier = valeurs[0] > valeurs[1] ? 0 : 1;
    }
    const int second = 1 - premier;
    const int v1 = valeurs[static_cast<size_t>(premier)];
    const int v2 = valeurs[static_cast<size_t>(second)];
    ecrire(premier, "Initiative gagnée " + txt(v1) + "/" + txt(v2));
    ecrire(second, "Initiative perdue " + txt(v2) + "/" + txt(v1));
    if (rafraichir) rafraichir();
    return premier;
}

void Combat::Attaque(int a, int d) {
    // The reply of the second combatant is still called after the first one won; this return skips
    // it.
    if (CombatFini) return;
    Combattant& A = c[static_cast<size_t>(a)];
    Combattant& D = c[static_cast<size_t>(d)];
    ecrire(a, "Appuyer sur Go pour que je frappe...");
    if (!attendre()) return;

    const int O = A.bo + A.malPor + A.malusActivite;
    const int B = D.bd() + D.bouclier + D.defAdr;
    const int T = TypeArmure(D.armure);
    const TableAttaque table = TableEtTaille(A.attaque);
    const int r = session_.hasard.JetSansLimite();
    // Example: bo 50, range -10 and activity 0 give O = 40; bd 30, shield 10 and adrenal 0 give B
    // = 40; a roll of 75 gives 75, then clamped to 0..PlafondJet of the table size.
    const int M = std::max(0, std::min(r + O - B, PlafondJet(table.taille)));
    std::string cellule = CaseAttaque(session_.base, table.table, M, T);
    // A roll with no row is read as the cell "0": no damage, and the label shows 0.
    if (cellule.empty()) cellule = "0";
    const Coup coup = LireCase(cellule);
    ecrire(a, "Bo: " + txt(O) + " - BD :" + txt(B) + " + " + txt(r) + " = " + txt(M) +
                  " Coup : " + cellule);
    if (!coup.critique.empty()) {
        if (!attendre()) return;
        Critique(coup.critique, d);
        if (abandonne_) return;
    }
    // Damage comes after the critical and is multiplied by the attacker's multiplier; a critical
    // that put the target out of combat leaves it at 0 or below, so fin follows.
    D.pdc -= A.mulDegats * coup.pdc;
    if (D.pdc <= 0) {
        // An abandoned pause leaves the fight without a winner.
        if (!attendre()) return;
        fin(a, d);
    }
    if (rafraichir) rafraichir();
}

void Combat::Critique(const std::string& code, int cible) {
    const std::vector<std::string> critiques = CritiquesDuCode(code);
    // A code that expands to anything but itself is resolved part by part, recursively; a code
    // that expands to nothing does nothing.
    if (critiques.size() != 1 || critiques.front() != code) {
        for (const std::string& k : critiques) {
            Critique(k, cible);
            if (abandonne_) return;
        }
        return;
    }
    const int attaquant = 1 - cible;
    Combattant& X = c[static_cast<size_t>(cible)];
    const int mul = c[static_cast<size_t>(attaquant)].mulDegats;
    // The first character is the severity; the second, with the target's creature class, picks the
    // table; a one-character code passes '\0'.
    const std::string gravite = code.substr(0, 1);
    const std::string table = TableCritique(code.size() >= 2 ? code[1] : '\0', X.classeCreat);
    // The creature tables are read on the open-ended roll, the others on a d100.
    const bool creatures = table.size() >= 5 && table.ends_with("tures");
    const int jet =
        creatures ? std::max<int>(0, session_.hasard.JetSansLimite()) : session_.hasard.De(100, 0);
    const std::optional<LigneCritique> l = LireLigneCritique(session_.base, table, gravite, jet);
    if (l) {
        X.pdc -= mul * l->pdc;
        // Durations keep the larger value, so a shorter new effect never cuts a running one short;
        // bleeding adds up, while the activity malus is replaced.
        X.rdEtourdi = std::max(X.rdEtourdi, l->etourdi);
        X.rdSansParade = std::max(X.rdSansParade, l->pasDeParade);
        X.rdDoitParer = std::max(X.rdDoitParer, l->doitParer);
        X.pdcParRd += l->pdcParRd;
        if (l->horsDeCombat) X.pdc = std::min(X.pdc, 0);
        X.malusActivite = l->malus;
        X.rdPerdInit = std::max(X.rdPerdInit, l->init);
    }
    // The critical's texts go into the attacker's label, since it is the attacker's result.
    ecrire(attaquant, "CC : " + code + " jet : " + txt(jet));
    if (!attendre()) return;
    const LigneCritique vide;
    const LigneCritique& e = l ? *l : vide;
    ecrire(attaquant, e.lib);
    if (e.pdc > 0) ajouter(attaquant, " + " + txt(mul * e.pdc) + "Pdc");
    if (e.etourdi > 0) ajouter(attaquant, " Et: " + txt(e.etourdi) + "rd");
    if (e.doitParer > 0) ajouter(attaquant, " Doit parer " + txt(e.doitParer) + "rd");
    if (e.pasDeParade > 0) ajouter(attaquant, " Pas de Parade " + txt(e.pasDeParade) + "rd");
    if (e.init > 0) ajouter(attaquant, " Perd l'initiative");
    if (e.malus != 0) ajouter(attaquant, " Adv à : " + txt(0 - e.malus));
    // Its result is not needed here: abandonment is read by the callers through abandonne_.
    attendre();
}
