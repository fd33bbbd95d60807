// Characteristic draws, potentials, primes and the windowless characteristic step.
#include "creation/caracteristiques.h"

#include <algorithm>

#include "core/perso.h"
#include "core/texte.h"
#include "creation/historique.h"
#include "creation/journal.h"

std::string TextePaire(Paire p) { return std::to_string(p.temp) + "/" + std::to_string(p.pot); }

// Returns how many bounds `temp` exceeds. For temp 60 it passes 24, 39 and 59 and stops at 74,
// which gives column 3. A value above 99 passes all nine bounds and gets column 9.
int ColonnePotentiel(int temp) {
    static constexpr int bornes[] = {24, 39, 59, 74, 84, 89, 94, 97, 99};
    int colonne = 0;
    for (int borne : bornes) {
        if (temp <= borne) return colonne;
        ++colonne;
    }
    return colonne;
}

// Seven uneven rows come first. From 50 to 89 each row is two wide: 50 gives 7 and 88 gives 7 +
// 38/2 = 26. From 90 each roll has its own row: 95 gives 32, and anything past 100 is capped at
// 37. A roll below 1 lands in row 0.
int LignePotentiel(int d100) {
    static constexpr int bornes[] = {10, 20, 30, 35, 40, 45, 49};
    int ligne = 0;
    for (int borne : bornes) {
        if (d100 <= borne) return ligne;
        ++ligne;
    }
    if (d100 <= 89) return 7 + (d100 - 50) / 2;
    return 27 + PlusPetit(d100, 100) - 90;
}

int16_t CalculPotentiel(Session& s, int temp) {
    const int colonne = ColonnePotentiel(temp);
    // The d100 is rolled before the table is opened, so every call takes one die even when the
    // lookup falls back to `temp`. This keeps the dice sequence of a draw fixed.
    const int ligne = LignePotentiel(s.hasard.De(100, 0));
    Recordset rs = s.base.ouvrirRegles("select * from [table des potentiels] order by rowid");
    if (!rs.valide()) return static_cast<int16_t>(temp);
    AllerALigne(rs, ligne);
    // The ten band columns are the table's last ten: the row number stands before them.
    const int premiere = rs.nbChamps() - 10;
    if (rs.fin() || premiere < 0) return static_cast<int16_t>(temp);
    const Valeur v = rs.champ(premiere + colonne);
    if (!v.estNumerique() || v.entier() == 0) return static_cast<int16_t>(temp);
    return static_cast<int16_t>(v.entier());
}

// The callback sees the draw as filled so far, sums included: first with j = −1 after the
// appearance, then after each pair.
Tirage TirerTirage(Session& s, const SuiviTirage& suivi) {
    Tirage t;
    t.apparence = s.hasard.De(80, 20);
    if (suivi) suivi(t, -1);
    for (int j = 0; j < 10; ++j) {
        Paire& p = t.paires[static_cast<size_t>(j)];
        p.temp = s.hasard.De(80, 20);
        p.pot = CalculPotentiel(s, p.temp);
        t.sommeTemp = static_cast<int16_t>(t.sommeTemp + p.temp);
        t.sommePot = static_cast<int16_t>(t.sommePot + p.pot);
        if (suivi) suivi(t, j);
    }
    return t;
}

std::string TexteBilan(const std::array<Tirage, 3>& tirages, std::string_view finLigne) {
    std::string texte = "Bilan";
    // `finLigne` goes before each title and each line, so the text neither starts nor ends with a
    // separator.
    auto bloc = [&](const char* titre, auto somme) {
        texte += std::string(finLigne) + titre;
        for (size_t k = 0; k < tirages.size(); ++k)
            texte += std::string(finLigne) + std::to_string(k + 1) + ": " +
                     std::to_string(somme(tirages[k])) + " Points";
    };
    bloc("Tot.Temp", [](const Tirage& t) { return t.sommeTemp; });
    bloc("Tot.Pot", [](const Tirage& t) { return t.sommePot; });
    bloc("Total", [](const Tirage& t) { return t.sommeTemp + t.sommePot; });
    return texte;
}

int TirageLePlusRiche(const std::array<Tirage, 3>& tirages) {
    int choisi = 0;
    // The strict > keeps the earlier draw on equal sums. The result is 1-based.
    for (int k = 1; k < 3; ++k)
        if (tirages[k].sommePot > tirages[choisi].sommePot) choisi = k;
    return choisi + 1;
}

Paire RelevementPrime(Paire p) {
    if (p.temp >= 90) return p;
    return {90, PlusGrand(p.pot, 90)};
}

Paire RelevementPrimeAuto(Paire p) { return {PlusGrand(p.temp, 90), PlusGrand(p.pot, 90)}; }

InfosProfession LireProfession(Session& s) {
    InfosProfession infos;
    // The rows every step reads for the profession, the first of kind 'dev' taken here: the 153
    // columns of `types` cost much to prepare, once per connection is enough.
    Recordset rs = LigneProfession(s, Majuscules(Trim(s.ProfCourante)));
    if (!rs.valide()) return infos;
    // Leaves `rs` on the first row whose `typparam` compares equal to "dev" (case ignored). With
    // no such row it stops at the end, and the defaults are returned.
    for (rs.premier(); !rs.fin(); rs.suivant())
        if (const Valeur t = rs.champ("typparam");
            t.estTexte() && ComparerTextes(t.texte(), "dev") == 0)
            break;
    if (rs.fin()) return infos;
    // The primes are read by column position (2 and 3). A cell that is not numeric or lies outside
    // 0 to 9 gives −1.
    auto prime = [&](int position) {
        const Valeur v = rs.champ(position);
        if (!v.estNumerique() || v.entier() < 0 || v.entier() > 9) return -1;
        return static_cast<int>(v.entier());
    };
    infos.p1 = prime(2);
    infos.p2 = prime(3);
    // An equal second prime is dropped, so one characteristic is never raised twice.
    if (infos.p2 == infos.p1) infos.p2 = -1;
    const Valeur langages = rs.champ("Langages de depart");
    if (langages.estNumerique()) infos.langagesDeDepart = static_cast<int16_t>(langages.entier());
    return infos;
}

