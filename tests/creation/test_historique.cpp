// Background options: where results go, each table's effects on a few rows, the availability
// test and the windowless purchase.
#include <limits>

#include "carac_test.h"
#include "creation/historique.h"

// Each call appends one line that ends in CRLF, so two notes read back as exactly "un\r\ndeux\r\n"
// in call order, with no blank line left at the front.
TEST_F(CaracTest, NotesObjetsEtBonusSpeciaux) {
    AjoutNote(s, "");  // the lone line end is dropped by the next note
    EXPECT_EQ(champPerso("notes").texte(), "\r\n");
    AjoutNote(s, "un");
    AjoutNote(s, "deux");
    EXPECT_EQ(champPerso("notes").texte(), "un\r\ndeux\r\n");

    // One call adds exactly one objmag row, tied to the character through appart and holding the
    // label in lib; the count filters on both.
    AjoutObjMag(s, "Add +1");
    EXPECT_EQ(
        nombre("select * from objmag where appart = ? and lib = 'Add +1'", {Valeur(s.PersoId)}),
        1);

    ASSERT_TRUE(champPerso("spefo").texte().empty());  // null after the civil status
    // The short code picks the special field, so "fo" lands in spefo. The second call adds to the
    // first, 20 + 15 = 35, rather than replacing it.
    AjoutBonusSpe(s, "fo", 20);
    AjoutBonusSpe(s, "fo", 15);
    EXPECT_EQ(champPerso("spefo").entier(), 35);
    AjoutBonusSpe(s, "zz", 5);  // no such field: nothing happens

    // InitLangues builds the list from the first language and Commun, as the expected text shows.
    // AjoutLangueSupplementaire then appends one "X/10/10/" entry and raises NbLangues by one,
    // here from 2 to 3.
    s.NbLangues = 2;
    s.PremiereLangue = "Vandrique";
    InitLangues(s);
    AjoutLangueSupplementaire(s);
    EXPECT_EQ(s.NbLangues, 3);
    EXPECT_EQ(champPerso("langues").texte(), "Vandrique/10/10/Commun/8/7/X/10/10/");
}

// Each case begins on a fresh character, and faces lists every die the draw must use: restantes()
// at 0 shows none was left over.
TEST_F(CaracTest, CapaciteSpeciale) {
    struct Cas {
        std::initializer_list<int> faces;
        const char* royaume;  // the realm word inserted, or null
        int dcp, spefo;
    };
    // The first five rows take one die: 72 gives +3 to BonusDCP and 86 gives +20 to spefo. Faces
    // 96, 97 and 100 take a second die for a realm, so the returned text grows longer.
    for (const Cas& c : {Cas{{5}, nullptr, 0, 0},
                         {{72}, nullptr, 3, 0},
                         {{86}, nullptr, 0, 20},
                         {{97, 40}, " Essence ", 0, 0},
                         {{96, 41}, " Théurgie ", 0, 0},
                         {{100, 71}, " Mentalisme ", 0, 0}}) {
        // The first face is the table roll, and the expected text is looked up from it.
        const int jet = *c.faces.begin();
        SCOPED_TRACE(jet);
        creerPersonnage("Vandrien", "Guerrier");
        // BonusDCP is kept on the session rather than on the character row, so it is set back to
        // zero here. That lets each case's +3 check start from nothing.
        s.BonusDCP = 0;
        t.des->ajouterFaces(c.faces);
        std::string attendu = texteHist("hist_capacites", jet);
        // A realm row reads as the row's text, then the realm word with its surrounding spaces,
        // then the row's "suite" text.
        if (c.royaume) attendu += c.royaume + texteHist("hist_capacites", jet, "suite");
        EXPECT_EQ(TirageCapaSpeciale(s), attendu);
        EXPECT_EQ(s.BonusDCP, c.dcp);
        EXPECT_EQ(champPerso("spefo").entier(), c.spefo);
        EXPECT_EQ(t.des->restantes(), 0u);
    }
}

