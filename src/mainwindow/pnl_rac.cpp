// The race editor panel.
#include "mainwindow/pnl_rac.h"

#include <cmath>
#include <cstdio>

#include "core/conversions.h"
#include "core/texte.h"

namespace {

// How LireBoitesRace reads a box: Nom is text that must not be empty, Texte is any text, Reel is
// any finite number, and Entier is a finite number that must round into 16 bits.
enum class Sorte { Nom, Entier, Reel, Texte };

struct Colonne {
    const char* libelle;
    Sorte sorte;
    const char* defaut;  // for a new race; null: the selected entry
};

// The edited columns of races, by position.
constexpr Colonne colonnes[18] = {{"Race", Sorte::Nom, nullptr},
                                  {"Bonus Constitution", Sorte::Entier, "0"},
                                  {"Bonus Autodiscipline", Sorte::Entier, "0"},
                                  {"Bonus Agilité", Sorte::Entier, "0"},
                                  {"Bonus Mémoire", Sorte::Entier, "0"},
                                  {"Bonus Raisonement", Sorte::Entier, "0"},
                                  {"Bonus Force", Sorte::Entier, "0"},
                                  {"Bonus Rapidité", Sorte::Entier, "0"},
                                  {"Bonus Présence", Sorte::Entier, "0"},
                                  {"Bonus Intuition", Sorte::Entier, "0"},
                                  {"Bonus Empathie", Sorte::Entier, "0"},
                                  {"Multiplicateur de taille", Sorte::Reel, "1"},
                                  {"Multiplicateur de poids", Sorte::Reel, "1"},
                                  {"Langue Maternelle", Sorte::Texte, nullptr},
                                  {"Multiplicateur d'âge", Sorte::Reel, "1"},
                                  {"Points d'historique", Sorte::Entier, "6"},
                                  {"Points de coups maximum", Sorte::Entier, "120"},
                                  {"Nombre de faces du dé de vie", Sorte::Entier, "10"}};

// The category offered by every race filter, so a new race can be chosen at once.
constexpr int categorieToutesOptions = 2;

// The rowid of the first race named `nom`, if any (names compare without regard to case).
std::optional<int64_t> ligneRace(Base& base, const std::string& nom) {
    // Ordering by rowid makes the first of several rows with the same name the one returned. A
    // failed query and a missing name both give nullopt.
    Recordset rs =
        base.ouvrir("select rowid from races where race = ? order by rowid", {Valeur(nom)});
    if (!rs.valide() || rs.fin()) return std::nullopt;
    return rs.champ(0).entier();
}

// How many characters have the race `nom` (names compare without regard to case); −1 when
// they cannot be counted.
int64_t personnagesDeLaRace(Base& base, const std::string& nom) {
    // count(*) yields one row whenever the query runs, so -1 means the query itself failed.
    // Enregistrer and Supprimer both stop in that case.
    Recordset rs = base.ouvrir("select count(*) from persos where race = ?", {Valeur(nom)});
    return rs.valide() && !rs.fin() ? rs.champ(0).entier() : -1;
}

// "aucun personnage de cette race", "1 personnage suit", "3 personnages suivent".
std::string texteSuivants(int64_t n) {
    if (n == 0) return "aucun personnage de cette race";
    return n == 1 ? "1 personnage suit" : std::to_string(n) + " personnages suivent";
}

}  // namespace

std::string NomNouvelleRace(const std::vector<std::string>& noms) {
    const std::string prefixe = NouvelleRace;
    int64_t plusGrand = 0;
    for (const std::string& nom : noms) {
        // Only names that start exactly with the prefix count. The text after it is read as a
        // number; for example, "Nouvelle Race0007" gives 7.
        if (nom.compare(0, prefixe.size(), prefixe) != 0) continue;
        const double n = Val(nom.substr(prefixe.size()));
        // Values of 1e9 or more are skipped so the cast cannot overflow, and the comparison keeps
        // the largest value. Example: {"Nouvelle Race0003", "Nouvelle Race0012", "Elfe"} gives 12,
        // so the new name is "Nouvelle Race0013". A fraction such as 2.5 is cut to 2.
        if (n > static_cast<double>(plusGrand) && n < 1e9) plusGrand = static_cast<int64_t>(n);
    }
    char numero[24];
    // %04 pads to at least four digits and does not cap the width, so 10000 gives "Nouvelle
    // Race10000". Twenty-four characters hold any 64-bit value.
    std::snprintf(numero, sizeof numero, "%04lld", static_cast<long long>(plusGrand + 1));
    return prefixe + numero;
}

