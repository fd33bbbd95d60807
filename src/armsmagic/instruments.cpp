// The rules of the instruments.
#include "armsmagic/instruments.h"

#include "armsmagic/tirages.h"
#include "core/conversions.h"
#include "core/hasard.h"
#include "core/perso.h"
#include "core/regles.h"
#include "core/texte.h"
#include "creation/journal.h"

namespace {

constexpr std::array<const char*, 3> familles = {"cordes", "vent", "percussions"};
constexpr std::array<const char*, 3> champsLiens = {"INSTR1", "INSTR2", "INSTR3"};

std::string nombre(int64_t n) { return std::to_string(n); }

}  // namespace

std::string NomFamille(int famille) {
    // Families are numbered from 1. Any other number gives "", so `LettreFamille` also gives ""
    // for it.
    return famille >= 1 && famille <= 3 ? familles[static_cast<size_t>(famille - 1)] : "";
}

std::string LettreFamille(int famille) { return NomFamille(famille).substr(0, 1); }

int FamilleDeLettre(std::string_view texte) {
    // Only the first character of the trimmed, uppercased text is compared with each family's
    // uppercased letter, so "Vent", " v" and "vx" all give 2.
    const std::string t = Majuscules(Trim(texte));
    if (t.empty()) return 0;
    for (int f = 1; f <= 3; ++f)
        if (t.front() == Majuscules(LettreFamille(f)).front()) return f;
    return 0;
}

LiensFamilles LirePersoLiens(Session& s) {
    LiensFamilles liens{};
    for (size_t c = 0; c < liens.size(); ++c) {
        // A tie is a single letter; a longer text is no tie.
        const std::string t = Trim(LirePerso(s, champsLiens[c]).texte());
        liens[c] = t.size() == 1 ? FamilleDeLettre(t) : 0;
    }
    return liens;
}

int CategorieDeFamille(const LiensFamilles& liens, int famille) {
    // Returns at once for family 0, because untied categories also hold 0 and would otherwise
    // match it.
    if (famille == 0) return 0;
    for (size_t c = 0; c < liens.size(); ++c)
        if (liens[c] == famille) return static_cast<int>(c) + 1;
    return 0;
}

int LierFamille(Session& s, int famille) {
    // Ties are read before the range check. A family already tied returns its category unwritten.
    // Otherwise the letter goes into the first field holding 0, and that field's 1-based number is
    // returned. A failed write gives 0.
    const LiensFamilles liens = LirePersoLiens(s);
    if (famille < 1 || famille > 3) return 0;
    if (const int c = CategorieDeFamille(liens, famille)) return c;
    for (size_t c = 0; c < liens.size(); ++c) {
        if (liens[c] != 0) continue;
        if (!EcrirePerso(s, champsLiens[c], Valeur(LettreFamille(famille)))) return 0;
        return static_cast<int>(c) + 1;
    }
    return 0;
}

std::array<std::string, 3> CoutsCategories(Session& s) {
    std::array<std::string, 3> couts;
    const Recordset rs = LigneProfession(s, s.ProfCourante);
    // Without a profession row all three costs stay blank, so no instrument gets a price.
    if (!rs.valide() || rs.fin()) return couts;
    for (size_t c = 0; c < couts.size(); ++c)
        couts[c] = Trim(rs.texte("instr" + std::to_string(c + 1)));
    return couts;
}

std::vector<std::string> ChampsStockes(std::string_view texte) {
    std::vector<std::string> champs;
    std::string courant;
    bool fini = false;
    for (char c : texte) {
        if (c == '!') {
            fini = true;
            break;
        }
        if (c == '/') {
            champs.push_back(std::move(courant));
            courant.clear();
        } else {
            courant += c;
        }
    }
    // After a "!" the pending field is kept even when blank, so "a/!" gives "a" and "". Without
    // one, it is kept only if not blank, so "a/" gives just "a".
    if (fini || !Trim(courant).empty()) champs.push_back(std::move(courant));
    return champs;
}

std::vector<InstrumentChoisi> InstrumentsDe(std::string_view noms, std::string_view rangs) {
    const std::vector<std::string> n = ChampsStockes(noms);
    const std::vector<std::string> r = ChampsStockes(rangs);
    std::vector<InstrumentChoisi> v;
    for (size_t i = 0; i < n.size(); ++i)
        v.push_back({Trim(n[i]), i < r.size() ? ValZero(Trim(r[i])) : 0});
    return v;
}