TEST_F(CaracTest, ObjetSpecial) {
    struct Cas {
        std::initializer_list<int> faces;
        const char* texte;
        bool objmag;
    };
    // A second face picks among rows that share a range: 55 with 1 or 2 gives two different
    // objects, and 93 with 3 gives a third. The animal and the creature rows add nothing to
    // objmag.
    for (const Cas& c :
         {Cas{{15}, "Objet Magique +5", true},
          {{55, 1}, "Objet Magique +10", true},
          {{55, 2}, "Add +1", true},
          {{93, 3}, "Mul x2", true},
          {{99}, "Objet Quotidien 5", true},
          {{66}, "Un animal domestique loyal qui débute au niveau du Pj", false},
          {{100}, "Une créature inhabituelle loyale (un monstre par exemple)", false}}) {
        SCOPED_TRACE(c.texte);
        creerPersonnage("Vandrien", "Guerrier");
        t.des->ajouterFaces(c.faces);
        EXPECT_EQ(TirageObjetSpecial(s), c.texte);
        EXPECT_EQ(nombre("select * from objmag where appart = ? and lib = ?",
                         {Valeur(s.PersoId), Valeur(c.texte)}),
                  c.objmag ? 1 : 0);
        // Counting every objmag row of the character, and not only the named one, shows that no
        // other object was added beside the one expected.
        EXPECT_EQ(nombre("select * from objmag where appart = ?", {Valeur(s.PersoId)}),
                  c.objmag ? 1 : 0);
        EXPECT_EQ(t.des->restantes(), 0u);
    }
    // The d2 and the d3 of the rows that have one.
    const std::vector<int>& des = t.des->desLances();
    // desLances keeps the number of sides of every die across all the cases. Entry 2 is the second
    // die of the first 55 case and entry 6 the second die of the 93 case, so those subtables roll
    // a d2 and a d3.
    EXPECT_EQ(des[2], 2);
    EXPECT_EQ(des[6], 3);
}

TEST_F(CaracTest, ProduitSpecialJamaisLePremierSaufSIlEstSeul) {
    // Poisons (d3 = 2) has six products; De(5) = 1 takes the second in stored order.
    t.des->ajouterFaces({5, 2, 1});
    // The faces 5, 2 and 1 are used as a d100, a d3 and a d5, in that order, as the desLances
    // check below confirms.
    EXPECT_EQ(TirageObjetSpecial(s), "Poisons : Suc de Morneciguë (mortel)");
    // The drawn product becomes one equip_perso row of the character, with the category in
    // spécial, a quantity of 1 and a weight that is not null.
    Recordset rs =
        s.base.ouvrir("select * from equip_perso where appartenance = ?", {Valeur(s.PersoId)});
    ASSERT_EQ(rs.nombre(), 1);
    EXPECT_EQ(rs.texte("produit"), "Suc de Morneciguë (mortel)");
    EXPECT_EQ(rs.texte("spécial"), "Poisons");
    EXPECT_EQ(rs.entier("quantité"), 1);
    EXPECT_FALSE(rs.champ("poids").estNul());
    EXPECT_EQ(t.des->desLances(), (std::vector<int>{100, 3, 5}));

    // Keeps only the lowest-rowid Poisons row. With a single product left, that first product is
    // the one taken.
    ExecuterSql(s,
                "delete from equipement where [catégorie] = 'Poisons' and rowid > (select "
                "min(rowid) from equipement where [catégorie] = 'Poisons')");
    t.des->ajouterFaces({2});
    EXPECT_EQ(TirageProduitSpecial(s), "Poisons : Venin de Vipère des Cendres (paralysie)");
    // With no Poisons row at all, only the category name comes back and no equip_perso row is
    // written. The final count of 2 is the two earlier draws.
    ExecuterSql(s, "delete from equipement where [catégorie] = 'Poisons'");
    t.des->ajouterFaces({2});
    EXPECT_EQ(TirageProduitSpecial(s), "Poisons");
    EXPECT_EQ(t.des->desLances().size(), 5u);  // one die each: the category
    EXPECT_EQ(nombre("select * from equip_perso where appartenance = ?", {Valeur(s.PersoId)}), 2);
}

