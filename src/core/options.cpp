// Options table access.
#include "core/options.h"

std::vector<LigneOption> ChargerOptions(Session& s) {
    std::vector<LigneOption> lignes;
    // Every option is reset first, so options with no row stay false; slot 0 is never set by the
    // loop.
    s.Opt.fill(false);
    BaseAuBesoin base(s);
    Recordset rs = s.base.ouvrir("select * from options order by rowid");
    int n = 1;
    // The n-th stored row goes to `Opt[n]` for n from 1 to 14; rows past the fourteenth are
    // ignored.
    for (rs.premier(); rs.valide() && !rs.fin() && n <= 14; rs.suivant(), ++n) {
        LigneOption l{rs.texte("option"), rs.champ("valeur").vrai()};
        s.Opt[static_cast<size_t>(n)] = l.valeur;
        lignes.push_back(std::move(l));
    }
    return lignes;
}

OptionsEnregistrees EnregistrerOptions(Session& s, const std::array<bool, 15>& coches) {
    OptionsEnregistrees r;
    BaseAuBesoin base(s);
    GardeEtat garde(s);
    Transaction t(s.base);
    Recordset rs = s.base.ouvrirTable("options", "order by rowid");
    int n = 1;
    for (rs.premier(); rs.valide() && !rs.fin() && n <= 14; rs.suivant(), ++n) {
        bool v = coches[static_cast<size_t>(n)];
        s.Opt[static_cast<size_t>(n)] = v;
        r.lignes.push_back({rs.texte("option"), v});
        // The first row that fails stops the loop and returns without committing or keeping the
        // guard. `garder()` runs only after a successful commit.
        if (!rs.modifier() || !rs.fixer("valeur", Valeur(v)) || !rs.enregistrer()) {
            r.erreur = rs.erreur();
            return r;
        }
    }
    if (!t.valider()) {
        r.erreur = s.base.derniereErreur();
        return r;
    }
    garde.garder();
    return r;
}
