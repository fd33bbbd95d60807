// The print tables of the character sheet.
#include "printing/tables_impression.h"

#include <algorithm>

#include "armsmagic/choix_armes.h"
#include "core/conversions.h"
#include "core/perso.h"
#include "core/regles.h"
#include "core/texte.h"
#include "equipment/argent.h"

namespace {

using Colonnes = std::array<std::string, 11>;

// The nine headings fill columns 2 to 10 of a row, so "Dm" lands in column 3 and "Tot" in column
// 9. These are the two columns AjouterLignePrint filters on, and it lets these heading texts
// through.
const std::array<const char*, 9> EntetesCompetences = {"Coût", "Dm",  "val", "Car",  "Niveau",
                                                       "Mag",  "Spé", "Tot", "Notes"};

// A heading row of a skill-like section: its code, its title and the nine skill headings.
Colonnes enteteCompetences(const char* code, std::string titre) {
    // Columns left out of the braces are empty strings; the loop then overwrites columns 2 to 10.
    // So only the code and the title come from the arguments.
    Colonnes c{code, std::move(titre)};
    for (size_t i = 0; i < EntetesCompetences.size(); ++i) c[i + 2] = EntetesCompetences[i];
    return c;
}

// A blank row: its code alone.
Colonnes vide(const char* code) { return Colonnes{code}; }

// Plain decimal text with no padding or sign; LigneCarac pads it to its column itself.
std::string n(int64_t v) { return std::to_string(v); }

// The items of a stored slash list, trimmed; a last item left without its "!" is kept.
std::vector<std::string> items(std::string_view texte) {
    // A text with no "!" at all gets one appended, so a single stored name such as "Luth" becomes
    // "Luth!" and is read as one item.
    std::string t = Trim(texte);
    if (t.empty()) return {};
    if (t.find('!') == std::string::npos) t += '!';
    std::vector<std::string> v = SeparerListe(t);
    for (std::string& i : v) i = Trim(i);
    return v;
}

// Every numeric field of the sheet is read through here, narrowed by VersInt16.
int16_t entier16(const Recordset& rs, std::string_view champ) {
    return VersInt16(rs.champ(champ).entier());
}

// Rows come ordered by typ then lib, so the skills of one type are contiguous. A blank row and a
// heading titled with the type's name are emitted only when typ changes, and before the very first
// row.
void sectionCompetences(Session& s, int16_t niveau, CorpsFiche& corps) {
    AjouterLignePrint(s, {"a", "COMPETENCES"});
    Recordset rs =
        s.base.ouvrir("select * from carac where aut = ? order by typ, lib", {Valeur(s.PersoId)});
    if (!rs.valide()) return;
    bool premier = true;
    std::string typPrecedent, categorie;
    for (rs.premier(); !rs.fin(); rs.suivant()) {
        const std::string typ = rs.texte("typ");
        // The raw typ is compared here, while the trimmed one is stored in CompetenceFiche.
        // armesFiche tests the stored value against "arm".
        if (premier || typ != typPrecedent) {
            categorie = NomCompetence(s, typ);
            AjouterLignePrint(s, vide("ab"));
            AjouterLignePrint(s, enteteCompetences("ab", categorie));
        }
        premier = false;
        typPrecedent = typ;
        CompetenceFiche c;
        c.lib = Trim(rs.texte("lib"));
        c.typ = Trim(typ);
        c.categorie = categorie;
        c.rangs = entier16(rs, "dm");
        c.niveau = BonusNiveauValeur(entier16(rs, "niv"), niveau);
        c.valeur = entier16(rs, "nor");
        c.car = entier16(rs, "car");
        c.obj = entier16(rs, "obj");
        c.div = entier16(rs, "div");
        // The total adds five parts but not the rank count itself; for example niveau 3, valeur
        // 10, car 5, obj 0, div 2 gives 20.
        c.total = c.niveau + c.valeur + c.car + c.obj + c.div;
        // The columns follow the heading order: cost, Dm (ranks), val, Car, Niveau, Mag (obj), Spé
        // (div), Tot. imprimee is false when AjouterLignePrint filtered the row out.
        c.imprimee = AjouterLignePrint(
            s, {"ab", rs.texte("lib") + " ", rs.texte("cou") + " ", n(c.rangs) + " ",
                n(c.valeur) + " ", n(c.car), n(c.niveau), n(c.obj) + " ", n(c.div) + " ",
                n(c.total), ""});
        corps.competences.push_back(std::move(c));
    }
}

// Fields are read by position (0 the product, 2 the quantity, 3 the notes) plus "poids" by name.
// corps.objets must be filled here before armesFiche reads it.
void sectionEquipement(Session& s, CorpsFiche& corps) {
    AjouterLignePrint(s, vide("b"));
    AjouterLignePrint(s, {"b", "EQUIPEMENT", "Quantite", "", "", "", "", "", "", "", "Notes"});
    Recordset rs = s.base.ouvrir(
        "select * from equip_perso where appartenance = ? order by produit", {Valeur(s.PersoId)});
    if (!rs.valide()) return;
    for (rs.premier(); !rs.fin(); rs.suivant()) {
        AjouterLignePrint(s, {"bb", rs.champ(0).texte() + " ", rs.champ(2).texte() + " ", "", "",
                              "", "", "", "", "", rs.champ(3).texte() + " "});
        corps.objets.push_back({Trim(rs.champ(0).texte()), Trim(rs.champ(2).texte()),
                                Trim(rs.champ(3).texte()), rs.champ("poids").reel()});
    }
}

// The weapons the character has a skill row for with a rank or a bonus, then those it owns
// (an item named as a weapon of `Armes`) that are not already there.
void armesFiche(Session& s, CorpsFiche& corps) {
    // An empty category means the name is not in the weapons table. The second loop below relies
    // on that to skip items that are not weapons.
    auto categorie = [&](const std::string& arme) {
        Recordset rs = s.base.ouvrir("select cat from armes where arme = ?", {Valeur(arme)});
        return rs.valide() && !rs.fin() ? NomCategorie(static_cast<int>(rs.champ(0).entier()))
                                        : std::string();
    };
    auto possedee = [&](const std::string& arme) {
        return std::any_of(corps.objets.begin(), corps.objets.end(),
                           [&](const ObjetFiche& o) { return EgauxSansCasse(o.produit, arme); });
    };
    // First pass: skill rows of type "arm" that are owned or developed. Each keeps the row's index
    // in corps.competences so the weapon can point back to its skill.
    for (size_t i = 0; i < corps.competences.size(); ++i) {
        const CompetenceFiche& c = corps.competences[i];
        if (c.typ != "arm") continue;
        const bool a = possedee(c.lib);
        if (a || CompetenceDeveloppee(c))
            corps.armes.push_back({c.lib, categorie(c.lib), static_cast<int>(i), a});
    }
    // Second pass: owned weapons with no entry yet. The skill index is that of the last matching
    // "arm" row, since the search does not stop at the first match, or -1 when there is none.
    for (const ObjetFiche& o : corps.objets) {
        const bool dejaLa = std::any_of(corps.armes.begin(), corps.armes.end(), [&](const auto& a) {
            return EgauxSansCasse(a.nom, o.produit);
        });
        if (dejaLa) continue;
        const std::string cat = categorie(o.produit);
        if (cat.empty()) continue;  // not a weapon
        int competence = -1;
        for (size_t i = 0; i < corps.competences.size(); ++i)
            if (corps.competences[i].typ == "arm" &&
                EgauxSansCasse(corps.competences[i].lib, o.produit))
                competence = static_cast<int>(i);
        corps.armes.push_back({o.produit, cat, competence, true});
    }
}

// Nothing is printed unless both the names and the ranks are stored. The i-th rank goes with the
// i-th name, and a missing rank counts as 0. This section records nothing in corps.
void sectionInstruments(Session& s, int16_t niveau) {
    const std::vector<std::string> noms = items(LirePerso(s, "instruments").texte());
    const std::string dm = Trim(LirePerso(s, "dminstr").texte());
    if (noms.empty() || dm.empty()) return;
    const std::vector<std::string> rangs = items(dm);
    AjouterLignePrint(s, vide("c"));
    AjouterLignePrint(s, enteteCompetences("c", "INSTRUMENTS"));
    // BonusCarac[3] and [4] are set at the end of RemplirPrint, which must therefore run first;
    // bonuses of 7 and 4 give 5.5.
    const double moyenne = (s.BonusCarac[3] + s.BonusCarac[4]) / 2.0;
    // At most twenty instruments are printed, however many names are stored.
    const size_t nombre = std::min<size_t>(noms.size(), 20);
    for (size_t i = 0; i < nombre; ++i) {
        if (noms[i].empty()) continue;
        const int16_t rang = i < rangs.size() ? VersInt16(ValZero(rangs[i])) : 0;
        const int16_t niv = BonusNiveau(s, "g", niveau);
        const int16_t valeur = BonusRangs(rang);
        const int total = valeur + niv + static_cast<int>(CInt(moyenne));
        AjouterLignePrint(s, {"cc", noms[i], CoutInstrument(s, noms[i]), n(rang), n(valeur),
                              FormatGeneral(moyenne), n(niv), "", "", n(total), ""});
    }
}

// The i-th stored value is the rank of the i-th bolt in this fixed table. Values beyond the
// eleventh are ignored, and a bolt whose rank is missing, zero or negative gets no row.
void sectionSortsDiriges(Session& s, int16_t niveau, CorpsFiche& corps) {
    static const std::array<const char*, 11> eclairs = {
        "Eclair Choquant",    "Eclair de Feu",    "Eclair de Glace", "Eclair d Eau",
        "Eclair Foudroyant",  "Eclair de Metal",  "Eclair Lunaire",  "Eclair Noir",
        "Eclair de Feu Noir", "Eclair de Néther", "Eclair de Plasma"};
    const std::vector<std::string> valeurs = items(LirePerso(s, "dirsorts").texte());
    if (valeurs.empty()) return;
    AjouterLignePrint(s, vide("d"));
    AjouterLignePrint(s, enteteCompetences("d", "SORTS DIRIGES"));
    for (size_t i = 0; i < eclairs.size(); ++i) {
        const int16_t rang = i < valeurs.size() ? VersInt16(ValZero(valeurs[i])) : 0;
        if (rang <= 0) continue;
        const int16_t niv = BonusNiveau(s, "ds", niveau);
        const int16_t car = s.BonusCarac[4];
        // With this row printed, the total adds the rank bonus, the level bonus for "ds" and the
        // characteristic bonus of BonusCarac[4].
        const int16_t valeur = BonusRangs(rang);
        const int total = valeur + niv + car;
        AjouterLignePrint(s, {"dd", eclairs[i], DirectionSortProf(s).texte(), n(rang), n(valeur),
                              n(car), n(niv), "", "", n(total), ""});
        corps.sortsDiriges.push_back({eclairs[i], rang, total});
    }
}

// The loads are computed once, kept in corps and printed as four rows, each a value with " Kgs"
// appended.
void sectionPoids(Session& s, CorpsFiche& corps) {
    AjouterLignePrint(s, vide("f"));
    AjouterLignePrint(s, {"f", "POIDS", "Valeur", "", "", "", "", "", "", "", "Notes"});
    const Charges c = CalculCharge(s);
    corps.charges = c;
    auto kgs = [](double x) { return FormatGeneral(x) + " Kgs"; };
    AjouterLignePrint(s, {"f", "Capacité Max. transportable par perso", kgs(c.ChargeMaxPerso)});
    AjouterLignePrint(s, {"f", "-----> Masse Actuellement transportée", kgs(c.ChargePerso), "", "",
                          "", "", "", "", "", "Toutes les armes comprises"});
    AjouterLignePrint(s, {"f", "Capacité Max. des moyens de transport", kgs(c.CapaciteTransport)});
    AjouterLignePrint(s, {"f", "-----> Masse Actuellement transportée", kgs(c.ChargeTransport), "",
                          "", "", "", "", "", "", "Toutes les armures comprises"});
}

// The armour types of the armour text, in order; empty parts (an empty text) give none.
std::vector<int16_t> typesArmure(std::string_view armures) {
    // The loop runs while debut is at most the length, so the part after the last "/" is also
    // read. "5/ 9/" gives the parts "5", " 9" and "", hence {5, 9}; an empty text yields one empty
    // part and no type.
    std::vector<int16_t> types;
    size_t debut = 0;
    while (debut <= armures.size()) {
        size_t fin = armures.find('/', debut);
        if (fin == std::string_view::npos) fin = armures.size();
        const std::string partie = Trim(armures.substr(debut, fin - debut));
        if (!partie.empty()) types.push_back(VersInt16(static_cast<int64_t>(Val(partie))));
        debut = fin + 1;
    }
    return types;
}

// The armour's "arme" text followed by its type, as in "… ( TA 9 )".
std::string nomArmure(const Recordset& armure, int16_t type) {
    return armure.texte("arme") + " ( TA " + n(type) + " )";
}

// One row per armour type. corps.armures gets its entries in the same order as types, with the
// manoeuvre left at 0 for sectionManoeuvres to fill at the same index.
void sectionBdArmures(Session& s, const std::vector<int16_t>& types, int16_t bd,
                      CorpsFiche& corps) {
    AjouterLignePrint(s, vide("f"));
    AjouterLignePrint(
        s, {"f", "BD ARMURES", "Base", "Malus", "Bonus", "Total", "", "", "", "", "Notes"});
    for (int16_t a : types) {
        Recordset armure = s.base.ouvrir("select * from armures where cat = ?", {Valeur(a)});
        const int16_t malus = MalusArmureBD(a);
        const int16_t bonus = BonusMagiqueArmure(s, a, s.PersoId);
        // The total is floored at zero: bd 20, bonus 10, malus 15 gives 15, while bd 5, bonus 0,
        // malus 15 gives 0.
        const int total = std::max(0, bd + bonus - malus);
        AjouterLignePrint(s, {"f", nomArmure(armure, a), n(bd), n(malus), n(bonus), n(total)});
        corps.armures.push_back({a, nomArmure(armure, a), total, 0});
    }
}

// The heading uses the code "yy" while its rows use "f".
void sectionManoeuvres(Session& s, const std::vector<int16_t>& types, int16_t niveau,
                       CorpsFiche& corps) {
    AjouterLignePrint(s, vide("f"));
    AjouterLignePrint(s, enteteCompetences("yy", "MANOEUVRES EN ARMURE"));
    // The skill name lives outside the loop. A type outside 1 to 20 therefore keeps the name
    // chosen for the type before it, or the empty name when it comes first.
    std::string competence;
    for (size_t i = 0; i < types.size(); ++i) {
        const int16_t a = types[i];
        if (a >= 1 && a <= 8)
            competence = "manoeuvre en cuir souple";
        else if (a >= 9 && a <= 12)
            competence = "manoeuvre en cuir rigide";
        else if (a >= 13 && a <= 16)
            competence = "manoeuvre en mailles";
        else if (a >= 17 && a <= 20)
            competence = "manoeuvre en plate";
        Recordset armure = s.base.ouvrir("select * from armures where cat = ?", {Valeur(a)});
        // A missing skill row reads as zeros (the fields of no row are null).
        Recordset comp = s.base.ouvrir("select * from carac where aut = ? and lib = ?",
                                       {Valeur(s.PersoId), Valeur(competence)});
        const int16_t dm = entier16(comp, "dm");
        // Ranks count only up to the armour's "croix": 6 ranks with croix 4 give e = 4, so a value
        // of 20.
        const int16_t e = std::min(dm, entier16(armure, "croix"));
        const int valeur = 5 * e;
        // The special part is the skill's div bonus less the armour's "malus max", and it can be
        // negative.
        const int special = entier16(comp, "div") - entier16(armure, "malus max");
        const int16_t magie = BonusMagiqueArmure(s, a, s.PersoId);
        const int16_t niv = BonusNiveauValeur(entier16(comp, "niv"), niveau);
        const int16_t car = entier16(comp, "car");
        const int total = valeur + car + niv + magie + special;
        AjouterLignePrint(s, {"f", nomArmure(armure, a), comp.texte("cou"), n(dm), n(valeur),
                              n(car), n(niv), n(magie), n(special), n(total), ""});
        // This writes into the entry sectionBdArmures pushed for the same type, relying on both
        // sections walking the same types in the same order.
        if (i < corps.armures.size()) corps.armures[i].manoeuvre = total;
    }
}

}  // namespace

