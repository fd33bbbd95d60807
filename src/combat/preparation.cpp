// The set-up of a combatant.
#include "combat/preparation.h"

#include <algorithm>

#include "combat/regles_combat.h"
#include "core/conversions.h"
#include "core/perso.h"
#include "core/regles.h"
#include "core/texte.h"

namespace {

// The character `id` is the current character while this lives; the previous one returns.
class PersonnageCourant {
public:
    // PersoId is set before the race is read, so the race read through LirePerso is that of the
    // new character.
    PersonnageCourant(Session& s, int32_t id) : s_(s), persoId_(s.PersoId), race_(s.RaceCourante) {
        s.PersoId = id;
        s.RaceCourante = Trim(LirePerso(s, "race").texte());
    }
    // Restores the previous character even when the reading throws.
    ~PersonnageCourant() {
        s_.PersoId = persoId_;
        s_.RaceCourante = race_;
    }
    // Copies are refused so the previous character is restored exactly once.
    PersonnageCourant(const PersonnageCourant&) = delete;
    PersonnageCourant& operator=(const PersonnageCourant&) = delete;

private:
    Session& s_;
    int32_t persoId_;
    std::string race_;
};

int entierPerso(Session& s, const char* champ) {
    return static_cast<int>(LirePerso(s, champ).entier());
}

// Reads column `position` of the current race's row.
int bonusRace(Session& s, int position) {
    return static_cast<int>(ChampRace(s, s.RaceCourante, position).entier());
}

Recordset ligneMonstre(Base& base, int32_t aut) {
    return base.ouvrir("select * from monstres where aut = ?", {Valeur(aut)});
}

}  // namespace

// In table order; the item data `aut` is what ChargerMonstre and the BO and shield lookups take.
std::vector<EntreeCombat> ListeMonstres(Base& base) {
    std::vector<EntreeCombat> liste;
    Recordset rs = base.ouvrir("select * from monstres order by rowid");
    for (; rs.valide() && !rs.fin(); rs.suivant())
        liste.push_back({rs.texte("Lib"), static_cast<int32_t>(rs.entier("aut"))});
    return liste;
}

std::vector<EntreeCombat> ListePersonnages(Base& base) {
    std::vector<EntreeCombat> liste;
    Recordset rs = base.ouvrir("select * from persos order by rowid");
    for (; rs.valide() && !rs.fin(); rs.suivant())
        liste.push_back({rs.texte("nom") + " " + rs.texte("prenom") + " " +
                             rs.texte("profession") + " Niv " +
                             std::to_string(rs.entier("niveau")),
                         static_cast<int32_t>(rs.entier("au_id"))});
    return liste;
}

// Example: 25 gives 1, 26 and 40 give 2, 41 gives 3.
int MultiplicateurDegats(int force) {
    if (force > 40) return 3;
    if (force >= 26) return 2;
    return 1;
}

std::vector<std::string> ArmuresDuTexte(const std::string& texte) {
    std::vector<std::string> armures;
    size_t debut = 0;
    // Running while `debut` reaches the end reads a last item with no trailing "/". "5/13/" gives
    // "5", "13", then a blank item that is dropped; an empty text gives nothing.
    while (debut <= texte.size()) {
        size_t fin = texte.find('/', debut);
        if (fin == std::string::npos) fin = texte.size();
        const std::string a = Trim(texte.substr(debut, fin - debut));
        if (!a.empty()) armures.push_back(a);
        debut = fin + 1;
    }
    return armures;
}

FicheCombattant ChargerMonstre(Base& base, int32_t aut) {
    FicheCombattant f;
    Recordset rs = ligneMonstre(base, aut);
    // An unknown monster gives the default sheet, with multiplier 1.
    if (!rs.valide() || rs.fin()) return f;
    for (int k = 1; k <= 4; ++k) {
        const std::string arme = Trim(rs.texte("arme" + std::to_string(k)));
        // Columns arme1..arme4; blank items and "0" are skipped. The item data is the column
        // number, so BoMonstre reads the matching BO column.
        if (!arme.empty() && arme != "0") f.attaques.push_back({Majuscules(arme), k});
    }
    const std::string armure = Trim(rs.texte("armure"));
    if (!armure.empty()) f.armures.push_back(armure);
    f.pdc = static_cast<int>(rs.entier("pdc"));
    f.init = static_cast<int>(rs.entier("initiative"));
    // The shipped table keeps the adrenal defence in `defadre` only.
    f.defAdr = static_cast<int>(rs.entier(rs.aChamp("defadr") ? "defadr" : "defadre"));
    // A multiplier of 0 or below reads as 1.
    f.mulDegats = std::max<int>(1, static_cast<int>(rs.entier("muldegats")));
    f.classeCreat = static_cast<int>(rs.entier("classecreat"));
    return f;
}

