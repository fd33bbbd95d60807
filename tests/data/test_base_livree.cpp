// The shipped rules database: every name the program relies on exists, every cost, price,
// attack cell and range reads, and the tables are as complete as the game needs.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "commun/fixture.h"
#include "core/regles.h"
#include "core/texte.h"

namespace {

// One session on the shipped database serves the whole suite. SetUpTestSuite opens it once and
// TearDownTestSuite deletes it, and the tests here only read from it.
class BaseLivree : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        t_ = new SessionDeTest(SessionDeTest::Contenu::baseLivree);
        // When the open fails, the database's last error is printed beside the failure.
        ASSERT_TRUE(t_->session.OuvrirBase()) << t_->session.base.derniereErreur();
    }
    static void TearDownTestSuite() {
        delete t_;
        t_ = nullptr;
    }
    Base& base() { return t_->session.base; }
    // Returns column 0 of the query's first row as an integer, which suits count(*) and max
    // queries. An invalid query is reported with its SQL and error text.
    int compter(const std::string& sql, const Parametres& p = {}) {
        Recordset rs = base().ouvrir(sql, p);
        EXPECT_TRUE(rs.valide()) << sql << " : " << rs.erreur();
        return static_cast<int>(rs.champ(0).entier());
    }
    // Collects column 0 of every row as text, in the order the query returns the rows.
    std::vector<std::string> colonne(const std::string& sql, const Parametres& p = {}) {
        std::vector<std::string> out;
        Recordset rs = base().ouvrir(sql, p);
        EXPECT_TRUE(rs.valide()) << sql << " : " << rs.erreur();
        for (rs.premier(); !rs.fin(); rs.suivant()) out.push_back(rs.champ(0).texte());
        return out;
    }
    static SessionDeTest* t_;
};

SessionDeTest* BaseLivree::t_ = nullptr;

bool coutValide(const std::string& cout) {
    static const std::regex forme(R"(\s*\d+\s*(/\s*(\d+|\*)\s*)?)");
    return std::regex_match(cout, forme);
}

// Rows [min, max] of one table cover `debut`..`fin` without gap or overlap.
void verifierCouverture(const std::string& nom, std::vector<std::pair<int64_t, int64_t>> plages,
                        int64_t debut, int64_t fin) {
    SCOPED_TRACE(nom);
    // Sorting by the lower bound lets neighbouring ranges be compared. Each range must end one
    // below where the next begins, for example 1–15 then 16–30.
    std::sort(plages.begin(), plages.end());
    ASSERT_FALSE(plages.empty());
    // The bottom must equal debut exactly, but the top only has to reach fin. The tables of
    // historique close the top with a separate check.
    EXPECT_EQ(plages.front().first, debut);
    for (size_t i = 0; i + 1 < plages.size(); ++i) {
        EXPECT_LE(plages[i].first, plages[i].second);
        EXPECT_EQ(plages[i].second + 1, plages[i + 1].first)
            << "trou ou chevauchement après " << plages[i].second;
    }
    EXPECT_GE(plages.back().second, fin);
}

}  // namespace

TEST_F(BaseLivree, CompetencesNommeesParLeProgramme) {
    std::vector<std::string> noms = {"Développement corporel",
                                     "Défense adrènale",
                                     "Manoeuvre en cuir souple",
                                     "Manoeuvre en cuir rigide",
                                     "Manoeuvre en mailles",
                                     "Manoeuvre en plate",
                                     "Filature",
                                     "Dissimulation",
                                     "Equitation",
                                     "Baton/baguette magique",
                                     "Runes",
                                     "Meditation ki",
                                     "Méditation purification",
                                     "Méditation soins",
                                     "Méditation sommeil",
                                     "Méditation suicide",
                                     "Méditation transe",
                                     "Mouv adrénaux bond",
                                     "Mouv adrénaux dégainer",
                                     "Mouv adrénaux équilibre",
                                     "Mouv adrénaux force",
                                     "Mouv adrénaux réception",
                                     "Mouv adrénaux vitesse"};
    // The program also names the four levels of the two martial arts skills, "Frappe 1" to "Frappe
    // 4" and "Projection/balayage 1" to "Projection/balayage 4".
    for (int i = 1; i <= 4; ++i) {
        noms.push_back("Frappe " + std::to_string(i));
        noms.push_back("Projection/balayage " + std::to_string(i));
    }
    for (const std::string& n : noms) {
        // Exact spelling: the binary comparison, not the case-insensitive one.
        EXPECT_EQ(compter("select count(*) from caracb where lib = ? collate binary", {Valeur(n)}),
                  1)
            << n;
    }
    // Minimum sizes: at least 90 skills, 10 kinds and one skill of type p.
    EXPECT_GE(compter("select count(*) from caracb"), 90);
    EXPECT_GE(compter("select count(distinct typ) from caracb"), 10);
    EXPECT_GE(compter("select count(*) from caracb where typ = 'p'"), 1);
}