// A case gives the face and the bonus added to it, the variant, the expected text, the money added
// and whether a note is written. Money goes into Bourse at ten per gold piece: 1 po gives 10 and
// 150 po gives 1500.
TEST_F(CaracTest, Richesse) {
    struct Cas {
        int face, bonus;
        Variante variante;
        const char* texte;
        int argent;
        bool note;
    };
    const Variante f = Variante::Fenetre, sf = Variante::SansFenetre;
    // The table is not monotonic in money: 66 gives 100 po while 67 gives 40. The +20 bonus moves
    // 78 and 80 into the income rows and 30 into 25 po. Incomes add no money but always write a
    // note; lump sums are noted only without the window.
    for (Cas c : {Cas{1, 0, f, "Vous disposez de 1 pièce d'or", 10, false},
                  {3, 0, f, "Vous disposez de 2 pièces d'or", 20, false},
                  {66, 0, f, "Vous disposez de 100 pièces d'or", 1000, false},
                  {67, 0, f, "Vous disposez de 40 pièces d'or", 400, false},
                  {97, 0, f, "Vous disposez de 150 pièces d'or", 1500, false},
                  {98, 0, f, "Vous disposez d'un revenu de 5 po/mois", 0, true},
                  {78, 20, f, "Vous disposez d'un revenu de 5 po/mois", 0, true},
                  {80, 20, f, "Vous disposez d'un revenu de 10 po/mois", 0, true},
                  {30, 20, f, "Vous disposez de 25 pièces d'or", 250, false},
                  {1, 0, sf, "Vous disposez de 1 pièce d'or", 10, true}}) {
        SCOPED_TRACE(std::to_string(c.face) + "+" + std::to_string(c.bonus));
        creerPersonnage("Vandrien", "Guerrier");
        // Starting the purse at 5 shows the amount is added to it rather than assigned.
        s.Bourse = 5;
        t.des->ajouterFace(c.face);
        EXPECT_EQ(TirageRichesse(s, c.bonus, c.variante), c.texte);
        EXPECT_EQ(s.Bourse, 5 + c.argent);
        EXPECT_EQ(champPerso("notes").texte(), c.note ? std::string(c.texte) + "\r\n" : "");
    }
    s.Bourse = std::numeric_limits<int32_t>::max() - 5;  // the purse stays within 32 bits
    t.des->ajouterFace(1);
    // Adding 10 would pass the largest 32-bit value, so the purse is left as it was, neither
    // wrapped nor clamped.
    TirageRichesse(s, 0, f);
    EXPECT_EQ(s.Bourse, std::numeric_limits<int32_t>::max() - 5);
}