// Linear search of CaracteristiquesFiche; nullptr when no entry has that number.
const CaracFiche* CaracDuNumero(int numero) {
    for (const CaracFiche& c : CaracteristiquesFiche)
        if (c.numero == numero) return &c;
    return nullptr;
}

// A skill counts as developed with any rank, any object or special bonus, or a value above the
// bonus of zero ranks.
bool CompetenceDeveloppee(const CompetenceFiche& c) {
    return c.rangs > 0 || c.obj != 0 || c.div != 0 || c.valeur > BonusRangs(0);
}

// The portion letter caps the level, ignoring case: A at 5, B or C at 10, D at 20, E at 50. Any
// other text caps it at 0, so "b" at level 14 gives 10 and "F" gives 0.
int NiveauListe(std::string_view portion, int niveau) {
    const std::string p = Majuscules(Trim(portion));
    int limite = 0;
    if (p == "A")
        limite = 5;
    else if (p == "B" || p == "C")
        limite = 10;
    else if (p == "D")
        limite = 20;
    else if (p == "E")
        limite = 50;
    return std::min(niveau, limite);
}

// The result is at least two digits with a sign: 7 gives "+07", -12 gives "-12", 150 gives "+150".
// Zero alone is " 00", with a space where the sign would go. Widening to int before negating keeps
// -32768 representable.
std::string FormatBonus(int16_t valeur) {
    if (valeur == 0) return " 00";
    std::string chiffres = std::to_string(valeur < 0 ? -static_cast<int>(valeur) : valeur);
    if (chiffres.size() < 2) chiffres = "0" + chiffres;
    return (valeur < 0 ? "-" : "+") + chiffres;
}

