// The characteristics and background window.
#include "creation/frm_carac.h"

#include "core/perso.h"
#include "creation/historique.h"

namespace {

// Grey is the colour of an ordinary characteristic box. Yellow marks the profession's primes.
constexpr ui::Couleur gris = ui::Couleur::vb(0x00E0E0E0);
constexpr ui::Couleur jaune = ui::couleurs::Jaune;
// Everything below the heading moves down by the instruction line.
constexpr int sousLaConsigne = 24;

}  // namespace

// Lays out every control and wires each handler. The height adds the instruction line and 30 to
// the 574 of the original layout.
FrmCarac::FrmCarac(Session& session, SequenceCreation& sequence)
    : ui::Fenetre("frm_carac"), session_(session), sequence_(sequence) {
    Caption("Caractéristiques et options d'historiques");
    BorderStyle(ui::StyleBordure::DialogueFixe);
    MinButton(false);
    MaxButton(false);
    Move(0, 0, 760, 574 + sousLaConsigne + 30);

    Label4.Caption("choisissez un tirage");
    Label4.Move(10, 8, 340, 18);
    Label4.FontBold(true);
    lbl_aide.Caption(
        "Choisissez un tirage, sélectionnez une paire puis cochez la caractéristique qui la "
        "reçoit");
    lbl_aide.Move(10, 28, 740, 18);
    constexpr int h = sousLaConsigne;
    ui::Etiquette* titres[] = {&Label1, &Label2, &Label3};
    ui::Etiquette* apparences[] = {&Label5, &Label6, &Label7};
    const char* noms[] = {"1er tirage", "2eme tirage", "3eme tirage"};
    // The three draws sit in columns 118 apart: draw 2 starts at x = 128.
    for (int k = 1; k <= 3; ++k) {
        const int x = 10 + (k - 1) * 118;
        opt_tir(k).Move(x, 32 + h, 18, 18);
        titres[k - 1]->Caption(noms[k - 1]);
        titres[k - 1]->Move(x + 20, 33 + h, 88, 18);
        apparences[k - 1]->Caption("Apparence");
        apparences[k - 1]->Move(x, 58 + h, 62, 18);
        txt_app(k).Move(x + 64, 55 + h, 46, 22);
        txt_app(k).Locked(true);
        lst_car(k).Move(x, 82 + h, 110, 166);
        // The lists are sorted by text. Each entry's ItemData carries the pair's index in its
        // draw, so a placement reads that index and not the entry's position.
        lst_car(k).Sorted(true);
        opt_tir(k).onClick = [this] { choisirTirage(); };
        lst_car(k).onClick = [this] { oublierInfos(); };
    }
    Txt_Bil.Move(364, 32 + h, 140, 216);
    Txt_Bil.MultiLine(true);
    Txt_Bil.ScrollBars(ui::Defilement::Vertical);
    Txt_Bil.Locked(true);

    pnl_inf.Move(514, 32 + h, 236, 216);
    pnl_inf.Visible(false);
    Txt_Pnl.Move(6, 6, 224, 204);
    Txt_Pnl.MultiLine(true);
    Txt_Pnl.ScrollBars(ui::Defilement::Vertical);
    Txt_Pnl.Locked(true);

    // The ten rows are 27 apart: row 9 sits at y = 260 + 24 + 243 = 527.
    for (int i = 0; i < 10; ++i) {
        const int y = 260 + h + 27 * i;
        Check1(i).Caption(DefsCarac[static_cast<size_t>(i)].libelle);
        Check1(i).Move(10, y, 124, 22);
        Check1(i).BackColor(gris);
        txt_car(i).Move(138, y, 60, 22);
        txt_car(i).Locked(true);
        cmd_plus(i).Caption("+");
        cmd_plus(i).Move(202, y, 26, 22);
        Check1(i).onClick = [this, i] { basculerCaracteristique(i); };
        cmd_plus(i).onClick = [this, i] { appliquerBonus(i); };
    }

    Pnl_His.Move(238, 256 + h, 512, 272);
    Label8.Caption("Points d'historique restants");
    Label8.Move(10, 10, 190, 18);
    Lbl_His.Move(204, 7, 44, 22);
    Lbl_His.BorderStyle(1);
    Lbl_His.Alignment(ui::Alignement::Centre);
    struct Option {
        ui::Bouton* bouton;
        const char* libelle;
    };
    const Option options[] = {{&cmd_ca1, "+ 1 dans trois caractéristiques"},
                              {&Cmd_ca2, "+ 2 dans une caractéristique"},
                              {&Cmd_add, "Un Additionneur  de sort +1"},
                              {&Cmd_Lan, "Un language au DM 10"},
                              {&Cmd_sec5, "1 Compétence secondaire au DM 5"},
                              {&Cmd_plus15, "+ 15 pour 1 compétence secondaire"},
                              {&Cmd_plus10, "+10 pour 1 compétence primaire"},
                              {&Cmd_cp, "Capacité spéciale"},
                              {&cmd_obj, "Objet spécial"},
                              {&Cmd_Ric, "Richesse"},
                              {&Cmd_sta, "Statut Particulier"},
                              {&Cmd_Arm, "Compétence d'Arme"},
                              {&Cmd_Mag, "Compétence magique"}};
    // The thirteen options fill two columns of seven. Option 8 goes to x = 258, y = 70.
    for (int n = 0; n < 13; ++n) {
        options[n].bouton->Caption(options[n].libelle);
        options[n].bouton->Move(10 + (n / 7) * 248, 38 + (n % 7) * 32, 242, 28);
    }

    cmd_und.Caption("Recommencer");
    cmd_und.Move(238, 536 + h, 120, 28);
    Cmd_ok.Caption("Suivant ->");
    Cmd_ok.Move(510, 536 + h, 116, 28);
    Cmd_quit.Caption("Quitter");
    Cmd_quit.Move(634, 536 + h, 116, 28);
    lbl_inf.Move(10, 572 + h, 740, 24);
    lbl_inf.BorderStyle(1);
    Cmd_quit.Cancel(true);

    Session& s = session_;
    // The first option allows three +1 bonuses through the + buttons; the second allows one +2.
    cmd_ca1.onClick = [this] { acheter(1, [this] { plus1_ = 3; }); };
    Cmd_ca2.onClick = [this] { acheter(1, [this] { plus2_ = true; }); };
    Cmd_add.onClick = [this, &s] { acheter(1, [&s] { AjoutObjMag(s, "Add +1"); }); };
    Cmd_Lan.onClick = [this, &s] {
        // With seven languages the click buys nothing and spends no point.
        if (s.NbLangues >= 7) {
            oublierInfos();
            return;
        }
        acheter(1, [&s] { AjoutLangueSupplementaire(s); });
    };
    Cmd_sec5.onClick = [this, &s] { acheter(1, [&s] { ++s.OptHistDm5; }); };
    Cmd_plus15.onClick = [this, &s] { acheter(1, [&s] { ++s.OptHistP15; }); };
    Cmd_plus10.onClick = [this, &s] { acheter(1, [&s] { ++s.OptHistP10; }); };
    Cmd_cp.onClick = [this, &s] { acheter(1, [this, &s] { resultat(TirageCapaSpeciale(s)); }); };
    cmd_obj.onClick = [this, &s] { acheter(1, [this, &s] { resultat(TirageObjetSpecial(s)); }); };
    // A gold text is only shown; an income was noted by the roll itself.
    Cmd_Ric.onClick = [this, &s] {
        acheter(1, [this, &s] { montrer(TirageRichesse(s, 0, Variante::Fenetre)); });
    };
    Cmd_sta.onClick = [this, &s] {
        acheter(1, [this, &s] { resultat(TirageStatut(s, Variante::Fenetre)); });
    };
    // Weapon and magic abilities cost two points; every other option costs one.
    Cmd_Arm.onClick = [this, &s] { acheter(2, [this, &s] { resultat(TirageCapaArme(s)); }); };
    Cmd_Mag.onClick = [this, &s] { acheter(2, [this, &s] { resultat(TirageCapaMagique(s)); }); };

    cmd_und.onClick = [this] { recommencer(); };
    Cmd_ok.onClick = [this] { suivant(); };
    Cmd_quit.onClick = [this] { sequence_.Quitter(); };
    onClick = [this] { oublierInfos(); };
    Lbl_His.onClick = [this] { oublierInfos(); };
    pnl_inf.onClick = [this] { oublierInfos(); };

    onInitialize = [this] { ui::CentrerFenetre(*this); };
    // Once per character: a window shown again (after the quit window's "Continuer") keeps
    // its draws and placements.
    // The languages the initialisation stores not stored, the session is put back as it was and
    // the next activation initialises again.
    onActivate = [this] {
        Session& s = session_;
        if (!s.PremFoisCarac) return;
        // The guard puts the session back unless `garder` is reached. Comparing the write failures
        // before and after tells whether `initialiser` had a write refused.
        GardeEtat garde(s);
        const int echecs = s.base.echecsEcriture();
        initialiser();
        if (s.base.echecsEcriture() != echecs) {
            lbl_inf.Caption(
                "Les langues du personnage n'ont pas pu être enregistrées dans la base : " +
                ExpliquerErreurBase(s.base.derniereErreur()));
            return;
        }
        garde.garder();
        // The flag is lowered before the random fill, so the box clicks that `remplirAuHasard`
        // makes are handled.
        s.PremFoisCarac = false;
        if (s.ModeHasard) remplirAuHasard();
    };
}