LectureRace LireBoitesRace(const std::vector<std::string>& boites) {
    LectureRace l;
    for (size_t i = 0; i < 18; ++i) {
        const Colonne& c = colonnes[i];
        // Boxes beyond the end of `boites` read as empty text, so a short vector is refused at its
        // first missing box (the name, or a numeric box).
        const std::string texte = i < boites.size() ? Trim(boites[i]) : std::string();
        if (c.sorte == Sorte::Nom || c.sorte == Sorte::Texte) {
            if (c.sorte == Sorte::Nom && texte.empty()) {
                l.refus = "Le nom de la race est vide";
                break;
            }
            l.valeurs.emplace_back(texte);
            continue;
        }
        const std::optional<double> n = LireNombre(texte);
        if (!n || !std::isfinite(*n)) {
            l.refus = std::string(c.libelle) + " : « " + texte + " » n'est pas un nombre";
            break;
        }
        if (c.sorte == Sorte::Reel) {
            l.valeurs.emplace_back(*n);
            continue;
        }
        // The first two tests bound the double before CInt converts it. The last two check the
        // integer CInt returns, so a value at the edge that rounds out of range is also refused.
        if (*n < -32768.5 || *n > 32767.5 || CInt(*n) < -32768 || CInt(*n) > 32767) {
            l.refus =
                std::string(c.libelle) + " : « " + texte + " » est hors limites (-32768 à 32767)";
            break;
        }
        l.valeurs.emplace_back(CInt(*n));
    }
    // On a refusal, the values already read are dropped, so a caller gets either all 18 values or
    // none.
    if (!l.refus.empty()) l.valeurs.clear();
    return l;
}

PnlRac::PnlRac(ui::Conteneur& parent, Session& session)
    : ui::Panneau(parent, "Pnl_Rac"), session_(session) {
    Lbl_RacCbo.Caption("Race à modifier :");
    Lbl_RacCbo.Move(10, 14, 130, 18);
    Cbo_Rac.Move(144, 10, 260, 26);
    Cbo_Rac.Style(ui::StyleListe::Deroulante);
    // Two columns of nine boxes, by column position.
    for (int i = 0; i < 18; ++i) {
        // Boxes 0 to 8 form the left column and boxes 9 to 17 the right one, 34 pixels apart. For
        // example, box 13 goes to x = 400, y = 50 + 4 × 34 = 186.
        const int x = i < 9 ? 10 : 400;
        const int y = 50 + (i % 9) * 34;
        Lbl_Rac(i).Caption(colonnes[i].libelle);
        Lbl_Rac(i).Move(x, y + 4, 210, 18);
        // Only the name (box 0) and the mother tongue (box 13) are text. They are wider and take
        // up to 50 characters, while the numeric boxes take 12.
        Txt_Rac(i).Move(x + 214, y, i == 0 || i == 13 ? 150 : 80, 24);
        Txt_Rac(i).MaxLength(i == 0 || i == 13 ? 50 : 12);
    }
    Cmd_RacSav.Caption("Enregistrer");
    Cmd_RacSav.Move(10, 372, 130, 30);
    Cmd_RacSup.Caption("Supprimer");
    Cmd_RacSup.Move(150, 372, 130, 30);
    Cmd_RacPre.Caption("<- Précédent");
    Cmd_RacPre.Move(620, 372, 140, 30);

    Cbo_Rac.onClick = [this] { Choisir(); };
    // A new race speaks its own language unless told otherwise.
    Txt_Rac(0).onLostFocus = [this] {
        // For a new race, Choisir sets box 13 to the entry text, "Nouvelle Race". The typed name
        // is therefore copied into the language only while the language still holds that text.
        if (Txt_Rac(13).Text() == NouvelleRace) Txt_Rac(13).Text(Txt_Rac(0).Text());
    };
    Cmd_RacSav.onClick = [this] { Enregistrer(); };
    Cmd_RacSup.onClick = [this] { Supprimer(); };
    Cmd_RacPre.onClick = [this] { Fermer(); };
}