// Development points are computed only for characteristics 1 to 5; the others show " X ". The
// total adds the normal, race and special bonuses.
ValeursCarac ValeursCaracteristique(const Session& s, int numero, int t, int p, int special,
                                    int bonusRace) {
    ValeursCarac v;
    v.temporaire = VersInt16(t);
    v.potentiel = VersInt16(p);
    v.developpement = numero >= 1 && numero <= 5 ? Format(PointsDevCarac(s, t), "#0.0") : " X ";
    v.normal = BonusCaracteristique(s, t);
    v.race = VersInt16(bonusRace);
    v.special = VersInt16(special);
    v.total = v.normal + v.race + v.special;
    return v;
}

// aDroite pads on the left to the width but never cuts longer text, so an oversized value pushes
// the following columns right.
std::string LigneCarac(const Session& s, int numero, std::string_view abreviation, int t, int p,
                       int special, int bonusRace) {
    auto aDroite = [](std::string texte, size_t largeur) {
        if (texte.size() < largeur) texte.insert(0, largeur - texte.size(), ' ');
        return texte;
    };
    const ValeursCarac v = ValeursCaracteristique(s, numero, t, p, special, bonusRace);
    return " " + aDroite(std::string(abreviation), 2) + " " + aDroite(n(t), 3) + " " +
           aDroite(n(p), 3) + " " + aDroite(v.developpement, 4) + " " +
           aDroite(FormatBonus(v.normal), 3) + " " + aDroite(FormatBonus(v.race), 3) + " " +
           aDroite(FormatBonus(v.special), 3) + " " + aDroite(FormatBonus(VersInt16(v.total)), 4);
}

