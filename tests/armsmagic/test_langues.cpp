// The languages rules: reading the string, an edited character's count, the cost, the offered
// languages, naming a placeholder, adding a language, buying ranks, and the windowless step.
#include "armes_test.h"
#include "armsmagic/langues.h"

namespace {

// Renders each language as nom=parle,ecrit(rangs), with "?" for an entry still to choose, each
// followed by a space. A whole parse then compares as one string.
std::string resume(const std::vector<Langue>& langues) {
    std::string r;
    for (const Langue& l : langues)
        r += l.nom + "=" + std::to_string(l.parle) + "," + std::to_string(l.ecrit) + "(" +
             l.rangs + ")" + (l.aChoisir() ? "?" : "") + " ";
    return r;
}

}  // namespace

// The trailing slash is optional. " X " is still a placeholder and keeps its spaces in the name. A
// non-number written rank ("a") reads 0 while rangs keeps the raw text, and a missing written rank
// reads 0 with rangs "3".
TEST(Langues, LectureDeLaChaine) {
    struct Cas {
        const char* texte;
        const char* resume;
    };
    for (const Cas& c :
         std::initializer_list<Cas>{{"", ""},
                                    {"Elfique/10/10/Commun/8/7/X/7/6/",
                                     "Elfique=10,10(10/10) Commun=8,7(8/7) X=7,6(7/6)? "},
                                    {" X /10/10/", " X =10,10(10/10)? "},
                                    {"Naine/5/a/Orque/3", "Naine=5,0(5/a) Orque=3,0(3) "}}) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(resume(LanguesDe(c.texte)), c.resume);
    }
}

// The count always comes from the string's entries: 3 whatever nblan holds (right, empty, blank,
// too high, too low or text). An empty string gives 0 even when nblan says 2.
TEST(Langues, NombreDeLanguesEnEdition) {
    const std::string trois = "Vandrique/10/10/Commun/8/7/Liorin/3/3/";
    struct Cas {
        Valeur nblan;
        std::string langues;
        int attendu;
    };
    for (const Cas& c : std::initializer_list<Cas>{{Valeur(3), trois, 3},
                                                   {Valeur(), trois, 3},
                                                   {Valeur(" "), trois, 3},
                                                   {Valeur(7), trois, 3},
                                                   {Valeur(1), trois, 3},
                                                   {Valeur("abc"), trois, 3},
                                                   {Valeur(2), "", 0}}) {
        SCOPED_TRACE(c.nblan.texte() + " | " + c.langues);
        EXPECT_EQ(NbLanguesEdition(c.nblan, c.langues), c.attendu);
    }
}

TEST_F(ArmesTest, CoutLinguistiqueDeLaProfession) {
    struct Cas {
        const char* profession;
        const char* texte;
        int cout;
    };
    for (const Cas& c : std::initializer_list<Cas>{
             {"Guerrier", "3", 3}, {"Voleur", "2/4", 2}, {"Barde", "1/*", 1}}) {
        SCOPED_TRACE(c.profession);
        s.ProfCourante = c.profession;
        const std::optional<CoutLangues> cout = CoutLinguistique(s);
        ASSERT_TRUE(cout);
        EXPECT_EQ(cout->texte, c.texte);
        EXPECT_EQ(cout->cout, c.cout);
    }
    s.ProfCourante = "Inconnue";
    EXPECT_FALSE(CoutLinguistique(s));
}

// Names are compared without regard to case: the known "liorin" hides Liorin, and the race's
// "commun" matches the known Commun.
TEST_F(ArmesTest, LanguesDisponiblesDistinctesTrieesSansLesConnues) {
    // A race whose mother tongue is the common one: never offered.
    ExecuterSql(s, "insert into races (race, [LANGUE 1]) values ('Essai', 'commun')");
    EXPECT_EQ(LanguesDisponibles(s, LanguesDe("Vandrique/10/10/Commun/8/7/X/7/6/liorin/0/0/")),
              (std::vector<std::string>{"Corbelais", "Félique", "Gravelot", "Kaldique", "Korrique",
                                        "Lunéen", "Marchois", "Ondrique", "Pétrique", "Sombrais",
                                        "Ssaurique", "Tamblais", "Thessar"}));
    // Liorin, shared by two races, is offered once.
    const std::vector<std::string> v = LanguesDisponibles(s, LanguesDe("Vandrique/10/10/"));
    EXPECT_EQ(std::count(v.begin(), v.end(), "Liorin"), 1);
    EXPECT_EQ(v.size(), 14u);
}

