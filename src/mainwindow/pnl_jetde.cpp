// The dice panel.
#include "mainwindow/pnl_jetde.h"

#include <optional>

#include "core/conversions.h"
#include "core/hasard.h"
#include "mainwindow/campagne.h"
#include "mainwindow/mouvements.h"
#include "mainwindow/salaires.h"

namespace {

// A simple die: the index of its button (shared by its result label), its caption and its number
// of faces.
struct DeSimple {
    int bouton;
    const char* libelle;
    int faces;
};

// The dice shown by one button and one result label each.
constexpr DeSimple desSimples[] = {{12, "Dé 4", 4},   {13, "Dé 6", 6},  {14, "Dé 8", 8},
                                   {15, "Dé 10", 10}, {1, "Dé 12", 12}, {16, "Dé 20", 20},
                                   {17, "Dé 30", 30}};

constexpr ui::Couleur couleurBarre = ui::Couleur::rgb(0x8b, 0x45, 0x13);
constexpr ui::Couleur couleurAxe = ui::Couleur::rgb(0x40, 0x40, 0x40);

// `x` rounded half to even, when that lies within [bas, haut].
std::optional<int> entierDans(double x, int bas, int haut) {
    // The range check comes before the conversion, so NaN, infinities and values far out of range
    // never reach CInt.
    if (!(x > bas - 1.0 && x < haut + 1.0)) return std::nullopt;  // NaN and huge values too
    // The rounded value is checked again: 2.5 gives 2, but 32767.6 passes the first test and
    // rounds to 32768, outside [0, 32767].
    const int64_t n = CInt(x);
    if (n < bas || n > haut) return std::nullopt;
    return static_cast<int>(n);
}

// "la base est occupée par un autre programme ; rien n'a été changé".
std::string texteEchec(const ResultatPaye& r) { return r.echec + " ; rien n'a été changé"; }

}  // namespace

// Rolls at or below Bas fall in class 0, and rolls at the top class or beyond fall in the last
// one. In between, each class spans Largeur values counted from Bas.
int StatistiquesJets::classe(int r) {
    if (r <= Bas) return 0;
    const int c = (r - Bas) / Largeur;
    return c >= NombreClasses ? NombreClasses - 1 : c;
}

// nombre and somme feed the mean shown after a run.
void StatistiquesJets::ajouter(int r) {
    ++classes[static_cast<size_t>(classe(r))];
    ++nombre;
    somme += r;
}

std::vector<ui::Trace> TracesHistogramme(const StatistiquesJets& stats, int largeur, int hauteur) {
    using ui::Trace;
    constexpr int marge = 4, legende = 16;
    const int n = StatistiquesJets::NombreClasses;
    // Integer division: the classes share the width less both margins equally, and any remainder
    // stays blank on the right.
    const int pas = (largeur - 2 * marge) / n;
    const int axe = hauteur - legende;  // the bars stand on this line
    const int utile = axe - marge;
    // plusHaute starts at 1 so an empty run divides by 1; the tallest class fills utile. With the
    // 340 × 140 picture, axe is 124 and utile is 120.
    int64_t plusHaute = 1;
    for (int64_t c : stats.classes) plusHaute = std::max(plusHaute, c);
    std::vector<Trace> traces;
    for (int i = 0; i < n; ++i) {
        const int64_t c = stats.classes[static_cast<size_t>(i)];
        // A class with rolls shows at least one pixel: the rare long chains stay visible.
        const int h = c == 0 ? 0 : std::max<int>(1, static_cast<int>(c * utile / plusHaute));
        if (h > 0)
            traces.push_back({Trace::Forme::Rectangle,
                              {marge + i * pas + 1, axe - h, pas - 1, h},
                              couleurBarre,
                              {}});
    }
    traces.push_back({Trace::Forme::Ligne, {marge, axe, n * pas, 0}, couleurAxe, {}});
    for (int valeur : {-100, 0, 100, 200}) {
        // With integer division, each tick falls at the start of the slot of the class that holds
        // its value.
        const int x = marge + (valeur - StatistiquesJets::Bas) / StatistiquesJets::Largeur * pas;
        traces.push_back({Trace::Forme::Ligne, {x, axe, 0, 3}, couleurAxe, {}});
        const std::string t = std::to_string(valeur);
        // The label starts about half its width left of the tick, counting three pixels per
        // character, and is kept inside the picture.
        const int gauche = std::clamp(x - 3 * static_cast<int>(t.size()), 0, largeur - 24);
        traces.push_back({Trace::Forme::Texte, {gauche, axe + 3, 0, 0}, couleurAxe, t});
    }
    return traces;
}