// With Opt[2], a row whose trimmed total column reads below 1, or reads as no number, is dropped.
// With Opt[3], the same test applies to column 3. Empty columns and the heading texts "Tot", "Dm"
// and "Malus" always pass. A stored row gets its eleven values with a space appended to each.
bool AjouterLignePrint(Session& s, const Colonnes& c) {
    auto enDessousDeUn = [](const std::string& texte) {
        const std::optional<double> v = LireNombre(texte);
        return !v || *v < 1;
    };
    const std::string c9 = Trim(c[9]);
    if (s.Opt[2] && c9 != "Tot" && !c9.empty() && enDessousDeUn(c9)) return false;
    const std::string c3 = Trim(c[3]);
    if (s.Opt[3] && c3 != "Dm" && c3 != "Malus" && !c3.empty() && enDessousDeUn(c3)) return false;
    Parametres valeurs;
    for (const std::string& x : c) valeurs.emplace_back(x + " ");
    s.base.executer("insert into EQPRT values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", valeurs);
    return true;
}

// Types 9 to 12 share the fragment "(TA 9)", 14 uses "(TA 13)" and 18 uses "(TA 17)". These tests
// must precede the general 5 to 20 case, which would otherwise give each type its own number.
int16_t BonusMagiqueArmure(Session& s, int typeArmure, int32_t proprietaire) {
    std::string fragment;
    if (typeArmure == 2)
        fragment = "Robe";
    else if (typeArmure >= 9 && typeArmure <= 12)
        fragment = "(TA 9)";
    else if (typeArmure == 14)
        fragment = "(TA 13)";
    else if (typeArmure == 18)
        fragment = "(TA 17)";
    else if (typeArmure >= 5 && typeArmure <= 20)
        fragment = "(TA " + n(typeArmure) + ")";
    else
        return 0;  // 1, 3, 4 and types outside the table
    Recordset rs =
        s.base.ouvrir("select bonus from equip_perso where appartenance = ? and produit like ?",
                      {Valeur(proprietaire), Valeur("*" + fragment + "*")});
    // The best bonus starts at 0, so only positive bonuses count; no matching item, or a failed
    // query, gives 0.
    int64_t meilleur = 0;
    if (rs.valide())
        for (rs.premier(); !rs.fin(); rs.suivant())
            meilleur = std::max(meilleur, rs.champ(0).entier());
    return VersInt16(meilleur);
}

