// Fixture of the weapons and languages tests: a Vandrien Guerrier of the shipped database
// (weapon slot costs 1/3, 2/4, 2/5, 2/6, 3/7, 4; weapon level bonus 3, hit-die bonus 3;
// Linguistique 3; mother tongue Vandrique), its log, and readers of what the steps store.
#pragma once

#include <string>
#include <vector>

#include "creation/carac_test.h"
#include "ui/controles.h"

class ArmesTest : public CaracTest {
protected:
    // Turns the creation log on, in the test's folder.
    void activerJournal() {
        s.Opt[10] = true;
        s.FichierLog = t.dossier.fichier("Essai.txt");
    }

    // The character's weapon rows in stored order, as "lib | cou | niv | car1 car2 car3 | nor |
    // DM dev car obj div tot", with "NULL" for a null number.
    std::vector<std::string> lignesArmes() {
        std::vector<std::string> v;
        Recordset rs =
            s.base.ouvrir("select * from carac where aut = ? and typ = 'arm' order by rowid",
                          {Valeur(s.PersoId)});
        for (rs.premier(); rs.valide() && !rs.fin(); rs.suivant()) {
            auto n = [&](const char* champ) {
                const Valeur v = rs.champ(champ);
                return v.estNul() ? std::string("NULL") : v.texte();
            };
            v.push_back(rs.texte("lib") + " | " + rs.texte("cou") + " | " + n("niv") + " | " +
                        n("car1") + " " + n("car2") + " " + n("car3") + " | " + n("nor") + " | " +
                        n("DM") + " " + n("dev") + " " + n("car") + " " + n("obj") + " " +
                        n("div") + " " + n("tot"));
        }
        return v;
    }
    // Clicks `bouton` while another program holds the write lock; the text of the one message box
    // shown then, or "" when there was not exactly one.
    std::string cliquerSansEnregistrer(ui::Bouton& bouton) {
        services.messages.clear();
        {
            EcritureConcurrente ecriture(s);
            bouton.Click();
        }
        return services.messages.size() == 1 ? services.messages[0].texte : "";
    }
    int64_t nombreArmes() {
        return nombre("select * from carac where aut = ? and typ = 'arm'", {Valeur(s.PersoId)});
    }
    std::string langues() { return champPerso("langues").texte(); }
};
