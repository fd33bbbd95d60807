// Character list lines, count and deletion.
#include "mainwindow/liste_persos.h"

#include <utility>

#include "core/texte.h"
#include "core/utf8.h"

namespace {

// `texte` cut or padded with spaces to `largeur` characters (UTF-8 aware).
std::string cadrer(std::string_view texte, size_t largeur) {
    const std::size_t fin = utf8::octet(texte, static_cast<int>(largeur));
    if (fin != std::string_view::npos) return std::string(texte.substr(0, fin));
    std::string out(texte);
    out.append(largeur - static_cast<size_t>(utf8::longueur(texte)), ' ');
    return out;
}

bool estActif(std::string_view repertoire) {
    std::string r = Trim(repertoire);
    return !r.empty() && r != "//";
}

}  // namespace

std::string LignePersonnage(std::string_view repertoire, std::string_view nom,
                            std::string_view prenom, std::string_view race,
                            std::string_view profession, std::string_view niveau) {
    std::string tete =
        (estActif(repertoire) ? "ACT " : "N/A ") + std::string(nom) + " " + std::string(prenom);
    return cadrer(tete, 29) + " " + cadrer(race, 15) + " " + cadrer(profession, 15) + " " +
           cadrer(niveau, 3) + " ";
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
        l.actif = estActif(repertoire);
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