// The instrument's type is matched against the character's instr1 to instr3; the last matching
// field names the column read from the profession's row in types. Any lookup that finds nothing
// gives the empty text.
std::string CoutInstrument(Session& s, std::string_view nom) {
    Recordset instrument =
        s.base.ouvrir("select * from instruments where nom = ?", {Valeur(Trim(nom))});
    if (!instrument.valide() || instrument.fin()) return {};
    const std::string type = Trim(instrument.texte("type"));
    std::string colonne;
    for (const char* c : {"instr1", "instr2", "instr3"})
        if (Trim(LirePerso(s, c).texte()) == type) colonne = c;
    if (colonne.empty()) return {};
    Recordset prof = s.base.ouvrir("select * from types where [type de personnage] = ?",
                                   {Valeur(s.ProfCourante)});
    if (!prof.valide() || prof.fin()) return {};
    return prof.texte(colonne);
}

EnTeteFiche RemplirPrint(Session& s) {
    EnTeteFiche r;
    Recordset perso = s.base.ouvrir("select * from persos where au_id = ?", {Valeur(s.PersoId)});
    // Without the character, trouve stays false. If the PRINT row cannot be added, trouve is true
    // but every other field keeps its default.
    if (!perso.valide() || perso.fin()) return r;
    r.trouve = true;
    Recordset print = s.base.ouvrirTable("PRINT");
    if (!print.valide() || !print.ajouter()) return r;

    // RaceCourante and ProfCourante are set only past both checks; CoutInstrument and the race
    // query below read them.
    s.RaceCourante = perso.texte("race");
    s.ProfCourante = Trim(perso.texte("profession"));
    r.armures = perso.texte("armures");
    r.bd = entier16(perso, "bd");
    r.niveau = entier16(perso, "niveau");
    r.pdc = entier16(perso, "pdc");
    r.pdcm = entier16(perso, "pdcm");
    r.pp = entier16(perso, "pp");

    print.fixer("au", Valeur(s.PersoId));
    print.fixer("nom", Valeur(perso.texte("nom") + " "));
    print.fixer("prénom", Valeur(perso.texte("prenom") + " "));
    for (const char* champ : {"niveau", "bd", "taille", "poids", "cheveux", "yeux", "Age apparent",
                              "Age réel", "race", "pp", "notes"})
        print.fixer(champ, perso.champ(champ));
    print.fixer("Armure", Valeur("TA " + r.armures));
    print.fixer("profession", Valeur(s.ProfCourante));
    // A true "sexe" field prints as Masculin, anything else as Feminin.
    print.fixer("sexe", Valeur(perso.champ("sexe").vrai() ? "Masculin" : "Feminin"));
    print.fixer("pdec base", perso.champ("pdc"));
    print.fixer("cap pdec", perso.champ("pdcm"));
    // Letters other than E, M and T leave the realm field unset.
    const std::string royaume = Trim(perso.texte("royaume"));
    if (royaume == "E")
        print.fixer("royaume", Valeur("Essence"));
    else if (royaume == "M")
        print.fixer("royaume", Valeur("Mentalisme"));
    else if (royaume == "T")
        print.fixer("royaume", Valeur("Théurgie"));
    print.fixer("apparence", perso.champ("app"));
    const int64_t fortune = perso.champ("or").entier();
    // The fortune is clamped into the int32 range before being split into its seven coin fields.
    const std::array<int16_t, 7> pieces =
        DecomposerBourse(static_cast<int32_t>(std::clamp<int64_t>(fortune, INT32_MIN, INT32_MAX)));
    for (size_t i = 0; i < pieces.size(); ++i)
        print.fixer(std::array{"mi", "or", "ar", "br", "cu", "et", "fe"}[i], Valeur(pieces[i]));

    const std::string langues = perso.texte("langues");
    // At most twenty languages, stored in fields "1lan" to "20lan"; an empty entry leaves its
    // field unset.
    const int64_t nblan = std::min<int64_t>(perso.champ("nblan").entier(), 20);
    for (int k = 0; k < nblan; ++k) {
        const std::string entree = EntreeLangue(langues, k);
        if (entree.empty()) continue;
        print.fixer(n(k + 1) + "lan",
                    Valeur(CoutPartie(entree, 1).texte() + "  " + CoutPartie(entree, 2).texte()));
    }

    Recordset race =
        s.base.ouvrir("select * from races where race = ?", {Valeur(Trim(s.RaceCourante))});
    // Without a matching race row, every race bonus is 0.
    auto bonusRace = [&](const CaracFiche& c) -> int16_t {
        return race.valide() && !race.fin() ? entier16(race, c.colonneRace) : 0;
    };
    for (size_t i = 0; i < CaracteristiquesFiche.size(); ++i) {
        const CaracFiche& c = CaracteristiquesFiche[i];
        const int t = entier16(perso, c.temporaire), p = entier16(perso, c.potentiel);
        const int special = entier16(perso, c.special);
        print.fixer(c.champPrint,
                    Valeur(LigneCarac(s, c.numero, c.abreviation, t, p, special, bonusRace(c))));
        r.caracs[i] = ValeursCaracteristique(s, c.numero, t, p, special, bonusRace(c));
    }
    print.enregistrer();

    // Only bonus slots 3 to 5 are filled. The sum is the same one ValeursCaracteristique totals,
    // and sectionInstruments and sectionSortsDiriges read it.
    for (const CaracFiche& c : CaracteristiquesFiche)
        if (c.indexBonus >= 3 && c.indexBonus <= 5)
            s.BonusCarac[static_cast<size_t>(c.indexBonus)] =
                VersInt16(entier16(perso, c.special) +
                          BonusCaracteristique(s, entier16(perso, c.temporaire)) + bonusRace(c));
    return r;
}