TEST_F(BaseLivree, ChaqueCompetenceAUneCategorieUnBonusEtUnCout) {
    // Column names and codes are folded to one case before storing, so the lookups below match
    // names whatever their case.
    std::set<std::string> colonnesTypes, colonnesBonus;
    for (const std::string& c : base().colonnes("types")) colonnesTypes.insert(PlierCasse(c));
    for (const std::string& c : base().colonnes("bonus niv")) colonnesBonus.insert(PlierCasse(c));
    std::set<std::string> codes;
    for (const std::string& c : colonne("select code from compet")) codes.insert(PlierCasse(c));
    EXPECT_TRUE(codes.count("p") && codes.count("arm"));
    for (const char* c : {"com", "ds", "g", "dcp"}) EXPECT_TRUE(colonnesBonus.count(c)) << c;

    Recordset rs = base().ouvrir("select * from caracb");
    for (rs.premier(); !rs.fin(); rs.suivant()) {
        const std::string lib = rs.texte("lib");
        SCOPED_TRACE(lib);
        // Each skill's lib must also be a column of types, which holds its cost. typ2 must name a
        // column of bonus niv, and typ a code in compet, after trimming and folding.
        EXPECT_TRUE(colonnesTypes.count(PlierCasse(lib))) << "pas de colonne de coût";
        EXPECT_TRUE(colonnesBonus.count(PlierCasse(Trim(rs.texte("typ2"))))) << rs.texte("typ2");
        EXPECT_TRUE(codes.count(PlierCasse(Trim(rs.texte("typ"))))) << rs.texte("typ");
        // The three characteristic references car1, car2 and car3 must each stay within 0 to 10.
        for (const char* c : {"car1", "car2", "car3"}) {
            EXPECT_GE(rs.entier(c), 0);
            EXPECT_LE(rs.entier(c), 10);
        }
    }
}

TEST_F(BaseLivree, ProfessionsEtCouts) {
    EXPECT_GE(compter("select count(*) from types where typparam = 'dev'"), 16);
    EXPECT_EQ(compter("select count(*) from types where [type de personnage] = 'Barde'"), 1);
    std::set<std::string> classes, royaumes;
    for (auto& c : colonne("select [CLASSE DE MAGICIEN] from types"))
        classes.insert(PlierCasse(c));
    for (auto& r : colonne("select royaume from types")) royaumes.insert(Trim(r));
    for (const char* c : {"n", "s", "h"}) EXPECT_TRUE(classes.count(c)) << c;
    EXPECT_GE(classes.size(), 4u);
    for (const char* r : {"E", "M", "T", "?"}) EXPECT_TRUE(royaumes.count(r)) << r;
    EXPECT_TRUE(std::any_of(royaumes.begin(), royaumes.end(),
                            [](const std::string& r) { return r.size() == 2; }));

    std::set<std::string> formes;
    std::vector<std::string> colonnes = base().colonnes("types");
    Recordset rs = base().ouvrir("select * from types");
    for (rs.premier(); !rs.fin(); rs.suivant()) {
        const std::string prof = rs.texte("type de personnage");
        // Columns from index 4 on are cost columns, except the four non-cost columns skipped just
        // below.
        for (int i = 4; i < static_cast<int>(colonnes.size()); ++i) {
            const std::string& nom = colonnes[static_cast<size_t>(i)];
            if (EgauxSansCasse(nom, "typparam") || EgauxSansCasse(nom, "royaume") ||
                EgauxSansCasse(nom, "CLASSE DE MAGICIEN") ||
                EgauxSansCasse(nom, "Langages de depart"))
                continue;
            const std::string cout = rs.champ(i).texte();
            EXPECT_TRUE(coutValide(cout)) << prof << " / " << nom << " : « " << cout << " »";
            formes.insert(cout.find("/*") != std::string::npos  ? "F/*"
                          : cout.find('/') != std::string::npos ? "F/S"
                                                                : "F");
        }
        // Every profession needs at least two starting languages and exactly one row in bonus niv.
        EXPECT_GE(rs.entier("Langages de depart"), 2) << prof;
        EXPECT_EQ(compter("select count(*) from [bonus niv] where type = ?", {Valeur(prof)}), 1)
            << prof;
    }
    EXPECT_EQ(formes.size(), 3u);
}

