// Fixture of the characteristic and background tests: a character of the shipped database (a
// Vandrien Guerrier: primes FO and CO, two starting languages, 7 background points) and the
// scripting of whole draws.
#pragma once

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "core/perso.h"
#include "creation_test.h"

// A pair as the dice make it: the temporary value and the d100 of its potential.
struct PaireScriptee {
    int temp;
    int d100;
};

class CaracTest : public CreationTest {
protected:
    void SetUp() override {
        CreationTest::SetUp();
        creerPersonnage("Vandrien", "Guerrier");
    }

    void creerPersonnage(const std::string& race, const std::string& profession) {
        ExecuterSql(s, "insert into persos (nom, race, profession) values ('Essai', ?, ?)",
                    {Valeur(race), Valeur(profession)});
        s.PersoId = static_cast<int32_t>(s.base.dernierNumero());
        s.RaceCourante = race;
        s.ProfCourante = profession;
        CreerLignesCarac(s);
    }

    // Ten pairs whose potential is their value (d100 01–10 reads the table's row of zeros).
    static std::vector<PaireScriptee> sansPotentiel(std::initializer_list<int> temps) {
        std::vector<PaireScriptee> v;
        for (int temp : temps) v.push_back({temp, 1});
        return v;
    }
    // Queues the faces of one draw: the appearance, then each pair's value and d100.
    void scripterTirage(int apparence, const std::vector<PaireScriptee>& paires) {
        t.des->ajouterFace(apparence - 20);
        for (const PaireScriptee& p : paires) {
            t.des->ajouterFace(p.temp - 20);
            t.des->ajouterFace(p.d100);
        }
    }

    // The lines of the creation log, without their line ends.
    std::vector<std::string> lignesJournal() {
        std::ifstream f(s.FichierLog, std::ios::binary);
        std::stringstream tout;
        tout << f.rdbuf();
        const std::string texte = tout.str();
        std::vector<std::string> v;
        for (size_t debut = 0; debut < texte.size();) {
            size_t fin = texte.find("\r\n", debut);
            if (fin == std::string::npos) fin = texte.size();
            v.push_back(texte.substr(debut, fin - debut));
            debut = fin + 2;
        }
        return v;
    }
    // The text (or `colonne`) of the first row of a background table whose range holds `jet`.
    std::string texteHist(const std::string& table, int jet,
                          const std::string& colonne = "texte") {
        Recordset rs =
            s.base.ouvrir("select * from " + table + " where jetmin <= ? and jetmax >= ?",
                          {Valeur(jet), Valeur(jet)});
        return rs.texte(colonne);
    }

    Valeur champPerso(const std::string& champ) { return LirePerso(s, champ); }
    int64_t divCompetence(const std::string& lib) {
        return valeur("select div from carac where aut = ? and lib = ?",
                      {Valeur(s.PersoId), Valeur(lib)})
            .entier();
    }
};
