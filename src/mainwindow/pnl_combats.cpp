// The combat panel.
#include "mainwindow/pnl_combats.h"

#include <fstream>

#include "combat/preparation.h"
#include "combat/regles_combat.h"
#include "core/conversions.h"
#include "core/texte.h"

namespace {

// A caption label and its value label on one line of a frame.
void placerValeur(ui::Etiquette& titre, const char* libelle, ui::Etiquette& valeur, int x, int y,
                  int largeurTitre) {
    // Captions sit 3 pixels lower than their 22-pixel value boxes so both texts line up. The value
    // box starts 2 pixels after a caption of width largeurTitre: x 10 with width 28 puts the "BO"
    // value at x 40.
    titre.Caption(libelle);
    titre.Move(x, y + 3, largeurTitre, 18);
    valeur.Move(x + largeurTitre + 2, y, 50, 22);
    valeur.BorderStyle(1);
    valeur.Alignment(ui::Alignement::Droite);
}

}  // namespace

// Builds the same controls for both combatants, frame 0 at x 6 and frame 1 at x 394 (6 + 388). It
// then wires each control's handler with its index i captured by value, so one set of handlers
// serves both sides.
PnlCombats::PnlCombats(ui::Conteneur& parent, Session& session)
    : ui::Panneau(parent, "Pnl_Combats"), session_(session), combat_(session) {
    for (int i = 0; i < 2; ++i) {
        ui::Cadre& f = Fra_Per(i);
        f.Caption(i == 0 ? "Combattant N°1" : "Combattant N°2");
        f.Move(6 + i * 388, 4, 380, 300);

        // Each control array gets its element i inside frame f; later code reaches that element
        // as, for instance, Cbo_Arm(i).
        ui::CaseACocher& chk = Chk_MonPer.Charger(i, f);
        chk.Caption("Personnage / Monstre");
        chk.Move(10, 20, 200, 22);
        ui::Etiquette& lblNom = Lbl_NomRac.Charger(i, f);
        lblNom.Caption("Nom / Race");
        lblNom.Move(10, 47, 108, 18);
        ui::ListeDeroulante& nom = Cbo_NomRac.Charger(i, f);
        nom.Sorted(true);
        nom.Move(120, 44, 250, 24);
        ui::Etiquette& lblArm = Lbl_Arm.Charger(i, f);
        lblArm.Caption("Armes Disponibles");
        lblArm.Move(10, 75, 108, 18);
        Cbo_Arm.Charger(i, f).Move(120, 72, 250, 24);

        placerValeur(Lbl_Bo.Charger(i, f), "BO", Lbl_BoVal.Charger(i, f), 10, 102, 28);
        placerValeur(Lbl_MalPor.Charger(i, f), "Malus de portée", Lbl_MalPorVal.Charger(i, f), 140,
                     102, 110);
        ui::Bouton& bobd = Cmd_BOBD.Charger(i, f);
        bobd.Caption("BO ==> BD");
        bobd.Move(10, 130, 110, 26);
        ui::Bouton& bdbo = Cmd_BDBO.Charger(i, f);
        bdbo.Caption("BD ==> BO");
        bdbo.Move(126, 130, 110, 26);
        ui::Bouton& parer = Cmd_Parer.Charger(i, f);
        parer.Caption("Parer");
        parer.Move(242, 130, 80, 26);

        ui::Etiquette& lblArmure = Lbl_Armure.Charger(i, f);
        lblArmure.Caption("Armure");
        lblArmure.Move(10, 165, 108, 18);
        ui::ListeDeroulante& armure = Cbo_Armure.Charger(i, f);
        armure.Sorted(true);  // as text: "13" before "5"
        armure.Move(120, 162, 80, 24);

        placerValeur(Lbl_Bd.Charger(i, f), "BD Base", Lbl_BdVal.Charger(i, f), 10, 192, 56);
        placerValeur(Lbl_Bouclier.Charger(i, f), "Bouclier", Lbl_BouclierVal.Charger(i, f), 128,
                     192, 58);
        placerValeur(Lbl_DefAdr.Charger(i, f), "Def Adr.", Lbl_DefAdrVal.Charger(i, f), 248, 192,
                     58);
        placerValeur(Lbl_Init.Charger(i, f), "Init", Lbl_InitVal.Charger(i, f), 10, 218, 56);
        placerValeur(Lbl_Pdc.Charger(i, f), "Pdc", Lbl_PdcVal.Charger(i, f), 128, 218, 58);

        ui::Etiquette& malus = Lbl_Malus.Charger(i, f);
        malus.Move(10, 244, 360, 52);
        malus.BorderStyle(1);
        malus.ForeColor(ui::Couleur::rgb(0x8b, 0x1a, 0x1a));

        // Changing the character/monster box refills the names, and choosing a name loads the
        // combatant. Choosing an attack recomputes bo, shield and range malus; choosing an armour
        // recomputes the defence.
        chk.onClick = [this, i] { RemplirNoms(i); };
        nom.onClick = [this, i] { ChargerCombattant(i); };
        Cbo_Arm(i).onClick = [this, i] { ChoisirAttaque(i); };
        armure.onClick = [this, i] { ChoisirArmure(i); };
        // The three move buttons act on the combatant kept in combat_ and then redisplay its
        // figures. During a fight, Rafraichir enables them only while that combatant's parry is
        // free.
        bobd.onClick = [this, i] {
            combat_.c[static_cast<size_t>(i)].BoVersBd();
            Afficher(i);
        };
        bdbo.onClick = [this, i] {
            combat_.c[static_cast<size_t>(i)].BdVersBo();
            Afficher(i);
        };
        parer.onClick = [this, i] {
            combat_.c[static_cast<size_t>(i)].Parer();
            Afficher(i);
        };
        // The malus label is a fixed 52-pixel box. Clicking it copies its text into the scrollable
        // information box, where a long malus can be read whole.
        malus.onClick = [this, i] { Txt_Inf.Text(Lbl_Malus(i).Caption()); };
        // Shows the zeroed figures of an empty combatant before any name is chosen.
        Afficher(i);
    }

    Lbl_Dis.Caption("Distance de départ en round");
    Lbl_Dis.Move(10, 315, 190, 18);
    Txt_Dis.Move(202, 312, 30, 24);
    // One character that can only be a digit: the starting distance runs from 0 to 9 rounds.
    Txt_Dis.MaxLength(1);
    Txt_Dis.Text("3");
    Txt_Dis.Alignment(ui::Alignement::Centre);
    Txt_Inf.Move(300, 310, 474, 62);
    Txt_Inf.MultiLine(true);
    Txt_Inf.ScrollBars(ui::Defilement::Vertical);
    Txt_Inf.Locked(true);
    // Two GO buttons share one place. Cmd_Go(0) starts a fight; Cmd_Go(1), shown only during a
    // fight, releases its pause.
    for (int i : {0, 1}) {
        Cmd_Go(i).Caption("GO");
        Cmd_Go(i).Move(10, 346, 120, 62);
        Cmd_Go(i).FontSize(14);
        Cmd_Go(i).FontBold(true);
    }
    Cmd_Go(1).Visible(false);
    Cmd_Journal.Caption("Enregistrer le journal");
    Cmd_Journal.Move(140, 378, 154, 30);
    Cmd_CombatPre.Caption("<- Précédent");
    Cmd_CombatPre.Move(634, 378, 140, 30);

    // The distance is one digit: other keys are refused.
    Txt_Dis.onKeyPress = [](int& touche) {
        // Key 8 is backspace, kept so the digit can be erased; setting the key to 0 drops it.
        if (touche != 8 && (touche < '0' || touche > '9')) touche = 0;
    };
    Txt_Dis.onChange = [this] { ChangerDistance(); };
    Cmd_Go(0).onClick = [this] { Go(); };
    // Clearing AttenteGo ends the wait inside combat_.pause below.
    Cmd_Go(1).onClick = [this] { AttenteGo = false; };
    Cmd_Journal.onClick = [this] { EnregistrerJournal(); };
    Cmd_CombatPre.onClick = [this] { Fermer(); };

    // Called by the fight between steps, it lets other events run while it waits for "GO" to clear
    // AttenteGo or for Abandonner to set abandon_. The fight goes on only if the wait returned
    // true and no abandon came meanwhile. An abandon before the call stops the fight at once.
    combat_.pause = [this] {
        if (abandon_) return false;
        AttenteGo = true;
        const bool attendu = ui::AttendreTantQue([this] { return AttenteGo && !abandon_; });
        AttenteGo = false;
        return attendu && !abandon_;
    };
    // The fight redraws both sides, their button states and its counting-down distance through
    // Rafraichir. Its messages go to a box, and its single lines go to the information box.
    combat_.rafraichir = [this] { Rafraichir(); };
    combat_.message = [](const std::string& texte) { ui::MsgBox(texte); };
    combat_.informer = [this](const std::string& ligne) { Txt_Inf.Text(ligne); };
}