TEST_F(CaracTest, StatutALaFenetre) {
    t.des->ajouterFaces({5, 25});
    EXPECT_EQ(TirageStatut(s, Variante::Fenetre),
              "votre famille est maudite : " + texteHist("hist_maledictions", 21));
    t.des->ajouterFace(15);
    EXPECT_EQ(TirageStatut(s, Variante::Fenetre), texteHist("hist_statuts", 11));

    s.NbLangues = 2;
    s.PremiereLangue = "Vandrique";
    InitLangues(s);
    // The multicultural row takes a second die and here adds three languages. Each is appended as
    // "X/10/10/" and counted in NbLangues, so 2 becomes 5.
    t.des->ajouterFaces({45, 2});
    EXPECT_EQ(TirageStatut(s, Variante::Fenetre),
              "Multi-culturel et Multi-linguiste: vous parlez couramment 3 langages "
              "supplémentaires et vous avez des connaissances de base des cultures associées");
    EXPECT_EQ(s.NbLangues, 5);
    EXPECT_EQ(champPerso("langues").texte(),
              "Vandrique/10/10/Commun/8/7/X/10/10/X/10/10/X/10/10/");

    // A rich family rolls its wealth with +20: 78 makes an income, noted by the roll itself.
    t.des->ajouterFaces({92, 78});
    EXPECT_EQ(TirageStatut(s, Variante::Fenetre),
              "Votre famille est riche : Vous disposez d'un revenu de 5 po/mois");
    EXPECT_EQ(champPerso("notes").texte(), "Vous disposez d'un revenu de 5 po/mois\r\n");
    // Rich again: 30 + 20 = 50 gives a 25 po lump sum, which is added to the purse as 250.
    t.des->ajouterFaces({96, 30});
    EXPECT_EQ(TirageStatut(s, Variante::Fenetre),
              "Votre famille est riche : Vous disposez de 25 pièces d'or");
    EXPECT_EQ(s.Bourse, 250);
    // Every scripted face was used, so each status draw took exactly the dice listed for it.
    EXPECT_EQ(t.des->restantes(), 0u);
}

TEST_F(CaracTest, StatutSansFenetre) {
    // Option 10 turns on the journal, which is written to FichierLog and read back by
    // lignesJournal.
    s.Opt[10] = true;
    s.FichierLog = t.dossier.fichier("Essai.txt");
    t.des->ajouterFace(10);
    EXPECT_EQ(TirageStatut(s, Variante::SansFenetre), "maudit");  // no curse rolled
    EXPECT_EQ(t.des->desLances().size(), 1u);
    t.des->ajouterFaces({91, 30});
    // The rich status rolls its wealth without the window, so the 25 po lump sum goes both into
    // the purse and into the notes, while the status text itself comes back empty.
    EXPECT_EQ(TirageStatut(s, Variante::SansFenetre), "");
    EXPECT_EQ(s.Bourse, 250);
    EXPECT_EQ(champPerso("notes").texte(), "Vous disposez de 25 pièces d'or\r\n");
    // The journal keeps the order of writing: the first status, then the wealth line written
    // inside the second draw, and only after it that draw's empty status line.
    EXPECT_EQ(lignesJournal(),
              (std::vector<std::string>{
                  "Status : maudit", "Richesse : Vous disposez de 25 pièces d'or", "Status : "}));
}

namespace {

// One case serves both the weapon and the magic tables: the faces to script, at most one special
// field with its gain, and the skills whose div must become 25.
struct CasCapacite {
    std::initializer_list<int> faces;
    const char* champ;  // the special field that gains `valeur`, or null
    int valeur;
    std::initializer_list<const char*> competences;  // skills that gain 25
};

}  // namespace

