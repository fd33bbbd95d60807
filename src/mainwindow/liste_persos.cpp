// Character list lines, count and deletion.
#include "mainwindow/liste_persos.h"

#include <utility>

#include "core/perso.h"
#include "core/texte.h"
#include "core/utf8.h"

std::string LignePersonnage(std::string_view repertoire, std::string_view nom,
                            std::string_view prenom, std::string_view race,
                            std::string_view profession, std::string_view niveau) {
    std::string tete =
        (EstActif(repertoire) ? "ACT " : "N/A ") + std::string(nom) + " " + std::string(prenom);
    return utf8::cadrer(tete, 29) + " " + utf8::cadrer(race, 15) + " " +
           utf8::cadrer(profession, 15) + " " + utf8::cadrer(niveau, 3) + " ";
}

std::vector<LignePerso> LignesPersonnages(Session& s) {
    std::vector<LignePerso> lignes;
    Recordset rs = s.base.ouvrir("select * from persos order by Nom");
    for (rs.premier(); rs.valide() && !rs.fin(); rs.suivant()) {
        LignePerso l;
        const std::string repertoire = rs.texte("repertoire");
        l.texte = LignePersonnage(repertoire, rs.texte("Nom"), rs.texte("prenom"),
                                  rs.texte("race"), rs.texte("Profession"), rs.texte("niveau"));
        l.au_id = static_cast<int32_t>(rs.entier("Au_ID"));
        l.actif = EstActif(repertoire);
        lignes.push_back(std::move(l));
    }
    return lignes;
}

std::string TexteNombrePersonnages(int actifs, int total) {
    if (total == 0) return "Aucun personnage";
    return std::to_string(actifs) + " Actifs / " + std::to_string(total) + " Personnage" +
           (total > 1 ? "s" : "");
}

bool SupprimerPersonnage(Session& s, int32_t au_id) {
    static constexpr std::pair<const char*, const char*> lignes[] = {
        {"persos", "au_id"},
        {"objmag", "appart"},
        {"equip_perso", "appartenance"},
        {"carac", "aut"}};
    Transaction t(s.base);
    for (const auto& [table, proprietaire] : lignes)
        if (!s.base.executer(
                "delete from " + Guillemets(table) + " where " + Guillemets(proprietaire) + " = ?",
                {Valeur(au_id)}))
            return false;
    return t.valider();
}
