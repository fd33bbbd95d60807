// The rules of the languages step.
#include "armsmagic/langues.h"

#include <algorithm>

#include "armsmagic/tirages.h"
#include "core/conversions.h"
#include "core/hasard.h"
#include "core/perso.h"
#include "core/regles.h"
#include "core/texte.h"
#include "creation/journal.h"

namespace {

std::string entree(std::string_view nom, int parle, int ecrit) {
    // The entry form is name/spoken/written followed by "/", so "Nain", 0, 0 gives "Nain/0/0/",
    // which can be appended to the stored text directly.
    return std::string(nom) + "/" + std::to_string(parle) + "/" + std::to_string(ecrit) + "/";
}

// The trimmed mother tongue of every race, in stored order, blanks left out.
std::vector<std::string> languesDesRaces(Session& s) {
    std::vector<std::string> v;
    Recordset rs = s.base.ouvrirRegles("select * from \"races\" order by rowid");
    for (rs.premier(); rs.valide() && !rs.fin(); rs.suivant()) {
        std::string langue = Trim(rs.texte("Langue 1"));
        if (!langue.empty()) v.push_back(std::move(langue));
    }
    return v;
}

}  // namespace

// A language whose trimmed name is "X" is a placeholder still to be chosen.
bool Langue::aChoisir() const { return Trim(nom) == "X"; }

std::vector<Langue> LanguesDe(std::string_view langues) {
    std::vector<Langue> v;
    // Entries are read until the first empty one.
    for (int k = 0;; ++k) {
        const std::string e = EntreeLangue(langues, k);
        if (e.empty()) break;
        Langue l;
        const size_t barre = e.find('/');
        // An entry read as "Elfique/3/1" gives the name "Elfique", raw ranks "3/1", spoken 3 and
        // written 1. An entry without "/" keeps ranks 0 and blank raw ranks.
        l.nom = e.substr(0, barre);
        if (barre != std::string::npos) {
            l.rangs = e.substr(barre + 1);
            const size_t seconde = l.rangs.find('/');
            l.parle = ValZero(std::string_view(l.rangs).substr(0, seconde));
            if (seconde != std::string::npos) l.ecrit = ValZero(l.rangs.substr(seconde + 1));
        }
        v.push_back(std::move(l));
    }
    return v;
}

std::vector<Langue> LanguesPerso(Session& s) { return LanguesDe(LirePerso(s, "langues").texte()); }

int16_t NbLanguesEdition(const Valeur& nblan, std::string_view langues) {
    const auto nombre = static_cast<int16_t>(LanguesDe(langues).size());
    const std::optional<double> stocke = LireNombre(nblan.texte());
    // The result is always the number of entries. The stored value is returned only when it equals
    // that number.
    if (!stocke || *stocke != nombre) return nombre;
    return static_cast<int16_t>(*stocke);
}

std::optional<CoutLangues> CoutLinguistique(Session& s) {
    const Recordset rs = LigneProfession(s, s.ProfCourante);
    if (!rs.valide() || rs.fin()) return std::nullopt;
    CoutLangues c;
    c.texte = rs.texte("Linguistique");
    // The cost is the first part of the profession's "Linguistique" text. A missing profession row
    // gives nothing.
    c.cout = static_cast<int>(CoutPartie(c.texte, 1).entier());
    return c;
}

std::vector<std::string> LanguesDisponibles(Session& s, const std::vector<Langue>& connues) {
    // "Commun" and every known name are excluded. Repeated race languages keep their first
    // occurrence before the stable sort by `ComparerTextes`.
    std::vector<std::string> exclues = {"Commun"};
    for (const Langue& l : connues) exclues.push_back(Trim(l.nom));
    std::vector<std::string> v;
    for (std::string& langue : languesDesRaces(s)) {
        if (Parmi(langue, exclues) || Parmi(langue, v)) continue;
        v.push_back(std::move(langue));
    }
    std::stable_sort(v.begin(), v.end(), [](const std::string& a, const std::string& b) {
        return ComparerTextes(a, b) < 0;
    });
    return v;
}