PnlJetDe::PnlJetDe(ui::Conteneur& parent, Session& session)
    : ui::Panneau(parent, "Pnl_JetDe"), session_(session) {
    Lbl_Resultat.Caption("Résultat :");
    Lbl_Resultat.Move(150, 10, 100, 18);
    Lbl_Resultat.FontBold(true);

    // Every result label gets the same look: bordered, centred, bold, 10-point.
    auto resultat = [this](int i, int x, int y, int largeur) {
        ui::Etiquette& l = Lbl_Res.Charger(i);
        l.Move(x, y, largeur, 24);
        l.BorderStyle(1);
        l.Alignment(ui::Alignement::Centre);
        l.FontSize(10);
        l.FontBold(true);
    };
    // Column of the simple dice.
    int y = 34;
    // Buttons go down from y 34 every 32 pixels, and each result label takes its button's index.
    // After the seven dice, y is 258 for the two tens and 290 for the custom die.
    for (const DeSimple& d : desSimples) {
        ui::Bouton& b = Cmd_Jet.Charger(d.bouton);
        b.Caption(d.libelle);
        b.Move(10, y, 130, 26);
        resultat(d.bouton, 150, y + 1, 70);
        y += 32;
    }
    // Two tens.
    ui::Bouton& deuxDix = Cmd_Jet.Charger(Jet::DeuxDix);
    deuxDix.Caption("Dé 10 + Dé 10");
    deuxDix.Move(10, y, 130, 26);
    resultat(Res::PremierDix, 150, y + 1, 32);
    resultat(Res::SecondDix, 188, y + 1, 32);
    y += 32;
    // The custom die: "Dé [faces] + [modifier] = result".
    ui::Bouton& perso = Cmd_Jet.Charger(Jet::Personnalise);
    perso.Caption("Personnalisé");
    perso.Move(10, y, 130, 26);
    Lbl_De.Caption("Dé");
    Lbl_De.Move(150, y + 4, 22, 18);
    Txt_DeFac.Text("10");
    Txt_DeFac.Move(174, y + 1, 44, 24);
    // Five characters for the faces and six for the modifier are enough for the limits
    // LireDePersonnalise accepts, such as "32767" and "-32768".
    Txt_DeFac.MaxLength(5);
    Lbl_Plus.Caption("+");
    Lbl_Plus.Move(222, y + 4, 12, 18);
    Txt_DeMod.Text("0");
    Txt_DeMod.Move(236, y + 1, 44, 24);
    Txt_DeMod.MaxLength(6);
    Lbl_Egal.Caption("=");
    Lbl_Egal.Move(284, y + 4, 12, 18);
    resultat(Res::Personnalise, 300, y + 1, 70);

    // The open-ended roll with its record, and the statistics run.
    ui::Bouton& sansLimite = Cmd_Jet.Charger(Jet::SansLimite);
    sansLimite.Caption("Jet sans limite");
    sansLimite.Move(420, 34, 150, 26);
    resultat(Res::SansLimite, 580, 35, 80);
    Lbl_Max.Caption("Max");
    Lbl_Max.Move(580, 70, 80, 18);
    Lbl_Max.Alignment(ui::Alignement::Centre);
    resultat(Res::RecordHaut, 580, 90, 80);
    Lbl_Min.Caption("Min");
    Lbl_Min.Move(670, 70, 80, 18);
    Lbl_Min.Alignment(ui::Alignement::Centre);
    resultat(Res::RecordBas, 670, 90, 80);
    ui::Bouton& cent = Cmd_Jet.Charger(Jet::CentMille);
    cent.Caption("100.000 jets");
    cent.Move(420, 130, 150, 26);
    resultat(Res::NombreJets, 580, 131, 80);

    Cmd_JetDePre.Caption("<- Précédent");
    Cmd_JetDePre.Move(620, 372, 140, 30);

    Pic_Histo.Move(420, 168, 340, 140);
    Pic_Histo.BackColor(ui::couleurs::Blanc);
    Pic_Histo.FontSize(7);
    // The histogram and the level list share the right-hand area; both start hidden, and Niveaux
    // switches between them.
    Pic_Histo.Visible(false);
    Lbl_Histo.Move(420, 312, 340, 36);
    Lbl_Histo.Alignment(ui::Alignement::Centre);
    Lbl_Histo.Visible(false);
    Lst_Niv.Move(400, 166, 370, 196);
    Lst_Niv.Sorted(true);
    Lst_Niv.FontFixe(true);
    Lst_Niv.Visible(false);
    struct Outil {
        ui::Bouton& bouton;
        const char* libelle;
        int x, largeur;
    };
    for (Outil o : {Outil{Cmd_Niv, "Niveaux", 10, 100},
                    {Cmd_sem, "Semaine Passée", 116, 130},
                    {Cmd_Paye, "Paye", 252, 90},
                    {Cmd_Rapports, "Rapports", 348, 100}}) {
        o.bouton.Caption(o.libelle);
        o.bouton.Move(o.x, 372, o.largeur, 30);
    }
    Cmd_Salaires.Caption("Salaires…");
    Cmd_Salaires.Move(10, 334, 130, 30);
    Cmd_AnnSem.Caption("Annuler la dernière semaine");
    Cmd_AnnSem.Move(146, 334, 230, 30);
    Cmd_AnnSem.onClick = [this] { AnnulerSemaine(); };
    Cmd_Niv.onClick = [this] { Niveaux(); };
    Cmd_sem.onClick = [this] { Semaine(); };
    Cmd_Paye.onClick = [this] { Payer(); };
    Cmd_Rapports.onClick = [this] { Rapports(); };

    // Every button of Cmd_Jet calls Lancer with its own index, which tells which die to roll.
    for (ui::Bouton* b : Cmd_Jet.elements()) {
        const int i = b->Index();
        b->onClick = [this, i] { Lancer(i); };
    }
    Cmd_JetDePre.onClick = [this] { Fermer(); };
}

