// The character record, its skill rows, the language string and the lookups.
#include <gtest/gtest.h>

#include "commun/fixture.h"
#include "core/perso.h"

// One persos row with a language text of three entries, each a name and two numbers; PersoId is
// taken from the row just inserted so the free functions address it.
class PersoTest : public ::testing::Test {
protected:
    SessionDeTest t;
    Session& s = t.session;
    void SetUp() override {
        ExecuterSql(s,
                    "insert into persos (nom, race, profession, langues) "
                    "values ('Dubois', 'Elfe', 'Guerrier', 'Elfique/10/10/Commun/8/7/X/7/6/');");
        s.PersoId = static_cast<int32_t>(s.base.dernierNumero());
    }
};

TEST_F(PersoTest, LireEtEcrireUnChamp) {
    EXPECT_EQ(LirePerso(s, "nom").texte(), "Dubois");
    EXPECT_TRUE(EcrirePerso(s, "nom", Valeur("")));
    Recordset brut = s.base.ouvrir("select nom from persos");
    EXPECT_EQ(brut.champ(0).texte(), " ");  // empty texts are stored as one space
    // LirePerso turns the stored single space back into an empty text.
    EXPECT_EQ(LirePerso(s, "nom").texte(), "");
    EXPECT_TRUE(EcrirePerso(s, "niveau", Valeur(7)));
    // Field names are matched whatever their letter case.
    EXPECT_EQ(LirePerso(s, "NIVEAU").entier(), 7);
    EXPECT_EQ(LirePerso(s, "cheveux").texte(), "");  // null
    // An unknown column reads as empty text, and writing it reports failure.
    EXPECT_EQ(LirePerso(s, "champ_absent").texte(), "");
    EXPECT_FALSE(EcrirePerso(s, "champ_absent", Valeur(1)));
    // With no row for this id, reads give empty text and writes report failure.
    s.PersoId = 9999;
    EXPECT_EQ(LirePerso(s, "nom").texte(), "");
    EXPECT_FALSE(EcrirePerso(s, "nom", Valeur("x")));
}

TEST_F(PersoTest, AjouterBonusCarac) {
    ExecuterSql(s, "insert into carac (aut, lib, obj, div) values (?, 'Escalade', 10, 2)",
                {Valeur(s.PersoId)});
    struct Cas {
        int16_t valeur;
        int64_t obj;
        int64_t div;
    };
    // The cases apply to the same row in turn, starting from obj 10 and div 2: 455 changes
    // neither, 465 raises obj to 15, 5 raises div to 7 and 400 raises div to 407; the upper-case
    // name still finds 'Escalade'.
    for (Cas c : {Cas{455, 10, 2}, {465, 15, 2}, {5, 15, 7}, {400, 15, 407}}) {
        SCOPED_TRACE(c.valeur);
        AjouterBonusCarac(s, "ESCALADE", s.PersoId, c.valeur);
        Recordset rs = s.base.ouvrir("select * from carac");
        EXPECT_EQ(rs.entier("obj"), c.obj);
        EXPECT_EQ(rs.entier("div"), c.div);
    }
    AjouterBonusCarac(s, "Natation", s.PersoId, 5);  // no such row: nothing happens
    EXPECT_EQ(s.base.ouvrir("select * from carac").nombre(), 1);
}

TEST(Langues, TexteInitial) {
    // One entry per language asked: the first language with 10/10, Commun with 8/7, then entries
    // named X whose two numbers drop by one each time, 7/6, 6/5, 5/4.
    EXPECT_EQ(TexteInitialLangues("Elfique", 2), "Elfique/10/10/Commun/8/7/");
    EXPECT_EQ(TexteInitialLangues("Elfique", 4), "Elfique/10/10/Commun/8/7/X/7/6/X/6/5/");
    EXPECT_EQ(TexteInitialLangues("Naine", 5), "Naine/10/10/Commun/8/7/X/7/6/X/6/5/X/5/4/");
}

TEST(Langues, RemplacerEtLireUneEntree) {
    const std::string t = "Elfique/10/10/Commun/8/7/X/7/6/";
    // Entries count from 0; only the entry at the given index changes, and the others keep their
    // text and order.
    EXPECT_EQ(TexteRemplacerLangue(t, 1, "Naine", 5, 4), "Elfique/10/10/Naine/5/4/X/7/6/");
    EXPECT_EQ(TexteRemplacerLangue(t, 2, "Orque", 7, 6), "Elfique/10/10/Commun/8/7/Orque/7/6/");
    EXPECT_EQ(TexteRemplacerLangue(t, 0, "Sylvain", 10, 9), "Sylvain/10/9/Commun/8/7/X/7/6/");
    EXPECT_EQ(EntreeLangue(t, 0), "Elfique/10/10");
    EXPECT_EQ(EntreeLangue(t, 2), "X/7/6");
    // An index past the last entry gives an empty text.
    EXPECT_EQ(EntreeLangue(t, 3), "");
}