void PnlRac::Ouvrir() {
    Visible(true);
    ZOrder(0);
    // Reopening while open keeps the first opener's duty to close.
    baseOuverteParLePanneau_ = BaseAuBesoin(session_).garder() || baseOuverteParLePanneau_;
    Remplir(NouvelleRace);
}

void PnlRac::Fermer() {
    Visible(false);
    ZOrder(1);
    if (baseOuverteParLePanneau_) session_.base.fermer();
    baseOuverteParLePanneau_ = false;
}

void PnlRac::Remplir(const std::string& aChoisir) {
    // Another panel may have closed the database meanwhile: open it for this action only.
    BaseAuBesoin base(session_);
    Cbo_Rac.Clear();
    Cbo_Rac.AddItem(NouvelleRace);
    // Entry 0 is always the new-race entry and the races follow from index 1. That is why Choisir,
    // Enregistrer and Supprimer treat ListIndex() <= 0 as "new race".
    Recordset rs = session_.base.ouvrir("select race from races order by rowid");
    for (rs.premier(); rs.valide() && !rs.fin(); rs.suivant()) Cbo_Rac.AddItem(rs.texte("race"));
    const int i = Cbo_Rac.chercherEntree(aChoisir);
    // A name that is no longer listed, for example after a deletion, falls back to the new-race
    // entry.
    Cbo_Rac.ListIndex(i < 0 ? 0 : i);
}

void PnlRac::Choisir() {
    const std::string entree = Cbo_Rac.Text();
    Txt_Rac(0).Text(entree);
    // For index 0 or no selection, the defaults are shown. Among boxes 1 to 17, only box 13 has no
    // default, so it takes the entry text.
    if (Cbo_Rac.ListIndex() <= 0) {
        for (int i = 1; i < 18; ++i)
            Txt_Rac(i).Text(colonnes[i].defaut ? colonnes[i].defaut : entree);
        return;
    }
    BaseAuBesoin base(session_);
    // select * assumes the first 18 columns of races are the edited ones, in order: field i goes
    // to box i. Only the first matching row by rowid is shown. If the row is gone, the boxes keep
    // what they held.
    Recordset rs = session_.base.ouvrir("select * from races where race = ? order by rowid",
                                        {Valeur(Trim(entree))});
    if (!rs.valide() || rs.fin()) return;
    for (int i = 1; i < 18; ++i) Txt_Rac(i).Text(rs.champ(i).texte());
}

