// Persos field access, skill rows, languages and lookups.
#include "core/perso.h"

#include "core/conversions.h"
#include "core/regles.h"
#include "core/texte.h"

namespace {

// The current character's row, read again only when something may have changed it since.
Recordset& lignePerso(Session& s) {
    // The kept row is reused only for the same character, at the same database generation, and
    // inside a transaction. Outside a transaction it is read again on every call and never marked
    // valid.
    Session::MemoirePerso& m = s.memoirePerso;
    if (m.valide && m.id == s.PersoId && m.generation == s.base.generation() &&
        s.base.dansTransaction())
        return m.ligne;
    m.ligne = s.base.ouvrirTable("persos", "where au_id = ?", {Valeur(s.PersoId)});
    m.id = s.PersoId;
    m.generation = s.base.generation();
    m.valide = m.ligne.valide() && s.base.dansTransaction();
    return m.ligne;
}

}  // namespace

const Recordset& LignePersoCourant(Session& s) { return lignePerso(s); }

// Null values and blank texts all come back as the empty text, so callers test one form of
// emptiness.
Valeur LirePerso(Session& s, std::string_view champ) {
    const Recordset& rs = lignePerso(s);
    if (!rs.valide() || rs.fin() || !rs.aChamp(champ)) return Valeur("");
    Valeur v = rs.champ(champ);
    if (v.estNul()) return Valeur("");
    if (v.estTexte() && Trim(v.texte()).empty()) return Valeur("");
    return v;
}

std::string NomPersonnage(Session& s) {
    return Trim(Majuscules(Trim(LirePerso(s, "nom").texte())) + " " +
                Trim(LirePerso(s, "prenom").texte()));
}

// Forwards one field to the multi-field form.
bool EcrirePerso(Session& s, std::string_view champ, const Valeur& valeur) {
    return EcrirePerso(s, ChampsPerso{{champ, valeur}});
}

bool EcrirePerso(Session& s, const ChampsPerso& champs) {
    Recordset& rs = lignePerso(s);
    if (!rs.valide() || rs.fin()) return false;
    // Every field name is checked before the row is touched, so one unknown name writes nothing.
    for (const auto& [champ, valeur] : champs)
        if (!rs.aChamp(champ)) return false;
    const uint64_t avant = s.base.generation();
    bool fixes = rs.modifier();
    for (const auto& [champ, valeur] : champs) {
        Valeur v = valeur;
        // An empty text is stored as one space; `LirePerso` trims it back to empty.
        if (v.estTexte() && v.texte().empty()) v = Valeur(" ");
        fixes = fixes && rs.fixer(champ, v);
    }
    // On failure the edit is undone and the kept row is dropped, so the next read fetches the row
    // again.
    if (!(fixes && rs.enregistrer())) {
        rs.annuler();
        s.memoirePerso.valide = false;
        return false;
    }
    // The row read back after the update is what the database holds, as long as nothing but
    // this update ran.
    Session::MemoirePerso& m = s.memoirePerso;
    // When this update is the only write since `avant`, the generation has moved by exactly one
    // and the kept row is still current. Any other step leaves it stale, so the next call reads it
    // again.
    if (m.valide && s.base.generation() == avant + 1) m.generation = s.base.generation();
    return true;
}

void CreerLignesCarac(Session& s) {
    // Copies share the kept rows: a later read of the rules may drop them from the cache.
    Recordset modele = s.base.ouvrirRegles("select * from caracb order by rowid");
    if (!modele.valide()) return;
    const Recordset bonus = s.base.ouvrirRegles("select * from [bonus niv] where type = ?",
                                                {Valeur(s.ProfCourante)});
    const Recordset types = LigneProfession(s, s.ProfCourante);
    const std::vector<std::string> colonnes = s.base.colonnes("carac");
    // The template's first fields fill the same places of carac; the first is the owner.
    const int n = PlusPetit(PlusPetit(modele.nbChamps(), static_cast<int>(colonnes.size())), 16);
    if (n < 1) return;
    int niv = -1, cou = -1;
    std::string noms, marques;
    for (int i = 0; i < n; ++i) {
        const std::string& c = colonnes[static_cast<size_t>(i)];
        if (EgauxSansCasse(c, "niv")) niv = i;
        if (EgauxSansCasse(c, "cou")) cou = i;
        noms += (i ? ", " : "") + Guillemets(c);
        marques += i ? ", ?" : "?";
    }
    // The rows go by fours, one statement each, in the template's order: they get the numbers
    // they would get one by one. Larger batches cost more to prepare than they save in running.
    constexpr int LignesParInsertion = 4;
    const auto sql = [&noms, &marques](int lignes) {
        std::string texte = "insert into carac (" + noms + ") values ";
        for (int i = 0; i < lignes; ++i) texte += (i ? ", (" : "(") + marques + ")";
        return texte;
    };
    Transaction t(s.base);
    Parametres p;
    int enAttente = 0;
    for (modele.premier(); !modele.fin(); modele.suivant()) {
        // The owner replaces the template's column 0; columns 1..n−1 are copied from the template.
        p.emplace_back(s.PersoId);
        const size_t debut = p.size() - 1;
        for (int i = 1; i < n; ++i) p.push_back(modele.champ(i));
        // Names in the template select columns of the other two tables: read by name from
        // rows already fetched, so no data text ever reaches SQL.
        const std::string typ2 = Trim(modele.texte("typ2"));
        const std::string lib = Trim(modele.texte("lib"));
        // The level column takes the value of the bonus row's column named by the template's
        // `typ2`, if that column exists; `cou` likewise takes the profession's column named by
        // `lib`.
        if (niv >= 0 && !bonus.fin() && !typ2.empty() && bonus.aChamp(typ2))
            p[debut + static_cast<size_t>(niv)] = Valeur(bonus.champ(typ2).entier());
        if (cou >= 0 && !types.fin() && !lib.empty() && types.aChamp(lib))
            p[debut + static_cast<size_t>(cou)] = types.champ(lib);
        // Ten template rows, for example, go as two statements of four rows each and, after the
        // loop, one statement of two rows.
        if (++enAttente == LignesParInsertion) {
            s.base.executer(sql(enAttente), p);
            p.clear();
            enAttente = 0;
        }
    }
    if (enAttente > 0) s.base.executer(sql(enAttente), p);
    t.valider();
}

