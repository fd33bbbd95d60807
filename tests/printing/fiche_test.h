// A character to print: a race whose ten bonuses are all different (1 to 10, so a column read
// in the wrong order shows), accented names, a level above 20, two armours, instruments,
// bolts, spell lists and items.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "commun/fixture.h"
#include "core/perso.h"
#include "printing/fiche.h"
#include "printing/tables_impression.h"

class FicheTest : public ::testing::Test {
protected:
    SessionDeTest t{SessionDeTest::Contenu::baseLivree};
    Session& s = t.session;

    void SetUp() override {
        ASSERT_TRUE(s.OuvrirBase());
        ExecuterSql(s,
                    "insert into races (race, co, ad, ag, me, ra, fo, rp, pr, it, em, [LANGUE 1]) "
                    "values ('Essai', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 'Essaien')");
        ExecuterSql(s,
                    "insert into persos (nom, prenom, [Age apparent], [Age réel], race, "
                    "cheveux, yeux, profession, sexe, notes, royaume, niveau, nblan, [or], "
                    "pdc, pdcm, pp, bd, app, taille, poids, langues, armures) values "
                    "('Dûrval', 'Aëlis', 24, 31, 'Essai', 'Auburn', 'Gris', 'Guerrier', -1, "
                    "'Née au col.' || char(13, 10) || 'Cherche son frère.' || char(13, 10), "
                    "'E', 25, 3, 12345678, 120, 150, 3, 20, 55, 1.8, 80, "
                    "'Essaien/10/10/Commun/8/7/Elfique/5/4/', '5/13')");
        s.PersoId = static_cast<int32_t>(s.base.dernierNumero());
        // Temporary, potential and special value of each characteristic.
        ExecuterSql(s,
                    "update persos set cont = 95, conp = 98, autt = 50, autp = 60, agit = 90, "
                    "agip = 95, memt = 75, memp = 80, rait = 30, raip = 40, rapt = 60, rapp = 70, "
                    "fort = 100, forp = 101, pret = 80, prep = 85, intt = 45, intp = 55, "
                    "empt = 20, empp = 40, speco = 0, spead = 5, spera = 0, speme = 0, "
                    "speag = 5, spefo = 0, sperp = 0, spepr = 0, speem = 0, speit = 0 "
                    "where au_id = ?",
                    {Valeur(s.PersoId)});
        s.ProfCourante = "Guerrier";
        CreerLignesCarac(s);
    }

    // The rows of EQPRT as stored (spaces kept), in order.
    std::vector<LigneEqprt> eqprt() {
        std::vector<LigneEqprt> v;
        Recordset rs = s.base.ouvrir("select * from EQPRT order by rowid");
        for (rs.premier(); !rs.fin(); rs.suivant()) {
            LigneEqprt l;
            for (int k = 0; k < 11; ++k) l[static_cast<size_t>(k)] = rs.champ(k).texte();
            v.push_back(l);
        }
        return v;
    }

    // The rows from the heading whose column 1 is `titre` (spaces ignored) to the next blank row
    // or heading of another section, the heading included.
    std::vector<LigneEqprt> section(const std::string& titre) {
        std::vector<LigneEqprt> tout = eqprt(), v;
        bool dedans = false;
        for (const LigneEqprt& l : tout) {
            const GenreLigne g = GenreLigneEqprt(sansEspaces(l));
            if (g == GenreLigne::entete || g == GenreLigne::titre || g == GenreLigne::vide) {
                if (dedans && g != GenreLigne::vide) break;
                if (dedans && g == GenreLigne::vide && titre != "LISTES DE SORTS") break;
                if (g == GenreLigne::entete && sansEspaces(l)[1] == titre) dedans = true;
            }
            if (dedans) v.push_back(l);
        }
        return v;
    }

    static LigneEqprt sansEspaces(LigneEqprt l) {
        for (std::string& c : l) {
            while (!c.empty() && c.back() == ' ') c.pop_back();
            while (!c.empty() && c.front() == ' ') c.erase(0, 1);
        }
        return l;
    }

    std::string print(const std::string& champ) {
        Recordset rs = s.base.ouvrir("select * from PRINT");
        return rs.texte(champ);
    }

    // One transaction, as the print does: a commit per row would make each fill take seconds.
    void remplir() {
        Transaction tr(s.base);
        SupprimerLignesImpression();
        const EnTeteFiche e = RemplirPrint(s);
        RemplirEqprt(s, e.armures, e.bd, e.niveau);
        tr.valider();
    }

    void SupprimerLignesImpression() {
        ExecuterSql(s, "delete from PRINT");
        ExecuterSql(s, "delete from EQPRT");
    }
};