// Starts a character's window from scratch: placements and bonuses are cleared, three draws are
// rolled, and the primes and language counts are read from the profession and race.
void FrmCarac::initialiser() {
    Session& s = session_;
    ui::Sablier sablier;
    cmd_und.Enabled(true);
    oublierInfos();
    // PremFoisCarac is still raised: the boxes' Click handlers ignore these changes.
    for (int i = 0; i < 10; ++i) {
        txt_car(i).Text("");
        Check1(i).Value(0);
        Check1(i).BackColor(gris);
        cmd_plus(i).Enabled(true);
    }
    paires_ = {};
    origines_ = {};
    for (int k = 1; k <= 3; ++k) opt_tir(k).Enabled(true);
    opt_tir(1).Value(true);
    s.OptHistP10 = 0;
    s.OptHistP15 = 0;
    s.OptHistDm5 = 0;
    plus1_ = 0;
    plus2_ = false;

    s.hasard.InitHasard();
    for (int k = 1; k <= 3; ++k) {
        Tirage& tirage = tirages_[static_cast<size_t>(k - 1)];
        lst_car(k).Clear();
        tirage = TirerTirage(s);
        txt_app(k).Text(std::to_string(tirage.apparence));
        // Each entry keeps its index j as ItemData, the link back to `tirage.paires`.
        for (int j = 0; j < 10; ++j)
            lst_car(k).AjouterEntree(TextePaire(tirage.paires[static_cast<size_t>(j)]), j);
    }
    Txt_Bil.Text(TexteBilan(tirages_, s.FinLigne));

    const InfosProfession profession = LireProfession(s);
    p1_ = profession.p1;
    p2_ = profession.p2;
    // A prime below 0 means the profession has none in that slot.
    for (int prime : {p1_, p2_})
        if (prime >= 0) Check1(prime).BackColor(jaune);
    if (profession.langagesDeDepart) s.NbLangues = *profession.langagesDeDepart;

    const InfosRace race = LireRace(s);
    points_ = race.pointsHistorique.value_or(0);
    afficherPoints();
    if (race.premiereLangue) s.PremiereLangue = *race.premiereLangue;
    // `InitLangues` writes the languages. `onActivate` checks those writes through the failure
    // count.
    InitLangues(s);

    Pnl_His.Visible(optionsDisponibles());
}