// Only an "X" entry can be named, and it keeps its ranks (7/6, 10/10). Indexes 0 and 1 are real
// languages, 3 and -1 are out of range, and a blank name is refused. None of these writes
// anything.
TEST_F(ArmesTest, PlaceholderNommeGardeSesRangs) {
    EcrirePerso(s, "langues", Valeur("Vandrique/10/10/Commun/8/7/X/7/6/X/10/10/"));
    EXPECT_TRUE(ChoisirLangue(s, 2, "Liorin"));
    EXPECT_TRUE(ChoisirLangue(s, 3, "Thessar"));
    EXPECT_EQ(langues(), "Vandrique/10/10/Commun/8/7/Liorin/7/6/Thessar/10/10/");
    // Refused, nothing written: not a placeholder, no such entry, no language.
    EcrirePerso(s, "langues", Valeur("Vandrique/10/10/Commun/8/7/X/7/6/"));
    for (int k : {0, 1, 3, -1}) EXPECT_FALSE(ChoisirLangue(s, k, "Liorin")) << k;
    EXPECT_FALSE(ChoisirLangue(s, 2, " "));
    EXPECT_EQ(langues(), "Vandrique/10/10/Commun/8/7/X/7/6/");
}

// A new language enters at 0/0 at no cost, and NbLangues follows the entry count. The eleventh
// language is refused, and both the string and the count stay at ten.
TEST_F(ArmesTest, NouvelleLangueAZeroJusquaDix) {
    EcrirePerso(s, "langues", Valeur("Vandrique/10/10/Commun/8/7/"));
    s.PdevPrim = 4;
    EXPECT_TRUE(NouvelleLangue(s, "Liorin"));
    EXPECT_EQ(langues(), "Vandrique/10/10/Commun/8/7/Liorin/0/0/");
    EXPECT_EQ(s.NbLangues, 3);
    EXPECT_EQ(s.PdevPrim, 4);
    for (const char* l : {"A", "B", "C", "D", "E", "F", "G"}) EXPECT_TRUE(NouvelleLangue(s, l));
    EXPECT_EQ(s.NbLangues, 10);
    const std::string dix = langues();
    EXPECT_FALSE(NouvelleLangue(s, "Thessar"));
    EXPECT_EQ(langues(), dix);
    EXPECT_EQ(s.NbLangues, 10);
}

// The price leaves PdevPrim only on success, and exact points are enough (3 of 3). 10 is the
// ceiling: a spoken 10 refuses, a written 9 rises to 10. An index past the end and a negative cost
// are refused with nothing changed.
TEST_F(ArmesTest, AchatDeRangsPrixEtLimites) {
    struct Cas {
        const char* nom;
        int k;
        Rang rang;
        int cout;
        int pdev;
        bool achete;
        const char* apres;  // the string after the purchase
    };
    const std::string avant = "Vandrique/10/9/Commun/8/7/X/7/6/";
    for (const Cas& c : std::initializer_list<Cas>{
             {"parlé", 1, Rang::Parle, 3, 5, true, "Vandrique/10/9/Commun/9/7/X/7/6/"},
             {"écrit, points justes", 1, Rang::Ecrit, 3, 3, true,
              "Vandrique/10/9/Commun/8/8/X/7/6/"},
             {"d'un emplacement à choisir", 2, Rang::Parle, 2, 5, true,
              "Vandrique/10/9/Commun/8/7/X/8/6/"},
             {"écrit jusqu'à 10", 0, Rang::Ecrit, 3, 5, true, "Vandrique/10/10/Commun/8/7/X/7/6/"},
             {"points insuffisants", 1, Rang::Parle, 3, 2, false, nullptr},
             {"déjà 10", 0, Rang::Parle, 3, 5, false, nullptr},
             {"pas de langue", 3, Rang::Parle, 3, 5, false, nullptr},
             {"coût négatif", 1, Rang::Parle, -3, 5, false, nullptr}}) {
        SCOPED_TRACE(c.nom);
        EcrirePerso(s, "langues", Valeur(avant));
        s.PdevPrim = static_cast<int16_t>(c.pdev);
        EXPECT_EQ(AcheterRang(s, c.k, c.rang, c.cout), c.achete);
        EXPECT_EQ(s.PdevPrim, c.achete ? c.pdev - c.cout : c.pdev);
        EXPECT_EQ(langues(), c.apres ? c.apres : avant);
    }
}

