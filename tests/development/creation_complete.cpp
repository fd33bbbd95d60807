// The whole windowless random creation for tests and benchmarks.
#include "creation_complete.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "core/perso.h"
#include "core/regles.h"
#include "creation/creation_hasard.h"
#include "development/competences.h"

// Each automatic step that does not run only once is replaced by a wrapper that takes the points
// before and after the original. The wrapper keeps `suivi` by reference, so `suivi` has to live as
// long as the sequence can still run these steps.
void SuivrePoints(SequenceCreation& sequence, SuiviPoints& suivi) {
    for (const SequenceCreation::EtapeEnregistree& etape : sequence.etapesAuto()) {
        if (etape.rythme == Rythme::UneFois) continue;
        const bool developpement = etape.nom == etapes::Developpement;
        // The step's own callable is copied into the wrapper before the registration is replaced,
        // so the wrapper still runs the step's code. The name and the development flag are copied
        // too, because `etape` belongs to the loop.
        sequence.remplacerAuto(etape.nom, [original = etape.executer, nom = etape.nom,
                                           developpement, &suivi](Session& s, int16_t n) {
            // Both pools are read before the step runs, since the step changes them in the
            // session.
            const int prim = s.PdevPrim;
            const int sec = s.PdevSec;
            const bool reussi = original(s, n);
            // Overspending is counted only when the total crosses from 0 or more to below 0, so a
            // level is charged once, to the step that crossed. For example, 5/2 becoming −1/0 is
            // counted; a later step taking −1/0 to −3/0 is not.
            if (prim + sec >= 0 && s.PdevPrim + s.PdevSec < 0) ++suivi.depassements[nom];
            // No step buys on credit; the development alone may also never gain points.
            const bool sousZero = s.PdevPrim < std::min(prim, 0) || s.PdevSec < std::min(sec, 0);
            const bool gagne = developpement && s.PdevPrim + s.PdevSec > prim + sec;
            if (sousZero || gagne)
                suivi.defauts.push_back(
                    "niveau " + std::to_string(s.NivCourant) + ", " + nom + " : points " +
                    std::to_string(prim) + "/" + std::to_string(sec) + " devenus " +
                    std::to_string(s.PdevPrim) + "/" + std::to_string(s.PdevSec));
            // The original's result is passed through unchanged, so the sequence reacts to a
            // failed step as it would without the wrapper.
            return reussi;
        });
    }
}

namespace {

// The persos fields the sheet reads as numbers.
constexpr const char* champsNumeriques[] = {
    "niveau", "nblan",        "pdc",      "pdcm", "pp",   "bd",   "app",  "or",   "taille",
    "poids",  "Age apparent", "Age réel", "sexe", "cont", "conp", "agit", "agip", "autt",
    "autp",   "memt",         "memp",     "rait", "raip", "rapt", "rapp", "fort", "forp",
    "empp",   "empt",         "intt",     "intp", "prep", "pret", "speco", "spead", "spera",
    "speme",  "speag",        "spefo",    "sperp", "spepr", "speem", "speit"};

}  // namespace

// Faults are collected rather than stopping at the first one. The only early return is a missing
// character row, because every later check reads it.
std::vector<std::string> DefautsPersonnage(Session& s) {
    std::vector<std::string> defauts;
    auto defaut = [&defauts](std::string texte) { defauts.push_back(std::move(texte)); };

    // SQLite's integrity check yields the single text "ok" when the file is sound; only the first
    // returned row is compared.
    Recordset integrite = s.base.ouvrir("pragma integrity_check");
    if (integrite.champ(0).texte() != "ok") defaut("intégrité : " + integrite.champ(0).texte());

    Recordset p = s.base.ouvrir("select * from persos where au_id = ?", {Valeur(s.PersoId)});
    // An invalid query and an empty result are both reported as a missing character.
    if (!p.valide() || p.fin()) {
        defaut("pas de personnage " + std::to_string(s.PersoId));
        return defauts;
    }
    // A null or text value in any listed field is a fault; integers and reals both pass.
    for (const char* champ : champsNumeriques) {
        const Valeur v = p.champ(champ);
        if (!v.estEntier() && !v.estReel()) defaut(std::string(champ) + " n'est pas un nombre");
    }

    // Entries are read by index until `EntreeLangue` returns an empty string, so `entrees` ends as
    // the count. An entry whose part before '/' is "X" is reported once per such entry; without a
    // '/', the whole entry is compared.
    const std::string langues = p.texte("langues");
    int entrees = 0;
    for (std::string e; !(e = EntreeLangue(langues, entrees)).empty(); ++entrees)
        if (e.substr(0, e.find('/')) == "X") defaut("langue à choisir restée : " + langues);
    if (entrees != p.entier("nblan"))
        defaut(std::to_string(entrees) + " langues pour nblan " + p.texte("nblan") + " : " +
               langues);

    // Exactly 11 list items are required, whatever they hold.
    const size_t directions = SeparerListe(p.texte("dirsorts")).size();
    if (directions != 11)
        defaut(std::to_string(directions) + " directions de sorts : " + p.texte("dirsorts"));

    // The level is read once from the stored row and used for every skill total.
    const int niveau = static_cast<int>(p.entier("niveau"));
    Recordset c = s.base.ouvrir("select * from carac where aut = ?", {Valeur(s.PersoId)});
    // Each skill row is recomputed. `nor` comes from the stored DM, `car` from the session's
    // bonuses and the row's three characteristic indices, and the total comes from these at the
    // stored level. `niv`, `obj` and `div` are taken as stored, so only `dev`, `nor`, `car` and
    // `tot` can differ.
    for (c.premier(); !c.fin(); c.suivant()) {
        const std::string lib = c.texte("lib");
        for (const char* champ : {"DM", "dev", "nor", "car", "niv", "obj", "div", "tot"})
            if (!c.champ(champ).estEntier()) defaut(lib + " : " + champ + " n'est pas un entier");
        LigneCompetence l;
        l.DM = static_cast<int>(c.entier("DM"));
        l.nor = BonusRangs(l.DM);
        l.car = BonusCaracCompetence(s.BonusCarac, static_cast<int>(c.entier("car1")),
                                     static_cast<int>(c.entier("car2")),
                                     static_cast<int>(c.entier("car3")));
        l.niv = static_cast<int>(c.entier("niv"));
        l.obj = static_cast<int>(c.entier("obj"));
        l.div = static_cast<int>(c.entier("div"));
        const int tot = TotalLigne(l, niveau);
        // A finished character must have no unspent `dev`. Each mismatch is reported as
        // stored/expected.
        if (c.entier("dev") != 0 || c.entier("nor") != l.nor || c.entier("car") != l.car ||
            c.entier("tot") != tot)
            defaut(lib + " : dev " + c.texte("dev") + ", nor " + c.texte("nor") + "/" +
                   std::to_string(l.nor) + ", car " + c.texte("car") + "/" +
                   std::to_string(l.car) + ", tot " + c.texte("tot") + "/" + std::to_string(tot));
    }
    return defauts;
}