// Fills the window the way a player would, by setting box values whose handlers do the placing,
// then spends the history points at random.
void FrmCarac::remplirAuHasard() {
    Session& s = session_;
    const int k = TirageLePlusRiche(tirages_);
    opt_tir(k).Value(true);
    ui::Liste& liste = lst_car(k);
    // The two highest entries in text order go to the primes.
    for (int prime : {p1_, p2_}) {
        if (prime < 0) continue;
        liste.ListIndex(liste.ListCount() - 1);
        Check1(prime).Value(1);
    }
    // The first placed below takes entry 1; a placement leaves no selection, so every later
    // one takes entry 0, the lowest left.
    liste.ListIndex(1);
    // Primes are skipped because they were placed in the loop above.
    for (int c : OrdreRemplissageFenetre)
        if (c != p1_ && c != p2_) Check1(c).Value(1);

    Pnl_His.Visible(true);
    ui::Bouton* boutons[] = {&Cmd_add, &Cmd_Lan,  &Cmd_cp,     &Cmd_sta,    &cmd_obj, &Cmd_Ric,
                             &Cmd_Arm, &Cmd_sec5, &Cmd_plus10, &Cmd_plus15, &Cmd_Mag};
    // Makes `points_ + 1` random clicks among eleven options. A click that `acheter` refuses, such
    // as a two-point option with one point left, costs nothing. With 3 points there are 4 clicks.
    for (int n = points_ + 1; n > 0; --n) boutons[s.hasard.De(11, 0) - 1]->Click();

    // Disabling Recommencer also freezes the placement, because `basculerCaracteristique` returns
    // while it is disabled.
    cmd_und.Enabled(false);
    lbl_inf.Caption("");
    Txt_Pnl.Text(LirePerso(s, "notes").texte());
    pnl_inf.Visible(true);
}

