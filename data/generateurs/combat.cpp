// Generates the combat data of the rules database: the attack tables (`attaques`) of every weapon,
// creature attack, martial art and bolt spell, and the critical tables (`cc`).
// Usage: combat <data_dir> <out_dir>. Reads <data_dir>/tables/Armes.csv (and its parts
// Armes.<part>.csv), writes <out_dir>/attaques.csv and <out_dir>/cc.csv. The output depends only
// on the weapon list: no randomness.

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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
const std::vector<int> kSpecialesD100 = {9, 14, 15};  // 66, 96-99, 100: written by hand

const std::vector<BandeJet> kBandesGrandes = {
    {0, 5, 0},      {6, 15, 1},     {16, 25, 2},    {26, 35, 3},      {36, 45, 4},
    {46, 55, 5},    {56, 65, 6},    {66, 75, 7},    {76, 85, 8},      {86, 95, 9},
    {96, 100, 10},  {101, 110, 11}, {111, 120, 12}, {121, 135, 13},   {136, 150, 15},
    {151, 175, 17}, {176, 200, 19}, {201, 250, 22}, {251, 32767, 26},
};
const std::vector<int> kSpecialesGrandes = {16, 17, 18};

// Effect letters of a mask, in the order the text tells them: R bleeding (hits per round),
// E stunned, P no parry, D must parry, I initiative lost, M activity modifier.
struct Zone {
    const char* lieu;  // follows the severity's opening noun: "Entaille" + " au flanc"
    const char* masque;
};

struct Special {
    const char* texte;
    const char* masque;
    int mort;
    int hs;
};

// Strength of each effect for one table, and how its lasting hits read.
struct Coef {
    double pdc, etourdi, sansParade, doitParer, saignement, malus;
};
enum class Sang { Plaie, Brulure, Interne };

struct TableCritique {
    const char* nom;
    bool grande;     // open-ended roll bands instead of d100
    double echelle;  // very large creatures feel each blow less
    Coef coef;
    Sang sang;
    std::array<std::array<const char*, 2>, 5> tetes;  // opening nouns, severities A to E
    std::vector<Zone> zones;                          // one per band not written by hand
    std::array<std::array<Special, 5>, 3> speciales;  // the hand-written bands, A to E
};

using Phrases = std::array<std::array<const char*, 3>, 3>;  // [weak, middle, strong][variant]

// What the lasting effects look like, for one kind of target.
struct Commentaires {
    Phrases etourdi, sansParade, doitParer, initiative, malus;
    Phrases plaie, brulure, interne;  // the hits lost each round, by the way they are lost
    std::array<const char*, 3> sansSuite, leger;  // nothing lasting: no hits, or a few
};

// A fighter: a person or a beast of its size, that parries, strikes and bleeds.
const Commentaires kCombattant{
    {{{"Il secoue la tête, sonné.", "Il vacille un instant.", "Il cligne des yeux, étourdi."},
      {"Sonné, il titube.", "Des étoiles dansent devant ses yeux.",
       "Ses oreilles bourdonnent ; il chancelle."},
      {"Assommé, il ne sait plus où il est.", "Il tourne sur lui-même, hébété.",
       "Le regard vide, il tient à peine debout."}}},
    {{{"Sa garde s'ouvre.", "Il baisse sa garde un instant.", "Son arme dévie, la garde ouverte."},
      {"Il en oublie de se couvrir.", "Sa garde vole en éclats.", "Il reste à découvert."},
      {"Totalement à découvert, il ne peut plus parer.",
       "Il laisse tomber sa garde, sans défense.", "Il n'a plus la force de lever son arme."}}},
    {{{"Il recule d'un pas.", "Il se met sur la défensive.", "Il rompt prudemment."},
      {"Il recule en se couvrant.", "Acculé, il ne pense qu'à se protéger.",
       "Il se replie derrière sa garde."},
      {"Il bat en retraite, sur la défensive.", "Paniqué, il ne fait plus que parer.",
       "Il recule pas à pas, sans oser riposter."}}},
    {{{"Il perd le rythme.", "Il a un temps de retard.", "Il hésite."},
      {"Il peine à reprendre l'avantage.", "Décontenancé, il se laisse devancer.",
       "Il cherche ses appuis."},
      {"Il ne sait plus d'où viendra le prochain coup.", "Désorienté, il subit le combat.",
       "Il a perdu toute initiative."}}},
    {{{"La douleur le gêne.", "Il grimace à chaque geste.", "Le membre s'engourdit."},
      {"Chaque mouvement lui coûte.", "La douleur ralentit ses gestes.",
       "Il serre les dents pour continuer."},
      {"Il se bat à grand-peine.", "La douleur le paralyse à moitié.",
       "Il ne tient plus que par la volonté."}}},
    {{{"Le sang perle.", "Un filet de sang coule.", "La plaie saigne un peu."},
      {"La plaie saigne abondamment.", "Le sang ruisselle.", "Le sang imbibe ses vêtements."},
      {"Le sang jaillit à chaque battement de cœur.", "Une mare de sang s'étend à ses pieds.",
       "Le sang coule à flots."}}},
    {{{"La peau rougit et cloque.", "Une odeur de chair roussie s'élève.", "La brûlure le lance."},
      {"La chair brûlée suinte.", "Les cloques éclatent.", "La brûlure s'étend."},
      {"La chair carbonisée se craquelle.", "La brûlure ronge les chairs.",
       "La chair fond et fume."}}},
    {{{"Un hématome enfle aussitôt.", "La peau bleuit.", "Un vaisseau éclate sous la peau."},
      {"Il crache un peu de sang.", "Un saignement interne commence.", "Il a du sang aux lèvres."},
      {"Il vomit du sang.", "Il saigne de l'intérieur.", "Ses organes sont touchés."}}},
    {"Sans effet notable.", "Il n'y prête pas attention.", "Plus de peur que de mal."},
    {"Rien de grave.", "Il encaisse sans broncher.", "La blessure reste superficielle."},
};