bool ChoisirLangue(Session& s, int k, const std::string& langue) {
    const std::string texte = LirePerso(s, "langues").texte();
    const std::vector<Langue> langues = LanguesDe(texte);
    if (k < 0 || k >= static_cast<int>(langues.size()) || Trim(langue).empty()) return false;
    const Langue& l = langues[static_cast<size_t>(k)];
    // Only a placeholder can be replaced, and it keeps its spoken and written ranks.
    if (!l.aChoisir()) return false;
    return EcrirePerso(s, "langues",
                       Valeur(TexteRemplacerLangue(texte, k, langue, l.parle, l.ecrit)));
}

bool NouvelleLangue(Session& s, const std::string& langue) {
    const std::string texte = LirePerso(s, "langues").texte();
    const int nombre = static_cast<int>(LanguesDe(texte).size());
    // The count goes up only after the write succeeds.
    if (nombre >= LanguesMax || Trim(langue).empty()) return false;
    if (!EcrirePerso(s, "langues", Valeur(texte + entree(langue, 0, 0)))) return false;
    s.NbLangues = static_cast<int16_t>(nombre + 1);
    return true;
}

bool AcheterRang(Session& s, int k, Rang rang, int cout) {
    const std::string texte = LirePerso(s, "langues").texte();
    const std::vector<Langue> langues = LanguesDe(texte);
    if (k < 0 || k >= static_cast<int>(langues.size()) || cout < 0) return false;
    Langue l = langues[static_cast<size_t>(k)];
    int& valeur = rang == Rang::Parle ? l.parle : l.ecrit;
    // The rank is raised on a copy and written first, so the primary points are taken only once
    // the write succeeded. A cost of 0 is accepted.
    if (valeur >= RangMax || s.PdevPrim < cout) return false;
    ++valeur;
    if (!EcrirePerso(s, "langues",
                     Valeur(TexteRemplacerLangue(texte, k, l.nom, l.parle, l.ecrit))))
        return false;
    s.PdevPrim = static_cast<int16_t>(s.PdevPrim - cout);
    return true;
}

bool LanguesAuto(Session& s, int16_t /*niveauCible*/) {
    SectionJournal(s, "LANGUES");
    const std::vector<Langue> langues = LanguesPerso(s);
    const std::vector<std::string> possibles = languesDesRaces(s);
    // The names settled so far; a placeholder takes none of them, nor a language known further
    // on, so no language is held twice.
    std::vector<std::string> noms;
    // Placeholders hold "" here until they are drawn, so they block no name.
    for (const Langue& l : langues) noms.push_back(l.aChoisir() ? "" : Trim(l.nom));
    std::string nouveau;
    for (size_t k = 0; k < langues.size(); ++k) {
        const Langue& l = langues[k];
        std::string nom = l.nom;
        if (l.aChoisir()) {
            const std::string choisie =
                TirerDifferent([&] { return TirerValeur(s.base, s.hasard, "races", "Langue 1"); },
                               noms, possibles);
            // When nothing different can be drawn, the entry stays "X" with its ranks.
            if (!choisie.empty()) {
                nom = choisie;
                noms[k] = choisie;
                EcrireJournal(s, "Langue X remplacée par : " + nom);
            }
        }
        // The raw rank text is copied unchanged, so the ranks keep their stored form.
        nouveau += nom + "/" + l.rangs + "/";
        EcrireJournal(s, "Langue : " + nom + " : " + l.rangs);
    }
    s.NbLangues = static_cast<int16_t>(langues.size());
    // The count is set even when there are no entries, but an empty list writes nothing.
    if (langues.empty()) return true;
    return EcrirePerso(s, "Langues", Valeur(nouveau));
}