// Gives draw 1 when no button is set.
int FrmCarac::tirageChoisi() const {
    for (int k = 1; k <= 3; ++k)
        if (opt_tir(k).Value()) return k;
    return 1;
}

bool FrmCarac::toutPlace() const {
    for (const auto& p : paires_)
        if (!p) return false;
    return true;
}

bool FrmCarac::optionsDisponibles() const {
    return OptionsDisponibles(points_, session_.ModeHasard, toutPlace(), plus1_, plus2_);
}

// Only the chosen draw's list takes clicks.
void FrmCarac::choisirTirage() {
    oublierInfos();
    const int choisi = tirageChoisi();
    for (int k = 1; k <= 3; ++k) lst_car(k).Enabled(k == choisi);
}

void FrmCarac::basculerCaracteristique(int i) {
    // Ignored during `initialiser`, which resets the box values itself.
    if (session_.PremFoisCarac) return;
    oublierInfos();
    // A characteristic bonus froze the placement: the click only changed the box's mark.
    if (!cmd_und.Enabled()) return;
    // The first placement locks the choice of draw until every box is unchecked again.
    for (int k = 1; k <= 3; ++k) opt_tir(k).Enabled(false);

    const int choisi = tirageChoisi();
    const Tirage& tirage = tirages_[static_cast<size_t>(choisi - 1)];
    ui::Liste& liste = lst_car(choisi);
    auto& place = paires_[static_cast<size_t>(i)];
    int& origine = origines_[static_cast<size_t>(i)];
    // Unplacing puts the pair back in the list with its index and its unraised text; the sorted
    // list files it in place.
    if (place) {
        liste.AjouterEntree(TextePaire(tirage.paires[static_cast<size_t>(origine)]), origine);
        place.reset();
        txt_car(i).Text("");
    } else if (liste.ListCount() > 0) {
        const bool choisie = liste.ListIndex() >= 0;
        const int entree = choisie ? liste.ListIndex() : 0;
        origine = liste.ItemData(entree);
        liste.RemoveItem(entree);
        Paire p = tirage.paires[static_cast<size_t>(origine)];
        // A prime receives its pair raised; the list keeps the plain pair for a later unplacing.
        if (i == p1_ || i == p2_) p = RelevementPrime(p);
        place = p;
        txt_car(i).Text(TextePaire(p));
        // Without a selection the first pair of the list goes: say so, it may surprise.
        if (!choisie)
            lbl_inf.Caption("Aucune paire sélectionnée : la première de la liste, " +
                            TextePaire(tirage.paires[static_cast<size_t>(origine)]) +
                            ", est placée");
    }

    bool coche = false;
    for (int c = 0; c < 10; ++c) coche = coche || Check1(c).Value() != 0;
    if (!coche)
        for (int k = 1; k <= 3; ++k) opt_tir(k).Enabled(true);
    Pnl_His.Visible(optionsDisponibles());
}

