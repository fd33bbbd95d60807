// A character written as a JSON document and read back as a new one.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/echange.h"
#include "commun/fixture.h"

namespace {

// The character is built to stress the exchange: an apostrophe and double quotes in the names,
// CRLF in the notes, sexe −1, and "or" close to the 32-bit limit. It gets three skills, one item
// and one magic object, all owned by id.
class EchangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Session& s = t.session;
        ExecuterSql(
            s,
            "insert into persos (nom, prenom, race, profession, sexe, niveau, [or], "
            "taille, [Age réel], notes) values (?, ?, ?, ?, -1, 7, 2000000000, 1.82, 40000, "
            "?)",
            {Valeur("D'Aubigné"), Valeur("Ælis \"la Sage\""), Valeur("Humain"), Valeur("Magicien"),
             Valeur("Né à Brume.\r\nCicatrice.\r\n")});
        // The key of the new character becomes the owner of every child row inserted below.
        id = s.base.dernierNumero();
        for (const char* lib : {"Runes", "Histoire", "Lecture de l'essence"})
            ExecuterSql(s,
                        "insert into carac (aut, lib, cou, DM, tot) values (?, ?, '1/*', 3, 15)",
                        {Valeur(id), Valeur(lib)});
        ExecuterSql(s,
                    "insert into equip_perso (produit, appartenance, [quantité], [spécial], capa, "
                    "poids, bonus) values ('Épée longue', ?, 1, 'Lame « d''Ys » ', 2, 1.5, 10)",
                    {Valeur(id)});
        ExecuterSql(s, "insert into objmag (appart, lib) values (?, 'Anneau d''Éole')",
                    {Valeur(id)});
    }

    // The rows of one table owned by `proprietaire`, as text, in stored order.
    std::vector<std::string> lignes(const char* sql, int64_t proprietaire) {
        std::vector<std::string> v;
        Recordset rs = t.session.base.ouvrir(sql, {Valeur(proprietaire)});
        for (; !rs.fin(); rs.suivant()) {
            std::string l;
            for (int i = 0; i < rs.nbChamps(); ++i) l += rs.champ(i).texte() + "|";
            v.push_back(l);
        }
        return v;
    }

    // Each failure case starts from a valid export, changes one thing, and imports the result.
    // Only that change can cause the refusal.
    ResultatEchange importerModifie(const std::function<void(nlohmann::json&)>& changer) {
        nlohmann::json doc = nlohmann::json::parse(ExporterPersonnage(t.session.base, id).texte);
        changer(doc);
        return ImporterPersonnage(t.session.base, doc.dump());
    }

    // This count shows that a refused import left no character behind.
    int64_t nombrePersos() {
        return t.session.base.ouvrir("select count(*) from persos").champ(0).entier();
    }

    SessionDeTest t{SessionDeTest::Contenu::baseLivree};
    int64_t id = 0;
};

}  // namespace

TEST_F(EchangeTest, AllerRetourALIdentique) {
    const ResultatEchange e = ExporterPersonnage(t.session.base, id);
    ASSERT_TRUE(e.reussi) << e.texte;
    const ResultatEchange i = ImporterPersonnage(t.session.base, e.texte);
    ASSERT_TRUE(i.reussi) << i.texte;
    // The import creates a new character with its own key, and the exported one is left in place.
    EXPECT_NE(i.id, id);

    // Every stored field but the keys comes back exactly, quotes and accents included.
    const char* persos =
        "select nom, prenom, race, profession, sexe, niveau, [or], taille, [Age réel], notes, "
        "cont, app from persos where au_id = ?";
    EXPECT_EQ(lignes(persos, i.id), lignes(persos, id));
    // The height reads back as "1,82", with a comma, through the text conversion of the field.
    EXPECT_EQ(lignes(persos, i.id)[0],
              "D'Aubigné|Ælis \"la Sage\"|Humain|Magicien|-1|7|2000000000|1,82|40000|Né à "
              "Brume.\r\nCicatrice.\r\n|||");
    // Child rows are compared in rowid order, so the import must keep their order as well as their
    // values.
    for (const char* sql :
         {"select lib, cou, DM, dev, tot from carac where aut = ? order by rowid",
          "select produit, [quantité], [spécial], capa, poids, bonus from equip_perso where "
          "appartenance = ? order by rowid",
          "select lib from objmag where appart = ? order by rowid"})
        EXPECT_EQ(lignes(sql, i.id), lignes(sql, id)) << sql;
    // This guards against the comparisons above passing on two empty lists.
    EXPECT_EQ(lignes("select lib from carac where aut = ? order by rowid", i.id).size(), 3u);

    // The second export is the first one: nothing was lost or added on the way.
    EXPECT_EQ(ExporterPersonnage(t.session.base, i.id).texte, e.texte);
}

TEST_F(EchangeTest, PersonnageInconnu) {
    // An id 100 past the only inserted character is expected to match no row. The message names
    // that id.
    const ResultatEchange e = ExporterPersonnage(t.session.base, id + 100);
    EXPECT_FALSE(e.reussi);
    EXPECT_EQ(e.texte, "aucun personnage n'a l'identifiant " + std::to_string(id + 100));
}

