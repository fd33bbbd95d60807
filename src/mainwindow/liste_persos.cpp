// Character list lines, count and deletion.
#include "mainwindow/liste_persos.h"

#include <unicode/utf8.h>

#include "core/maintenance.h"
#include "core/texte.h"

namespace {

// `texte` cut or padded with spaces to `largeur` characters (UTF-8 aware).
std::string cadrer(std::string_view texte, size_t largeur) {
    std::string out;
    size_t caracteres = 0;
    int32_t i = 0;
    const auto n = static_cast<int32_t>(texte.size());
    const auto* p = reinterpret_cast<const uint8_t*>(texte.data());
    while (i < n && caracteres < largeur) {
        int32_t debut = i;
        UChar32 c;
        U8_NEXT(p, i, n, c);
        (void)c;
        out.append(texte.substr(static_cast<size_t>(debut), static_cast<size_t>(i - debut)));
        ++caracteres;
    }
    out.append(largeur - caracteres, ' ');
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

void SupprimerPersonnage(Session& s, int32_t au_id) {
    SupprimerLignes(s.base, au_id, "persos", "au_id", false);
    SupprimerLignes(s.base, au_id, "objmag", "appart", false);
    SupprimerLignes(s.base, au_id, "equip_perso", "appartenance", false);
    SupprimerLignes(s.base, au_id, "carac", "aut", false);
}