TEST_F(PersoTest, OperationsSurLeChampLangues) {
    RemplacerLangue(s, 2, "Naine", 5, 4);
    // AjouterLangue appends a fourth entry after the one replaced at index 2.
    AjouterLangue(s, "X", 10, 10);
    EXPECT_EQ(LirePerso(s, "langues").texte(), "Elfique/10/10/Commun/8/7/Naine/5/4/X/10/10/");
    EXPECT_EQ(LireLangue(s, 2, 0).texte(), "Naine");
    // Part 0 is the language name, part 1 the two numbers still joined by a slash.
    EXPECT_EQ(LireLangue(s, 2, 1).texte(), "5/4");
    s.PremiereLangue = "Sylvestre";
    s.NbLangues = 3;
    // InitLangues rebuilds the whole text from PremiereLangue and NbLangues, discarding the
    // entries written above.
    InitLangues(s);
    EXPECT_EQ(LirePerso(s, "langues").texte(), "Sylvestre/10/10/Commun/8/7/X/7/6/");
}

TEST(SeparerListe, ArretAuPointDExclamation) {
    using V = std::vector<std::string>;
    // Items are split on slashes; a '!' ends the list, a trailing slash adds no empty item, and an
    // empty text gives no item.
    EXPECT_EQ(SeparerListe("a/b/c!"), (V{"a", "b", "c"}));
    EXPECT_EQ(SeparerListe("a/b!c/d/"), (V{"a", "b"}));
    EXPECT_EQ(SeparerListe(""), V{});
    EXPECT_EQ(SeparerListe("0/0/3/"), (V{"0", "0", "3"}));
}

TEST(AbrevCarac, CodesEtIndexHorsPlage) {
    EXPECT_EQ(AbrevCarac(0), "CO");
    EXPECT_EQ(AbrevCarac(2), "RA");
    EXPECT_EQ(AbrevCarac(6), "RP");
    EXPECT_EQ(AbrevCarac(9), "IT");
    EXPECT_EQ(AbrevCarac(10), "");
    EXPECT_EQ(AbrevCarac(-1), "");
}

TEST_F(PersoTest, MarquerPremiereFois) {
    MarquerPremiereFois(s, true);
    EXPECT_TRUE(s.PremFoisBilan && s.PremFoisCarac && s.PremFoisArmes && s.PremFoisDev &&
                s.PremFoisDiaperso && s.PremFoisDirSort && s.PremFoisSorts && s.PremFoisEqu &&
                s.PremFoisLangues && s.PremFoisInstru);
    MarquerPremiereFois(s, false);
    EXPECT_FALSE(s.PremFoisBilan || s.PremFoisInstru);
}

TEST_F(PersoTest, CreerLignesCaracDepuisLeModele) {
    // Three template rows: cou comes from the types row of the current profession, in the column
    // named after the row's lib, and niv from the [bonus niv] row, in the column named by typ2;
    // the third row has neither column.
    ExecuterSql(
        s,
        "insert into caracb (aut, lib, cou, DM, nor, typ, typ2, car1, car2, car3) values "
        "(1, 'Escalade', '', 0, -25, 'p', 'gen', 4, 5, 10),"
        "(2, 'Chant', '', 0, -25, 'art', 'art', 7, 3, 10),"
        "(3, 'Inconnue', '', 0, -25, 'art', 'absente', 7, 3, 10);"
        "alter table types add column Escalade TEXT; alter table types add column Chant TEXT;"
        "insert into types ([type de personnage], Escalade, Chant) values ('Guerrier', '2/5', "
        "'4');"
        "alter table [bonus niv] add column gen INTEGER; alter table [bonus niv] add column art "
        "INTEGER;"
        "insert into [bonus niv] (type, gen, art) values ('Guerrier', 1, 3);");
    s.ProfCourante = "Guerrier";
    CreerLignesCarac(s);
    Recordset rs =
        s.base.ouvrir("select * from carac where aut = ? order by rowid", {Valeur(s.PersoId)});
    ASSERT_EQ(rs.nombre(), 3);
    EXPECT_EQ(rs.texte("lib"), "Escalade");
    EXPECT_EQ(rs.texte("cou"), "2/5");
    // Escalade has typ2 'gen', so niv takes the Guerrier row's gen value 1; Chant's 'art' gives 3.
    EXPECT_EQ(rs.entier("niv"), 1);
    EXPECT_EQ(rs.entier("nor"), -25);
    EXPECT_EQ(rs.entier("car2"), 5);
    rs.suivant();
    EXPECT_EQ(rs.texte("cou"), "4");
    EXPECT_EQ(rs.entier("niv"), 3);
    rs.suivant();
    EXPECT_EQ(rs.texte("lib"), "Inconnue");
    EXPECT_EQ(rs.texte("cou"), "");  // no cost column for it: the template value stays
    // With no [bonus niv] column named 'absente', niv is 0.
    EXPECT_EQ(rs.entier("niv"), 0);
}

