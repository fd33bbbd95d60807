// Civil status rules.
#include "creation/etat_civil.h"

#include <ctime>

#include "core/conversions.h"
#include "core/hasard.h"
#include "core/perso.h"
#include "core/texte.h"
#include "core/utf8.h"
#include "creation/journal.h"

namespace {

// A thin or odd table must never hang the draw.
constexpr int maxTiragesSyllabes = 1000;

// Takes the first letter as utf8 counts letters, so an accented letter is compared whole with the
// last letter of the name.
std::string premiereLettre(const std::string& t) { return utf8::debut(t, 1); }

// The last letter starts at the byte offset of the last code point. An empty name gives "", so on
// the first draw any non-empty syllable passes.
std::string derniereLettre(const std::string& t) {
    const int n = utf8::longueur(t);
    return n == 0 ? std::string() : t.substr(utf8::octet(t, n - 1));
}

// Gives the local time as day/month/year hours:minutes:seconds, 19 characters, which fit the
// 32-byte buffer.
std::string maintenant() {
    std::time_t t = std::time(nullptr);
    char tampon[32];
    std::strftime(tampon, sizeof tampon, "%d/%m/%Y %H:%M:%S", std::localtime(&t));
    return tampon;
}

}  // namespace

// Option 11 set and option 12 unset give "", so every race is offered. The other three
// combinations each narrow the `typ` values.
std::string FiltreRaces(const Session& s) {
    if (s.Opt[11]) return s.Opt[12] ? " where typ = 1 or typ = 2" : "";
    return s.Opt[12] ? " where typ = 2" : " where typ = 2 or typ = 3";
}

// Ordering by rowid makes the row index stable. De(n, -1) gives 0..n−1: with 3 names, one of rows
// 0, 1 or 2.
std::string TirerPrenom(Session& s, bool feminin) {
    Recordset rs = s.base.ouvrirRegles("select * from prenoms where sexe = ? order by rowid",
                                 {Valeur(feminin ? "F" : "M")});
    if (!rs.valide() || rs.nombre() == 0) return {};
    AllerALigne(rs, s.hasard.De(rs.nombre(), -1));
    return rs.texte("nom");
}

// De(4, 1) gives 2..5 syllables. The roll is made before the empty-table check, so an empty table
// still uses up a die.
std::string TirerNom(Session& s) {
    Recordset rs = s.base.ouvrirRegles("select * from noms order by rowid");
    const int k = s.hasard.De(4, 1);
    if (!rs.valide() || rs.nombre() == 0) return {};
    std::string nom;
    int ajoutees = 0;
    // The bound counts every draw of the whole name, not the draws per syllable. Reaching it gives
    // "" even if some syllables were already added.
    for (int tirages = 0; ajoutees < k; ++tirages) {
        if (tirages == maxTiragesSyllabes) return {};
        AllerALigne(rs, s.hasard.De(rs.nombre(), -1));
        const std::string syllabe = Trim(rs.texte("syllabe"));
        if (premiereLettre(syllabe) == derniereLettre(nom)) continue;
        nom += syllabe;
        ++ajoutees;
    }
    // One time in two the last letter is cut at its utf8 offset, so a multibyte letter goes whole:
    // "Karal" becomes "Kara".
    if (s.hasard.De(2, 0) == 2 && !nom.empty())
        nom.resize(utf8::octet(nom, utf8::longueur(nom) - 1));
    return nom;
}

// The first band whose `niveauMax` reaches the level is used. For level 7 that is {10, 25, 40}:
// De(16, 24) gives 25..40.
int16_t AgeHasard(Session& s, int niveau) {
    struct Tranche {
        int niveauMax;
        int min;
        int max;
    };
    static constexpr Tranche tranches[] = {
        {0, 15, 17}, {1, 16, 19},  {2, 18, 20},  {3, 19, 22},  {4, 20, 24},
        {5, 21, 27}, {10, 25, 40}, {20, 27, 50}, {30, 40, 70}, {32767, 55, 130}};
    if (niveau < 0) return 0;
    for (const Tranche& t : tranches)
        if (niveau <= t.niveauMax) return s.hasard.De(t.max - t.min + 1, t.min - 1);
    return 0;
}

// An age in range is returned as typed, not normalised. "150" becomes "120", "5" becomes "12", and
// "045" stays "045".
std::string AgeApparentValide(const std::string& texte) {
    if (texte.empty()) return "20";
    const int64_t age = Val("0" + texte);
    if (age > 120) return "120";
    if (age < 12) return "12";
    return texte;
}