// A large or very large creature: hide, scales and paws rather than guard and clothes.
const Commentaires kBete{
    {{{"La bête secoue la tête.", "La créature vacille un instant.", "La bête s'ébroue, sonnée."},
      {"Sonnée, la bête titube.", "La créature chancelle sur ses pattes.",
       "La bête gronde, étourdie."},
      {"Assommée, la bête tourne sur elle-même.", "La créature titube, le regard vague.",
       "Hébétée, la bête tient à peine debout."}}},
    {{{"La bête se découvre.", "La créature se détourne un instant.",
       "La bête relâche sa vigilance."},
      {"La créature en oublie de se protéger.", "La bête reste exposée.",
       "La créature se cabre et s'expose."},
      {"La bête ne pense plus à se défendre.",
       "Totalement exposée, la créature se tord de douleur.", "La bête ne se protège plus."}}},
    {{{"La bête recule d'un pas.", "La créature se ramasse sur elle-même.",
       "La bête recule en grondant."},
      {"La créature recule en protégeant ses flancs.", "La bête se tient sur la défensive.",
       "La créature recule, méfiante."},
      {"La bête bat en retraite.", "Acculée, la créature ne fait plus que se défendre.",
       "La bête recule pas à pas en grondant."}}},
    {{{"La bête perd le rythme.", "La créature a un temps de retard.", "La bête hésite."},
      {"La créature cherche ses appuis.", "Déconcertée, la bête se laisse devancer.",
       "La créature peine à reprendre l'avantage."},
      {"Désorientée, la bête subit le combat.",
       "La créature ne sait plus d'où viennent les coups.", "La bête a perdu toute initiative."}}},
    {{{"La douleur gêne la bête.", "La créature boite légèrement.",
       "La bête grogne à chaque mouvement."},
      {"Chaque mouvement coûte à la créature.", "La bête boite bas.",
       "La douleur ralentit la créature."},
      {"La bête se traîne, à demi paralysée.", "La douleur paralyse à moitié la créature.",
       "La bête ne tient plus que par la rage."}}},
    {{{"Le sang perle.", "Un filet de sang coule sur le cuir.", "La plaie saigne un peu."},
      {"La plaie saigne abondamment.", "Le sang ruisselle sur son cuir.",
       "Le sang poisse son pelage."},
      {"Le sang jaillit à chaque battement de cœur.", "Une mare de sang s'étend sous la bête.",
       "Le sang coule à flots."}}},
    {{{"Le cuir roussit.", "Une odeur de poil brûlé s'élève.", "La brûlure lance la bête."},
      {"La chair brûlée suinte.", "Le cuir se craquelle et fume.", "La brûlure s'étend."},
      {"La chair carbonisée se craquelle.", "La brûlure ronge les chairs.",
       "La chair fond et fume."}}},
    {{{"Un hématome enfle sous le cuir.", "La chair meurtrie enfle.",
       "Un vaisseau éclate sous le cuir."},
      {"La bête crache un peu de sang.", "Un saignement interne commence.",
       "Du sang coule de la gueule."},
      {"La bête vomit du sang.", "La créature saigne de l'intérieur.",
       "Ses organes sont touchés."}}},
    {"Sans effet notable.", "La bête n'y prête pas attention.", "Le coup ne l'émeut guère."},
    {"Rien de grave.", "La créature encaisse sans broncher.", "La blessure reste superficielle."},
};