void PnlCombats::Ouvrir() {
    Visible(true);
    ZOrder(0);
    // During a fight the lists are locked and the combatants must stay, so nothing is refilled.
    if (enCombat_) return;
    // Reopening while open keeps the first opener's duty to close.
    baseOuverteParLePanneau_ = BaseAuBesoin(session_).garder() || baseOuverteParLePanneau_;
    for (int i = 0; i < 2; ++i) Chk_MonPer(i).Value(1);  // fills the list when it changes
}

void PnlCombats::Fermer() {
    // The fight is stopped first, so it no longer reads the database that may be closed just
    // below.
    Abandonner();
    Visible(false);
    ZOrder(1);
    if (baseOuverteParLePanneau_) session_.base.fermer();
    baseOuverteParLePanneau_ = false;
}

void PnlCombats::Abandonner() {
    if (!enCombat_) return;
    abandon_ = true;
    AttenteGo = false;
    // The controls come back now, while Jouer is still unwinding; Go then skips its own
    // EtatCombat(false).
    EtatCombat(false);
}

int PnlCombats::distanceSaisie() const { return ValZero(Txt_Dis.Text()); }

void PnlCombats::RemplirNoms(int i) {
    ui::ListeDeroulante& liste = Cbo_NomRac(i);
    liste.Clear();
    // The list changed kind: no figure of the former combatant stays.
    ViderCombattant(i);
    BaseAuBesoin base(session_);
    const bool personnages = Chk_MonPer(i).Value() == 1;
    for (const EntreeCombat& e :
         personnages ? ListePersonnages(session_.base) : ListeMonstres(session_.base))
        liste.AjouterEntree(e.texte, e.donnee);
    if (liste.ListCount() > 1) liste.ListIndex(0);
}