TEST_F(BaseLivree, RacesEtPetitesTables) {
    EXPECT_GE(compter("select count(*) from races"), 12);
    // Each race typ from 1 to 3 must have at least one race.
    for (int typ = 1; typ <= 3; ++typ)
        EXPECT_GE(compter("select count(*) from races where typ = ?", {Valeur(typ)}), 1) << typ;
    EXPECT_GE(compter("select count(distinct [LANGUE 1]) from races where [LANGUE 1] <> 'Commun'"),
              12);
    // No race may have a zero or negative hit die, maximum hit points or age modifier.
    EXPECT_EQ(compter("select count(*) from races where dedevie < 1 or maxpdc < 1 or MODAGE <= 0"),
              0);
    EXPECT_GE(compter("select count(*) from prenoms where sexe = 'M'"), 150);
    EXPECT_GE(compter("select count(*) from prenoms where sexe = 'F'"), 150);
    EXPECT_GE(compter("select count(*) from noms"), 80);
    EXPECT_GE(compter("select count(*) from yeux"), 10);
    EXPECT_GE(compter("select count(*) from cheveux"), 10);
    // Exactly 14 options have a non-blank name, maxde holds a single row, paye is empty and aug
    // car has 20 rows.
    EXPECT_EQ(compter("select count(*) from options where length(trim(option)) > 0"), 14);
    EXPECT_EQ(compter("select count(*) from maxde"), 1);
    EXPECT_EQ(compter("select count(*) from paye"), 0);
    EXPECT_EQ(compter("select count(*) from [aug car]"), 20);
}

TEST_F(BaseLivree, PotentielsEtTailles) {
    Recordset pot = base().ouvrir("select * from [table des potentiels] order by rowid");
    ASSERT_EQ(pot.nombre(), 38);
    // Holds the last non-zero value seen in each of the 10 bands. Column 0 is skipped, so the
    // bands are columns 1 to 10.
    std::vector<int64_t> precedent(10, 0);
    for (pot.premier(); !pot.fin(); pot.suivant()) {
        for (int b = 0; b < 10; ++b) {
            int64_t v = pot.champ(b + 1).entier();
            if (v == 0) continue;  // 0 means the potential equals the temporary value
            // Within a band, potentials must not decrease from one row to the next in rowid order.
            EXPECT_GE(v, precedent[static_cast<size_t>(b)])
                << "ligne " << pot.position() << " bande " << b;
            precedent[static_cast<size_t>(b)] = v;
        }
    }
    Recordset taille = base().ouvrir("select * from TAILLE order by rowid");
    ASSERT_EQ(taille.nombre(), 27);
    int64_t h = 0, p = 0;
    for (taille.premier(); !taille.fin(); taille.suivant()) {
        // In rowid order heights must strictly rise, while weights may stay equal but never fall.
        EXPECT_GT(taille.champ(0).entier(), h);
        EXPECT_GE(taille.champ(1).entier(), p);
        h = taille.champ(0).entier();
        p = taille.champ(1).entier();
    }
}