bool AjouterBonusCarac(Session& s, std::string_view lib, int32_t aut, int16_t valeur) {
    Recordset rs =
        s.base.ouvrirTable("carac", "where aut = ? and lib = ?", {Valeur(aut), Valeur(lib)});
    if (!rs.valide()) return false;
    if (rs.fin()) return true;
    if (!rs.modifier()) return false;
    // Values up to 400 are added to `div`. Above that, `obj` is raised to at least valeur − 450:
    // 470 makes it max(obj, 20). A missing row counts as success.
    if (valeur <= 400)
        rs.fixer("div", Valeur(static_cast<long long>(rs.champ("div").entier() + valeur)));
    else
        rs.fixer(
            "obj",
            Valeur(static_cast<long long>(PlusGrand(rs.champ("obj").entier(), valeur - 450))));
    return rs.enregistrer();
}

bool EstActif(std::string_view repertoire) {
    const std::string r = Trim(repertoire);
    // A blank directory or "//" counts as inactive.
    return !r.empty() && r != "//";
}

void MarquerPremiereFois(Session& s, bool valeur) {
    for (bool* drapeau : {&s.PremFoisBilan, &s.PremFoisCarac, &s.PremFoisArmes, &s.PremFoisDev,
                          &s.PremFoisDiaperso, &s.PremFoisDirSort, &s.PremFoisSorts,
                          &s.PremFoisEqu, &s.PremFoisLangues, &s.PremFoisInstru})
        *drapeau = valeur;
}

std::string AbrevCarac(int index) {
    static const char* const abrev[] = {"CO", "AD", "RA", "ME", "AG",
                                        "FO", "RP", "PR", "EM", "IT"};
    // Indexes 0..9 map to the ten abbreviations; any other index gives the empty text.
    return index >= 0 && index < 10 ? abrev[index] : "";
}

// Languages -----------------------------------------------------------------------------------

std::string TexteInitialLangues(std::string_view premiere, int nbLangues) {
    // Each language is three slash-ended fields: name, spoken and written. With nbLangues 4 and
    // first language "P" this gives "P/10/10/Commun/8/7/X/7/6/X/6/5/".
    std::string t = std::string(premiere) + "/10/10/Commun/8/7/";
    for (int k = 3; k <= nbLangues; ++k)
        t += "X/" + std::to_string(10 - k) + "/" + std::to_string(9 - k) + "/";
    return t;
}

namespace {

// Position just after the n-th "/" (n ≥ 1), or npos; n = 0 gives 0.
size_t apresBarre(std::string_view t, int n) {
    // Returns the offset just past the n-th slash, which is the start of the next field.
    size_t pos = 0;
    for (int i = 0; i < n; ++i) {
        size_t b = t.find('/', pos);
        if (b == std::string_view::npos) return std::string_view::npos;
        pos = b + 1;
    }
    return pos;
}

}  // namespace

std::string EntreeLangue(std::string_view langues, int k) {
    if (k < 0) return {};
    // Entry k starts after 3k slashes. For k = 1 on "P/10/10/Commun/8/7/" the rest is
    // "Commun/8/7/", and the result drops the final slash: "Commun/8/7". A rest with fewer than
    // three slashes is returned whole.
    size_t debut = apresBarre(langues, 3 * k);
    if (debut == std::string_view::npos || debut >= langues.size()) return {};
    std::string_view reste = langues.substr(debut);
    size_t fin = apresBarre(reste, 3);
    if (fin == std::string_view::npos) return std::string(reste);
    return std::string(reste.substr(0, fin - 1));
}