// Unchecking each box goes through `basculerCaracteristique`, which returns each pair to its list.
void FrmCarac::recommencer() {
    oublierInfos();
    for (int i = 0; i < 10; ++i)
        if (Check1(i).Value() != 0) Check1(i).Value(0);
    for (int k = 1; k <= 3; ++k) opt_tir(k).Enabled(true);
}

// By hand all ten boxes must be checked. The random fill skips that count and writes what it
// placed, with the chosen draw's appearance.
void FrmCarac::suivant() {
    Session& s = session_;
    int restantes = 0;
    for (int i = 0; i < 10; ++i)
        if (Check1(i).Value() == 0) ++restantes;
    if (!s.ModeHasard && restantes > 0) {
        lbl_inf.Caption("Placez les dix caractéristiques avant de continuer : il en reste " +
                        std::to_string(restantes));
        return;
    }
    if (!EcrireCaracteristiques(s, paires_,
                                tirages_[static_cast<size_t>(tirageChoisi() - 1)].apparence)) {
        lbl_inf.Caption("Les caractéristiques n'ont pas pu être enregistrées dans la base : " +
                        ExpliquerErreurBase(s.base.derniereErreur()));
        return;
    }
    sequence_.Suivant(*this);
}

// A +1 raises temp and pot while pot stays at most 101: pot 100 takes it, pot 101 refuses. Each
// box's + button takes one +1, so the three go to three characteristics. The buttons come back
// once the three are spent. A +2 needs pot ≤ 99, and a pending +1 and +2 can both apply on one
// click.
void FrmCarac::appliquerBonus(int i) {
    oublierInfos();
    auto& place = paires_[static_cast<size_t>(i)];
    if (!place) return;
    Paire& p = *place;
    if (plus1_ > 0 && p.pot + 1 <= 101) {
        ++p.temp;
        ++p.pot;
        --plus1_;
        cmd_plus(i).Enabled(false);
        if (plus1_ == 0)
            for (int c = 0; c < 10; ++c) cmd_plus(c).Enabled(true);
        cmd_und.Enabled(false);
    }
    if (plus2_ && p.pot + 2 <= 101) {
        p.temp = static_cast<int16_t>(p.temp + 2);
        p.pot = static_cast<int16_t>(p.pot + 2);
        plus2_ = false;
        cmd_und.Enabled(false);
    }
    txt_car(i).Text(TextePaire(p));
}

// The cost is checked before anything runs. If the transaction is refused, the guard restores the
// session and `points_` keeps its value.
void FrmCarac::acheter(int cout, const std::function<void()>& effet) {
    oublierInfos();
    if (!optionsDisponibles() || points_ < cout) return;
    // An option whose effect could not be stored costs nothing and changes nothing.
    GardeEtat garde(session_);
    Transaction t(session_.base);
    effet();
    if (!t.valider()) {
        // The result shown was not kept.
        pnl_inf.Visible(false);
        lbl_inf.Caption("L'option d'historique n'a pas pu être enregistrée dans la base : " +
                        ExpliquerErreurBase(session_.base.derniereErreur()));
        return;
    }
    garde.garder();
    points_ -= cout;
    afficherPoints();
}

// The roll's text is shown and kept as a note, inside the purchase's transaction.
void FrmCarac::resultat(const std::string& texte) {
    montrer(texte);
    AjoutNote(session_, texte);
}

// Only shows the text: nothing is stored.
void FrmCarac::montrer(const std::string& texte) {
    Txt_Pnl.Text(texte);
    pnl_inf.Visible(true);
}

void FrmCarac::oublierInfos() {
    pnl_inf.Visible(false);
    lbl_inf.Caption("");
}

void FrmCarac::afficherPoints() { Lbl_His.Caption(std::to_string(points_)); }