std::string JoindreChamps(const std::vector<std::string>& champs) {
    std::string t;
    for (size_t i = 0; i < champs.size(); ++i)
        t += champs[i] + (i + 1 < champs.size() ? "/" : "!");
    return t;
}

int FamilleInstrument(Session& s, std::string_view nom) {
    Recordset rs = s.base.ouvrirRegles("select * from instruments where nom = ?", {Valeur(Trim(nom))});
    if (!rs.valide() || rs.fin()) return 0;
    return FamilleDeLettre(rs.texte("type"));
}

std::optional<AchatInstrument> PrixInstrument(std::string_view cout, int etat) {
    const std::string c = Trim(cout);
    // States other than 0 and 1, or a blank cost, give no price.
    if (c.empty() || etat >= 2 || etat < 0) return std::nullopt;
    const bool deuxPrix = c.find('/') != std::string::npos;
    // A single-price cost such as "3" allows only one rank from state 0, leaving state 2. With
    // "2/5", state 0 pays 2 and moves to 1, and state 1 pays 5 and moves to 2.
    if (!deuxPrix) {
        if (etat != 0) return std::nullopt;
        return AchatInstrument{static_cast<int>(CoutPartie(c, 1).entier()), 2};
    }
    if (etat == 0) return AchatInstrument{static_cast<int>(CoutPartie(c, 1).entier()), 1};
    return AchatInstrument{static_cast<int>(CoutPartie(c, 2).entier()), 2};
}

bool PayerInstrument(int16_t& secondaires, int16_t& primaires, int prix) {
    if (static_cast<int>(secondaires) + primaires < prix) return false;
    int sec = secondaires - prix;
    int prim = primaires;
    // The shortfall comes out of the primary points. With 3 secondary, 10 primary and price 5, the
    // secondary points go to 0 and the primary points to 8.
    if (sec < 0) {
        prim += sec;
        sec = 0;
    }
    secondaires = static_cast<int16_t>(sec);
    primaires = static_cast<int16_t>(prim);
    return true;
}

int16_t BonusCaracInstruments(const Session& s) {
    return VersInt16(CInt((s.BonusCarac[4] + s.BonusCarac[3]) / 2.0));
}

int16_t TotalInstrument(Session& s, int rang) {
    return VersInt16(static_cast<int64_t>(BonusRangs(rang)) + BonusNiveau(s, "g", s.NivCourant) +
                     BonusCaracInstruments(s));
}