TEST_F(BaseLivree, ArmesArmuresEtInstruments) {
    // Each weapon category from 1 to 6 needs at least four weapons.
    for (int cat = 1; cat <= 6; ++cat)
        EXPECT_GE(compter("select count(*) from Armes where cat = ?", {Valeur(cat)}), 4) << cat;
    for (const char* a :
         {"Arbalète légère", "Arbalète lourde", "Arc composite", "Arc court", "Arc long", "Bolas",
          "Dague de jet", "Fronde", "Hache de jet", "Shuriken", "Javelot"})
        EXPECT_EQ(compter("select count(*) from Armes where arme = ? collate binary", {Valeur(a)}),
                  1)
            << a;
    // Each armour type from 1 to 20 needs at least one row, and none may have a null penalty bound
    // or croix.
    for (int type = 1; type <= 20; ++type)
        EXPECT_GE(compter("select count(*) from Armures where cat = ?", {Valeur(type)}), 1)
            << type;
    EXPECT_EQ(
        compter("select count(*) from Armures where [Malus Min] is null or [Malus Max] is null "
                "or croix is null"),
        0);
    for (const char* f : {"c", "v", "p"})
        EXPECT_GE(compter("select count(*) from instruments where type = ?", {Valeur(f)}), 6) << f;
}

TEST_F(BaseLivree, Equipement) {
    EXPECT_GE(compter("select count(*) from equipement"), 150);
    static const std::regex prix(R"(\d+[moabcef])");
    Recordset rs = base().ouvrir("select * from equipement");
    for (rs.premier(); !rs.fin(); rs.suivant()) {
        for (const char* c : {"coût rural", "coût ville", "coût cité"})
            EXPECT_TRUE(std::regex_match(rs.texte(c), prix))
                << rs.texte("produit") << " " << c << " « " << rs.texte(c) << " »";
        // Each item's category must appear exactly once in cat equip.
        EXPECT_EQ(
            compter("select count(*) from [cat equip] where NOM = ?", {rs.champ("catégorie")}), 1)
            << rs.texte("produit");
    }
    for (const char* cat : {"Herbes Enchantées", "Poisons", "Pains Enchantés"})
        EXPECT_GE(compter("select count(*) from equipement where [catégorie] = ?", {Valeur(cat)}),
                  3)
            << cat;
    // Every weapon in Armes must also be sold as equipment under the Armes category.
    EXPECT_EQ(compter("select count(*) from Armes where arme not in "
                      "(select produit from equipement where [catégorie] = 'Armes')"),
              0);
    EXPECT_GE(compter("select count(*) from [cat equip] where NOM like '*Obj*'"), 1);
    for (const char* p :
         {"Parchemin runique", "Potion", "Baguette", "Bâtonnet", "Bâton", "Anneau"})
        EXPECT_EQ(
            compter(
                "select count(*) from equipement where produit = ? and [catégorie] like '*Obj*'",
                {Valeur(p)}),
            1)
            << p;
    for (const char* p :
         {"Bouclier Targe", "Bouclier Ecu", "Bouclier Pavois", "Bouclier Rondache"})
        EXPECT_EQ(compter("select count(*) from equipement where produit = ?", {Valeur(p)}), 1)
            << p;
    EXPECT_EQ(compter("select count(*) from [cat equip] where NOM = 'Accessoires'"), 1);
    EXPECT_GE(compter("select count(*) from equipement where produit like '*Robe*'"), 1);
    EXPECT_GE(compter("select count(*) from equipement where produit like '*(TA *)*'"), 3);
    EXPECT_GE(compter("select count(*) from equipement where capa > 3"), 1);
}