// `PersoId` is cleared first, so every early return leaves it at 0.
bool InsererPersonnage(Session& s, const EtatCivil& e, bool ajouterPrenom) {
    s.PersoId = 0;
    Transaction t(s.base);
    // No row (a null key matches none), by the statement the steps read the character with:
    // the 80 columns of `persos` are prepared once.
    Recordset rs = s.base.ouvrirTable("persos", "where au_id = ?", {Valeur()});
    if (!rs.ajouter()) return false;
    const Valeur colonnes[] = {Valeur(e.nom),         Valeur(e.prenom),
                               Valeur(e.ageApparent), Valeur(e.ageReel),
                               Valeur(e.race),        Valeur(e.cheveux),
                               Valeur(e.yeux),        Valeur(e.profession),
                               Valeur(e.masculin),    Valeur(e.description + s.FinLigne)};
    // The values are set by position 1 to 10, so the order of `colonnes` must follow the column
    // order of `persos`.
    for (int i = 0; i < 10; ++i) rs.fixer(i + 1, colonnes[i]);
    rs.fixer("royaume", Valeur(e.royaume));
    // The special bonuses start at 0, not null: the background only adds to those it raises.
    for (int i = 0; i < 10; ++i) rs.fixer("spe" + AbrevCarac(i), Valeur(0));
    if (!rs.enregistrer()) return false;
    // The new key is read back before `CreerLignesCarac`, which attaches the carac rows through
    // `PersoId`.
    s.PersoId = static_cast<int32_t>(rs.entier("au_id"));
    CreerLignesCarac(s);
    // The first name is inserted inside the same transaction, so a refused insert leaves no
    // character either.
    if (ajouterPrenom && !Trim(e.prenom).empty() &&
        !s.base.executer("insert into prenoms (nom, sexe) values (?, ?)",
                         {Valeur(e.prenom), Valeur(e.masculin ? "M" : "F")})) {
        s.PersoId = 0;
        return false;
    }
    if (!t.valider()) {
        s.PersoId = 0;
        return false;
    }
    return true;
}

// Resets the dice first, then draws everything the identity needs.
bool EtatCivilHasard(Session& s, int16_t niveau) {
    s.hasard.InitHasard();
    EtatCivil e;
    // An imposed race or profession skips its draw.
    s.RaceCourante = !s.RaceImposee.empty()
                         ? s.RaceImposee
                         : TirerValeur(s.base, s.hasard, "races", "race", FiltreRaces(s));
    e.yeux = TirerValeur(s.base, s.hasard, "yeux", "yeux");
    s.ProfCourante = !s.ProfImposee.empty()
                         ? s.ProfImposee
                         : TirerValeur(s.base, s.hasard, "types", "type de personnage",
                                       "where typparam = 'dev'");
    e.cheveux = TirerValeur(s.base, s.hasard, "cheveux", "cheveux");
    std::string r = Royaume(s, s.ProfCourante, RoyaumeDe::Profession);
    // A realm of "?" is replaced by one of the three letters, indexed by De(3, 0) − 1, which gives
    // 0..2.
    if (r == "?") r = std::string(1, "EMT"[s.hasard.De(3, 0) - 1]);
    e.royaume = Majuscules(Trim(r));
    // De(2, −2) gives −1 or 0, and −1 means masculine.
    e.masculin = s.hasard.De(2, -2) == -1;
    e.ageApparent = AgeHasard(s, niveau);
    e.prenom = TirerPrenom(s, !e.masculin);
    e.nom = TirerNom(s);
    e.race = s.RaceCourante;
    e.profession = s.ProfCourante;
    e.ageReel = AgeReel(s, e.ageApparent, s.RaceCourante);
    // The character is created before its log exists. The log is named after the surname, so a
    // failed insertion writes no log at all.
    if (!InsererPersonnage(s, e, false)) return false;

    // `FichierLog` is set here. `CreationHasard` writes "Niveau Final" right after this step and
    // relies on it being set.
    s.FichierLog = CheminJournal(s.chemins.dossier, e.nom);
    EcrireJournal(s, "Création de personnage le " + maintenant());
    SectionJournal(s, "CIVILITE", 8, std::string(16, ' '));
    EcrireJournal(s, "Nom : " + e.nom + " Prénom : " + e.prenom);
    EcrireJournal(s, std::string("Sexe : ") + (e.masculin ? "Masculin" : "Féminin"));
    EcrireJournal(s, "Royaume de pouvoir : " + e.royaume);
    EcrireJournal(s, "Race : " + s.RaceCourante + "  Profession : " + s.ProfCourante);
    EcrireJournal(s, "Yeux : " + e.yeux + "  Cheveux : " + e.cheveux);
    EcrireJournal(s, "Age apparent : " + std::to_string(e.ageApparent) +
                         " Age réel : " + std::to_string(e.ageReel));
    EcrireJournal(s, "Création des carac de base effectuée");
    return true;
}