void PnlJetDe::Ouvrir() {
    Visible(true);
    ZOrder(0);
    // The panel keeps the database open while shown and closes it only if it opened it;
    // reopening while open keeps the first opener's duty to close.
    baseOuverteParLePanneau_ = BaseAuBesoin(session_).garder() || baseOuverteParLePanneau_;
    // Only the first row of maxde is read, and only its numeric fields replace the records held in
    // the session.
    Recordset rs = session_.base.ouvrir("select * from maxde");
    if (rs.valide() && !rs.fin()) {
        if (rs.champ("Max").estNumerique())
            session_.DeMax = static_cast<int32_t>(rs.entier("Max"));
        if (rs.champ("Min").estNumerique())
            session_.DeMin = static_cast<int32_t>(rs.entier("Min"));
    }
}

void PnlJetDe::Fermer() {
    Visible(false);
    ZOrder(1);
    // Reopened for the write if something closed it meanwhile: the records are never lost.
    BaseAuBesoin base(session_);
    Recordset rs = session_.base.ouvrirTable("maxde");
    // A refused write is said: the records stay in memory, written at the next closing.
    const bool ecrit = rs.valide() && (rs.fin() || (rs.modifier() &&
                                                   rs.fixer("Max", Valeur(session_.DeMax)) &&
                                                   rs.fixer("Min", Valeur(session_.DeMin)) &&
                                                   rs.enregistrer()));
    if (!ecrit)
        statut("Les records de dés n'ont pas pu être enregistrés : " +
               ExpliquerErreurBase(rs.erreur()));
    // Closing is left to the panel only when it was the one that opened the base.
    if (baseOuverteParLePanneau_) session_.base.fermer();
    baseOuverteParLePanneau_ = false;
}