void PnlCombats::ViderCombattant(int i) {
    Combattant& k = combat_.c[static_cast<size_t>(i)];
    // A default Combattant zeroes every figure. CombId 0 marks the side as empty, which
    // ChoisirArmure checks before any lookup.
    k = Combattant{};
    CombId[static_cast<size_t>(i)] = 0;
    Cbo_Arm(i).Clear();
    Cbo_Armure(i).Clear();
    Afficher(i);
}

void PnlCombats::ChargerCombattant(int i) {
    ui::ListeDeroulante& liste = Cbo_NomRac(i);
    // The chosen index is read before ViderCombattant clears the attack and armour lists. With no
    // name chosen (-1), the side stays empty.
    const int choisi = liste.ListIndex();
    ViderCombattant(i);
    if (choisi < 0) return;
    BaseAuBesoin base(session_);
    const auto n = static_cast<size_t>(i);
    const int32_t id = liste.ItemData(choisi);
    CombId[n] = id;
    // The kind is recorded at loading, so the attack and armour lookups below query the same kind
    // the sheet came from.
    estPersonnage_[n] = Chk_MonPer(i).Value() == 1;
    const FicheCombattant f =
        estPersonnage_[n] ? ChargerPersonnage(session_, id) : ChargerMonstre(session_.base, id);
    Combattant& k = combat_.c[n];
    // The display name is the list text and the figures come from the sheet. Bo, shield and base
    // defence wait for the attack and armour choices.
    k.nom = liste.List(choisi);
    k.pdc = f.pdc;
    k.init = f.init;
    k.defAdr = f.defAdr;
    k.mulDegats = f.mulDegats;
    k.classeCreat = f.classeCreat;
    for (const EntreeCombat& a : f.attaques) Cbo_Arm(i).AjouterEntree(a.texte, a.donnee);
    for (const std::string& a : f.armures) Cbo_Armure(i).AddItem(a);
    // Selecting the first attack and armour runs their handlers, which fill bo, shield, range
    // malus and base defence.
    if (Cbo_Arm(i).ListCount() > 0) Cbo_Arm(i).ListIndex(0);
    // Without an armour the defence is that of no armour, not a former combatant's.
    if (Cbo_Armure(i).ListCount() > 0)
        Cbo_Armure(i).ListIndex(0);
    else
        ChoisirArmure(i);
    // A newly loaded combatant makes the starting GO available again.
    Cmd_Go(0).Visible(true);
    Cmd_Go(1).Visible(false);
    Afficher(i);
}

