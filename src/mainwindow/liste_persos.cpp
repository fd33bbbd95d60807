// Character list lines, count and search.
#include "mainwindow/liste_persos.h"

#include <algorithm>
#include <utility>

#include "core/perso.h"
#include "core/texte.h"
#include "core/utf8.h"
#include "ui/collation.h"

std::string LignePersonnage(std::string_view repertoire, std::string_view nom,
                            std::string_view prenom, std::string_view race,
                            std::string_view profession, std::string_view niveau) {
    // The "ACT "/"N/A " prefix is part of the text fitted into 29 characters, so it takes 4 of
    // them from the name.
    std::string tete =
        (EstActif(repertoire) ? "ACT " : "N/A ") + std::string(nom) + " " + std::string(prenom);
    return utf8::cadrer(tete, 29) + " " + utf8::cadrer(race, 15) + " " +
           utf8::cadrer(profession, 15) + " " + utf8::cadrer(niveau, 3) + " ";
}

std::vector<LignePerso> LignesPersonnages(Session& s) {
    std::vector<LignePerso> lignes;
    Recordset rs = s.base.ouvrir("select * from persos order by Nom");
    // A recordset that failed to open is not valide, so the loop adds nothing and a database error
    // shows as an empty list.
    for (rs.premier(); rs.valide() && !rs.fin(); rs.suivant()) {
        LignePerso l;
        // The folder is read once and drives both the line's prefix and actif, so the two always
        // agree.
        const std::string repertoire = rs.texte("repertoire");
        l.texte = LignePersonnage(repertoire, rs.texte("Nom"), rs.texte("prenom"),
                                  rs.texte("race"), rs.texte("Profession"), rs.texte("niveau"));
        l.au_id = static_cast<int32_t>(rs.entier("Au_ID"));
        l.actif = EstActif(repertoire);
        // The key is built from the raw fields, not from the fitted line, so a name that cadrer
        // shortens can still be found in full.
        l.cle = CleRecherche(rs.texte("Nom"), rs.texte("prenom"), rs.texte("race"),
                             rs.texte("Profession"));
        lignes.push_back(std::move(l));
    }
    return lignes;
}

std::string CleRecherche(std::string_view nom, std::string_view prenom, std::string_view race,
                         std::string_view profession) {
    // The newlines keep a search inside one field. With the key "dubois anne\nvandrien\nguerrier",
    // the search "anne vandrien" fails because the key has "\n" where the search has a space.
    return PlierCasse(Trim(nom) + " " + Trim(prenom) + "\n" + Trim(race) + "\n" +
                      Trim(profession));
}

std::string PreparerRecherche(std::string_view saisie) { return PlierCasse(Trim(saisie)); }

// An empty recherche is found at position 0 of any key, so every line matches.
bool CorrespondRecherche(std::string_view cle, std::string_view recherche) {
    // Folded UTF-8 on both sides: a byte match is a match of whole characters.
    return cle.find(recherche) != std::string_view::npos;
}

void TrierLignes(std::vector<LignePerso>& lignes) {
    // stable_sort keeps the database order (by Nom) among lines that the collation ranks as equal.
    std::stable_sort(lignes.begin(), lignes.end(), [](const LignePerso& a, const LignePerso& b) {
        return kelvandir::ui::comparerTexte(a.texte, b.texte) < 0;
    });
}

std::string TexteNombrePersonnages(int actifs, int total) {
    // For example, 2 active out of 3 gives "2 Actifs / 3 Personnages", and 0 out of 1 gives "0
    // Actifs / 1 Personnage".
    if (total == 0) return "Aucun personnage";
    return std::to_string(actifs) + " Actifs / " + std::to_string(total) + " Personnage" +
           (total > 1 ? "s" : "");
}