TEST_F(EchangeTest, DocumentFautifRefuseSansRienEcrire) {
    using J = nlohmann::json;
    struct Cas {
        const char* message;
        std::function<void(J&)> changer;
    };
    // Messages give the path of the field, with dots and [index]. "niveau" must fit 16 bits and
    // "or" 32 bits. The largest unsigned 64-bit value is refused as out of range. "sexe" accepts
    // only −1 or 0. Keys such as au_id and aut count as unknown fields. A name containing SQL is
    // only reported, never run. The duplicate test ignores case, so "RUNES" clashes with "Runes"
    // in carac[0]. A lib of a single space counts as empty.
    const std::vector<Cas> cas = {
        {"champ format : « kelvandir-personnage » attendu", [](J& d) { d["format"] = "autre"; }},
        {"champ version : version 2 non prise en charge", [](J& d) { d["version"] = 2; }},
        {"champ persos : absent", [](J& d) { d.erase("persos"); }},
        {"champ equipe : inconnu", [](J& d) { d["equipe"] = J::array(); }},
        {"champ persos.niveau : nombre entier attendu", [](J& d) { d["persos"]["niveau"] = "7"; }},
        {"champ persos.niveau : nombre entier attendu", [](J& d) { d["persos"]["niveau"] = 7.5; }},
        {"champ persos.niveau : valeur hors limites (-32768 à 32767)",
         [](J& d) { d["persos"]["niveau"] = 40000; }},
        {"champ persos.or : valeur hors limites (-2147483648 à 2147483647)",
         [](J& d) { d["persos"]["or"] = 3000000000LL; }},
        {"champ persos.or : valeur hors limites (-2147483648 à 2147483647)",
         [](J& d) { d["persos"]["or"] = 18446744073709551615ULL; }},
        {"champ persos.sexe : booléen attendu (-1 ou 0)", [](J& d) { d["persos"]["sexe"] = 1; }},
        {"champ persos.taille : nombre attendu", [](J& d) { d["persos"]["taille"] = "grand"; }},
        {"champ persos.nom : texte attendu", [](J& d) { d["persos"]["nom"] = 12; }},
        {"champ persos.au_id : inconnu", [](J& d) { d["persos"]["au_id"] = 1; }},
        {"champ persos.nom; drop table persos : inconnu",
         [](J& d) { d["persos"]["nom; drop table persos"] = "x"; }},
        {"champ carac : tableau attendu", [](J& d) { d["carac"] = J::object(); }},
        {"champ carac[1] : objet attendu", [](J& d) { d["carac"][1] = 3; }},
        {"champ carac[2].DM : valeur hors limites (-32768 à 32767)",
         [](J& d) { d["carac"][2]["DM"] = -40000; }},
        {"champ carac[2].lib : compétence en double",
         [](J& d) { d["carac"][2]["lib"] = "RUNES"; }},
        {"champ carac[0].aut : inconnu", [](J& d) { d["carac"][0]["aut"] = 5; }},
        {"champ equip_perso[0].produit : absent ou vide",
         [](J& d) { d["equip_perso"][0].erase("produit"); }},
        {"champ objmag[0].lib : absent ou vide", [](J& d) { d["objmag"][0]["lib"] = " "; }},
    };
    const int64_t avant = nombrePersos();
    for (const Cas& c : cas) {
        const ResultatEchange r = importerModifie(c.changer);
        EXPECT_FALSE(r.reussi) << c.message;
        EXPECT_EQ(r.texte, c.message);
    }
    // These documents cannot be read as a character: an empty text, a truncated object, an array,
    // a bare string, and a byte that is not valid UTF-8.
    for (const char* illisible : {"", "{", "[1, 2]", "\"texte\"", "{\"format\": \"kel\xff\"}"})
        EXPECT_FALSE(ImporterPersonnage(t.session.base, illisible).reussi) << illisible;
    // For the one-byte document "{", the error is placed at byte 2, just past its end.
    EXPECT_EQ(ImporterPersonnage(t.session.base, "{").texte, "document JSON illisible (octet 2)");
    EXPECT_EQ(nombrePersos(), avant);
    // No orphan skill rows were left under a key above id.
    EXPECT_EQ(t.session.base.ouvrir("select count(*) from carac where aut > ?", {Valeur(id)})
                  .champ(0)
                  .entier(),
              0);
}

// Only the fields shown here are given. "sexe" is written as a JSON boolean, and "niveau" is an
// explicit null.
TEST_F(EchangeTest, ChampsAbsentsOuNulsAcceptes) {
    // A short document written by hand: the character and one item, the rest left empty.
    const ResultatEchange r =
        ImporterPersonnage(t.session.base,
                           R"({"format": "kelvandir-personnage", "version": 1,
            "persos": {"nom": "Brume", "sexe": true, "niveau": null},
            "equip_perso": [{"produit": "Corde"}]})");
    ASSERT_TRUE(r.reussi) << r.texte;
    // true is stored as −1, and the null level reads back as empty text.
    EXPECT_EQ(lignes("select nom, sexe, niveau from persos where au_id = ?", r.id)[0],
              "Brume|-1||");
    EXPECT_EQ(lignes("select produit from equip_perso where appartenance = ?", r.id).size(), 1u);
}