bool InstrumentsAuto(Session& s, int16_t /*niveauCible*/) {
    SectionJournal(s, "INSTRUMENTS");
    // The ties form a rotation starting at the drawn family. With f = 2, categories 1, 2 and 3 get
    // vent, percussions and cordes.
    if (s.NivCourant == 0) {
        const int f = s.hasard.De(3, 0);
        EcrireJournal(s, "catégories d'instruments");
        Transaction t(s.base);
        for (int k = 1; k <= 3; ++k) {
            const int famille = (f - 1 + k - 1) % 3 + 1;
            // A failed write returns before validation, so neither the ties nor their log lines
            // are kept.
            if (!EcrirePerso(s, champsLiens[static_cast<size_t>(k - 1)],
                             Valeur(LettreFamille(famille))))
                return false;
        }
        t.valider();
        for (int k = 1; k <= 3; ++k)
            EcrireJournal(s, "Instr " + nombre(k) + " : " + NomFamille((f - 1 + k - 1) % 3 + 1));
    }
    const LiensFamilles liens = LirePersoLiens(s);
    std::vector<InstrumentChoisi> choisis;
    for (InstrumentChoisi& i :
         InstrumentsDe(LirePerso(s, "instruments").texte(), LirePerso(s, "dminstr").texte()))
        if (!i.nom.empty()) choisis.push_back(std::move(i));
    const std::array<std::string, 3> couts = CoutsCategories(s);
    for (int c = 1; c <= 3; ++c)
        EcrireJournal(s, "cout de développement cat " + nombre(c) + " : " +
                             couts[static_cast<size_t>(c - 1)]);

    const int d = s.hasard.De(10, 0);
    std::vector<int> ajouts;
    // A roll of at most 3 adds in category 1, 4 or 5 in categories 1 and 2, and 6 in all three.
    // Any higher roll adds nothing.
    if (d <= 3)
        ajouts = {1};
    else if (d <= 5)
        ajouts = {1, 2};
    else if (d == 6)
        ajouts = {1, 2, 3};
    for (int c : ajouts) {
        const int famille = liens[static_cast<size_t>(c - 1)];
        if (famille == 0 || static_cast<int>(choisis.size()) >= InstrumentsMax) continue;
        // The held names are rebuilt for each category, so an instrument added for category 1 is
        // also avoided for category 2.
        std::vector<std::string> noms;
        for (const InstrumentChoisi& i : choisis) noms.push_back(i.nom);
        // Up to 50 draws from the family's instruments, skipping held names. An empty draw means
        // the family has nothing to offer and stops the tries.
        for (int essai = 0; essai < 50; ++essai) {
            const std::string nom =
                TirerValeur(s.base, s.hasard, "Instruments", "nom", "where type = ?",
                            {Valeur(LettreFamille(famille))});
            if (nom.empty()) break;
            if (Parmi(nom, noms)) continue;
            choisis.push_back({nom, 0});
            EcrireJournal(s, "Ajout d'un instrument cat " + nombre(c) + " : " + nom);
            break;
        }
    }

    EcrireJournal(s, "Points de développement : " + nombre(s.PdevSec));
    // `k` is a 1-based position that only moves forward. Buying stops once fewer than 9 points
    // remain or `k` passes the last instrument.
    for (size_t k = 1; s.PdevSec >= 9 && k <= choisis.size();) {
        InstrumentChoisi& i = choisis[k - 1];
        const int c = CategorieDeFamille(liens, FamilleInstrument(s, i.nom));
        const std::string cout = c ? couts[static_cast<size_t>(c - 1)] : "";
        const std::optional<AchatInstrument> premier = PrixInstrument(cout, 0);
        // An instrument without a category has no price, and one the points left cannot pay is
        // not bought (no pool goes below zero): either is passed over.
        if (!premier || premier->prix > s.PdevSec) {
            ++k;
            continue;
        }
        s.PdevSec = VersInt16(s.PdevSec - premier->prix);
        ++i.rang;
        EcrireJournal(s, "Dev +1 pour : " + i.nom + " Cout : " + nombre(premier->prix) +
                             " pdev restants : " + nombre(s.PdevSec) + " DM : " + nombre(i.rang));
        // A step of 0 stays on the same instrument. The step is taken whether or not the second
        // price below is paid.
        const int pas = s.hasard.De(4, -1);
        k += static_cast<size_t>(pas);
        const size_t barre = cout.find('/');
        // The second price is the number after "/", so "2/5" gives 5. A single-price cost has
        // none, and a step of 0 then offers the same instrument again at its first price.
        const std::optional<double> second =
            barre == std::string::npos ? std::nullopt : LireNombre(Trim(cout.substr(barre + 1)));
        if (pas == 0 && second) {
            const int prix = static_cast<int>(CInt(*second));
            if (prix <= s.PdevSec) {
                s.PdevSec = VersInt16(s.PdevSec - prix);
                ++i.rang;
                EcrireJournal(s, "Dev + 1 pour : " + i.nom + " Cout : " + nombre(prix) +
                                     " pdev restants : " + nombre(s.PdevSec) +
                                     " DM : " + nombre(i.rang));
            }
            // After a second-price attempt, paid or not, the position moves on by a further draw.
            k += static_cast<size_t>(s.hasard.De(3, 0));
        }
    }
    if (!choisis.empty()) {
        std::vector<std::string> noms, rangs;
        for (const InstrumentChoisi& i : choisis) {
            noms.push_back(i.nom);
            rangs.push_back(nombre(i.rang));
        }
        // Names and ranks are written together, so their positions stay paired. With no
        // instrument, neither field is touched.
        if (!EcrirePerso(s, {{"instruments", Valeur(JoindreChamps(noms))},
                             {"dminstr", Valeur(JoindreChamps(rangs))}}))
            return false;
    }
    EcrireJournal(s, "Sauvegardes instruments terminée");
    return true;
}