void PnlCombats::ChoisirAttaque(int i) {
    ui::ListeDeroulante& liste = Cbo_Arm(i);
    const int choisie = liste.ListIndex();
    // With no attack chosen, the figures of the last choice stay.
    if (choisie < 0) return;
    BaseAuBesoin base(session_);
    const auto n = static_cast<size_t>(i);
    const int32_t id = CombId[n];
    Combattant& k = combat_.c[n];
    k.attaque = liste.List(choisie);
    const int32_t donnee = liste.ItemData(choisie);
    // A character's bonus is found from its id, the attack name and the entry's data; a monster's
    // is found from its id and the entry's data only.
    k.boPlein = k.bo = estPersonnage_[n] ? BoPersonnage(session_, id, k.attaque, donnee)
                                         : BoMonstre(session_.base, id, donnee);
    // The shield depends on the attack's category, so it is recomputed with each attack.
    const int categorie = combat_.Categorie(k.attaque);
    k.bouclier = estPersonnage_[n] ? BouclierPersonnage(session_.base, id, categorie)
                                   : BouclierMonstre(session_.base, id, categorie);
    // The range malus uses the distance typed now; ChangerDistance reloads the sides to recompute
    // it.
    k.malPor = ModificateurPortee(k.attaque, distanceSaisie());
    Afficher(i);
}

void PnlCombats::ChoisirArmure(int i) {
    BaseAuBesoin base(session_);
    const auto n = static_cast<size_t>(i);
    Combattant& k = combat_.c[n];
    // ChargerCombattant calls this even when the armour list is empty, so an empty side (CombId 0)
    // must stop here.
    if (CombId[n] == 0) return;
    // The armour number is read from the trimmed box text. A character's defence depends on its
    // armour type, a monster's only on its id.
    k.armure = ValZero(Trim(Cbo_Armure(i).Text()));
    const DefenseArmure d = estPersonnage_[n]
                                ? DefensePersonnage(session_, CombId[n], TypeArmure(k.armure))
                                : DefenseMonstre(session_.base, CombId[n]);
    k.bdBase = d.bd;
    // Only a lookup that gives an agility defence replaces the one taken from the sheet.
    if (d.defAdr) k.defAdr = *d.defAdr;
    Afficher(i);
}

void PnlCombats::ChangerDistance() {
    // During a fight the distance only counts down: the combatants keep their wounds and
    // parries.
    if (enCombat_) return;
    // Selections are saved first because ChargerCombattant clears and refills both lists.
    std::array<int, 2> attaques{}, armures{};
    for (int i = 0; i < 2; ++i) {
        attaques[static_cast<size_t>(i)] = Cbo_Arm(i).ListIndex();
        armures[static_cast<size_t>(i)] = Cbo_Armure(i).ListIndex();
    }
    for (int i = 0; i < 2; ++i) {
        // Sides without a chosen name are left as they are.
        if (Cbo_NomRac(i).ListIndex() < 0) continue;
        ChargerCombattant(i);
        // Restoring the saved indexes reselects the same positions in the refilled lists, now
        // computed with the new distance.
        if (attaques[static_cast<size_t>(i)] >= 0)
            Cbo_Arm(i).ListIndex(attaques[static_cast<size_t>(i)]);
        if (armures[static_cast<size_t>(i)] >= 0)
            Cbo_Armure(i).ListIndex(armures[static_cast<size_t>(i)]);
    }
}

