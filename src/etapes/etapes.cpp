// The automatic steps of the random creation, in order.
#include "etapes/etapes.h"

#include "armsmagic/choix_armes.h"
#include "armsmagic/direction_sorts.h"
#include "armsmagic/instruments.h"
#include "armsmagic/langues.h"
#include "armsmagic/listes_sorts.h"
#include "creation/caracteristiques.h"
#include "creation/creation_hasard.h"
#include "creation/etat_civil.h"
#include "development/augmentation.h"
#include "development/developper_auto.h"
#include "equipment/achat.h"
#include "equipment/bilan.h"

namespace {

struct Etape {
    const char* nom;
    Rythme rythme;
    const char* statut;
    bool (*executer)(Session&, int16_t niveauCible);
};

// The order is the order of the dice: moving a step changes every character a seed gives. The
// civil status comes first, as it creates the character.
constexpr Etape toutes[] = {
    {etapes::EtatCivil, Rythme::UneFois, "Civilité du Personnage...", EtatCivilHasard},
    {etapes::Caracteristiques, Rythme::UneFois, "Caractéristiques...", EtapeCaracteristiques},
    {etapes::Bilan, Rythme::UneFois, "Taille poids...", EtapeBilan},
    {etapes::Armes, Rythme::UneFois, "Choix des Armes et Armures...", ChoixArmesAuto},
    {etapes::Equipement, Rythme::UneFois, "Equipement...", EquipementAuto},
    {etapes::Langues, Rythme::UneFois, "Langues...", LanguesAuto},
    {etapes::Augmentation, Rythme::ChaqueNiveauGagne, " Augmentation de Caractéristiques...",
     AugmentationAuto},
    {etapes::ListesSorts, Rythme::ChaqueNiveau, " Liste de Sorts...", ListesSortsAuto},
    {etapes::DirectionSorts, Rythme::ChaqueNiveau, " Direction de Sorts...", DirectionSortsAuto},
    {etapes::Instruments, Rythme::ChaqueNiveau, " Instruments...", InstrumentsAuto},
    {etapes::Developpement, Rythme::ChaqueNiveau, " Développement Caractéristiques...",
     DevelopperAuto},
};

}  // namespace

void EnregistrerEtapesAuto(SequenceCreation& sequence) {
    for (const Etape& e : toutes) sequence.enregistrerAuto(e.nom, e.rythme, e.statut, e.executer);
}