void PnlJetDe::CentMilleJets() {
    StatistiquesJets stats;
    // The count label changes on each roll, but the screen is repainted only on every 200th roll,
    // 500 times in all. The panel stays responsive without drawing each roll.
    for (int n = 1; n <= 100000; ++n) {
        Lbl_Res(Res::NombreJets).Caption(std::to_string(n));
        stats.ajouter(JetOuvert(n % 200 == 0));
    }
    // The histogram is drawn to the picture's current size.
    Pic_Histo.Dessin(TracesHistogramme(stats, Pic_Histo.Width(), Pic_Histo.Height()));
    Lbl_Histo.Caption("Moyenne : " + Format(stats.moyenne(), "#0.00") + "   Record : " +
                      std::to_string(session_.DeMax) + " / " + std::to_string(session_.DeMin));
    histogramme_ = true;
    // The new histogram stays hidden while the level list is shown.
    MontrerHistogramme(!Lst_Niv.Visible());
}

void PnlJetDe::MontrerHistogramme(bool visible) {
    // Nothing is shown before a first run has drawn a histogram.
    Pic_Histo.Visible(visible && histogramme_);
    Lbl_Histo.Visible(visible && histogramme_);
}

void PnlJetDe::Niveaux() {
    // The button toggles: a second press hides the list and brings back the histogram, without
    // reading anything.
    const bool montrer = !Lst_Niv.Visible();
    Lst_Niv.Visible(montrer);
    MontrerHistogramme(!montrer);
    if (!montrer) return;
    ui::Sablier sablier;
    BaseAuBesoin base(session_);
    Lst_Niv.Clear();
    Lst_Niv.AddItem(EnteteNiveaux);
    std::vector<std::string> inconnus;
    for (const LigneCalendrier& l : Calendrier(session_, session_.chemins.dossierEquipes)) {
        Lst_Niv.AddItem(l.texte);
        // Unknown names are gathered and shown only after the list is full, one message box each.
        if (!l.connu) inconnus.push_back(l.nom);
    }
    // A folder that no character names is shown alone, as the game master must fix it.
    for (const std::string& nom : inconnus) ui::MsgBox(nom);
}

void PnlJetDe::Semaine() {
    BaseAuBesoin base(session_);
    // The question summarises the payroll before anything changes; any answer but yes leaves the
    // base as it was.
    if (ui::MsgBox(QuestionSemaine(ResumerPaye(session_.base)), ui::Boutons::OuiNon, "",
                   ui::Icone::Question) != ui::Reponse::Oui)
        return;
    ui::Sablier sablier;
    const ResultatPaye r = SemainePassee(session_);
    // A failure leaves Cmd_Paye as it was; success disables it, because the week's payroll has
    // been paid.
    if (!r.echec.empty()) return statut("Semaine passée impossible : " + texteEchec(r));
    Cmd_Paye.Enabled(false);
    statut("Semaine passée, paye : " + TextePaye(r));
}

void PnlJetDe::Payer() {
    BaseAuBesoin base(session_);
    if (ui::MsgBox(QuestionPaye(ResumerPaye(session_.base)), ui::Boutons::OuiNon, "",
                   ui::Icone::Question) != ui::Reponse::Oui)
        return;
    ui::Sablier sablier;
    const ResultatPaye r = Paye(session_);
    // A payroll that did not happen can still be run: the button stays as it was.
    if (!r.echec.empty()) return statut("Paye impossible : " + texteEchec(r));
    Cmd_Paye.Enabled(false);
    statut("Paye : " + TextePaye(r));
}

void PnlJetDe::AnnulerSemaine() {
    BaseAuBesoin base(session_);
    // Only the last operation, whether a week or a payroll, can be undone.
    const std::optional<OperationArgent> o = DerniereOperation(session_.base);
    if (!o) return statut("Aucune semaine ni paye à annuler");
    if (ui::MsgBox(QuestionAnnulation(*o), ui::Boutons::OuiNon, "", ui::Icone::Question) !=
        ui::Reponse::Oui)
        return;
    ui::Sablier sablier;
    const ResultatAnnulation r = AnnulerDerniereOperation(session_.base);
    // The result always goes to the status line; a refusal is also shown in full in a box.
    statut(r.texte);
    // A refusal names characters: more than the status line may hold.
    if (!r.reussi) return void(ui::MsgBox(r.texte, ui::Boutons::OK, "", ui::Icone::Attention));
    // The payroll undone can be paid again.
    Cmd_Paye.Enabled(true);
}