CorpsFiche RemplirEqprt(Session& s, std::string_view armures, int16_t bd, int16_t niveau) {
    // Short spell lists are written unless Opt[6] is set.
    return RemplirEqprt(s, armures, bd, niveau, !s.Opt[6]);
}

CorpsFiche RemplirEqprt(Session& s, std::string_view armures, int16_t bd, int16_t niveau,
                        bool listesCourtes) {
    // The order matters. Skills and equipment must precede armesFiche, which reads both, and the
    // armour BD rows must precede the manoeuvres that complete them.
    CorpsFiche corps;
    sectionCompetences(s, niveau, corps);
    sectionEquipement(s, corps);
    armesFiche(s, corps);
    sectionInstruments(s, niveau);
    sectionSortsDiriges(s, niveau, corps);
    sectionPoids(s, corps);
    const std::vector<int16_t> types = typesArmure(armures);
    sectionBdArmures(s, types, bd, corps);
    sectionManoeuvres(s, types, niveau, corps);
    if (listesCourtes) corps.listes = ListesSorts(s, false, niveau);
    return corps;
}

// The heading rows are written even when nothing follows. List k pairs with portion k, up to the
// shorter of the two lists.
std::vector<ListeFiche> ListesSorts(Session& s, bool detaille, int16_t niveau) {
    std::vector<ListeFiche> ecrites;
    AjouterLignePrint(s, vide("g"));
    AjouterLignePrint(s, {"g", "LISTES DE SORTS", "Portion", "", "", "", "", "", "", "", "Type"});
    const std::vector<std::string> listes = items(LirePerso(s, "sorts").texte());
    const std::vector<std::string> portions = items(LirePerso(s, "portions").texte());
    if (listes.empty() || portions.empty()) return ecrites;
    for (size_t k = 0; k < portions.size() && k < listes.size(); ++k) {
        const std::string& liste = listes[k];
        if (liste.empty()) continue;
        const std::string genre = GenreListe(s, liste);
        AjouterLignePrint(s, {"gg", liste, portions[k], "", "", "", "", "", "", "", genre});
        ecrites.push_back({liste, portions[k], genre, NiveauListe(portions[k], niveau)});
        if (!detaille) continue;
        const int m = NiveauListe(portions[k], niveau);
        // With Opt[7], only spells up to the level NiveauListe allows for the portion are
        // detailed; otherwise every spell of the list is.
        Recordset sorts = s.Opt[7]
                              ? s.base.ouvrir(
                                    "select * from sorts where liste = ? and niv <= ? "
                                    "order by rowid",
                                    {Valeur(liste), Valeur(m)})
                              : s.base.ouvrir("select * from sorts where liste = ? order by rowid",
                                              {Valeur(liste)});
        // A failed spell query ends the whole section. The lists after this one are neither
        // printed nor returned.
        if (!sorts.valide()) return ecrites;
        if (sorts.nombre() == 0) AjouterLignePrint(s, {"gg", "Liste non Détaillée"});
        for (sorts.premier(); !sorts.fin(); sorts.suivant())
            AjouterLignePrint(s, {"gg", sorts.texte("niv") + "-" + sorts.texte("lib"), "", "", "",
                                  "", "", "", "", "", sorts.texte("description")});
        AjouterLignePrint(s, vide("gg"));
    }
    return ecrites;
}
