// Generates the combat data of the rules database: the attack tables (`attaques`) of every weapon,
// creature attack, martial art and bolt spell, and the critical tables (`cc`).
// Usage: combat <data_dir> <out_dir>. Reads <data_dir>/tables/Armes.csv (and its parts
// Armes.<part>.csv) and the texts and figures of the critical tables in
// <data_dir>/generateurs/critiques*.csv, writes <out_dir>/attaques.csv and <out_dir>/cc.csv.
// The output depends only on those files: no randomness.

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/conversions.h"
#include "core/csv.h"
#include "core/fichiers.h"
#include "core/texte.h"

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------------------------
// CSV output (UTF-8, comma, RFC 4180 quoting)
// ---------------------------------------------------------------------------------------------

using Ligne = std::vector<std::string>;

std::string champCsv(std::string_view valeur) {
    if (valeur.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(valeur);
    std::string sortie = "\"";
    for (char c : valeur) {
        if (c == '"') sortie += '"';
        sortie += c;
    }
    return sortie + "\"";
}

void ecrireLigne(std::ostream& sortie, const Ligne& ligne) {
    for (std::size_t i = 0; i < ligne.size(); ++i) {
        if (i > 0) sortie << ',';
        sortie << champCsv(ligne[i]);
    }
    sortie << '\n';
}

// ASCII-only lower case: enough for file names, column names and the weapon-name keywords, whose
// accented letters are matched as written.
std::string minuscules(std::string_view texte) {
    std::string sortie(texte);
    for (char& c : sortie) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return sortie;
}

// ---------------------------------------------------------------------------------------------
// The weapon list
// ---------------------------------------------------------------------------------------------

struct Arme {
    std::string nom;
    int cat = 0;
};

// Reads the weapons of Armes.csv and of its parts Armes.<part>.csv, files in name order, rows in
// file order; a name met twice keeps its first row. Returns nullopt, with a message, when no
// such file exists or when a file lacks the columns `arme` and `cat`.
std::optional<std::vector<Arme>> lireArmes(const fs::path& dossierTables, std::string& erreur) {
    std::vector<fs::path> fichiers = FichiersDuDossier(dossierTables, ".csv");
    std::erase_if(fichiers, [](const fs::path& fichier) {
        return !minuscules(fichier.filename().string()).starts_with("armes.");
    });
    if (fichiers.empty()) {
        erreur = "table des armes introuvable : " + (dossierTables / "Armes.csv").string();
        return std::nullopt;
    }

    std::vector<Arme> armes;
    std::set<std::string> dejaVues;
    for (const auto& fichier : fichiers) {
        const auto texte = LireFichier(fichier);
        if (!texte) {
            erreur = "lecture impossible : " + fichier.string();
            return std::nullopt;
        }
        const auto lignes = LireCsv(*texte, erreur);
        if (!lignes || lignes->empty()) {
            erreur = fichier.string() + " : " + (lignes ? "fichier vide" : erreur);
            return std::nullopt;
        }
        int colArme = -1, colCat = -1;
        const LigneCsv& entete = lignes->front();
        for (std::size_t i = 0; i < entete.size(); ++i) {
            const std::string nom = minuscules(Trim(entete[i].texte));
            if (nom == "arme") colArme = static_cast<int>(i);
            if (nom == "cat") colCat = static_cast<int>(i);
        }
        if (colArme < 0 || colCat < 0) {
            erreur = "colonnes arme et cat attendues dans " + fichier.string();
            return std::nullopt;
        }
        for (std::size_t i = 1; i < lignes->size(); ++i) {
            const LigneCsv& ligne = (*lignes)[i];
            if (static_cast<int>(ligne.size()) <= std::max(colArme, colCat)) continue;
            Arme arme{Trim(ligne[colArme].texte), 0};
            if (arme.nom.empty() || !dejaVues.insert(minuscules(arme.nom)).second) continue;
            try {
                arme.cat = std::stoi(ligne[colCat].texte);
            } catch (...) {
                arme.cat = 0;
            }
            armes.push_back(arme);
        }
    }
    return armes;
}

// ---------------------------------------------------------------------------------------------
// Attack tables
// ---------------------------------------------------------------------------------------------

// How one way of striking fares against the five armour groups: 1-4 skin, robes and hides,
// 5-8 soft leather, 9-12 rigid leather, 13-16 mail, 17-20 plate. Within a group, each further
// type covers more of the body and adds to the thresholds below.
struct Reponse {
    std::array<int, 5> seuil;     // roll points added before the first hit
    std::array<double, 5> pente;  // factor on the hits gained per roll point
    std::array<int, 5> crit;      // roll points added before the first critical
    std::array<double, 5> pas;    // factor on the roll points per severity step
};

// Blades bite on cloth and leather, glance off mail and plate.
const Reponse kTaille{
    {0, 6, 14, 24, 34}, {1, .9, .8, .65, .55}, {0, 4, 10, 18, 28}, {1, 1.05, 1.1, 1.2, 1.3}};
// Blunt weapons lose little against any armour: the shock goes through.
const Reponse kChoc{
    {0, 5, 10, 13, 18}, {1, .92, .86, .8, .72}, {0, 5, 10, 13, 20}, {1, 1.05, 1.1, 1.15, 1.2}};
// Points find the gaps of leather, less so those of mail and plate.
const Reponse kEstoc{
    {0, 6, 12, 18, 28}, {1, .88, .78, .7, .58}, {0, 4, 8, 14, 24}, {1, 1.05, 1.1, 1.2, 1.3}};
// Arrows and bolts carry more force than a thrust of the arm.
const Reponse kTrait{
    {0, 4, 10, 16, 26}, {1, .9, .8, .72, .6}, {0, 3, 8, 14, 22}, {1, 1.05, 1.1, 1.2, 1.25}};
// Teeth and claws, stopped by anything hard.
const Reponse kNaturel{
    {0, 8, 16, 26, 38}, {1, .85, .72, .6, .5}, {0, 5, 12, 22, 32}, {1, 1.1, 1.2, 1.3, 1.4}};
// The mass of a big body: armour hardly matters.
const Reponse kMasse{
    {0, 4, 8, 12, 16}, {1, .95, .9, .85, .8}, {0, 3, 6, 9, 12}, {1, 1.05, 1.1, 1.1, 1.15}};
// Bare hands and feet, almost useless against metal.
const Reponse kMains{
    {0, 8, 18, 30, 44}, {1, .8, .62, .45, .32}, {0, 6, 14, 26, 40}, {1, 1.1, 1.25, 1.4, 1.6}};
// Throws and locks: armour hinders them, weight helps the fall.
const Reponse kProjection{
    {0, 6, 12, 20, 28}, {1, .9, .8, .7, .6}, {0, 4, 8, 14, 20}, {1, 1.05, 1.1, 1.2, 1.3}};
// Lightning: metal armour draws it in.
const Reponse kFoudre{
    {0, 0, 2, -4, -8}, {1, 1, 1, 1.05, 1.1}, {0, 0, 0, -4, -8}, {1, 1, 1, .95, .9}};
// Fire: thick layers help a little.
const Reponse kFeu{
    {0, 3, 6, 8, 10}, {1, .95, .92, .9, .88}, {0, 2, 5, 6, 8}, {1, 1, 1.05, 1.05, 1.1}};
// Blasts of force, ice and water.
const Reponse kImpact{
    {0, 4, 8, 11, 15}, {1, .95, .9, .85, .8}, {0, 4, 7, 10, 14}, {1, 1.05, 1.1, 1.1, 1.15}};
// Entangling: ropes, coils and grips care little for armour.
const Reponse kEntrave{
    {0, 3, 6, 10, 14}, {1, .95, .9, .85, .8}, {0, 2, 4, 8, 12}, {1, 1, 1.05, 1.1, 1.15}};

// One attack table. Against armour type 1 the first hit comes at roll `debut`, then hits grow by
// `pente` per roll point (plus `pente2` per point above 100); the first critical (severity A)
// comes at `critDebut` and each `critPas` points raise the severity. Past E, the codes of
// `supers` (several criticals at once) follow one another at the same pace.
struct Profil {
    char genre;  // critical kind letter
    const Reponse* reponse;
    int debut;
    double pente;
    double pente2;
    int critDebut;
    double critPas;
    std::vector<std::string> supers;
};

struct ProfilNomme {
    const char* nom;
    Profil profil;
};

// Weapons whose handling sets them apart. Both spellings of the accented capitals are listed so
// that either form of the weapon list finds its profile.
const std::vector<ProfilNomme> kProfilsArmes = {
    // Tranchantes 1 main
    {"Dague", {'P', &kEstoc, 44, .16, .03, 70, 13, {}}},
    {"Main gauche", {'P', &kEstoc, 45, .15, .03, 70, 13, {}}},
    {"Rapière", {'P', &kEstoc, 40, .19, .04, 64, 12, {}}},
    {"Epée courte", {'T', &kTaille, 40, .19, .04, 68, 12, {}}},
    {"Épée courte", {'T', &kTaille, 40, .19, .04, 68, 12, {}}},
    {"Epée longue", {'T', &kTaille, 38, .21, .05, 66, 12, {}}},
    {"Épée longue", {'T', &kTaille, 38, .21, .05, 66, 12, {}}},
    {"Cimeterre", {'T', &kTaille, 37, .21, .04, 64, 12, {}}},
    {"Sabre", {'T', &kTaille, 38, .21, .04, 65, 12, {}}},
    {"Hachette", {'T', &kTaille, 44, .19, .04, 70, 13, {}}},
    {"Hache de bataille", {'T', &kTaille, 42, .23, .05, 68, 12, {}}},
    // Contondantes 1 main
    {"Masse de guerre", {'K', &kChoc, 40, .2, .05, 68, 12, {}}},
    {"Masse d'armes", {'K', &kChoc, 40, .2, .05, 68, 12, {}}},
    {"Marteau de guerre", {'K', &kChoc, 42, .21, .05, 66, 12, {}}},
    {"Fléau", {'K', &kChoc, 40, .22, .05, 66, 12, {}}},
    {"Fléau d'armes", {'K', &kChoc, 40, .22, .05, 66, 12, {}}},
    {"Morgenstern", {'K', &kChoc, 41, .22, .05, 66, 12, {}}},
    {"Gourdin", {'K', &kChoc, 46, .17, .03, 74, 14, {}}},
    {"Matraque", {'K', &kChoc, 47, .15, .02, 72, 14, {}}},
    // 2 mains
    {"Epée à deux mains", {'T', &kTaille, 40, .26, .07, 64, 11, {"FP"}}},
    {"Épée à deux mains", {'T', &kTaille, 40, .26, .07, 64, 11, {"FP"}}},
    {"Espadon", {'T', &kTaille, 41, .27, .07, 64, 11, {"FP"}}},
    {"Grande hache", {'T', &kTaille, 44, .28, .07, 66, 11, {"FK"}}},
    {"Hache à deux mains", {'T', &kTaille, 44, .28, .07, 66, 11, {"FK"}}},
    {"Bâton ferré", {'K', &kChoc, 42, .19, .04, 70, 13, {}}},
    {"Bâton de combat", {'K', &kChoc, 42, .18, .04, 70, 13, {}}},
    {"Marteau de bataille", {'K', &kChoc, 44, .27, .07, 64, 11, {"FK"}}},
    {"Fléau de guerre", {'K', &kChoc, 44, .27, .07, 64, 11, {"FK"}}},
    {"Fléau lourd", {'K', &kChoc, 44, .27, .07, 64, 11, {"FK"}}},
    // Arcs
    {"Arc court", {'P', &kTrait, 42, .18, .03, 70, 13, {}}},
    {"Arc long", {'P', &kTrait, 38, .21, .05, 66, 12, {}}},
    {"Arc composite", {'P', &kTrait, 40, .2, .05, 66, 12, {}}},
    {"Arbalète légère", {'P', &kTrait, 40, .19, .04, 66, 12, {}}},
    {"Arbalète lourde", {'P', &kTrait, 38, .24, .06, 62, 11, {}}},
    // Jet
    {"Dague de jet", {'P', &kEstoc, 48, .14, .02, 74, 14, {}}},
    {"Hache de jet", {'T', &kTaille, 46, .18, .03, 72, 13, {}}},
    {"Javelot", {'P', &kTrait, 44, .19, .04, 70, 13, {}}},
    {"Fronde", {'K', &kChoc, 46, .15, .03, 74, 14, {}}},
    {"Bolas", {'Q', &kEntrave, 52, .08, 0, 66, 15, {}}},
    {"Shuriken", {'P', &kEstoc, 50, .12, .02, 72, 13, {}}},
    // Hast
    {"Lance", {'P', &kEstoc, 40, .22, .05, 66, 12, {"FQ"}}},
    {"Lance de cavalerie", {'P', &kEstoc, 42, .25, .07, 64, 11, {"FQ"}}},
    {"Pique", {'P', &kEstoc, 42, .23, .05, 65, 12, {"FQ"}}},
    {"Hallebarde", {'T', &kTaille, 40, .26, .07, 64, 11, {"FP"}}},
    {"Guisarme", {'T', &kTaille, 41, .25, .06, 65, 11, {"FP"}}},
    {"Vouge", {'T', &kTaille, 42, .25, .06, 66, 12, {}}},
    {"Trident", {'P', &kEstoc, 42, .22, .05, 66, 12, {}}},
};

// Profile of a weapon the list above does not know: the kind of blow from the words of its name,
// the figures from its category (1 Tranchante 1 Main, 2 Contondante 1 Main, 3 2 Mains, 4 Arcs,
// 5 Jet, 6 Hast).
Profil profilParDefaut(const Arme& arme) {
    const std::string nom = minuscules(arme.nom);
    auto contient = [&](std::initializer_list<const char*> mots) {
        return std::any_of(mots.begin(), mots.end(),
                           [&](const char* mot) { return nom.find(mot) != std::string::npos; });
    };
    const int cat = (arme.cat >= 1 && arme.cat <= 6) ? arme.cat : 1;
    char genre = "TKTPPP"[cat - 1];
    if (contient({"masse", "marteau", "fléau", "gourdin", "bâton", "massue", "fronde", "matraque",
                  "morgenstern", "maillet", "poing"}))
        genre = 'K';
    else if (contient({"bolas", "filet", "lasso"}))
        genre = 'Q';
    else if (contient({"dague", "poignard", "stylet", "rapière", "arc", "arbalète", "lance",
                       "javelot", "trident", "pique", "épieu", "fourche", "shuriken", "fléchette",
                       "sarbacane", "main gauche", "estoc"}))
        genre = 'P';
    else if (contient({"pée", "epee", "sabre", "hache", "cimeterre", "espadon", "faux", "vouge",
                       "guisarme", "hallebarde", "glaive", "coutelas", "serpe"}))
        genre = 'T';

    struct Chiffres {
        int debut;
        double pente, pente2;
        int critDebut;
        double critPas;
    };
    static constexpr std::array<Chiffres, 6> parCategorie{{
        {40, .2, .04, 66, 12},
        {42, .2, .04, 68, 12},
        {42, .26, .07, 64, 11},
        {40, .2, .04, 66, 12},
        {46, .16, .03, 72, 13},
        {41, .24, .05, 66, 12},
    }};
    const Chiffres& c = parCategorie[cat - 1];
    const Reponse* reponse = &kTaille;
    switch (genre) {
        case 'K':
            reponse = &kChoc;
            break;
        case 'Q':
            reponse = &kEntrave;
            break;
        case 'P':
            reponse = (cat == 4 || cat == 5) ? &kTrait : &kEstoc;
            break;
        default:
            break;
    }
    return {genre, reponse, c.debut, c.pente, c.pente2, c.critDebut, c.critPas, {}};
}

Profil profilArme(const Arme& arme) {
    for (const auto& connu : kProfilsArmes)
        if (arme.nom == connu.nom) return connu.profil;
    return profilParDefaut(arme);
}

// Creature attacks (the codes MO, BE, GR… with their size prefix all read one table; the size
// only caps the roll, so small creatures never reach the bottom of the table), martial arts and
// bolt spells.
const std::vector<ProfilNomme> kAttaquesSpeciales = {
    {"Morsures", {'P', &kNaturel, 50, .14, .3, 80, 12, {"FP"}}},
    {"Pinces/Bec", {'T', &kNaturel, 48, .13, .28, 82, 12, {}}},
    {"Boutoir", {'K', &kMasse, 50, .15, .3, 82, 12, {"FB"}}},
    {"Chute/Ecrasement", {'K', &kMasse, 55, .16, .35, 84, 12, {"FK"}}},
    {"Cornes", {'P', &kEstoc, 50, .15, .3, 80, 12, {"FQ"}}},
    {"dard", {'P', &kEstoc, 52, .1, .22, 78, 11, {}}},
    {"Griffes", {'T', &kNaturel, 46, .14, .28, 82, 12, {}}},
    {"Piétinement", {'K', &kMasse, 55, .17, .33, 86, 12, {"FB"}}},
    {"Saisie", {'S', &kEntrave, 50, .08, .12, 74, 13, {"FS"}}},
    {"Petits animaux", {'M', &kNaturel, 45, .1, .15, 75, 13, {}}},
    {"Frappe Arts/martiaux", {'F', &kMains, 42, .14, .05, 65, 12, {}}},
    {"Projections Arts/martiaux", {'A', &kProjection, 48, .1, .03, 62, 12, {}}},
    {"Eclair Choquant", {'E', &kFoudre, 42, .12, 0, 66, 18, {}}},
    {"Eclair de Feu", {'C', &kFeu, 40, .2, .05, 66, 12, {}}},
    {"Eclair de Glace", {'I', &kImpact, 40, .2, .05, 66, 12, {"FF", "GF"}}},
    {"Eclair d Eau", {'I', &kImpact, 44, .16, .03, 68, 13, {}}},
    {"Eclair Foudroyant", {'E', &kFoudre, 38, .24, .06, 62, 11, {"FE", "GE"}}},
    {"Eclair de Metal", {'P', &kEstoc, 40, .22, .05, 64, 12, {"FP"}}},
    {"Eclair Lunaire", {'E', &kFoudre, 42, .18, .04, 64, 12, {}}},
    {"Eclair Noir", {'I', &kImpact, 40, .21, .05, 64, 12, {}}},
    {"Eclair de Feu Noir", {'C', &kFeu, 38, .25, .06, 62, 11, {}}},
    {"Eclair de Néther", {'I', &kImpact, 36, .26, .06, 62, 11, {"GE"}}},
    {"Eclair de Plasma", {'C', &kFeu, 36, .27, .07, 64, 12, {"HE", "IE", "JE"}}},
};

// Row ranges of every attack table: coarse where nothing happens, finer as the blows get
// serious, and 150 (the highest cap) alone. Together they cover 0..150 once each.
std::vector<std::pair<int, int>> rangeesAttaque() {
    std::vector<std::pair<int, int>> rangees{{0, 9}, {10, 19}, {20, 29}};
    for (int a = 30; a < 90; a += 5) rangees.emplace_back(a, a + 4);
    for (int a = 90; a < 150; a += 3) rangees.emplace_back(a, a + 2);
    rangees.emplace_back(150, 150);
    return rangees;
}

// The cell of armour type `ta` (1..20) for a modified roll `x`: empty, hits, or hits + code.
std::string cellule(const Profil& p, int x, int ta) {
    const int groupe = (ta - 1) / 4;
    const int couverture = (ta - 1) % 4;
    const Reponse& r = *p.reponse;
    const double seuil = p.debut + r.seuil[groupe] + 3 * couverture;
    if (x < seuil) return {};
    const double pente = r.pente[groupe] * (1 - 0.05 * couverture);
    // The epsilon keeps a result that lands on a whole number from flipping with the last bit.
    const int coups = static_cast<int>(std::floor(1 + (x - seuil) * p.pente * pente +
                                                  std::max(0, x - 100) * p.pente2 * pente + 1e-9));
    std::string texte = std::to_string(coups);

    const double critSeuil = p.critDebut + r.crit[groupe] + 2 * couverture;
    if (x < critSeuil) return texte;
    const double pas = p.critPas * r.pas[groupe];
    const int gravite = static_cast<int>(std::floor((x - critSeuil) / pas + 1e-9));
    if (gravite >= 5 && !p.supers.empty()) {
        const std::size_t i = std::min<std::size_t>(gravite - 5, p.supers.size() - 1);
        return texte + p.supers[i];
    }
    return texte + static_cast<char>('A' + std::min(gravite, 4)) + p.genre;
}

void ecrireTableAttaque(std::ostream& sortie, const std::string& nom, const Profil& profil) {
    for (const auto& [demin, demax] : rangeesAttaque()) {
        Ligne ligne{nom, std::to_string(demin), std::to_string(demax)};
        for (int ta = 1; ta <= 20; ++ta) ligne.push_back(cellule(profil, demin, ta));
        ecrireLigne(sortie, ligne);
    }
}

// ---------------------------------------------------------------------------------------------
// Critical tables
// ---------------------------------------------------------------------------------------------

// Rows of a table by roll band. The d100 tables read 1..100; the large-creature tables read an
// open-ended roll taken at 0 or more, so their bands run from 0 to the 16-bit maximum. `base` is
// the strength of the band before the severity adds its own.
struct BandeJet {
    int min, max;
    int base;
};
const std::vector<BandeJet> kBandesD100 = {
    {1, 5, 0},    {6, 10, 1},   {11, 20, 2},  {21, 30, 3},    {31, 40, 4}, {41, 50, 5},
    {51, 55, 6},  {56, 60, 7},  {61, 65, 8},  {66, 66, 10},   {67, 75, 9}, {76, 85, 10},
    {86, 90, 11}, {91, 95, 12}, {96, 99, 14}, {100, 100, 17},
};
const std::vector<BandeJet> kBandesGrandes = {
    {0, 5, 0},      {6, 15, 1},     {16, 25, 2},    {26, 35, 3},      {36, 45, 4},
    {46, 55, 5},    {56, 65, 6},    {66, 75, 7},    {76, 85, 8},      {86, 95, 9},
    {96, 100, 10},  {101, 110, 11}, {111, 120, 12}, {121, 135, 13},   {136, 150, 15},
    {151, 175, 17}, {176, 200, 19}, {201, 250, 22}, {251, 32767, 26},
};

// Effect letters of a mask, in the order the text tells them: R bleeding (hits per round),
// E stunned, P no parry, D must parry, I initiative lost, M activity modifier.
constexpr std::string_view kLettresEffets = "REPDIM";

struct Zone {
    std::string lieu;  // follows the severity's opening noun: "Entaille" + " au flanc"
    std::string masque;
};

struct Special {
    std::string texte;
    std::string masque;
    int mort = 0;
    int hs = 0;
};

// Strength of each effect for one table, and how its lasting hits read.
struct Coef {
    double pdc, etourdi, sansParade, doitParer, saignement, malus;
};
enum class Sang { Plaie, Brulure, Interne };

struct TableCritique {
    std::string nom;
    bool grande = false;  // open-ended roll bands instead of d100
    double echelle = 1;   // very large creatures feel each blow less
    Coef coef{};
    Sang sang = Sang::Plaie;
    std::array<std::array<std::string, 2>, 5> tetes;          // opening nouns, severities A to E
    std::vector<Zone> zones;                                  // one per band not written by hand
    std::map<std::size_t, std::array<Special, 5>> speciales;  // by band, severities A to E

    const std::vector<BandeJet>& bandes() const { return grande ? kBandesGrandes : kBandesD100; }
};

using Phrases = std::array<std::array<std::string, 3>, 3>;  // [weak, middle, strong][variant]

// What the lasting effects look like, for one kind of target.
struct Commentaires {
    Phrases etourdi, sansParade, doitParer, initiative, malus;
    Phrases plaie, brulure, interne;  // the hits lost each round, by the way they are lost
    std::array<std::string, 3> sansSuite, leger;  // nothing lasting: no hits, or a few
};

struct Critiques {
    std::vector<TableCritique> tables;  // in the order cc.csv lists them
    Commentaires combattant;  // a person or a beast of its size, that parries, strikes and bleeds
    Commentaires bete;        // a large creature: hide, scales and paws rather than guard
};

// ---------------------------------------------------------------------------------------------
// Reading the critical data: generateurs/critiques*.csv
// ---------------------------------------------------------------------------------------------
//
// critiques.csv              table, jet (d100 | ouvert), echelle, the six effect factors pdc,
//                            etourdi, pas de parade, doit parer, saignement, malus, and sang
//                            (plaie | brûlure | interne: how the lost hits read)
// critiques_titres.csv       table, gravite (A..E), titre 1, titre 2: the opening nouns
// critiques_zones.csv        table, lieu, effets: one place per band not written by hand, in
//                            band order; effets is a mask of the letters REPDIM
// critiques_manuelles.csv    table, jetmin, gravite, texte, effets, mort, hs: the bands written
//                            by hand, five severities each
// critiques_commentaires.csv cible (combattant | bête), effet, force (faible | moyenne | forte,
//                            empty for "sans suite" and "léger"), phrase 1..3

struct LigneDonnees {
    Ligne champs;    // the asked columns, in the order asked
    std::string ou;  // "critiques_zones.csv, ligne 12", for messages
};

bool echec(std::string& erreur, const LigneDonnees& ligne, const std::string& message) {
    erreur = ligne.ou + " : " + message;
    return false;
}

// The rows of a data file, with the fields of `colonnes` (found by header name, ASCII case and
// blanks around ignored). Returns nullopt with a message when the file cannot be read, lacks a
// column or has a row without it. Line numbers count records: data files hold no blank lines.
std::optional<std::vector<LigneDonnees>> lireDonnees(const fs::path& chemin,
                                                     const std::vector<std::string>& colonnes,
                                                     std::string& erreur) {
    const std::string nom = chemin.filename().string();
    const auto texte = LireFichier(chemin);
    if (!texte) {
        erreur = "lecture impossible : " + chemin.string();
        return std::nullopt;
    }
    const auto lignes = LireCsv(*texte, erreur);
    if (!lignes || lignes->empty()) {
        erreur = nom + " : " + (lignes ? "fichier vide" : erreur);
        return std::nullopt;
    }
    std::vector<std::size_t> positions;
    for (const std::string& colonne : colonnes) {
        const LigneCsv& entete = lignes->front();
        const auto trouvee = std::find_if(entete.begin(), entete.end(), [&](const ChampCsv& c) {
            return minuscules(Trim(c.texte)) == colonne;
        });
        if (trouvee == entete.end()) {
            erreur = nom + " : colonne « " + colonne + " » absente";
            return std::nullopt;
        }
        positions.push_back(static_cast<std::size_t>(trouvee - entete.begin()));
    }
    std::vector<LigneDonnees> sortie;
    for (std::size_t i = 1; i < lignes->size(); ++i) {
        LigneDonnees ligne{{}, nom + ", ligne " + std::to_string(i + 1)};
        for (std::size_t position : positions) {
            if (position >= (*lignes)[i].size()) {
                erreur =
                    ligne.ou + " : il manque la colonne « " + colonnes[ligne.champs.size()] + " »";
                return std::nullopt;
            }
            ligne.champs.push_back((*lignes)[i][position].texte);
        }
        sortie.push_back(std::move(ligne));
    }
    return sortie;
}

// The position of field `i` among `permis`; nullopt, with a message listing them, otherwise.
std::optional<std::size_t> choix(const LigneDonnees& ligne, std::size_t i,
                                 std::initializer_list<std::string_view> permis,
                                 std::string& erreur) {
    const auto trouve = std::find(permis.begin(), permis.end(), ligne.champs[i]);
    if (trouve != permis.end()) return static_cast<std::size_t>(trouve - permis.begin());
    std::string liste;
    for (std::string_view p : permis) liste += (liste.empty() ? "" : ", ") + std::string(p);
    echec(erreur, ligne, "« " + ligne.champs[i] + " » au lieu de : " + liste);
    return std::nullopt;
}

std::optional<std::size_t> gravite(const LigneDonnees& ligne, std::size_t i, std::string& erreur) {
    return choix(ligne, i, {"A", "B", "C", "D", "E"}, erreur);
}

std::optional<double> nombre(const LigneDonnees& ligne, std::size_t i, std::string& erreur) {
    const auto valeur = LireNombre(ligne.champs[i]);
    if (!valeur) echec(erreur, ligne, "nombre attendu, lu « " + ligne.champs[i] + " »");
    return valeur;
}

std::optional<int> entier(const LigneDonnees& ligne, std::size_t i, std::string& erreur) {
    const auto valeur = nombre(ligne, i, erreur);
    if (valeur && *valeur == std::trunc(*valeur) && std::abs(*valeur) <= 32767)
        return static_cast<int>(*valeur);
    if (valeur) echec(erreur, ligne, "entier attendu, lu « " + ligne.champs[i] + " »");
    return std::nullopt;
}

bool masqueValide(const LigneDonnees& ligne, std::size_t i, std::string& erreur) {
    if (ligne.champs[i].find_first_not_of(kLettresEffets) == std::string::npos) return true;
    return echec(erreur, ligne, "effets « " + ligne.champs[i] + " » : lettres permises REPDIM");
}

// Sets a text that the data must give once, and not empty.
bool remplir(std::string& cible, const LigneDonnees& ligne, std::size_t i, std::string& erreur) {
    if (ligne.champs[i].empty()) return echec(erreur, ligne, "texte vide");
    if (!cible.empty()) return echec(erreur, ligne, "déjà donné plus haut");
    cible = ligne.champs[i];
    return true;
}

TableCritique* trouverTable(Critiques& c, const LigneDonnees& ligne, std::string& erreur) {
    for (TableCritique& t : c.tables)
        if (t.nom == ligne.champs[0]) return &t;
    echec(erreur, ligne, "table « " + ligne.champs[0] + " » absente de critiques.csv");
    return nullptr;
}

bool lireTables(const fs::path& dossier, Critiques& c, std::string& erreur) {
    const auto lignes = lireDonnees(dossier / "critiques.csv",
                                    {"table", "jet", "echelle", "pdc", "etourdi", "pas de parade",
                                     "doit parer", "saignement", "malus", "sang"},
                                    erreur);
    if (!lignes) return false;
    for (const LigneDonnees& ligne : *lignes) {
        TableCritique t;
        t.nom = ligne.champs[0];
        for (const TableCritique& deja : c.tables)
            if (deja.nom == t.nom)
                return echec(erreur, ligne, "table « " + t.nom + " » en double");
        const auto jet = choix(ligne, 1, {"d100", "ouvert"}, erreur);
        if (!jet) return false;
        t.grande = *jet == 1;
        double* figures[] = {&t.echelle,         &t.coef.pdc,       &t.coef.etourdi,
                             &t.coef.sansParade, &t.coef.doitParer, &t.coef.saignement,
                             &t.coef.malus};
        for (std::size_t i = 0; i < std::size(figures); ++i) {
            const auto valeur = nombre(ligne, 2 + i, erreur);
            if (!valeur) return false;
            *figures[i] = *valeur;
        }
        const auto sang = choix(ligne, 9, {"plaie", "brûlure", "interne"}, erreur);
        if (!sang) return false;
        t.sang = static_cast<Sang>(*sang);
        c.tables.push_back(std::move(t));
    }
    if (c.tables.empty()) erreur = "critiques.csv : aucune table";
    return !c.tables.empty();
}

bool lireTitres(const fs::path& dossier, Critiques& c, std::string& erreur) {
    const auto lignes = lireDonnees(dossier / "critiques_titres.csv",
                                    {"table", "gravite", "titre 1", "titre 2"}, erreur);
    if (!lignes) return false;
    for (const LigneDonnees& ligne : *lignes) {
        TableCritique* t = trouverTable(c, ligne, erreur);
        const auto g = t ? gravite(ligne, 1, erreur) : std::nullopt;
        if (!g || !remplir(t->tetes[*g][0], ligne, 2, erreur) ||
            !remplir(t->tetes[*g][1], ligne, 3, erreur))
            return false;
    }
    for (const TableCritique& t : c.tables)
        for (std::size_t g = 0; g < 5; ++g)
            if (t.tetes[g][0].empty()) {
                erreur = "critiques_titres.csv : titres de la gravité " +
                         std::string(1, static_cast<char>('A' + g)) + " de « " + t.nom +
                         " » absents";
                return false;
            }
    return true;
}

bool lireZones(const fs::path& dossier, Critiques& c, std::string& erreur) {
    const auto lignes =
        lireDonnees(dossier / "critiques_zones.csv", {"table", "lieu", "effets"}, erreur);
    if (!lignes) return false;
    for (const LigneDonnees& ligne : *lignes) {
        TableCritique* t = trouverTable(c, ligne, erreur);
        if (!t || !masqueValide(ligne, 2, erreur)) return false;
        if (ligne.champs[1].empty()) return echec(erreur, ligne, "lieu vide");
        t->zones.push_back({ligne.champs[1], ligne.champs[2]});
    }
    return true;
}

bool lireSpeciales(const fs::path& dossier, Critiques& c, std::string& erreur) {
    const auto lignes =
        lireDonnees(dossier / "critiques_manuelles.csv",
                    {"table", "jetmin", "gravite", "texte", "effets", "mort", "hs"}, erreur);
    if (!lignes) return false;
    for (const LigneDonnees& ligne : *lignes) {
        TableCritique* t = trouverTable(c, ligne, erreur);
        const auto jetmin = t ? entier(ligne, 1, erreur) : std::nullopt;
        const auto g = jetmin ? gravite(ligne, 2, erreur) : std::nullopt;
        const auto mort = g ? entier(ligne, 5, erreur) : std::nullopt;
        const auto hs = mort ? entier(ligne, 6, erreur) : std::nullopt;
        if (!hs || !masqueValide(ligne, 4, erreur)) return false;
        const auto& bandes = t->bandes();
        const auto bande = std::find_if(bandes.begin(), bandes.end(),
                                        [&](const BandeJet& b) { return b.min == *jetmin; });
        if (bande == bandes.end())
            return echec(erreur, ligne, "aucune bande de jet ne commence à " + ligne.champs[1]);
        Special& s = t->speciales[static_cast<std::size_t>(bande - bandes.begin())][*g];
        if (!remplir(s.texte, ligne, 3, erreur)) return false;
        s.masque = ligne.champs[4];
        s.mort = *mort;
        s.hs = *hs;
    }
    for (const TableCritique& t : c.tables)
        for (const auto& [bande, gravites] : t.speciales)
            for (const Special& s : gravites)
                if (s.texte.empty()) {
                    erreur = "critiques_manuelles.csv : « " + t.nom + " », jet " +
                             std::to_string(t.bandes()[bande].min) +
                             " : il faut les gravités A à E";
                    return false;
                }
    return true;
}

bool lireCommentaires(const fs::path& dossier, Critiques& c, std::string& erreur) {
    const auto lignes =
        lireDonnees(dossier / "critiques_commentaires.csv",
                    {"cible", "effet", "force", "phrase 1", "phrase 2", "phrase 3"}, erreur);
    if (!lignes) return false;
    std::array<int, 2> lignesParCible{};
    for (const LigneDonnees& ligne : *lignes) {
        const auto cible = choix(ligne, 0, {"combattant", "bête"}, erreur);
        const auto effet =
            cible ? choix(ligne, 1,
                          {"étourdi", "pas de parade", "doit parer", "initiative", "malus",
                           "plaie", "brûlure", "interne", "sans suite", "léger"},
                          erreur)
                  : std::nullopt;
        if (!effet) return false;
        ++lignesParCible[*cible];
        Commentaires& com = *cible == 0 ? c.combattant : c.bete;
        std::array<std::string, 3>* phrases = nullptr;
        if (*effet >= 8) {
            if (!ligne.champs[2].empty())
                return echec(erreur, ligne, "pas de force pour « " + ligne.champs[1] + " »");
            phrases = *effet == 8 ? &com.sansSuite : &com.leger;
        } else {
            Phrases* parForce[] = {&com.etourdi, &com.sansParade, &com.doitParer, &com.initiative,
                                   &com.malus,   &com.plaie,      &com.brulure,   &com.interne};
            const auto force = choix(ligne, 2, {"faible", "moyenne", "forte"}, erreur);
            if (!force) return false;
            phrases = &(*parForce[*effet])[*force];
        }
        for (std::size_t i = 0; i < 3; ++i)
            if (!remplir((*phrases)[i], ligne, 3 + i, erreur)) return false;
    }
    // A row fills three places once each: the right number of rows fills them all.
    for (std::size_t cible = 0; cible < 2; ++cible)
        if (lignesParCible[cible] != 8 * 3 + 2) {
            erreur = std::string("critiques_commentaires.csv : il faut 26 lignes pour « ") +
                     (cible == 0 ? "combattant" : "bête") + " »";
            return false;
        }
    return true;
}

// The critical data of `dossier`, complete and checked: every table has its titles, its hand
// written bands with five severities, and one place per other band. Returns nullopt with a
// message naming the file and line otherwise.
std::optional<Critiques> lireCritiques(const fs::path& dossier, std::string& erreur) {
    Critiques c;
    if (!lireTables(dossier, c, erreur) || !lireTitres(dossier, c, erreur) ||
        !lireZones(dossier, c, erreur) || !lireSpeciales(dossier, c, erreur) ||
        !lireCommentaires(dossier, c, erreur))
        return std::nullopt;
    for (const TableCritique& t : c.tables) {
        const std::size_t attendues = t.bandes().size() - t.speciales.size();
        if (t.zones.size() != attendues) {
            erreur = "critiques_zones.csv : « " + t.nom + " » a " +
                     std::to_string(t.zones.size()) + " lieux, il en faut " +
                     std::to_string(attendues);
            return std::nullopt;
        }
    }
    return c;
}

// ---------------------------------------------------------------------------------------------
// Writing the critical tables
// ---------------------------------------------------------------------------------------------

struct Effets {
    int pdc = 0, etourdi = 0, sansParade = 0, doitParer = 0, pdcRd = 0, init = 0, malus = 0;
    int mort = 0, hs = 0;
};

int arrondi(double v) { return static_cast<int>(std::lround(v)); }

// Effects of a row of strength `force`: the hits always, the lasting effects named by the mask.
Effets calculerEffets(const Coef& c, double force, std::string_view masque) {
    Effets e;
    e.pdc = arrondi(force * c.pdc);
    auto duree = [&](double coef, double diviseur, int plafond) {
        return std::clamp(arrondi(force * coef / diviseur), 1, plafond);
    };
    for (char lettre : masque) {
        switch (lettre) {
            case 'R':
                e.pdcRd = duree(c.saignement, 6, 8);
                break;
            case 'E':
                e.etourdi = duree(c.etourdi, 8, 6);
                break;
            case 'P':
                e.sansParade = duree(c.sansParade, 9, 5);
                break;
            case 'D':
                e.doitParer = duree(c.doitParer, 9, 5);
                break;
            case 'I':
                e.init = duree(1, 10, 3);
                break;
            case 'M':
                e.malus = -5 * duree(c.malus, 4, 15);
                break;
            default:
                break;
        }
    }
    return e;
}

// The commentary of a composed row: the opening noun and the place, then what the effects look
// like, at most two of them, in the order of the mask.
std::string composerTexte(const Critiques& critiques, std::size_t numTable, int gravite,
                          std::size_t bande, double force, const Zone& zone) {
    const TableCritique& t = critiques.tables[numTable];
    const std::size_t graine = numTable * 7 + gravite * 3 + bande * 5;
    std::string texte = t.tetes[gravite][(bande + gravite + numTable) % 2] + " " + zone.lieu + ".";
    const int niveau = force < 9 ? 0 : (force < 18 ? 1 : 2);
    const std::size_t variante = graine % 3;
    const Commentaires& c = t.grande ? critiques.bete : critiques.combattant;
    std::size_t phrases = 0;
    for (; phrases < zone.masque.size() && phrases < 2; ++phrases) {
        const Phrases* source = &c.malus;
        switch (zone.masque[phrases]) {
            case 'R':
                source = t.sang == Sang::Plaie     ? &c.plaie
                         : t.sang == Sang::Brulure ? &c.brulure
                                                   : &c.interne;
                break;
            case 'E':
                source = &c.etourdi;
                break;
            case 'P':
                source = &c.sansParade;
                break;
            case 'D':
                source = &c.doitParer;
                break;
            case 'I':
                source = &c.initiative;
                break;
            default:
                break;
        }
        texte += " " + (*source)[niveau][(variante + phrases) % 3];
    }
    if (phrases == 0) texte += " " + (force < 2 ? c.sansSuite : c.leger)[variante];
    return texte;
}

void ecrireTablesCritiques(std::ostream& sortie, const Critiques& critiques) {
    ecrireLigne(sortie, {"table", "type", "jetmin", "jetmax", "Lib", "pdc", "etourdi",
                         "pas de parade", "doit parer", "pdc/rd", "init", "malus", "mort", "hs"});
    for (std::size_t n = 0; n < critiques.tables.size(); ++n) {
        const TableCritique& t = critiques.tables[n];
        const auto& bandes = t.bandes();
        const double pasGravite = t.grande ? 2.5 : 3.25;
        for (int g = 0; g < 5; ++g) {
            std::size_t zone = 0;
            for (std::size_t b = 0; b < bandes.size(); ++b) {
                const double force = t.echelle * (bandes[b].base + pasGravite * g);
                std::string texte;
                Effets e;
                const auto s = t.speciales.find(b);
                if (s != t.speciales.end()) {
                    const Special& sp = s->second[g];
                    texte = sp.texte;
                    e = calculerEffets(t.coef, force, sp.masque);
                    e.mort = sp.mort;
                    e.hs = sp.hs;
                } else {
                    const Zone& z = t.zones.at(zone++);
                    texte = composerTexte(critiques, n, g, b, force, z);
                    e = calculerEffets(t.coef, force, z.masque);
                }
                ecrireLigne(sortie, {t.nom, std::string(1, static_cast<char>('A' + g)),
                                     std::to_string(bandes[b].min), std::to_string(bandes[b].max),
                                     texte, std::to_string(e.pdc), std::to_string(e.etourdi),
                                     std::to_string(e.sansParade), std::to_string(e.doitParer),
                                     std::to_string(e.pdcRd), std::to_string(e.init),
                                     std::to_string(e.malus), std::to_string(e.mort),
                                     std::to_string(e.hs)});
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage : combat <dossier_données> <dossier_sortie>\n";
        return 2;
    }
    const fs::path donnees = argv[1];
    const fs::path sortie = argv[2];
    std::string erreur;
    const auto armes = lireArmes(donnees / "tables", erreur);
    if (!armes) {
        std::cerr << "combat : " << erreur << '\n';
        return 1;
    }
    const auto critiques = lireCritiques(donnees / "generateurs", erreur);
    if (!critiques) {
        std::cerr << "combat : " << erreur << '\n';
        return 1;
    }
    std::error_code ec;
    fs::create_directories(sortie, ec);

    std::ofstream attaques(sortie / "attaques.csv", std::ios::binary);
    Ligne entete{"arme", "demin", "demax"};
    for (int ta = 1; ta <= 20; ++ta) entete.push_back("TA" + std::to_string(ta));
    ecrireLigne(attaques, entete);
    std::set<std::string> noms;
    for (const auto& arme : *armes) {
        noms.insert(minuscules(arme.nom));
        ecrireTableAttaque(attaques, arme.nom, profilArme(arme));
    }
    for (const auto& speciale : kAttaquesSpeciales) {
        // A weapon of the same name already owns the table.
        if (!noms.insert(minuscules(speciale.nom)).second) continue;
        ecrireTableAttaque(attaques, speciale.nom, speciale.profil);
    }

    std::ofstream cc(sortie / "cc.csv", std::ios::binary);
    ecrireTablesCritiques(cc, *critiques);

    attaques.close();
    cc.close();
    if (!attaques || !cc) {
        std::cerr << "combat : écriture impossible dans " << sortie.string() << '\n';
        return 1;
    }
    return 0;
}
