// The set-up of a combatant, read from the database: the lists of characters and monsters, a
// combatant's attacks, armours and figures, the figures of a chosen attack and of a chosen
// armour. The combat panel (mainwindow/pnl_combats.h) shows what these return.
//
// A character's figures are read with it as the current character: `PersoId` and
// `RaceCourante` are set for the reading and restored afterwards, so the set-up never changes
// which character the rest of the program works on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/session.h"

// A list entry: its text and its item data.
struct EntreeCombat {
    std::string texte;
    int32_t donnee = 0;
};

// Every monster: `Lib`, item data `aut`.
std::vector<EntreeCombat> ListeMonstres(Base& base);
// Every character: "NOM prenom profession Niv n", item data `au_id`.
std::vector<EntreeCombat> ListePersonnages(Base& base);

// What loading a combatant gives; everything 0 or empty when its row is missing.
struct FicheCombattant {
    // Monsters: the attacks in capitals, item data the attack's number 1..4 (its BO column).
    // Characters: the weapon skills (item data 0), then each bolt of rank above 0 (item data
    // its rank).
    std::vector<EntreeCombat> attaques;
    std::vector<std::string> armures;
    int pdc = 0;
    int init = 0;
    int defAdr = 0;
    int mulDegats = 1;
    int classeCreat = 0;
};

FicheCombattant ChargerMonstre(Base& base, int32_t aut);
FicheCombattant ChargerPersonnage(Session& s, int32_t id);

// The damage multiplier of a strength total: 1 up to 25, 2 from 26 to 40, 3 above.
int MultiplicateurDegats(int force);

// The armour types of a stored `armures` text ("5/13", or with a trailing "/"), blank items
// left out.
std::vector<std::string> ArmuresDuTexte(const std::string& texte);

// The offensive bonus of a monster's attack number `numero` (column BO<numero>); 0 when out of
// 1..4 or missing.
int BoMonstre(Base& base, int32_t aut, int numero);
// The offensive bonus of a character's attack: its skill row's total, or for a bolt (no such
// row) the bonus of `rangs` ranks + the level bonus of "ds" + the agility bonuses.
int BoPersonnage(Session& s, int32_t id, const std::string& attaque, int rangs);

// The shield bonus: for categories 1 and 2 only, a monster's `bouclier`, a character's best
// shield of its equipment (0 without one).
int BouclierMonstre(Base& base, int32_t aut, int categorie);
int BouclierPersonnage(Base& base, int32_t id, int categorie);

// Defence of an armour. A monster: its `bd simple` and adrenal defence whatever the armour. A
// character: the larger of 0 and BonusDefensif − MalusArmureBD(type); its adrenal defence stays.
struct DefenseArmure {
    int bd = 0;
    std::optional<int> defAdr;
};
DefenseArmure DefenseMonstre(Base& base, int32_t aut);
DefenseArmure DefensePersonnage(Session& s, int32_t id, int type);