void PnlRac::Enregistrer() {
    BaseAuBesoin base(session_);
    Base& b = session_.base;
    // Whether the save inserts or updates depends only on the list's choice, not on the name
    // typed.
    const bool nouvelle = Cbo_Rac.ListIndex() <= 0;
    // The person leaves the name box before pressing the button: the same rule applies here.
    if (Txt_Rac(13).Text() == NouvelleRace) Txt_Rac(13).Text(Txt_Rac(0).Text());
    // A new race saved under the placeholder gets a numbered name built from the listed races
    // (entry 0 is skipped). That name goes into both the name box and the language box.
    if (nouvelle && Trim(Txt_Rac(0).Text()) == NouvelleRace) {
        std::vector<std::string> noms;
        for (int i = 1; i < Cbo_Rac.ListCount(); ++i) noms.push_back(Cbo_Rac.List(i));
        const std::string nom = NomNouvelleRace(noms);
        Txt_Rac(0).Text(nom);
        Txt_Rac(13).Text(nom);
    }
    std::vector<std::string> boites;
    for (int i = 0; i < 18; ++i) boites.push_back(Txt_Rac(i).Text());
    const LectureRace lecture = LireBoitesRace(boites);
    if (!lecture.refus.empty()) return statut(lecture.refus);
    const std::string nom = lecture.valeurs[0].texte();

    std::optional<int64_t> ligne;
    if (!nouvelle) {
        // The row is found by the name selected in the list, not by the typed name, so editing the
        // name box renames that row.
        ligne = ligneRace(b, Trim(Cbo_Rac.Text()));
        if (!ligne) return statut("La race « " + Cbo_Rac.Text() + " » n'existe plus");
    }
    // A name belongs to one race only: a new name or a rename onto another race is refused.
    const std::optional<int64_t> homonyme = ligneRace(b, nom);
    // Example: renaming "Elfe" to "Nain" while another row is named "Nain" gives homonyme ≠ ligne,
    // so the save is refused. Saving "Elfe" under its own name finds its own row and passes.
    if (homonyme && homonyme != ligne) return statut("La race « " + nom + " » existe déjà");

    // The row write and the characters' rename below run in one transaction, which is committed by
    // t.valider() only after every step succeeded.
    Transaction t(b);
    // "where 0" opens the table with no row, so that ajouter can append one.
    Recordset rs = ligne ? b.ouvrirTable("races", "where rowid = ?", {Valeur(*ligne)})
                         : b.ouvrirTable("races", "where 0");
    // ecrit carries the outcome from step to step; once it is false, each later step is skipped
    // and the failure message reports derniereErreur.
    bool ecrit = rs.valide() && (ligne ? !rs.fin() && rs.modifier() : rs.ajouter());
    // The characters of a renamed race take its new name with it, in the same transaction:
    // a character whose race names no row loses every racial figure.
    const std::string ancien = ligne && ecrit ? rs.champ(0).texte() : nom;
    // The characters are counted only on a rename. A count of -1 (the query failed) stops the save
    // before enregistrer.
    const int64_t suivants = ancien != nom ? personnagesDeLaRace(b, ancien) : 0;
    for (int i = 0; ecrit && i < 18; ++i)
        ecrit = rs.fixer(i, lecture.valeurs[static_cast<size_t>(i)]);
    // Only a new row gets the category. An edited race keeps its own typ.
    if (ecrit && !ligne) ecrit = rs.fixer("typ", Valeur(categorieToutesOptions));
    ecrit = ecrit && suivants >= 0 && rs.enregistrer();
    // When no character has the old name, the update is skipped.
    if (ecrit && suivants > 0)
        ecrit =
            b.executer("update persos set race = ? where race = ?", {Valeur(nom), Valeur(ancien)});
    if (!ecrit || !t.valider())
        return statut("La race « " + nom + " » n'a pas pu être enregistrée : " +
                      ExpliquerErreurBase(b.derniereErreur()));
    // A new race also takes this branch, since ancien equals nom for it.
    if (ancien == nom) {
        statut("Race « " + nom + " » enregistrée");
    } else {
        statut("Race « " + ancien + " » renommée « " + nom + " » : " + texteSuivants(suivants));
    }
    Remplir(nom);
}

void PnlRac::Supprimer() {
    // On the new-race entry there is nothing to delete, so the boxes are only reset.
    if (Cbo_Rac.ListIndex() <= 0) return Remplir(NouvelleRace);
    BaseAuBesoin base(session_);
    Base& b = session_.base;
    // The name comes from the list, and the delete removes every row of that name, not only the
    // first.
    const std::string race = Trim(Cbo_Rac.Text());
    // Its characters keep the name: say so before they lose the race's figures.
    const int64_t portee = personnagesDeLaRace(b, race);
    if (portee > 0) {
        const std::string question =
            "Supprimer la race « " + race + " » ? " +
            (portee == 1 ? "1 personnage de cette race gardera"
                         : std::to_string(portee) + " personnages de cette race garderont") +
            " ce nom de race.";
        // Any answer other than Oui leaves the race in place.
        if (ui::MsgBox(question, ui::Boutons::OuiNon, "", ui::Icone::Question) != ui::Reponse::Oui)
            return;
    }
    if (portee < 0 || !b.executer("delete from races where race = ?", {Valeur(race)}))
        return statut("La race « " + race +
                      " » n'a pas pu être supprimée : " + ExpliquerErreurBase(b.derniereErreur()));
    statut("Race « " + race + " » supprimée");
    Remplir(NouvelleRace);
}