TEST_F(CaracTest, CapaciteDArme) {
    // A face of 100 takes a second die that chooses which characteristic gets the +25: 3 gives
    // sperp and 5 gives spefo.
    for (const CasCapacite& c :
         {CasCapacite{{1}, nullptr, 0, {}},
          {{13}, nullptr, 0, {"Filature", "Dissimulation"}},
          {{14},
           nullptr,
           0,
           {"Mouv adrénaux bond", "Mouv adrénaux dégainer", "Mouv adrénaux équilibre",
            "Mouv adrénaux force", "Mouv adrénaux réception", "Mouv adrénaux vitesse"}},
          {{15}, nullptr, 0, {"Equitation"}},
          {{44}, "speag", 15, {}},
          {{61}, "spead", 15, {}},
          {{62}, "sperp", 15, {}},
          {{79}, "speco", 15, {}},
          {{89}, "spefo", 15, {}},
          {{90}, "speag", 20, {}},
          {{93}, "spead", 20, {}},
          {{95}, "sperp", 20, {}},
          {{96}, "speco", 20, {}},
          {{99}, "spefo", 20, {}},
          {{100, 3}, "sperp", 25, {}},
          {{100, 5}, "spefo", 25, {}}}) {
        const int jet = *c.faces.begin();
        SCOPED_TRACE(jet);
        creerPersonnage("Vandrien", "Guerrier");
        t.des->ajouterFaces(c.faces);
        const std::string texte = TirageCapaArme(s);
        // Row 100 is built from three pieces: "Modificateur +25 à ", the text of the chosen
        // characteristic, and the row's "suite" text. Every other row reads exactly as stored.
        if (jet == 100)
            EXPECT_EQ(texte, "Modificateur +25 à " +
                                 texteHist("hist_armes_mod25", *(c.faces.begin() + 1)) +
                                 texteHist("hist_armes", 100, "suite"));
        else
            EXPECT_EQ(texte, texteHist("hist_armes", jet));
        // All six special fields are checked, so an ability that writes to the wrong field fails.
        // Every field not named in the case must read 0.
        for (const char* champ : {"speag", "spead", "sperp", "speco", "spefo", "spera"})
            EXPECT_EQ(champPerso(champ).entier(),
                      c.champ && champ == std::string(c.champ) ? c.valeur : 0)
                << champ;
        for (const char* competence : c.competences)
            EXPECT_EQ(divCompetence(competence), 25) << competence;
        // Counting the carac rows whose div is non-zero shows that no skill beyond the listed ones
        // was raised.
        EXPECT_EQ(nombre("select * from carac where aut = ? and div <> 0", {Valeur(s.PersoId)}),
                  static_cast<int64_t>(c.competences.size()));
    }
}

TEST_F(CaracTest, CapaciteMagique) {
    for (const CasCapacite& c :
         {CasCapacite{{39}, nullptr, 0, {}},
          {{16}, nullptr, 0, {"Baton/baguette magique"}},
          {{17}, nullptr, 0, {"Runes"}},
          {{18},
           nullptr,
           0,
           {"Meditation ki", "Méditation purification", "Méditation soins", "Méditation sommeil",
            "Méditation suicide", "Méditation transe"}},
          {{40}, "speme", 15, {}},
          {{50}, "spera", 15, {}},
          {{69}, "speit", 15, {}},
          {{70}, "spepr", 15, {}},
          {{89}, "speem", 15, {}},
          {{91}, "speme", 20, {}},
          {{92}, "spera", 20, {}},
          {{94}, "speit", 20, {}},
          {{97}, "spepr", 20, {}},
          {{98}, "speem", 20, {}},
          {{100, 2}, "spera", 25, {}},
          {{100, 4}, "spepr", 25, {}}}) {
        const int jet = *c.faces.begin();
        SCOPED_TRACE(jet);
        creerPersonnage("Vandrien", "Guerrier");
        t.des->ajouterFaces(c.faces);
        const std::string texte = TirageCapaMagique(s);
        // The magic prefix is "Modificateur +25 " without the "à" that the weapon text carries.
        if (jet == 100)
            EXPECT_EQ(texte, "Modificateur +25 " +
                                 texteHist("hist_magie_mod25", *(c.faces.begin() + 1)) +
                                 texteHist("hist_magie", 100, "suite"));
        else
            EXPECT_EQ(texte, texteHist("hist_magie", jet));
        // sperp belongs to the magic check as well, so a magic ability that touched it would be
        // caught.
        for (const char* champ : {"speme", "spera", "speit", "spepr", "speem", "sperp"})
            EXPECT_EQ(champPerso(champ).entier(),
                      c.champ && champ == std::string(c.champ) ? c.valeur : 0)
                << champ;
        for (const char* competence : c.competences)
            EXPECT_EQ(divCompetence(competence), 25) << competence;
        EXPECT_EQ(nombre("select * from carac where aut = ? and div <> 0", {Valeur(s.PersoId)}),
                  static_cast<int64_t>(c.competences.size()));
    }
}