std::string TexteRemplacerLangue(std::string_view langues, int k, std::string_view nom, int parle,
                                 int ecrit) {
    std::string entree =
        std::string(nom) + "/" + std::to_string(parle) + "/" + std::to_string(ecrit) + "/";
    // A negative k, or a k past the last entry, appends the new entry. Otherwise the entry is
    // spliced in place, keeping what follows its third slash; if there is no such slash, the tail
    // is replaced.
    size_t debut = k >= 0 ? apresBarre(langues, 3 * k) : std::string_view::npos;
    if (debut == std::string_view::npos) return std::string(langues) + entree;
    std::string_view reste = langues.substr(debut);
    size_t fin = apresBarre(reste, 3);
    std::string apres = fin == std::string_view::npos ? "" : std::string(reste.substr(fin));
    return std::string(langues.substr(0, debut)) + entree + apres;
}

void InitLangues(Session& s) {
    EcrirePerso(s, "langues", Valeur(TexteInitialLangues(s.PremiereLangue, s.NbLangues)));
}

void AjouterLangue(Session& s, std::string_view nom, int parle, int ecrit) {
    std::string t = LirePerso(s, "langues").texte();
    // Appends directly, so it relies on the stored text already ending with a slash.
    t += std::string(nom) + "/" + std::to_string(parle) + "/" + std::to_string(ecrit) + "/";
    EcrirePerso(s, "langues", Valeur(t));
}

void RemplacerLangue(Session& s, int k, std::string_view nom, int parle, int ecrit) {
    std::string t = LirePerso(s, "langues").texte();
    EcrirePerso(s, "langues", Valeur(TexteRemplacerLangue(t, k, nom, parle, ecrit)));
}

Valeur LireLangue(Session& s, int k, int partie) {
    // The zero-based `partie` is passed to `CoutPartie` as `partie + 1`.
    return CoutPartie(EntreeLangue(LirePerso(s, "langues").texte(), k), partie + 1);
}

// Splits on '/'; a '!' ends the list. Text after the last separator is dropped: "a/b!c" gives
// {"a","b"}, while "a/b" gives {"a"}.
std::vector<std::string> SeparerListe(std::string_view texte) {
    std::vector<std::string> items;
    std::string courant;
    for (char c : texte) {
        if (c == '/' || c == '!') {
            items.push_back(courant);
            courant.clear();
            if (c == '!') break;
        } else {
            courant += c;
        }
    }
    return items;
}

// Lookups -------------------------------------------------------------------------------------

Valeur ChampRace(Session& s, std::string_view race, int position) {
    // The race name is trimmed before lookup. A missing race gives a default `Valeur`.
    Recordset rs = s.base.ouvrirRegles("select * from races where race = ?", {Valeur(Trim(race))});
    if (!rs.valide() || rs.fin()) return {};
    return rs.champ(position);
}

int32_t AgeReel(Session& s, int age, std::string_view race) {
    Recordset rs = s.base.ouvrirRegles("select * from races where race = ?", {Valeur(race)});
    if (!rs.valide() || rs.fin()) return 0;
    Valeur m = rs.champ("MODAGE");
    if (!m.estNumerique()) return 0;
    // The race's MODAGE times the age, rounded by `CInt`: 1.5 × 20 gives 30. A missing race or a
    // non-numeric MODAGE gives 0.
    return static_cast<int32_t>(CInt(m.reel() * age));
}

std::string Royaume(Session& s, std::string_view nom, RoyaumeDe de) {
    Recordset rs =
        de == RoyaumeDe::Profession
            ? LigneProfession(s, nom)
            : LignePersoCourant(s);
    if (!rs.valide() || rs.fin()) return {};
    return Trim(rs.texte("royaume"));
}

Recordset LigneProfession(Session& s, std::string_view nom) {
    return s.base.ouvrirRegles("select * from types where [type de personnage] = ?",
                               {Valeur(std::string(nom))});
}

Valeur DirectionSortProf(Session& s) {
    const Recordset rs = LigneProfession(s, s.ProfCourante);
    if (!rs.valide() || rs.fin()) return Valeur("");
    return rs.champ("Direction de sort");
}

std::string GenreListe(Session& s, std::string_view intit) {
    Recordset rs = s.base.ouvrirRegles("select * from listes where intit = ?", {Valeur(Trim(intit))});
    if (!rs.valide() || rs.fin()) return {};
    // Codes are compared in upper case, so "r" and "m" give "Réservée Mentalisme". An unknown
    // kingdom code leaves a trailing space, as in "Libre ".
    std::string sorte = Majuscules(Trim(rs.texte("sorte")));
    std::string roy = Majuscules(Trim(rs.texte("roy")));
    std::string royaume = roy == "E"   ? "Essence"
                          : roy == "M" ? "Mentalisme"
                          : roy == "T" ? "Théurgie"
                                       : "";
    if (sorte == "L") return "Libre " + royaume;
    if (sorte == "R") return "Réservée " + royaume;
    if (sorte == "B") return "Base " + Trim(rs.texte("prof"));
    return {};
}

std::string NomCompetence(Session& s, std::string_view code) {
    Recordset rs = s.base.ouvrirRegles("select * from compet where code = ?", {Valeur(code)});
    if (!rs.valide() || rs.fin()) return {};
    // Returns the second column of the skill row, in upper case.
    return Majuscules(rs.champ(1).texte());
}
