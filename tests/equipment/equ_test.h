// Fixture of the purchase tests: a character with a purse, two weapon skills, and a small
// catalogue category "Essais" whose prices are known exactly.
//
//   Essai55   55f / 5e / 1o    2 kg  capa 0
//   Essai15   15f / 2c / 3b    1 kg  capa 1
//   Essai35   35f / 4e / 5e  0.5 kg  capa 0
#pragma once

#include <string>

#include "core/perso.h"
#include "creation/creation_test.h"

class EquTest : public CreationTest {
protected:
    void SetUp() override {
        CreationTest::SetUp();
        ExecuterSql(s,
                    "insert into persos (nom, prenom, race, profession, sexe, poids, [or]) "
                    "values ('Marchand', 'Aline', 'Vandrien', 'Guerrier', -1, 70, 0)",
                    {});
        s.PersoId = static_cast<int32_t>(s.base.dernierNumero());
        s.ProfCourante = "Guerrier";
        for (const char* sql :
             {"insert into equipement values ('Essai55', 'Essais', '55f', '5e', '1o', 2, 0, '')",
              "insert into equipement values ('Essai15', 'Essais', '15f', '2c', '3b', 1, 1, '')",
              "insert into equipement values ('Essai35', 'Essais', '35f', '4e', '5e', 0.5, 0, "
              "'')"})
            ExecuterSql(s, sql, {});
        ajouterCompetence("Dague", "2/5", 0);
        ajouterCompetence("Epée longue", "4/8", 0);
    }

    void ajouterCompetence(const std::string& lib, const std::string& cout, int obj) {
        ExecuterSql(
            s, "insert into carac (aut, lib, cou, typ, obj, div) values (?, ?, ?, 'arm', ?, 0)",
            {Valeur(s.PersoId), Valeur(lib), Valeur(cout), Valeur(obj)});
    }
    int64_t bonusObjet(const std::string& lib) {
        return valeur("select obj from carac where aut = ? and lib = ?",
                      {Valeur(s.PersoId), Valeur(lib)})
            .entier();
    }
    int64_t orStocke() { return LirePerso(s, "or").entier(); }
    void ajouterObjetHisto(const std::string& lib) {
        ExecuterSql(s, "insert into objmag (appart, lib) values (?, ?)",
                    {Valeur(s.PersoId), Valeur(lib)});
    }
    int64_t lignes(const std::string& produit) {
        return nombre("select * from equip_perso where appartenance = ? and produit = ?",
                      {Valeur(s.PersoId), Valeur(produit)});
    }
};