// With no row to write, the purchase fails and the 5 points stay.
TEST_F(ArmesTest, RangNonPayeQuandLaLigneNePeutEtreEcrite) {
    s.PersoId = 999;  // no such row
    s.PdevPrim = 5;
    EXPECT_FALSE(AcheterRang(s, 0, Rang::Parle, 3));
    EXPECT_EQ(s.PdevPrim, 5);
}

// A face naming a language already known anywhere in the string, or one placed earlier in this
// run, is drawn again. Each replacement is logged before the entry's own line, and NbLangues stays
// equal to the six entries.
TEST_F(ArmesTest, LanguesAutoRemplitLesPlaceholdersSansDoublon) {
    activerJournal();
    EcrirePerso(s, "langues",
                Valeur("Vandrique/10/10/Commun/8/7/X/7/6/X/6/5/Liorin/2/1/X/10/10/"));
    s.NbLangues = 6;
    // Races in stored order: 1 Vandrique (known), 4 Liorin (known further on), 8 Ondrique;
    // then 8 again (taken by the entry before), 2 Marchois; then 6 Liorin again, 3 Korrique.
    t.des->ajouterFaces({1, 4, 8, 8, 2, 6, 3});
    ASSERT_TRUE(LanguesAuto(s, 0));
    EXPECT_EQ(t.des->restantes(), 0u);
    EXPECT_EQ(langues(),
              "Vandrique/10/10/Commun/8/7/Ondrique/7/6/Marchois/6/5/Liorin/2/1/Korrique/10/10/");
    EXPECT_EQ(s.NbLangues, 6);
    EXPECT_EQ(lignesJournal(),
              (std::vector<std::string>{
                  " ", "                -------", "                LANGUES",
                  "                -------", " ", "Langue : Vandrique : 10/10",
                  "Langue : Commun : 8/7", "Langue X remplacée par : Ondrique",
                  "Langue : Ondrique : 7/6", "Langue X remplacée par : Marchois",
                  "Langue : Marchois : 6/5", "Langue : Liorin : 2/1",
                  "Langue X remplacée par : Korrique", "Langue : Korrique : 10/10"}));
}

TEST_F(ArmesTest, LanguesAutoLaisseXQuandPlusRienNEstADonner) {
    // Every race language is known: the placeholder stays, no die is thrown.
    ExecuterSql(s, "delete from races where race <> 'Vandrien'");
    EcrirePerso(s, "langues", Valeur("Vandrique/10/10/Commun/8/7/X/7/6/"));
    ASSERT_TRUE(LanguesAuto(s, 0));
    EXPECT_TRUE(t.des->desLances().empty());
    EXPECT_EQ(langues(), "Vandrique/10/10/Commun/8/7/X/7/6/");
    EXPECT_EQ(s.NbLangues, 3);
}

// Only the last entry is an "X". The substr removes its 8 characters, "X/10/10/", and Marchois
// takes its place with ranks 10/10. NbLangues is reset from the string to 12.
TEST_F(ArmesTest, LanguesAutoGardeChaqueEntreeDeLaChaine) {
    // NbLangues below the string's count (a profession with one starting language) loses no
    // entry, and twelve entries stay twelve.
    std::string douze = "Vandrique/10/10/Commun/8/7/";
    for (const char* l : {"A", "B", "C", "D", "E", "F", "G", "H", "I"})
        douze += l + std::string("/1/1/");
    douze += "X/10/10/";
    EcrirePerso(s, "langues", Valeur(douze));
    s.NbLangues = 1;
    t.des->ajouterFaces({2});
    ASSERT_TRUE(LanguesAuto(s, 0));
    EXPECT_EQ(langues(), douze.substr(0, douze.size() - 8) + "Marchois/10/10/");
    EXPECT_EQ(s.NbLangues, 12);
}