void PnlJetDe::Rapports() {
    ui::Sablier sablier;
    BaseAuBesoin base(session_);
    const std::string& chemin = session_.chemins.rapport;
    statut(EcrireRapport(session_, chemin) ? "Rapport écrit dans " + chemin
                                           : "Le rapport n'a pas pu être écrit dans " + chemin);
}

int PnlJetDe::JetOuvert(bool repeindre) {
    const int r = session_.hasard.JetSansLimite();
    Lbl_Res(Res::SansLimite).Caption(std::to_string(r));
    // The session's records follow every open-ended roll, including those of a 100,000-roll run,
    // and Fermer writes them back.
    session_.DeMax = PlusGrand(session_.DeMax, r);
    session_.DeMin = PlusPetit(session_.DeMin, r);
    Lbl_Res(Res::RecordHaut).Caption(std::to_string(session_.DeMax));
    Lbl_Res(Res::RecordBas).Caption(std::to_string(session_.DeMin));
    // Refreshing the four labels and running pending events makes the new values visible while a
    // long run holds the handler.
    if (repeindre) {
        for (int i : {Res::SansLimite, Res::RecordHaut, Res::RecordBas, Res::NombreJets})
            Lbl_Res(i).Refresh();
        ui::services().evenements->traiter();
    }
    return r;
}

void PnlJetDe::Lancer(int i) {
    ui::Sablier sablier;
    Hasard& h = session_.hasard;
    // The generator is reinitialised at each press, before any die is rolled.
    h.InitHasard();
    // A simple die is found by its button index and shows its result in the label with the same
    // index; other indices go to the switch.
    for (const DeSimple& d : desSimples) {
        if (d.bouton == i) {
            Lbl_Res(i).Caption(std::to_string(h.De(d.faces, 0)));
            return;
        }
    }
    switch (i) {
        case Jet::SansLimite:
            JetOuvert(false);
            break;
        case Jet::CentMille:
            CentMilleJets();
            break;
        case Jet::DeuxDix:
            Lbl_Res(Res::PremierDix).Caption(std::to_string(h.De(10, -1)));
            Lbl_Res(Res::SecondDix).Caption(std::to_string(h.De(10, -1)));
            break;
        case Jet::Personnalise: {
            const std::optional<DePersonnalise> de = LireDePersonnalise();
            // Refused boxes roll nothing and leave no earlier result beside them.
            Lbl_Res(Res::Personnalise)
                .Caption(de ? std::to_string(h.De(de->faces, 0) + de->modificateur) : "");
            break;
        }
        default:
            break;
    }
}

std::optional<PnlJetDe::DePersonnalise> PnlJetDe::LireDePersonnalise() {
    // The "0" prefix makes an empty box read as 0 faces, while "12" reads as "012", that is 12.
    std::optional<double> faces = LireNombre("0" + Txt_DeFac.Text());
    if (!faces) {
        // Unreadable text is also replaced in the box: faces fall back to 10 here, and the
        // modifier falls back to 0 below.
        faces = 10;
        Txt_DeFac.Text("10");
    }
    std::optional<double> modificateur = LireNombre(Txt_DeMod.Text());
    if (!modificateur) {
        modificateur = 0;
        Txt_DeMod.Text("0");
    }
    // Faces are rounded half to even before the range check, so 6.5 gives 6.
    const std::optional<int> f = entierDans(*faces, 0, 32767);
    if (!f) {
        statut("Nombre de faces hors limites (1 à 32767)");
        return std::nullopt;
    }
    const std::optional<int> m = entierDans(*modificateur, -32768, 32767);
    if (!m) {
        statut("Modificateur hors limites (-32768 à 32767)");
        return std::nullopt;
    }
    // 0 faces (an empty box): no die, always 1 + the modifier.
    return DePersonnalise{*f, *m};
}