TEST_F(BaseLivree, ListesEtSorts) {
    for (const char* roy : {"e", "m", "t"})
        for (const char* sorte : {"l", "r"})
            EXPECT_GE(compter("select count(*) from listes where roy = ? and sorte = ?",
                              {Valeur(roy), Valeur(sorte)}),
                      4)
                << roy << sorte;
    // Every spell-using profession has base lists.
    for (const std::string& prof :
         colonne("select [type de personnage] from types where [CLASSE DE MAGICIEN] <> 'n'"))
        EXPECT_GE(compter("select count(*) from listes where prof = ?", {Valeur(prof)}), 1)
            << prof;
    // The lists of the bolt spells, spelled exactly.
    for (const char* l : {"Lois de la Lumiere",      "Lois de la lumière",
                          "Lumière Stellaire",       "Impressions Lumineuses",
                          "Lois des éléments",       "Brillance",
                          "Alteration des gaz",      "Voies du feu",
                          "Lois des Braises",        "Lumières Stellaire",
                          "Voies du froid",          "Voies de l eau",
                          "Destruction des fluides", "Manipulation des liquides",
                          "Alteration des liquides", "Connaissance des Métaux",
                          "Maîtrise Lunaire",        "Voies des tènèbres",
                          "Maîtrise du Plasma",      "Maîtrise du Néther"})
        EXPECT_EQ(
            compter("select count(*) from listes where intit = ? collate binary", {Valeur(l)}), 1)
            << l;
    // Every list is detailed, one spell a level, up to level 50 at most.
    for (const std::string& l : colonne("select intit from listes")) {
        EXPECT_GE(compter("select count(*) from sorts where liste = ?", {Valeur(l)}), 5) << l;
        // The count minus the distinct count is 0 only when no level repeats within the list.
        EXPECT_EQ(compter("select count(*) - count(distinct Niv) from sorts where liste = ?",
                          {Valeur(l)}),
                  0)
            << l;
    }
    // No spell may point to a list that does not exist, or have a level outside 1 to 50 or an
    // empty name.
    EXPECT_EQ(compter("select count(*) from sorts where liste not in (select intit from listes)"),
              0);
    EXPECT_EQ(compter("select count(*) from sorts where Niv < 1 or Niv > 50 or trim(Lib) = ''"),
              0);
    EXPECT_GE(compter("select max(Niv) from sorts"), 50);
}

TEST_F(BaseLivree, TablesDAttaque) {
    // A cell is empty, a bare number, or a number followed by two capital letters. \d* also
    // matches zero digits, which lets empty cells pass.
    static const std::regex cellule(R"(\d*|\d+[A-Z]{2})");
    std::map<std::string, std::vector<std::pair<int64_t, int64_t>>> plages;
    Recordset rs = base().ouvrir("select * from attaques");
    for (rs.premier(); !rs.fin(); rs.suivant()) {
        // Rows are grouped by weapon, and each weapon's die ranges must then cover 0 to 150 with
        // no gap.
        plages[rs.texte("arme")].push_back({rs.entier("demin"), rs.entier("demax")});
        for (int ta = 1; ta <= 20; ++ta) {
            const std::string c = Trim(rs.texte("TA" + std::to_string(ta)));
            EXPECT_TRUE(std::regex_match(c, cellule))
                << rs.texte("arme") << " TA" << ta << " « " << c << " »";
        }
    }
    for (auto& [nom, p] : plages) verifierCouverture(nom, p, 0, 150);
    std::vector<std::string> attendues = {"Frappe Arts/martiaux",
                                          "Projections Arts/martiaux",
                                          "Morsures",
                                          "Pinces/Bec",
                                          "Boutoir",
                                          "Chute/Ecrasement",
                                          "Cornes",
                                          "dard",
                                          "Griffes",
                                          "Piétinement",
                                          "Saisie",
                                          "Petits animaux",
                                          "Eclair Choquant",
                                          "Eclair de Glace",
                                          "Eclair Foudroyant",
                                          "Eclair de Feu"};
    // Beside the natural attacks and the bolt spells, every weapon of Armes needs its own attack
    // table.
    for (const std::string& a : colonne("select arme from Armes")) attendues.push_back(a);
    for (const std::string& a : attendues)
        EXPECT_TRUE(plages.count(a)) << "table d'attaque absente : " << a;
}