TEST_F(PersoTest, Recherches) {
    ExecuterSql(s,
                "insert into races (race, co, rp, MODAGE) values ('Elfe', 5, 10, 2.5);"
                "insert into types ([type de personnage], royaume, [Direction de sort]) "
                "values ('Magicien', ' E ', '2/4'), ('Guerrier', '?', '20');"
                "insert into listes values ('Voies du feu', 'e', 'b', '  Magicien '),"
                " ('Brumes', 'm', 'L', ''), ('Lois sacrées', 'T', 'r', '');"
                "insert into compet values ('sav', 'Savoirs');"
                "update persos set royaume = 'M';");
    // The race name is trimmed before lookup; index 7 yields the rp value 10, index 0 the name
    // itself, and an unknown race a null value.
    EXPECT_EQ(ChampRace(s, " Elfe ", 7).entier(), 10);
    EXPECT_EQ(ChampRace(s, "Elfe", 0).texte(), "Elfe");
    EXPECT_TRUE(ChampRace(s, "Orque", 1).estNul());
    EXPECT_EQ(AgeReel(s, 21, "Elfe"), 52);  // 52.5 rounds to the even 52
    // An unknown race gives 0 rather than a product.
    EXPECT_EQ(AgeReel(s, 21, "Orque"), 0);
    // The realm text is trimmed and '?' comes back as stored, while RoyaumeDe::Personnage gives
    // the character's own royaume 'M'.
    EXPECT_EQ(Royaume(s, "Magicien", RoyaumeDe::Profession), "E");
    EXPECT_EQ(Royaume(s, "Guerrier", RoyaumeDe::Profession), "?");
    EXPECT_EQ(Royaume(s, "", RoyaumeDe::Personnage), "M");
    s.ProfCourante = "Magicien";
    EXPECT_EQ(DirectionSortProf(s).texte(), "2/4");
    // The list name is matched whatever its case, as 'lois sacrées' shows; codes 'b', 'L' and 'r'
    // give Base, Libre and Réservée, and the second word is the trimmed last column when filled,
    // otherwise 'm' gives Mentalisme and 'T' Théurgie.
    EXPECT_EQ(GenreListe(s, "Voies du feu"), "Base Magicien");
    EXPECT_EQ(GenreListe(s, "Brumes"), "Libre Mentalisme");
    EXPECT_EQ(GenreListe(s, "lois sacrées"), "Réservée Théurgie");
    // The skill name found for the code is returned in upper case.
    EXPECT_EQ(NomCompetence(s, "sav"), "SAVOIRS");
}

// The campaign's rule, in C++ for a character at hand and in SQL for the queries that select
// the active characters: the same answer for every `repertoire`.
TEST_F(PersoTest, ActifLaMemeRegleEnCxxEtEnSql) {
    struct Cas {
        Valeur repertoire;
        bool actif;
    };
    // After spaces and tabs are trimmed, an empty text or exactly '//' is inactive, while '/',
    // '///' and any other text are active; a null value counts as inactive.
    const Cas cas[] = {
        {Valeur(), false},         {Valeur(""), false},         {Valeur("//"), false},
        {Valeur("   "), false},    {Valeur("\t"), false},       {Valeur(" \t//\t "), false},
        {Valeur("gentils"), true}, {Valeur(" Aldric "), true},  {Valeur("///"), true},
        {Valeur("/"), true},       {Valeur("\tBrune\t"), true}, {Valeur("Très Grande"), true}};
    for (const Cas& c : cas) {
        SCOPED_TRACE("« " + c.repertoire.texte() + " »");
        ExecuterSql(s, "update persos set repertoire = ? where au_id = ?",
                    {c.repertoire, Valeur(s.PersoId)});
        EXPECT_EQ(EstActif(c.repertoire.texte()), c.actif);
        // ConditionActif is an SQL fragment appended to the where clause; the count of 1 or 0 must
        // agree with EstActif for the same stored value.
        Recordset rs = s.base.ouvrir(
            std::string("select count(*) from persos where au_id = ? and ") + ConditionActif,
            {Valeur(s.PersoId)});
        ASSERT_TRUE(rs.valide()) << rs.erreur();
        EXPECT_EQ(rs.champ(0).entier(), c.actif ? 1 : 0);
    }
}