// The fifteen critical tables, with their texts, at the end of this file.
const std::vector<TableCritique>& tablesCritiques();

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
std::string composerTexte(const TableCritique& t, std::size_t numTable, int gravite,
                          std::size_t bande, double force, const Zone& zone) {
    const std::size_t graine = numTable * 7 + gravite * 3 + bande * 5;
    std::string texte =
        std::string(t.tetes[gravite][(bande + gravite + numTable) % 2]) + " " + zone.lieu + ".";
    const int niveau = force < 9 ? 0 : (force < 18 ? 1 : 2);
    const std::size_t variante = graine % 3;
    const Commentaires& c = t.grande ? kBete : kCombattant;
    int phrases = 0;
    for (const char* l = zone.masque; *l && phrases < 2; ++l, ++phrases) {
        const Phrases* source = &c.malus;
        switch (*l) {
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
        texte += std::string(" ") + (*source)[niveau][(variante + phrases) % 3];
    }
    if (phrases == 0) texte += std::string(" ") + (force < 2 ? c.sansSuite : c.leger)[variante];
    return texte;
}

void ecrireTablesCritiques(std::ostream& sortie) {
    ecrireLigne(sortie, {"table", "type", "jetmin", "jetmax", "Lib", "pdc", "etourdi",
                         "pas de parade", "doit parer", "pdc/rd", "init", "malus", "mort", "hs"});
    const auto& tables = tablesCritiques();
    for (std::size_t n = 0; n < tables.size(); ++n) {
        const TableCritique& t = tables[n];
        const auto& bandes = t.grande ? kBandesGrandes : kBandesD100;
        const auto& speciales = t.grande ? kSpecialesGrandes : kSpecialesD100;
        const double pasGravite = t.grande ? 2.5 : 3.25;
        for (int g = 0; g < 5; ++g) {
            std::size_t zone = 0;
            for (std::size_t b = 0; b < bandes.size(); ++b) {
                const double force = t.echelle * (bandes[b].base + pasGravite * g);
                std::string texte;
                Effets e;
                const auto s = std::find(speciales.begin(), speciales.end(), b);
                if (s != speciales.end()) {
                    const Special& sp = t.speciales[s - speciales.begin()][g];
                    texte = sp.texte;
                    e = calculerEffets(t.coef, force, sp.masque);
                    e.mort = sp.mort;
                    e.hs = sp.hs;
                } else {
                    const Zone& z = t.zones.at(zone++);
                    texte = composerTexte(t, n, g, b, force, z);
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

// ---------------------------------------------------------------------------------------------
// Texts of the critical tables
// ---------------------------------------------------------------------------------------------

const std::vector<TableCritique>& tablesCritiques() {
    static const std::vector<TableCritique> tables = {
        //
        // Blades.
        {"Taille",
         false,
         1,
         {.55, 1, 1, 1, 1.2, 1},
         Sang::Plaie,
         {{{"Estafilade", "Éraflure"},
           {"Entaille", "Coupure nette"},
           {"Profonde entaille", "Taillade"},
           {"Taillade sauvage", "Large plaie"},
           {"Coup de taille effroyable", "Tranchant dévastateur"}}},
         {{"à l'épaule", ""},
          {"sur l'avant-bras", "D"},
          {"au mollet", "I"},
          {"au flanc", "R"},
          {"à la cuisse", "RM"},
          {"au bras d'arme", "MP"},
          {"en travers du dos", "RE"},
          {"à la hanche", "RM"},
          {"sur le front", "ER"},
          {"au poignet", "PM"},
          {"au genou", "MR"},
          {"en travers de la poitrine", "RE"},
          {"au cou", "RE"}},
         {{{{{"Coup au coude d'arme : le bras pend, engourdi.", "M", 0, 0},
             {"La lame entaille les tendons du poignet ; il manque de lâcher son arme.", "MP", 0,
              0},
             {"Tendons du bras d'arme tranchés : le bras ne lui sert plus à rien.", "MPR", 0, 0},
             {"Le bras d'arme est tranché net au-dessus du coude. Il s'effondre en hurlant.", "R",
              0, 1},
             {"La lame fauche les deux jambes sous le genou. Il s'écroule et se vide de son sang.",
              "R", 0, 1}}},
           {{{"Coupure profonde au-dessus de l'œil ; le sang l'aveugle.", "ER", 0, 0},
             {"La lame ouvre l'abdomen sur une main de large.", "RM", 0, 0},
             {"La lame tranche les muscles du dos ; il se plie en deux.", "REM", 0, 0},
             {"La cuisse est ouverte jusqu'à l'os, l'artère touchée ; il tombe.", "R", 0, 1},
             {"La lame tranche la gorge. Il s'effondre, mort en quelques instants.", "", 1, 0}}},
           {{{"Taille nette à la nuque, juste sous le casque. Il vacille.", "ER", 0, 0},
             {"La lame arrache une oreille et entaille la joue ; hurlant, il lâche sa garde.",
              "REP", 0, 0},
             {"Coup du plat de la lame à la tempe : il s'étend, inconscient.", "", 0, 1},
             {"La lame s'enfonce dans le cou jusqu'aux vertèbres. Il meurt sur le coup.", "", 1,
              0},
             {"La tête vole d'un seul revers. Mort instantanée.", "", 1, 0}}}}}},
        //
        // Points.
        {"Perforation",
         false,
         1,
         {.5, 1, 1, 1, 1, 1.1},
         Sang::Plaie,
         {{{"Piqûre", "Égratignure"},
           {"Coup de pointe", "Perforation légère"},
           {"Perforation", "Coup d'estoc"},
           {"Perforation profonde", "Estoc violent"},
           {"Transpercement", "Estoc terrible"}}},
         {{"à la main", ""},
          {"à l'épaule", "D"},
          {"au mollet", "I"},
          {"au bras", "RM"},
          {"à la cuisse", "RM"},
          {"au flanc", "R"},
          {"sous l'aisselle", "RP"},
          {"au pied", "MI"},
          {"au ventre", "RE"},
          {"dans le dos", "RE"},
          {"au genou", "MP"},
          {"à la poitrine", "RE"},
          {"au bas-ventre", "REM"}},
         {{{{{"La pointe se fiche dans l'os du bras ; il peine à tenir son arme.", "M", 0, 0},
             {"La pointe traverse la main d'arme de part en part.", "MPR", 0, 0},
             {"La pointe lui crève un œil.", "REM", 0, 0},
             {"La pointe perce un poumon ; il s'effondre en suffoquant.", "R", 0, 1},
             {"Transpercé de part en part à hauteur du cœur. Il meurt sur le coup.", "", 1, 0}}},
           {{{"La pointe s'enfonce sous la clavicule ; le bras retombe.", "RM", 0, 0},
             {"La pointe perce la cuisse et touche l'artère.", "RM", 0, 0},
             {"La pointe pénètre entre les côtes jusqu'au poumon.", "REP", 0, 0},
             {"Le ventre transpercé, il tombe à genoux, les mains sur la plaie.", "R", 0, 1},
             {"La pointe entre par la gorge et ressort par la nuque. Mort.", "", 1, 0}}},
           {{{"Coup en plein visage qui lui ouvre la joue jusqu'aux dents.", "ER", 0, 0},
             {"La pointe glisse sous le menton et lui fend la mâchoire.", "REP", 0, 0},
             {"Coup à l'œil qui l'étend, inconscient.", "R", 0, 1},
             {"Coup en plein cœur. Il meurt en quelques instants.", "", 1, 0},
             {"La pointe traverse le crâne par la tempe. Mort instantanée.", "", 1, 0}}}}}},
        //
        // Blunt weapons.
        {"Contusion",
         false,
         1,
         {.6, 1.3, 1, 1, .6, 1},
         Sang::Interne,
         {{{"Coup léger", "Heurt"},
           {"Coup sourd", "Choc"},
           {"Coup violent", "Impact lourd"},
           {"Coup écrasant", "Choc brutal"},
           {"Coup fracassant", "Frappe broyante"}}},
         {{"sur l'avant-bras", ""},
          {"à l'épaule", "D"},
          {"à la cuisse", "I"},
          {"dans les côtes", "E"},
          {"sur le bras d'arme", "M"},
          {"au genou", "MD"},
          {"dans le dos", "E"},
          {"au ventre", "EP"},
          {"sur la hanche", "MI"},
          {"sur la clavicule", "MP"},
          {"sur le casque", "E"},
          {"à la mâchoire", "EP"},
          {"en pleine poitrine", "ERP"}},
         {{{{{"Coup sur la main d'arme : les doigts sont engourdis.", "M", 0, 0},
             {"L'épaule se déboîte dans un craquement.", "MP", 0, 0},
             {"Le bras d'arme se brise net.", "MPE", 0, 0},
             {"Le genou éclate ; il s'effondre et ne se relève pas.", "E", 0, 1},
             {"Coup à la colonne : les vertèbres éclatent. Il meurt.", "", 1, 0}}},
           {{{"Coup à la tempe : il voit trouble.", "EM", 0, 0},
             {"Plusieurs côtes cèdent dans un craquement sinistre.", "ERM", 0, 0},
             {"Le nez et la pommette éclatent ; il ne voit plus rien.", "EPR", 0, 0},
             {"Coup au crâne qui le plonge dans l'inconscience.", "", 0, 1},
             {"Le crâne se fend sous le choc. Mort sur le coup.", "", 1, 0}}},
           {{{"Coup sur la nuque : il tombe à genoux, sonné.", "EP", 0, 0},
             {"La mâchoire se brise ; il crache des dents.", "EPM", 0, 0},
             {"Le casque s'enfonce sur son crâne ; il s'écroule, inconscient.", "", 0, 1},
             {"La cage thoracique s'effondre. Il meurt en quelques instants.", "", 1, 0},
             {"Le crâne éclate comme une noix. Mort instantanée.", "", 1, 0}}}}}},
        //
        // Grips of creatures.
        {"Saisie",
         false,
         1,
         {.25, .8, 1.3, 1.2, .5, 1},
         Sang::Interne,
         {{{"Prise maladroite", "Prise furtive"},
           {"Prise ferme", "Agrippement"},
           {"Étreinte solide", "Prise puissante"},
           {"Étreinte écrasante", "Prise implacable"},
           {"Étau terrible", "Étreinte broyante"}}},
         {{"à la manche", ""},
          {"au poignet", "I"},
          {"à l'épaule", "D"},
          {"au bras d'arme", "DM"},
          {"à la cheville", "IM"},
          {"à la ceinture", "P"},
          {"au genou", "PI"},
          {"autour de la taille", "PD"},
          {"aux deux bras", "PM"},
          {"au cou", "PE"},
          {"autour du torse", "PM"},
          {"aux jambes", "PD"},
          {"à la gorge", "PEM"}},
         {{{{{"Il est pris par la cape et tiré en arrière.", "ID", 0, 0},
             {"L'arme lui est arrachée des mains et jetée au loin.", "PD", 0, 0},
             {"Le bras tordu dans le dos jusqu'à se luxer.", "PM", 0, 0},
             {"Enserré et plaqué au sol, il ne peut plus bouger.", "", 0, 1},
             {"Broyé dans l'étreinte, les côtes enfoncées, il perd connaissance.", "", 0, 1}}},
           {{{"Les jambes entravées, il manque de tomber.", "PI", 0, 0},
             {"Le bras d'arme immobilisé, il se débat en vain.", "PDM", 0, 0},
             {"Soulevé de terre et secoué comme un pantin.", "PEM", 0, 0},
             {"Étranglé, il perd connaissance.", "", 0, 1},
             {"La prise lui écrase la trachée. Il meurt étouffé.", "", 1, 0}}},
           {{{"Plaqué au sol, il se relève à grand-peine.", "PI", 0, 0},
             {"Entravé des pieds à la tête, il ne peut que se débattre.", "PDE", 0, 0},
             {"Immobilisé et désarmé, il est à la merci de son adversaire.", "", 0, 1},
             {"Jeté contre le sol, la nuque tordue, il ne bouge plus.", "", 0, 1},
             {"Une torsion brutale lui brise la nuque. Mort.", "", 1, 0}}}}}},
        //
        // Martial-arts strikes.
        {"frappe Arts/martiaux",
         false,
         1,
         {.45, 1.2, 1.1, 1, .6, 1},
         Sang::Interne,
         {{{"Coup du plat de la main", "Frappe légère"},
           {"Coup de poing", "Coup de pied"},
           {"Coup de paume violent", "Coup de genou"},
           {"Manchette redoutable", "Coup de talon"},
           {"Frappe foudroyante", "Coup de coude dévastateur"}}},
         {{"sur l'avant-bras", ""},
          {"à l'épaule", "I"},
          {"dans les côtes", "D"},
          {"au plexus", "E"},
          {"à la cuisse", "M"},
          {"au visage", "E"},
          {"au genou", "MI"},
          {"dans les reins", "EM"},
          {"au menton", "EP"},
          {"à la tempe", "EP"},
          {"au foie", "EM"},
          {"à la gorge", "EP"},
          {"sur la nuque", "EPR"}},
         {{{{{"Frappe sur le nerf du coude : le bras d'arme s'engourdit.", "M", 0, 0},
             {"Coup de pied à l'intérieur du genou ; la jambe plie.", "MP", 0, 0},
             {"Le tranchant de la main brise la clavicule.", "MPE", 0, 0},
             {"Coup de talon qui brise le genou ; il s'effondre.", "", 0, 1},
             {"Frappe au larynx qui lui écrase la gorge. Il meurt en suffoquant.", "", 1, 0}}},
           {{{"Double frappe au visage ; le nez saigne à flots.", "ER", 0, 0},
             {"Coup de genou au ventre qui le plie en deux.", "EPM", 0, 0},
             {"Enchaînement à la tête : il tient à peine debout.", "EPR", 0, 0},
             {"Frappe à la tempe qui l'étend, inconscient.", "", 0, 1},
             {"Coup à la nuque qui brise les vertèbres. Mort.", "", 1, 0}}},
           {{{"Coup au plexus qui lui coupe le souffle.", "EP", 0, 0},
             {"Coup de pied retourné en pleine mâchoire ; des dents volent.", "EPM", 0, 0},
             {"Frappe sèche sous l'oreille : il s'écroule, inconscient.", "", 0, 1},
             {"Frappe du plat de la main qui lui enfonce le nez dans le crâne. Mort.", "", 1, 0},
             {"Coup foudroyant au cœur ; il s'effondre sans un cri. Mort.", "", 1, 0}}}}}},
        //
        // Martial-arts throws and locks.
        {"Projection Arts/martiaux",
         false,
         1,
         {.5, 1.1, 1.2, 1, .6, 1},
         Sang::Interne,
         {{{"Poussée", "Bousculade"},
           {"Balayage", "Saisie rapide"},
           {"Projection", "Clé de bras"},
           {"Projection violente", "Clé brutale"},
           {"Projection fulgurante", "Clé implacable"}}},
         {{"qui le fait reculer", ""},
          {"qui le fait pivoter", "I"},
          {"qui le déporte sur le côté", "D"},
          {"qui le plie en avant", "DM"},
          {"qui lui fauche une jambe", "PI"},
          {"qui le jette à genoux", "P"},
          {"qui lui tord l'épaule", "M"},
          {"qui le projette au sol", "PE"},
          {"qui le retourne sur le dos", "PE"},
          {"qui lui tord le poignet", "PM"},
          {"qui le projette par-dessus la hanche", "PEM"},
          {"qui l'envoie rouler contre le sol", "EP"},
          {"qui le jette tête la première", "EPR"}},
         {{{{{"Tiré par le bras, il perd l'équilibre.", "PI", 0, 0},
             {"Clé de coude : l'arme lui échappe des mains.", "PM", 0, 0},
             {"L'épaule se luxe dans la clé.", "PME", 0, 0},
             {"Projeté sur la nuque, il reste au sol, inconscient.", "", 0, 1},
             {"Projeté tête en bas, sa nuque se brise sur le sol. Mort.", "", 1, 0}}},
           {{{"Balayé des deux pieds, il s'étale de tout son long.", "PE", 0, 0},
             {"Fauché et projeté, il retombe lourdement sur les côtes.", "PEM", 0, 0},
             {"Projeté contre un obstacle, il reste étourdi.", "PER", 0, 0},
             {"Projeté par-dessus l'épaule, il retombe sur le crâne, inconscient.", "", 0, 1},
             {"Clé de cou et projection : les vertèbres cèdent. Mort.", "", 1, 0}}},
           {{{"Renversé sur le dos, il cherche son souffle.", "PEI", 0, 0},
             {"Projeté et désarmé d'un même mouvement.", "PEM", 0, 0},
             {"Jeté au sol, le genou brisé sous lui.", "", 0, 1},
             {"Projeté la tête la première contre le sol ; il ne se relèvera pas.", "", 0, 1},
             {"Projection et torsion de la nuque. Il meurt sur le coup.", "", 1, 0}}}}}},
        //
        // Small animals.
        {"Petits Animaux",
         false,
         1,
         {.3, .7, .8, 1, .8, .8},
         Sang::Plaie,
         {{{"Griffure", "Mordillement"},
           {"Morsure", "Coup de griffe"},
           {"Morsure profonde", "Griffure profonde"},
           {"Morsure acharnée", "Lacération"},
           {"Morsure sauvage", "Assaut frénétique"}}},
         {{"à la botte", ""},
          {"à la main", "I"},
          {"au mollet", "D"},
          {"à la cheville", "R"},
          {"à l'avant-bras", "RM"},
          {"à la cuisse", "R"},
          {"à l'épaule", "RD"},
          {"à la main d'arme", "MP"},
          {"au genou", "MR"},
          {"au cou", "RE"},
          {"sous le bras", "RP"},
          {"à l'oreille", "RE"},
          {"près de l'œil", "REP"}},
         {{{{{"La bête s'accroche à sa manche et le gêne.", "DI", 0, 0},
             {"La bête lui saute au visage ; il recule en se protégeant.", "DE", 0, 0},
             {"Une morsure lui arrache un doigt de la main d'arme.", "RMP", 0, 0},
             {"La bête s'accroche à sa gorge ; il roule au sol en se débattant.", "RPE", 0, 0},
             {"Les crocs plantés dans la gorge ouvrent l'artère ; il s'effondre.", "R", 0, 1}}},
           {{{"Morsure au tendon de la cheville ; il boite.", "MR", 0, 0},
             {"Griffes au visage ; le sang l'aveugle.", "ERP", 0, 0},
             {"La bête lui lacère le ventre.", "RME", 0, 0},
             {"Morsure au cou qui touche une veine.", "REP", 0, 0},
             {"La bête lui arrache un œil ; fou de douleur, il ne se bat plus.", "R", 0, 1}}},
           {{{"La bête lui saute au visage et le griffe au front.", "ER", 0, 0},
             {"Morsure profonde au poignet ; il lâche son arme.", "RPM", 0, 0},
             {"La bête lui déchire la lèvre et la joue.", "REP", 0, 0},
             {"Les crocs dans la gorge, il s'effondre, hors de combat.", "R", 0, 1},
             {"La bête tranche la carotide d'un coup de dents. Mort.", "", 1, 0}}}}}},
        //
        // Loss of balance.
        {"Desequilibre",
         false,
         1,
         {.25, .9, 1.2, 1.1, .5, .8},
         Sang::Interne,
         {{{"Poussée légère", "Léger choc"},
           {"Poussée", "Choc"},
           {"Poussée violente", "Choc rude"},
           {"Choc brutal", "Bourrade puissante"},
           {"Choc terrible", "Poussée irrésistible"}}},
         {{"qui le fait hésiter", ""},
          {"qui le fait reculer d'un pas", "I"},
          {"qui le déporte sur le côté", "D"},
          {"qui lui fait perdre pied", "DI"},
          {"qui lui tord la cheville", "MI"},
          {"qui le met à genoux", "P"},
          {"qui l'envoie contre un obstacle", "PE"},
          {"qui le fait tourner sur lui-même", "PI"},
          {"qui lui fait perdre sa garde", "P"},
          {"qui le jette sur le flanc", "PE"},
          {"qui l'envoie rouler au sol", "PED"},
          {"qui le renverse sur le dos", "PEI"},
          {"qui le projette contre le sol", "PEM"}},
         {{{{{"Il trébuche sur ses propres pieds.", "IP", 0, 0},
             {"Il glisse et son arme lui échappe un instant.", "PD", 0, 0},
             {"Il tombe sur le coude ; le bras d'arme est engourdi.", "PME", 0, 0},
             {"Il s'effondre sur une jambe tordue et ne se relève qu'à grand-peine.", "PEM", 0, 0},
             {"Renversé, il heurte le sol de la tête et perd connaissance.", "", 0, 1}}},
           {{{"Il chancelle et tombe sur un genou.", "PI", 0, 0},
             {"Il bascule en arrière et s'affale.", "PE", 0, 0},
             {"Il s'étale face contre terre et se cogne le visage.", "PER", 0, 0},
             {"Il tombe lourdement et se démet l'épaule.", "PEM", 0, 0},
             {"Sa tête heurte violemment le sol ; il reste inerte.", "", 0, 1}}},
           {{{"Il perd pied et s'étale de tout son long.", "PEI", 0, 0},
             {"Renversé, il roule au sol ; son arme lui échappe.", "PED", 0, 0},
             {"Sa cheville se brise dans la chute.", "PEM", 0, 0},
             {"Il tombe à la renverse et se fend le crâne ; inconscient.", "", 0, 1},
             {"Précipité au sol, la nuque brisée. Mort.", "", 1, 0}}}}}},
        //
        // Lightning.
        {"Electricité",
         false,
         1,
         {.45, 1.4, 1, 1, .7, 1},
         Sang::Brulure,
         {{{"Picotement", "Étincelle"},
           {"Décharge", "Arc électrique"},
           {"Forte décharge", "Arc crépitant"},
           {"Décharge violente", "Éclair aveuglant"},
           {"Décharge foudroyante", "Foudre déchaînée"}}},
         {{"sur l'arme", ""},
          {"à la main", "I"},
          {"au bras", "D"},
          {"à l'épaule", "E"},
          {"aux jambes", "EM"},
          {"dans le dos", "E"},
          {"à la poitrine", "EP"},
          {"à travers l'armure", "EP"},
          {"au visage", "EP"},
          {"le long de la colonne", "EPM"},
          {"au cou", "EPR"},
          {"sur le casque", "EP"},
          {"en pleine poitrine", "EPR"}},
         {{{{{"La décharge lui crispe la main sur son arme.", "IM", 0, 0},
             {"Ses muscles se tétanisent ; il lâche son arme.", "PE", 0, 0},
             {"L'arc lui brûle les yeux ; il est aveuglé.", "EPM", 0, 0},
             {"Son cœur s'emballe ; il s'effondre, agité de spasmes.", "", 0, 1},
             {"Le cœur s'arrête net sous la décharge. Mort.", "", 1, 0}}},
           {{{"La décharge lui hérisse les cheveux ; il reste hébété.", "E", 0, 0},
             {"Les nerfs du bras d'arme sont grillés.", "EMP", 0, 0},
             {"Jeté à terre, il est secoué de convulsions.", "EPR", 0, 0},
             {"La décharge traverse le crâne ; il perd connaissance.", "", 0, 1},
             {"Carbonisé de l'intérieur, il s'écroule en fumant. Mort.", "", 1, 0}}},
           {{{"L'éclair l'éblouit et le fait tituber.", "EP", 0, 0},
             {"Des arcs bleus courent sur tout son corps ; il hurle.", "EPR", 0, 0},
             {"Foudroyé, il tombe raide, inconscient.", "", 0, 1},
             {"Le cœur et les poumons lâchent. Il meurt en quelques instants.", "", 1, 0},
             {"Il n'en reste qu'une silhouette calcinée. Mort instantanée.", "", 1, 0}}}}}},
        //
        // Fire.
        {"Chaleur",
         false,
         1,
         {.6, .9, 1, 1, 1.1, 1},
         Sang::Brulure,
         {{{"Brûlure légère", "Bouffée de chaleur"},
           {"Brûlure", "Flammèche"},
           {"Brûlure vive", "Jet de flammes"},
           {"Brûlure profonde", "Langue de feu"},
           {"Embrasement", "Brasier"}}},
         {{"sur la manche", ""},
          {"sur la main", "I"},
          {"aux jambes", "D"},
          {"sur le bras", "R"},
          {"à l'épaule", "RM"},
          {"sur le torse", "R"},
          {"au visage", "RE"},
          {"sur le dos", "RM"},
          {"aux mains", "RMP"},
          {"sur les cuisses", "RM"},
          {"au cou", "RE"},
          {"aux yeux", "REP"},
          {"sur tout le corps", "REM"}},
         {{{{{"Ses sourcils et ses cheveux flambent.", "DI", 0, 0},
             {"La garde de son arme devient brûlante ; il la lâche.", "PM", 0, 0},
             {"Ses vêtements prennent feu ; il se roule au sol.", "PRE", 0, 0},
             {"Les flammes lui brûlent les poumons ; il s'effondre.", "", 0, 1},
             {"Changé en torche vivante, il meurt dans les flammes.", "", 1, 0}}},
           {{{"Les flammes lèchent son visage ; il recule en criant.", "RD", 0, 0},
             {"Brûlure aux yeux ; il voit à peine.", "REM", 0, 0},
             {"L'armure chauffée à blanc lui cuit la chair.", "REM", 0, 0},
             {"Cuit dans son armure, il s'écroule.", "", 0, 1},
             {"La chaleur lui calcine la gorge et les poumons. Mort.", "", 1, 0}}},
           {{{"Un souffle brûlant le fait suffoquer.", "EP", 0, 0},
             {"Les flammes dévorent son bras d'arme.", "RMP", 0, 0},
             {"Brûlé au visage, aveuglé, il tombe inconscient.", "", 0, 1},
             {"Embrasé de la tête aux pieds, il meurt en quelques instants.", "", 1, 0},
             {"Il n'en reste qu'un tas de cendres fumantes. Mort.", "", 1, 0}}}}}},
        //
        // Blasts, ice and water.
        {"Impact",
         false,
         1,
         {.6, 1.2, 1, 1, .6, 1},
         Sang::Interne,
         {{{"Choc léger", "Souffle"},
           {"Impact", "Heurt"},
           {"Impact violent", "Onde de choc"},
           {"Impact écrasant", "Déflagration"},
           {"Impact titanesque", "Explosion"}}},
         {{"à l'épaule", ""},
          {"au bras", "D"},
          {"à la hanche", "I"},
          {"dans le ventre", "E"},
          {"sur les jambes", "MP"},
          {"dans le dos", "E"},
          {"en pleine poitrine", "EP"},
          {"au côté", "ED"},
          {"au visage", "EP"},
          {"sur le casque", "EP"},
          {"dans les côtes", "EPR"},
          {"à la nuque", "EPM"},
          {"en plein torse", "EPR"}},
         {{{{{"Projeté en arrière de trois pas.", "DI", 0, 0},
             {"Son arme lui est arrachée par le choc.", "PE", 0, 0},
             {"Le bras d'arme se brise sous l'impact.", "PME", 0, 0},
             {"Soufflé contre un mur, il glisse au sol, inconscient.", "", 0, 1},
             {"L'impact lui broie la cage thoracique. Mort.", "", 1, 0}}},
           {{{"Le choc le renverse ; il se relève, sonné.", "EP", 0, 0},
             {"Tympans crevés ; il n'entend plus rien.", "EMR", 0, 0},
             {"Côtes enfoncées ; il respire à peine.", "EPR", 0, 0},
             {"Projeté à plusieurs mètres, il retombe inerte.", "", 0, 1},
             {"Le crâne éclate sous l'impact. Mort.", "", 1, 0}}},
           {{{"L'impact lui coupe le souffle.", "EP", 0, 0},
             {"Projeté au sol, l'épaule démise.", "EPM", 0, 0},
             {"Le choc le plonge dans l'inconscience.", "", 0, 1},
             {"Os brisés, organes éclatés : il meurt en quelques instants.", "", 1, 0},
             {"Pulvérisé par l'impact. Mort instantanée.", "", 1, 0}}}}}},
        //
        // Physical blows against large creatures (open-ended roll).
        {"Grandes Créatures",
         true,
         1,
         {.9, .8, .8, .8, 1, .8},
         Sang::Plaie,
         {{{"Coup sans force", "Coup mal ajusté"},
           {"Coup appuyé", "Coup solide"},
           {"Coup puissant", "Coup précis"},
           {"Coup terrible", "Coup brutal"},
           {"Coup magistral", "Coup dévastateur"}}},
         {{"sur le cuir de l'épaule", ""},
          {"sur le flanc", ""},
          {"à la patte avant", "I"},
          {"sur l'échine", "D"},
          {"au poitrail", "R"},
          {"à la patte arrière", "M"},
          {"au cou", "R"},
          {"sur le museau", "E"},
          {"au ventre", "RM"},
          {"à la gorge", "RE"},
          {"à l'articulation de l'épaule", "MP"},
          {"sous le poitrail", "RE"},
          {"au jarret", "MP"},
          {"près de l'œil", "EPR"},
          {"dans les flancs", "REM"},
          {"à la base du crâne", "EPR"}},
         {{{{{"Le coup atteint une articulation ; la créature boite.", "MI", 0, 0},
             {"Une large plaie s'ouvre au cou ; le sang coule à flots.", "RE", 0, 0},
             {"Le coup atteint l'œil ; la bête rugit et se cabre.", "EPR", 0, 0},
             {"Tendons de la patte tranchés : la créature s'effondre sur le flanc.", "EPMR", 0, 0},
             {"Le coup plonge jusqu'au cœur ; la bête s'abat.", "", 0, 1}}},
           {{{"Le coup déchire les muscles du poitrail.", "RM", 0, 0},
             {"Coup au crâne qui fait vaciller la bête.", "EPR", 0, 0},
             {"Une artère est ouverte ; la bête titube en se vidant de son sang.", "RE", 0, 0},
             {"La colonne est touchée ; l'arrière-train ne répond plus.", "", 0, 1},
             {"Le coup atteint le cœur. La créature meurt.", "", 1, 0}}},
           {{{"Coup au mufle : la bête secoue la tête, aveuglée de douleur.", "EPM", 0, 0},
             {"Une patte à demi tranchée, la bête s'écroule.", "EPMR", 0, 0},
             {"Le coup l'atteint au cerveau par l'orbite ; elle s'effondre.", "", 0, 1},
             {"Coup à la nuque qui brise la colonne. Mort.", "", 1, 0},
             {"Coup parfait au cœur : la bête s'abat, morte.", "", 1, 0}}}}}},
        //
        // Physical blows against very large creatures.
        {"Très Grandes Créatures",
         true,
         .75,
         {1, .6, .6, .6, 1, .6},
         Sang::Plaie,
         {{{"Coup dérisoire", "Coup perdu"},
           {"Coup ferme", "Coup appuyé"},
           {"Coup puissant", "Coup bien placé"},
           {"Coup terrible", "Coup formidable"},
           {"Coup prodigieux", "Coup héroïque"}}},
         {{"contre une écaille", ""},
          {"sur la carapace du dos", ""},
          {"sur la patte", ""},
          {"sur le flanc", "I"},
          {"à la queue", "D"},
          {"au poitrail", "R"},
          {"sous une écaille", "R"},
          {"au membre avant", "M"},
          {"au cou", "R"},
          {"au ventre", "RM"},
          {"au genou", "MP"},
          {"sous la mâchoire", "RE"},
          {"à l'articulation d'un membre", "MP"},
          {"au museau", "EP"},
          {"près de l'œil", "EPR"},
          {"dans une veine du cou", "REP"}},
         {{{{{"Le coup arrache une plaque d'écailles.", "R", 0, 0},
             {"Le coup pénètre entre deux plaques ; la créature rugit.", "RE", 0, 0},
             {"Le coup crève un œil ; la créature se cabre.", "EPR", 0, 0},
             {"Un tendon est tranché ; la créature s'affaisse d'un côté.", "PMR", 0, 0},
             {"Le coup ouvre le ventre ; la créature chancelle.", "EPMR", 0, 0}}},
           {{{"Coup profond au cou ; un sang noir ruisselle.", "R", 0, 0},
             {"Le coup brise une griffe et fend la patte.", "MR", 0, 0},
             {"Le coup touche un poumon ; la créature crache du sang.", "EPR", 0, 0},
             {"Coup au crâne qui laisse la créature hébétée.", "EPMR", 0, 0},
             {"Le coup tranche une artère majeure ; la créature s'écroule.", "", 0, 1}}},
           {{{"Coup sous l'œil ; la créature secoue la tête, aveuglée de sang.", "EPR", 0, 0},
             {"Le coup perce le palais ; la créature rugit de douleur.", "EPMR", 0, 0},
             {"Coup à la gorge ; la créature s'effondre en gargouillant.", "EPMR", 0, 0},
             {"Coup au cœur ; la créature s'effondre, agonisante.", "", 0, 1},
             {"Coup au cerveau par l'orbite. La créature meurt.", "", 1, 0}}}}}},
        //
        // Spells against large creatures.
        {"Mag Grandes Créatures",
         true,
         1,
         {.9, .9, .8, .8, .8, .8},
         Sang::Brulure,
         {{{"Énergie dispersée", "Effet amorti"},
           {"Choc magique", "Décharge"},
           {"Onde de choc", "Déchirure d'énergie"},
           {"Déflagration", "Impact majeur"},
           {"Déchaînement", "Cataclysme"}}},
         {{"qui crépite sur le cuir", ""},
          {"sur le flanc", ""},
          {"sur une patte", "I"},
          {"sur l'échine", "D"},
          {"au poitrail", "E"},
          {"au ventre", "R"},
          {"à la tête", "E"},
          {"sur le dos", "RM"},
          {"au cou", "RE"},
          {"aux pattes avant", "MP"},
          {"au museau", "EP"},
          {"en plein corps", "ER"},
          {"sur les flancs", "RM"},
          {"aux yeux", "EPR"},
          {"au cœur de la masse", "EPM"},
          {"à la base du crâne", "EPR"}},
         {{{{{"La magie embrase la fourrure ; la bête se roule au sol.", "PR", 0, 0},
             {"La déflagration renverse la bête.", "EPR", 0, 0},
             {"Aveuglée par l'éclair, la bête frappe au hasard.", "EPM", 0, 0},
             {"Les pattes arrière sont paralysées.", "EPMR", 0, 0},
             {"La déflagration lui éclate les poumons ; elle s'effondre.", "", 0, 1}}},
           {{{"La décharge fige la bête un instant.", "EP", 0, 0},
             {"La chair fume ; la bête hurle de douleur.", "ERM", 0, 0},
             {"La magie lui brûle les yeux et la gueule.", "EPMR", 0, 0},
             {"La bête s'écroule, agitée de convulsions.", "", 0, 1},
             {"Le sort lui traverse le crâne. La bête meurt.", "", 1, 0}}},
           {{{"Une onde de choc fait tituber la bête.", "EPM", 0, 0},
             {"La bête est projetée et roule sur le dos.", "EPMR", 0, 0},
             {"Le sort la frappe au cœur ; elle s'effondre.", "", 0, 1},
             {"La créature éclate de l'intérieur. Mort.", "", 1, 0},
             {"Il ne reste de la bête qu'une carcasse fumante. Mort.", "", 1, 0}}}}}},
        //
        // Spells against very large creatures.
        {"Mag Très Grandes Créatures",
         true,
         .75,
         {1, .7, .6, .6, .8, .6},
         Sang::Brulure,
         {{{"Énergie absorbée", "Effet dérisoire"},
           {"Choc magique", "Décharge"},
           {"Onde de choc", "Déchirure d'énergie"},
           {"Déflagration", "Impact majeur"},
           {"Déchaînement", "Cataclysme"}}},
         {{"qui se perd contre les écailles", ""},
          {"sur la carapace", ""},
          {"sur une patte", ""},
          {"sur le flanc", "I"},
          {"à la queue", "D"},
          {"sur le dos", "R"},
          {"au poitrail", "E"},
          {"sur le membre avant", "M"},
          {"au cou", "RE"},
          {"au ventre", "RM"},
          {"aux articulations", "MP"},
          {"à la tête", "EP"},
          {"sous la mâchoire", "ER"},
          {"aux yeux", "EPR"},
          {"dans la gueule", "EPR"},
          {"en plein cœur", "EPMR"}},
         {{{{{"L'énergie fait éclater des écailles.", "R", 0, 0},
             {"La créature tressaille, les muscles tétanisés.", "EP", 0, 0},
             {"Brûlée aux yeux, la créature se cabre en rugissant.", "EPR", 0, 0},
             {"La magie paralyse un membre ; la créature s'affaisse.", "EPMR", 0, 0},
             {"La déflagration lui ouvre le flanc.", "EPMR", 0, 0}}},
           {{{"La décharge court le long de l'échine.", "ER", 0, 0},
             {"Une onde de choc secoue la créature de la tête à la queue.", "EPM", 0, 0},
             {"Le sort lui brûle la gorge ; elle suffoque.", "EPMR", 0, 0},
             {"La créature s'abat, secouée de spasmes.", "EPMR", 0, 0},
             {"La magie lui arrête le cœur ; elle s'effondre.", "", 0, 1}}},
           {{{"La créature vacille sous le choc.", "EPM", 0, 0},
             {"La magie lui brûle un œil.", "EPMR", 0, 0},
             {"Le sort lui traverse le crâne ; elle chancelle.", "EPMR", 0, 0},
             {"La créature s'effondre, foudroyée.", "", 0, 1},
             {"Le sort consume la créature de l'intérieur. Mort.", "", 1, 0}}}}}},
    };
    return tables;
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
    ecrireTablesCritiques(cc);

    attaques.close();
    cc.close();
    if (!attaques || !cc) {
        std::cerr << "combat : écriture impossible dans " << sortie.string() << '\n';
        return 1;
    }
    return 0;
}