TEST_F(BaseLivree, TablesDeCritiques) {
    std::map<std::string, std::vector<std::pair<int64_t, int64_t>>> plages;
    Recordset rs = base().ouvrir("select * from cc");
    for (rs.premier(); !rs.fin(); rs.suivant()) {
        const std::string type = rs.texte("type");
        EXPECT_TRUE(type.size() == 1 && type[0] >= 'A' && type[0] <= 'E') << type;
        EXPECT_FALSE(Trim(rs.texte("Lib")).empty());
        // The key joins the table name and the severity, so each severity from A to E is checked
        // on its own.
        plages[rs.texte("table") + "|" + type].push_back(
            {rs.entier("jetmin"), rs.entier("jetmax")});
    }
    for (const char* table :
         {"Perforation", "Contusion", "Taille", "Saisie", "frappe Arts/martiaux",
          "Projection Arts/martiaux", "Petits Animaux", "Desequilibre", "Electricité", "Chaleur",
          "Impact", "Grandes Créatures", "Très Grandes Créatures", "Mag Grandes Créatures",
          "Mag Très Grandes Créatures"}) {
        // Names ending in "tures" are the creature tables, which run from 0 to 1000; the others
        // run from 1 to 100.
        const bool grande = std::string(table).ends_with("tures");
        for (char sev = 'A'; sev <= 'E'; ++sev) {
            const std::string cle = std::string(table) + "|" + sev;
            ASSERT_TRUE(plages.count(cle)) << cle;
            verifierCouverture(cle, plages[cle], grande ? 0 : 1, grande ? 1000 : 100);
        }
    }
}

TEST_F(BaseLivree, Monstres) {
    EXPECT_GE(compter("select count(*) from monstres"), 20);
    for (int c = 0; c <= 2; ++c)
        EXPECT_GE(compter("select count(*) from monstres where classecreat = ?", {Valeur(c)}), 1)
            << c;
    // Every monster needs a first weapon, and "0" does not count as one.
    EXPECT_EQ(compter("select count(*) from monstres where arme1 is null or arme1 = '0'"), 0);
}

TEST_F(BaseLivree, TablesDHistorique) {
    struct Table {
        const char* nom;
        int fin;
    };
    for (Table t : {Table{"hist_capacites", 100},
                    {"hist_royaumes", 100},
                    {"hist_objets", 100},
                    {"hist_produits", 3},
                    {"hist_richesse", 120},
                    {"hist_statuts", 100},
                    {"hist_maledictions", 100},
                    {"hist_armes", 100},
                    {"hist_armes_mod25", 5},
                    {"hist_magie", 100},
                    {"hist_magie_mod25", 5}}) {
        // Rows sharing a range (a second roll picks among them) count once.
        std::vector<std::pair<int64_t, int64_t>> plages;
        // distinct merges rows that share a range, so the coverage check sees each range only
        // once.
        Recordset rs = base().ouvrir(std::string("select distinct jetmin, jetmax from ") + t.nom);
        for (rs.premier(); !rs.fin(); rs.suivant())
            plages.push_back({rs.champ(0).entier(), rs.champ(1).entier()});
        verifierCouverture(t.nom, plages, 1, t.fin);
        // Coverage only checks that the top reaches fin, so this count also forbids any row that
        // goes beyond it.
        EXPECT_EQ(compter(std::string("select count(*) from ") + t.nom + " where jetmax > " +
                          std::to_string(t.fin)),
                  0)
            << t.nom;
    }
    // The special abilities open with the words the rules give them.
    struct Ligne {
        int jet;
        const char* debut;
    };
    for (Ligne l : {Ligne{1, "Une odeur neutre particulière"},
                    {16, "Vous possédez l'infravision"},
                    {31, "Votre ouïe acéré"},
                    {66, "Vos yeux sont de couleurs différentes"},
                    {71, "Votre réserve intérieure exceptionnelle"},
                    {86, "Vous êtes exceptionnellement fort"},
                    {96, "Une étrange allergie"},
                    {100, "Vous êtes tout particulièrement associé à un Royaume de Pouvoir"}}) {
        Recordset rs =
            base().ouvrir("select texte from hist_capacites where jetmin <= ? and jetmax >= ?",
                          {Valeur(l.jet), Valeur(l.jet)});
        // Each listed roll must fall in exactly one row. rfind with position 0 tests that the text
        // starts with the expected words.
        ASSERT_EQ(rs.nombre(), 1) << l.jet;
        EXPECT_EQ(rs.champ(0).texte().rfind(l.debut, 0), 0u)
            << l.jet << " : " << rs.champ(0).texte();
    }
}