FicheCombattant ChargerPersonnage(Session& s, int32_t id) {
    FicheCombattant f;
    PersonnageCourant courant(s, id);
    Recordset rs = s.base.ouvrir(
        "select * from carac where aut = ? and typ = 'arm' order by rowid", {Valeur(id)});
    for (; rs.valide() && !rs.fin(); rs.suivant()) {
        const std::string lib = Trim(rs.texte("lib"));
        if (!lib.empty()) f.attaques.push_back({lib, 0});
    }
    const std::vector<std::string> rangs = SeparerListe(LirePerso(s, "dirsorts").texte());
    const std::vector<std::string>& eclairs = NomsEclairs();
    // The k-th rank of `dirsorts` goes with the k-th bolt name; extra items on either side are
    // ignored, and ranks of 0 or that cannot be read are skipped.
    for (size_t k = 0; k < rangs.size() && k < eclairs.size(); ++k) {
        const int rang = ValZero(Trim(rangs[k]));
        if (rang > 0) f.attaques.push_back({eclairs[k], rang});
    }
    f.armures = ArmuresDuTexte(LirePerso(s, "armures").texte());
    f.pdc = entierPerso(s, "pdcm");
    // The race bonus of column 7, the `spera` extra and the characteristic bonus of `rapt`.
    f.init = bonusRace(s, 7) + entierPerso(s, "spera") +
             BonusCaracteristique(s, entierPerso(s, "rapt"));
    Recordset da = s.base.ouvrir("select * from carac where aut = ? and lib = ?",
                                 {Valeur(id), Valeur("Défense adrènale")});
    // A character without this row keeps 0; a negative total reads as 0.
    if (da.valide() && !da.fin()) f.defAdr = std::max(0, static_cast<int>(da.entier("tot")));
    const int force = BonusCaracteristique(s, entierPerso(s, "fort")) + entierPerso(s, "spefo") +
                      bonusRace(s, 6);
    f.mulDegats = MultiplicateurDegats(force);
    // A weight above 250 makes it a large target (class 1).
    f.classeCreat = LirePerso(s, "poids").reel() > 250 ? 1 : 0;
    return f;
}

int BoMonstre(Base& base, int32_t aut, int numero) {
    if (numero < 1 || numero > 4) return 0;
    Recordset rs = ligneMonstre(base, aut);
    if (!rs.valide() || rs.fin()) return 0;
    return static_cast<int>(rs.entier("BO" + std::to_string(numero)));
}

int BoPersonnage(Session& s, int32_t id, const std::string& attaque, int rangs) {
    PersonnageCourant courant(s, id);
    Recordset rs = s.base.ouvrir("select * from carac where aut = ? and lib = ?",
                                 {Valeur(id), Valeur(attaque)});
    // A skill row named after the attack wins; only an attack without one, a bolt, uses the
    // formula from its ranks.
    if (rs.valide() && !rs.fin()) return static_cast<int>(rs.entier("tot"));
    return BonusRangs(rangs) + BonusNiveau(s, "ds", entierPerso(s, "niveau")) +
           BonusCaracteristique(s, entierPerso(s, "agit")) + entierPerso(s, "speag") +
           bonusRace(s, 3);
}

int BouclierMonstre(Base& base, int32_t aut, int categorie) {
    if (categorie != 1 && categorie != 2) return 0;
    Recordset rs = ligneMonstre(base, aut);
    return rs.valide() && !rs.fin() ? static_cast<int>(rs.entier("bouclier")) : 0;
}

int BouclierPersonnage(Base& base, int32_t id, int categorie) {
    if (categorie != 1 && categorie != 2) return 0;
    struct Bouclier {
        const char* produit;
        int ajout;
    };
    // Each shield adds its own amount to the equipment row's bonus, and the best item wins; for
    // example an ECU with bonus 5 gives 25. Names are compared trimmed and in capitals.
    constexpr Bouclier boucliers[] = {{"BOUCLIER TARGE", 0},
                                      {"BOUCLIER ECU", 20},
                                      {"BOUCLIER PAVOIS", 30},
                                      {"BOUCLIER RONDACHE", 25}};
    int meilleur = 0;
    Recordset rs = base.ouvrir("select * from equip_perso where appartenance = ?", {Valeur(id)});
    for (; rs.valide() && !rs.fin(); rs.suivant()) {
        const std::string produit = Majuscules(Trim(rs.texte("produit")));
        for (const Bouclier& b : boucliers)
            if (produit == b.produit)
                meilleur = std::max(meilleur, static_cast<int>(rs.entier("bonus")) + b.ajout);
    }
    return meilleur;
}

DefenseArmure DefenseMonstre(Base& base, int32_t aut) {
    Recordset rs = ligneMonstre(base, aut);
    if (!rs.valide() || rs.fin()) return {};
    return {static_cast<int>(rs.entier("bd simple")), static_cast<int>(rs.entier("defadre"))};
}

DefenseArmure DefensePersonnage(Session& s, int32_t id, int type) {
    PersonnageCourant courant(s, id);
    // Example: a defensive bonus of 10 and an armour malus of 15 give 0. The adrenal defence is
    // left empty, so the one already shown stays.
    return {std::max(0, BonusDefensif(s) - MalusArmureBD(type)), std::nullopt};
}
