// The shared state of the running program: the database handle, the random source, the file
// paths, the options and everything the creation steps hand on to each other about the current
// character. Windows and automatic steps receive it by reference.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <string>

#include "core/base.h"
#include "core/hasard.h"

// Where the program keeps its files. Every path derives from the data folder.
struct Chemins {
    std::string dossier;         // the program's folder
    std::string CheminBase;      // <dossier>/kelvandir.db
    std::string CheminRpt;       // <dossier>/kelvandir.rpt (character sheet template)
    std::string CheminListeRpt;  // <dossier>/listkelvandir.rpt (spell lists template)
    std::string CheminJeuRpt;    // <dossier>/jeu.rpt (play sheet template)
    std::string dossierPortraits;  // <dossier>/portraits (portraits set from the list)
    std::string temporaire;      // compaction's temporary copy
    std::string dossierSorts;    // spell text import folder
    std::string dossierEquipes;  // campaign folder tree
    std::string rapport;         // statistics report

    // Computes every path from the data folder.
    static Chemins depuis(const std::string& dossier);
};

// What the windows and steps hand on to each other: plain values, so an action can keep a copy
// and put it back when its transaction fails.
struct EtatPartage {
    // The current character and the creation under way.
    int32_t PersoId = 0;
    std::string RaceCourante;
    std::string ProfCourante;
    int16_t NivCourant = 0;
    int16_t PdevPrim = 0;
    int16_t PdevSec = 0;
    int16_t PtsDev = 0;
    int32_t Bourse = 0;
    std::string PremiereLangue;
    int16_t NbLangues = 0;
    std::array<int16_t, 10> BonusCarac{};
    int16_t PdcBase = 0;
    int16_t RangsDC = 0;
    int16_t DeDeVie = 0;
    int16_t PdcMax = 0;
    int16_t BonusDCP = 0;
    int16_t OptHistP10 = 0;
    int16_t OptHistP15 = 0;
    int16_t OptHistDm5 = 0;
    std::array<int16_t, 12> DirSortChoix{};  // 1..11 used
    std::array<int16_t, 64> InstruChoix{};
    int16_t NbListesNiv = 0;
    bool ApprSortEnCours = false;
    int16_t ApprSortChance = 0;
    std::string ApprSortListe;
    std::string ApprSortPct;
    std::string ProduitCourant;
    bool ModeHasard = false;
    bool ModeEdition = false;
    bool LanguesAChoisir = false;
    bool LanguesChoisies = false;
    bool EquipeEnCours = false;
    // The level maxima of the team of six ("Equipe de base"), in creation order.
    static constexpr std::array<int16_t, 6> NiveauxEquipe = {10, 5, 3, 3, 3, 3};
    // A race or profession a batch imposes on the random creation (empty: drawn).
    std::string RaceImposee;
    std::string ProfImposee;

    // First-activation flags of the creation windows.
    bool PremFoisBilan = false;
    bool PremFoisCarac = false;
    bool PremFoisArmes = false;
    bool PremFoisDev = false;
    bool PremFoisDiaperso = false;
    bool PremFoisDirSort = false;
    bool PremFoisSorts = false;
    bool PremFoisEqu = false;
    bool PremFoisLangues = false;
    bool PremFoisInstru = false;

    // Opt(1)..Opt(14); index 0 unused.
    std::array<bool, 15> Opt{};

    int32_t DeMax = 0;
    int32_t DeMin = 0;
    std::string FichierLog;

    bool operator==(const EtatPartage&) const = default;
};

struct Session : EtatPartage {
    Base base;
    Hasard hasard;
    Chemins chemins;
    const std::string FinLigne = "\r\n";

    // The current character's persos row as last read or written, kept while the database says
    // nothing else could have changed it (`Base::generation`, inside one transaction): the steps
    // read and write it field by field, many times a level.
    struct MemoirePerso {
        int32_t id = 0;
        uint64_t generation = 0;
        bool valide = false;
        Recordset ligne;
    };
    MemoirePerso memoirePerso;
    // The current character's skill rows as the last level's development wrote them, with what
    // tells whether they are still the database's (`Base::versionCompetences`); of the
    // development's own type, so this layer does not need to know it.
    std::any memoireCompetences;

    EtatPartage& etat() { return *this; }

    // Opens the database file of `chemins`; false (the reason in `base.derniereErreur()`)
    // when it cannot be opened. The tables added since older databases are created when
    // missing; a file that refuses them (held by another program) still opens, and the action
    // that needs them then fails on its own.
    bool OuvrirBase();

    // The state a new character's creation starts from, by hand or at random (the dice
    // re-seeded then).
    void PreparerCreation(bool hasard);
};

// Puts the shared state back as it was when the guard was made unless `garder()` is called: an
// action whose transaction fails leaves the session as it found it, so trying again behaves like
// the first try. The dice drawn are not given back.
class GardeEtat {
public:
    explicit GardeEtat(Session& s) : session_(s), avant_(s.etat()) {}
    ~GardeEtat() {
        if (!garde_) session_.etat() = avant_;
    }
    GardeEtat(const GardeEtat&) = delete;
    GardeEtat& operator=(const GardeEtat&) = delete;
    void garder() { garde_ = true; }

private:
    Session& session_;
    EtatPartage avant_;
    bool garde_ = false;
};

// Opens the database on demand for one action and closes it at the end only when it opened
// it: the options, the panels of the main window.
class BaseAuBesoin {
public:
    explicit BaseAuBesoin(Session& s);
    ~BaseAuBesoin();
    BaseAuBesoin(const BaseAuBesoin&) = delete;
    BaseAuBesoin& operator=(const BaseAuBesoin&) = delete;

    bool aOuvert() const { return aOuvert_; }
    bool ouverte() const { return session_.base.estOuverte(); }
    // Keeps the database open after this object (a panel closes it itself later).
    bool garder() {
        bool a = aOuvert_;
        aOuvert_ = false;
        return a;
    }

private:
    Session& session_;
    bool aOuvert_ = false;
};