InfosRace LireRace(Session& s) {
    InfosRace infos;
    const Recordset rs =
        s.base.ligneRegles("select * from \"races\" order by rowid", "race", s.RaceCourante);
    if (!rs.valide() || rs.fin()) return infos;
    // A null `pthisto` reads as 0, and the points are still set whenever the row exists.
    infos.pointsHistorique = static_cast<int16_t>(rs.champ("pthisto").entier());
    infos.premiereLangue = Trim(rs.texte("LANGUE 1"));
    return infos;
}

// The sorted copy is used from the top: the primes take the highest potentials and the fill order
// takes the rest. Only primes in 0 to 9 are placed and skipped, so each characteristic gets one
// pair and `suivante` never passes 10.
std::vector<Placement> PlacementAuto(const Tirage& tirage, int p1, int p2) {
    std::array<Paire, 10> triees = tirage.paires;
    std::stable_sort(triees.begin(), triees.end(),
                     [](const Paire& a, const Paire& b) { return a.pot > b.pot; });
    if (p2 == p1) p2 = -1;
    std::vector<Placement> placements;
    size_t suivante = 0;
    for (int prime : {p1, p2})
        if (prime >= 0 && prime < 10)
            placements.push_back({prime, RelevementPrimeAuto(triees[suivante++])});
    // With no prime this fills all ten characteristics in order. With P1 = 3 alone, ME is skipped,
    // and the nine others take pairs 2 to 10.
    for (int c : OrdreRemplissageAuto)
        if (c != p1 && c != p2) placements.push_back({c, triees[suivante++]});
    return placements;
}

bool EcrireCaracteristiques(Session& s, const std::array<std::optional<Paire>, 10>& paires,
                            int16_t apparence) {
    Transaction t(s.base);
    Recordset rs = s.base.ouvrirTable("persos", "where au_id = ?", {Valeur(s.PersoId)});
    if (!rs.valide() || rs.fin() || !rs.modifier()) return false;
    for (size_t i = 0; i < paires.size(); ++i) {
        if (!paires[i]) continue;
        rs.fixer(DefsCarac[i].champTemp, Valeur(paires[i]->temp));
        rs.fixer(DefsCarac[i].champPot, Valeur(paires[i]->pot));
    }
    rs.fixer("app", Valeur(apparence));
    // The commit is reached only when the record was saved. The result is false when either one
    // fails.
    return rs.enregistrer() && t.valider();
}

bool CaracHistoriqueAuto(Session& s) {
    Transaction t(s.base);
    SectionJournal(s, "CARACTERISTIQUES et HISTORIQUE", 9);
    // The option counters start at zero before `AchatsHistoriqueAuto` buys options.
    s.OptHistP10 = 0;
    s.OptHistP15 = 0;
    s.OptHistDm5 = 0;
    // The generator is initialised before the three draws, which take their dice in the order
    // `TirerTirage` gives.
    s.hasard.InitHasard();

    std::array<Tirage, 3> tirages;
    for (int k = 0; k < 3; ++k)
        tirages[static_cast<size_t>(k)] = TirerTirage(s, [&](const Tirage& tirage, int j) {
            if (j < 0)
                EcrireJournal(s, "Grille de jet " + std::to_string(k + 1) +
                                     " Apparence : " + std::to_string(tirage.apparence));
            else
                EcrireJournal(s, std::to_string(j) + " : " +
                                     TextePaire(tirage.paires[static_cast<size_t>(j)]));
        });

    const InfosProfession profession = LireProfession(s);
    // The session's language count is replaced only when the profession row gives a number;
    // otherwise its current value is logged.
    if (profession.langagesDeDepart) s.NbLangues = *profession.langagesDeDepart;
    EcrireJournal(s, "Langages de départ : " + std::to_string(s.NbLangues));
    const InfosRace race = LireRace(s);
    // With no race row there are no background points to spend.
    const int points = race.pointsHistorique.value_or(0);
    EcrireJournal(s, "Options d'historiques : " + std::to_string(points));
    if (race.premiereLangue) s.PremiereLangue = *race.premiereLangue;
    EcrireJournal(s, "Première Langue : " + s.PremiereLangue + " 10/10");
    // Called once `NbLangues` and `PremiereLangue` hold their final values for this step.
    InitLangues(s);

    const int choisi = TirageLePlusRiche(tirages);
    // `choisi` is 1-based, while the array is indexed from 0.
    const Tirage& tirage = tirages[static_cast<size_t>(choisi - 1)];
    EcrireJournal(s, "Grille de jet choisie : " + std::to_string(choisi));
    EcrireJournal(s, "Apparence : " + std::to_string(tirage.apparence));
    std::array<std::optional<Paire>, 10> paires;
    for (const Placement& p : PlacementAuto(tirage, profession.p1, profession.p2)) {
        paires[static_cast<size_t>(p.carac)] = p.paire;
        EcrireJournal(s, AbrevCarac(p.carac) + " : " + TextePaire(p.paire));
    }

    EcrireJournal(s, "Options d'historique :");
    AchatsHistoriqueAuto(s, points);

    // The write's result is not checked: the step's return comes from the outer commit alone.
    EcrireCaracteristiques(s, paires, tirage.apparence);
    EcrireJournal(s, "Caractéristiques sauvegardées");
    return t.valider();
}