TEST_F(CaracTest, LignesDuJournalDesTables) {
    s.Opt[10] = true;
    s.FichierLog = t.dossier.fichier("Essai.txt");
    // The faces go, in call order, to the special ability, the special object, the weapon ability,
    // the magic ability, the wealth and the status. Only the first four produce journal lines.
    t.des->ajouterFaces({5, 15, 1, 1, 1, 15});
    TirageCapaSpeciale(s);
    TirageObjetSpecial(s);
    TirageCapaArme(s);
    TirageCapaMagique(s);
    TirageRichesse(s, 0, Variante::Fenetre);  // the window logs neither wealth nor status
    TirageStatut(s, Variante::Fenetre);
    EXPECT_EQ(lignesJournal(),
              (std::vector<std::string>{"Capacité spéciale : " + texteHist("hist_capacites", 1),
                                        "Objet spécial : Objet Magique +5",
                                        "Capacité d'arme : " + texteHist("hist_armes", 1),
                                        "Capacité Magique : " + texteHist("hist_magie", 1)}));
}

// The cases together give the rule: there must be points left, and then either random mode is on,
// or all ten characteristics are placed with no +1 and no +2 pending. Random mode waives the
// placement and the pending bonuses, but never the points.
TEST(Historique, OptionsDisponibles) {
    struct Cas {
        int points;
        bool hasard, toutPlace;
        int plus1;
        bool plus2, disponible;
    };
    for (Cas c : {Cas{1, false, true, 0, false, true},
                  {0, false, true, 0, false, false},
                  {0, true, true, 0, false, false},
                  {3, false, false, 0, false, false},
                  {3, true, false, 0, false, true},
                  {3, false, true, 2, false, false},
                  {3, false, true, 0, true, false},
                  {3, true, true, 2, true, true}}) {
        EXPECT_EQ(OptionsDisponibles(c.points, c.hasard, c.toutPlace, c.plus1, c.plus2),
                  c.disponible)
            << c.points << c.hasard << c.toutPlace << c.plus1 << c.plus2;
    }
}

TEST_F(CaracTest, AchatsAuHasardSansFenetre) {
    // With 1 point left the two abilities (7, 11) cost nothing and the loop rolls again.
    t.des->ajouterFaces({7, 11, 8});
    // The function returns the points left. The 7 and the 11 are refused at 1 point, and the 8
    // buys DM 5 for the last point.
    EXPECT_EQ(AchatsHistoriqueAuto(s, 1), 0);
    EXPECT_EQ(s.OptHistDm5, 1);
    // One d11 is rolled per choice, refused ones included, so three choices give three d11.
    EXPECT_EQ(t.des->desLances(), (std::vector<int>{11, 11, 11}));

    // A magical ability (18: the meditations) for 2, then a special object for 1.
    t.des->ajouterFaces({11, 18, 5, 15});
    // With 3 points, 11 chooses the magical ability and takes 18 as its row, then 5 chooses the
    // special object and takes 15 as its row, leaving 0.
    EXPECT_EQ(AchatsHistoriqueAuto(s, 3), 0);
    EXPECT_EQ(divCompetence("Meditation ki"), 25);
    EXPECT_EQ(champPerso("notes").texte(),
              texteHist("hist_magie", 18) + "\r\nObjet Magique +5\r\n");

    // Languages have no limit here.
    s.NbLangues = 7;
    t.des->ajouterFaces({2, 2});
    // Each face 2 buys one language for 1 point, so NbLangues goes from 7 to 9 with no cap.
    EXPECT_EQ(AchatsHistoriqueAuto(s, 2), 0);
    EXPECT_EQ(s.NbLangues, 9);

    // Refusals cannot keep it going.
    for (int i = 0; i < JetsHistoriqueMax; ++i) t.des->ajouterFace(7);
    // After JetsHistoriqueMax refused choices the loop stops with the point unspent and returns 1;
    // every scripted face has been used.
    EXPECT_EQ(AchatsHistoriqueAuto(s, 1), 1);
    EXPECT_EQ(t.des->restantes(), 0u);
}