void PnlCombats::Afficher(int i) {
    const Combattant& k = combat_.c[static_cast<size_t>(i)];
    Lbl_BoVal(i).Caption(std::to_string(k.bo));
    Lbl_MalPorVal(i).Caption(std::to_string(k.malPor));
    // bd() is derived by Combattant rather than stored, so it is shown as computed now.
    Lbl_BdVal(i).Caption(std::to_string(k.bd()));
    Lbl_BouclierVal(i).Caption(std::to_string(k.bouclier));
    Lbl_DefAdrVal(i).Caption(std::to_string(k.defAdr));
    Lbl_InitVal(i).Caption(std::to_string(k.init));
    Lbl_PdcVal(i).Caption(std::to_string(k.pdc));
    Lbl_Malus(i).Caption(k.malus);
}

void PnlCombats::Rafraichir() {
    for (int i = 0; i < 2; ++i) {
        Afficher(i);
        // Outside a fight the move buttons are always on; inside one, each side's buttons follow
        // its paradeLibre.
        const bool libre = !enCombat_ || combat_.c[static_cast<size_t>(i)].paradeLibre;
        for (ui::Bouton* b : {&Cmd_BOBD(i), &Cmd_BDBO(i), &Cmd_Parer(i)}) b->Enabled(libre);
    }
    // In a fight, the distance box shows the fight's own counting-down distance rather than what
    // was typed.
    if (enCombat_) Txt_Dis.Text(std::to_string(combat_.distance));
}

void PnlCombats::EtatCombat(bool enCombat) {
    for (int i = 0; i < 2; ++i) {
        Chk_MonPer(i).Enabled(!enCombat);
        Cbo_NomRac(i).Enabled(!enCombat);
        Cbo_Arm(i).Enabled(!enCombat);
        Cbo_Armure(i).Enabled(!enCombat);
        // Every move button is enabled in both states; Rafraichir narrows them while fighting.
        for (ui::Bouton* b : {&Cmd_BOBD(i), &Cmd_BDBO(i), &Cmd_Parer(i)}) b->Enabled(true);
    }
    Txt_Dis.Enabled(!enCombat);
    Cmd_Journal.Enabled(!enCombat);
    Cmd_Go(0).Visible(!enCombat);
    Cmd_Go(1).Visible(enCombat);
}

void PnlCombats::Go() {
    // Go can be reached again from the pause's event loop, and a second fight is refused.
    if (enCombat_) return;
    const Combattant& a = combat_.c[0];
    const Combattant& b = combat_.c[1];
    // Both sides need positive pdc; an empty side has zeroed figures and is refused here.
    if (a.pdc <= 0 || b.pdc <= 0) return;
    // The fight reads the tables until its end: the panel closes the database if it opens it.
    baseOuverteParLePanneau_ = BaseAuBesoin(session_).garder() || baseOuverteParLePanneau_;
    // Without the database the fight does not start and no control changes.
    if (!session_.base.estOuverte()) return;
    combat_.distance = distanceSaisie();
    enCombat_ = true;
    abandon_ = false;
    EtatCombat(true);
    if (surCombat) surCombat(true);
    // Jouer returns only when the fight ends or the pause reports an abandon; meanwhile, events
    // run inside the pause.
    combat_.Jouer();
    // An abandoned fight has already given its buttons back; its database may be closed.
    if (!abandon_) EtatCombat(false);
    // Cleared in every case, so a new GO or Ouvrir works again.
    enCombat_ = false;
    AttenteGo = false;
    if (surCombat) surCombat(false);
}

void PnlCombats::EnregistrerJournal() {
    if (combat_.journal().empty()) {
        Txt_Inf.Text("Aucun combat à enregistrer.");
        return;
    }
    const auto chemin =
        ui::FichierAEnregistrer("Enregistrer le journal du combat",
                                session_.chemins.dossier + "/combat.txt", "Textes (*.txt)");
    if (!chemin) return;
    // Binary mode writes session_.FinLigne untranslated, and trunc replaces an earlier log of that
    // name.
    std::ofstream fichier(*chemin, std::ios::binary | std::ios::trunc);
    fichier << combat_.texteJournal(session_.FinLigne);
    fichier.close();
    // The stream is tested after close, so a failed flush at closing is reported too.
    Txt_Inf.Text(fichier ? "Journal enregistré : " + *chemin
                         : "Impossible d'écrire le journal : " + *chemin);
}
