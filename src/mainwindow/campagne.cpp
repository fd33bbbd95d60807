// The campaign tools.
#include "mainwindow/campagne.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <fstream>
#include <limits>

#include "core/perso.h"
#include "core/utf8.h"
#include "mainwindow/mouvements.h"

namespace fs = std::filesystem;

namespace {

// Lowers byte by byte with `std::tolower`, which fits the plain ASCII names it is compared with
// here.
std::string minuscules(std::string_view texte) {
    std::string t(texte);
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

// The real folders directly in `dossier` (no links), by name.
std::vector<fs::directory_entry> sousDossiers(const fs::path& dossier) {
    std::vector<fs::directory_entry> v;
    std::error_code e;
    // An error opening or advancing the iterator ends the walk quietly, so an unreadable folder
    // yields only what was read so far, possibly nothing.
    for (fs::directory_iterator it(dossier, e), fin; !e && it != fin; it.increment(e)) {
        std::error_code e2;
        // On a query error both tests answer false, so an entry whose type cannot be read is
        // skipped.
        if (it->is_symlink(e2) || !it->is_directory(e2)) continue;
        v.push_back(*it);
    }
    std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
        return a.path().filename() < b.path().filename();
    });
    return v;
}

// The local calendar day of a file time.
std::chrono::sys_days jourLocal(fs::file_time_type t) {
    // File time goes to system time, then to `time_t`, so `localtime_r` can give the day in the
    // local time zone.
    const auto systeme = std::chrono::file_clock::to_sys(t);
    const std::time_t secondes = std::chrono::system_clock::to_time_t(systeme);
    std::tm local{};
    localtime_r(&secondes, &local);
    // `tm_year` counts from 1900 and `tm_mon` from 0, hence the two corrections.
    return std::chrono::sys_days(std::chrono::year(local.tm_year + 1900) /
                                 std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)) /
                                 std::chrono::day(static_cast<unsigned>(local.tm_mday)));
}

// Ten spaces, the width of "YYYY/MM/DD", so lines without a date keep their columns.
const std::string sansDate(10, ' ');

}  // namespace

bool EstDossierEnjeux(std::string_view nom) {
    // "Enjeux3" and "ENJEUX3" pass; "enjeux12" fails on its length of 8 and "enjeuxA" on its last
    // character.
    return nom.size() == 7 && minuscules(nom.substr(0, 6)) == "enjeux" &&
           std::isdigit(static_cast<unsigned char>(nom[6]));
}

// Days until the next level by band of level: level 7 gives 75, level 20 and above 365.
int DelaiNiveau(int64_t niveau) {
    if (niveau <= 4) return 45;
    if (niveau <= 9) return 75;
    if (niveau <= 14) return 105;
    if (niveau <= 19) return 183;
    return 365;
}

std::string FormatDate(std::chrono::sys_days jour) {
    const std::chrono::year_month_day d(jour);
    char t[16];
    // `snprintf` truncates rather than overruns the 16 bytes; a four-digit year needs 11 with the
    // terminator.
    std::snprintf(t, sizeof t, "%04d/%02u/%02u", static_cast<int>(d.year()),
                  static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
    return t;
}

std::optional<std::chrono::sys_days> DateDernierNiveau(const fs::path& dossier) {
    std::vector<fs::directory_entry> fichiers;
    std::error_code e;
    for (fs::directory_iterator it(dossier, e), fin; !e && it != fin; it.increment(e)) {
        std::error_code e2;
        if (!it->is_symlink(e2) && it->is_regular_file(e2)) fichiers.push_back(*it);
    }
    // The names are tried in this order: the first readable match gives the date, even when a
    // later file is newer.
    for (const char* nom : {"persp001.tif", "kelvandir.rtf", "persp001.jpg"}) {
        for (const fs::directory_entry& f : fichiers) {
            if (minuscules(f.path().filename().string()) != nom) continue;
            // A file that cannot be opened is skipped and the next match or name is tried.
            if (!std::ifstream(f.path(), std::ios::binary)) continue;  // not readable
            std::error_code e2;
            const fs::file_time_type t = fs::last_write_time(f.path(), e2);
            if (!e2) return jourLocal(t);
        }
    }
    return std::nullopt;
}

std::string LigneNiveau(std::optional<std::chrono::sys_days> derniere, std::string_view nom,
                        int64_t niveau) {
    // The next date is the last one plus the delay of the current level: level 12 gives 105 days
    // later.
    const std::string prochaine =
        derniere ? FormatDate(*derniere + std::chrono::days(DelaiNiveau(niveau))) : sansDate;
    // Layout: next date, name fitted to 15 columns, last date, three spaces, level; both dates are
    // blank when no file gives one.
    return prochaine + " " + utf8::cadrer(nom, 15) + " " +
           (derniere ? FormatDate(*derniere) : sansDate) + "   " + std::to_string(niveau);
}

std::vector<DossierPersonnage> DossiersPersonnages(const fs::path& equipes) {
    std::vector<DossierPersonnage> v;
    for (const char* camp : {"gentils", "mechants"}) {
        const fs::path cote = equipes / camp;
        std::error_code e;
        // A side folder that is a link is skipped outright; `sousDossiers` also skips linked
        // subfolders below it.
        if (fs::is_symlink(cote, e)) continue;
        for (const fs::directory_entry& enjeux : sousDossiers(cote)) {
            if (!EstDossierEnjeux(enjeux.path().filename().string())) continue;
            // Each subfolder of an "enjeuxN" folder is one character, named by its folder; the
            // same name under two folders gives two entries.
            for (const fs::directory_entry& perso : sousDossiers(enjeux.path()))
                v.push_back({perso.path().filename().string(), perso.path()});
        }
    }
    return v;
}

std::vector<LigneCalendrier> Calendrier(Session& s, const fs::path& equipes) {
    std::vector<LigneCalendrier> lignes;
    for (const DossierPersonnage& d : DossiersPersonnages(equipes)) {
        // Matched by folder name; with several rows, the lowest `au_id` gives the level.
        Recordset rs = s.base.ouvrir(
            "select niveau from persos where repertoire = ? order by au_id", {Valeur(d.nom)});
        LigneCalendrier l;
        l.nom = d.nom;
        l.connu = rs.valide() && !rs.fin();
        l.texte =
            LigneNiveau(DateDernierNiveau(d.chemin), d.nom, l.connu ? rs.entier("niveau") : 0);
        lignes.push_back(std::move(l));
    }
    return lignes;
}

namespace {

constexpr int64_t minimum32 = std::numeric_limits<int32_t>::min();
constexpr int64_t maximum32 = std::numeric_limits<int32_t>::max();

// The reads and writes of money of one action. The first failure is kept, as the reason the
// person will read, and every later call does nothing: the action's transaction then undoes
// what was done before it.
class Caisse {
public:
    explicit Caisse(Base& base) : base_(base) {}

    const std::string& echec() const { return echec_; }
    bool enEchec() const { return !echec_.empty(); }
    // Only the first failure is explained; `derniereErreur` is read at that moment, before later
    // calls could change it.
    void echouer() {
        if (!enEchec()) echec_ = ExpliquerErreurBase(base_.derniereErreur());
    }

    // The money of a character (NULL reads 0); nothing when there is no such character or the
    // read failed.
    std::optional<int64_t> argent(int64_t au_id) {
        if (enEchec()) return std::nullopt;
        Recordset rs = base_.ouvrir("select \"or\" from persos where au_id = ?", {Valeur(au_id)});
        // Only a failed read marks the cash box; a missing character returns nothing and leaves it
        // clear, so the caller treats it as a refusal.
        if (!rs.valide()) echouer();
        if (!rs.valide() || rs.fin()) return std::nullopt;
        return rs.champ(0).entier();
    }

    // Writes the money `apres` of a character that held `avant`, and notes the change.
    bool ecrireArgent(int64_t au_id, int64_t avant, int64_t apres) {
        if (enEchec()) return false;
        if (base_.executer("update persos set \"or\" = ? where au_id = ?",
                           {Valeur(apres), Valeur(au_id)})) {
            // Noted only after a successful write, so the record holds exactly what was written.
            releve.noter(au_id, avant, apres);
            return true;
        }
        echouer();
        return false;
    }

    // The changes written so far, recorded with the action in its transaction.
    ReleveArgent releve;

private:
    Base& base_;
    std::string echec_;
};

constexpr bool dans32Bits(int64_t v) { return v >= minimum32 && v <= maximum32; }

// One wage, both sides or neither. False when it is refused or failed (the cash box says
// which).
bool virementTente(Base& base, Caisse& caisse, int64_t employe, int64_t employeur,
                   int64_t montant) {
    Transaction t(base);
    const std::optional<int64_t> recu = caisse.argent(employe);
    const bool employeurConnu = caisse.argent(employeur).has_value();
    // Both characters must exist and the receiver must stay within 32 bits: a receiver at 2 147
    // 483 000 cannot take 1000.
    if (!recu || !employeurConnu || !dans32Bits(*recu + montant)) return false;
    if (!caisse.ecrireArgent(employe, *recu, *recu + montant)) return false;
    // Read after the first write: someone may pay himself.
    const std::optional<int64_t> avoir = caisse.argent(employeur);
    // Only the 32-bit range is checked, so an employer may end in debt.
    if (!avoir || !dans32Bits(*avoir - montant)) return false;
    if (!caisse.ecrireArgent(employeur, *avoir, *avoir - montant)) return false;
    if (t.valider()) return true;
    // A failed commit is a database failure, not a refusal, and stops the rest of the action.
    caisse.echouer();
    return false;
}

// A wage refused half-way is undone by its own transaction: its notes go with it.
bool virement(Base& base, Caisse& caisse, int64_t employe, int64_t employeur, int64_t montant) {
    // The record is copied so that the notes of a wage undone half-way can be dropped along with
    // its writes.
    const ReleveArgent avant = caisse.releve;
    if (virementTente(base, caisse, employe, employeur, montant)) return true;
    caisse.releve = avant;
    return false;
}

ResultatPaye payer(Session& s, Caisse& caisse) {
    ResultatPaye r;
    // Wages in table order; column 0 is the employee.
    Recordset rs = s.base.ouvrir("select * from paye order by rowid");
    if (!rs.valide()) caisse.echouer();
    // A refusal goes on to the next wage, while a failure ends the loop.
    for (rs.premier(); rs.valide() && !rs.fin() && !caisse.enEchec(); rs.suivant()) {
        const bool fait = virement(s.base, caisse, rs.champ(0).entier(),
                                   rs.champ("employeur").entier(), rs.champ("montant").entier());
        ++(fait ? r.virements : r.refuses);
    }
    return r;
}

// The result of an action run in `t`, its changes recorded as an operation of kind `nature`:
// its counts and changes once committed; only the reason, when anything failed (the guard then
// undoes it all).
ResultatPaye conclure(Base& base, Transaction& t, Caisse& caisse, ResultatPaye r,
                      std::string_view nature) {
    // The record is written in the same transaction before the commit, so the changes and their
    // record are kept or lost together.
    if (!caisse.enEchec() && !caisse.releve.enregistrer(base, nature)) caisse.echouer();
    if (!caisse.enEchec() && !t.valider()) caisse.echouer();
    // On failure the counts are zeroed and only the reason is returned.
    if (caisse.enEchec())
        return {.virements = 0, .refuses = 0, .echec = caisse.echec(), .mouvements = {}};
    r.mouvements = caisse.releve.mouvements();
    return r;
}

}  // namespace

std::string TextePaye(const ResultatPaye& r) {
    // Plural only above 1: 0 gives "0 virement", 3 and 2 give "3 virements, 2 refusés"; no refusal
    // adds nothing.
    std::string t = std::to_string(r.virements) + (r.virements > 1 ? " virements" : " virement");
    if (r.refuses > 0)
        t += ", " + std::to_string(r.refuses) + (r.refuses > 1 ? " refusés" : " refusé");
    return t;
}

ResultatPaye Paye(Session& s) {
    Transaction t(s.base);
    Caisse caisse(s.base);
    const ResultatPaye r = payer(s, caisse);
    return conclure(s.base, t, caisse, r, "paye");
}

ResultatPaye SemainePassee(Session& s) {
    Transaction t(s.base);
    Caisse caisse(s.base);
    Recordset rs = s.base.ouvrir(std::string("select au_id, \"or\" from persos where ") +
                                 ConditionActif + " order by au_id");
    if (!rs.valide()) caisse.echouer();
    for (rs.premier(); rs.valide() && !rs.fin() && !caisse.enEchec(); rs.suivant()) {
        const int64_t avoir = rs.champ(1).entier();
        // A cost is drawn for each active character in `au_id` order, so the dice are used in that
        // order.
        const int64_t cout = s.hasard.De(25000, 5000);
        // Living costs never create money: a debt stays a debt.
        caisse.ecrireArgent(rs.champ(0).entier(), avoir,
                            std::min(avoir, std::max<int64_t>(0, avoir - cout)));
    }
    // Wages are paid only when the living costs were all written, within the same transaction.
    const ResultatPaye r = caisse.enEchec() ? ResultatPaye{} : payer(s, caisse);
    return conclure(s.base, t, caisse, r, "semaine");
}

std::vector<std::string> LignesRapport(Session& s) {
    struct Statistique {
        const char* titre;
        const char* fonction;
        const char* champ;
    };
    static constexpr Statistique statistiques[] = {
        {"Niveau maximum", "max", "niveau"},        {"Constitution minimum", "min", "cont"},
        {"Constitution maximum", "max", "cont"},    {"Agilité minimum", "min", "agit"},
        {"Agilité maximum", "max", "agit"},         {"Autodiscipline minimum", "min", "autt"},
        {"Autodiscipline maximum", "max", "autt"},  {"Memoire minimum", "min", "memt"},
        {"Memoire maximum", "max", "memt"},         {"Raisonement minimum", "min", "rait"},
        {"Raisonement maximum", "max", "rait"},     {"Force minimum", "min", "fort"},
        {"Force maximum", "max", "fort"},           {"Rapidité minimum", "min", "rapt"},
        {"Rapidité maximum", "max", "rapt"},        {"Empathie minimum", "min", "empt"},
        {"Empathie maximum", "max", "empt"},        {"Présence minimum", "min", "pret"},
        {"Présence maximum", "max", "pret"},        {"Intuition minimum", "min", "intt"},
        {"Intuition maximum", "max", "intt"},       {"Apparence minimum", "min", "app"},
        {"Apparence maximum", "max", "app"},        {"Points de pouvoir maximum", "max", "pp"},
        {"Points de coups minimum", "min", "pdcm"}, {"Points de coups maximum", "max", "pdcm"},
    };
    std::vector<std::string> lignes;
    // A failed query, no row or a NULL aggregate, as when no character is active, gives nothing
    // and its line is left out.
    auto valeur = [&](const std::string& sql) -> std::optional<std::string> {
        Recordset rs = s.base.ouvrir(sql);
        if (!rs.valide() || rs.fin() || rs.champ(0).estNul()) return std::nullopt;
        return rs.champ(0).texte();
    };
    // Function and field names are the table's above, never data.
    for (const Statistique& st : statistiques)
        if (auto v = valeur(std::string("select ") + st.fonction + "(" + st.champ +
                            ") from persos where " + ConditionActif))
            lignes.push_back(std::string(st.titre) + " : " + *v);
    // The highest `tot` of an active character's `carac` rows of type 'arm', counting only totals
    // above 0.
    if (auto v = valeur(std::string("select max(carac.tot) from carac inner join persos on "
                                    "carac.aut = persos.au_id where carac.tot > 0 and "
                                    "carac.typ = 'arm' and ") +
                        ConditionActif))
        lignes.push_back("Bo maximum : " + *v);
    // Unlike the lines above, these counts take every character, active or not, sorted by count
    // and then by name.
    for (const char* groupe : {"profession", "race"}) {
        lignes.push_back(std::string(groupe) == "profession" ? "Métiers" : "Races");
        Recordset rs = s.base.ouvrir(std::string("select ") + groupe + ", count(" + groupe +
                                     ") from persos group by " + groupe + " order by count(" +
                                     groupe + "), " + groupe);
        for (rs.premier(); rs.valide() && !rs.fin(); rs.suivant())
            lignes.push_back(rs.champ(0).texte() + " : " + rs.champ(1).texte());
    }
    return lignes;
}

bool EcrireRapport(Session& s, const std::string& chemin) {
    std::error_code e;
    // Any old file is removed first, and a failure to remove it is ignored.
    fs::remove(chemin, e);
    std::string texte;
    for (const std::string& l : LignesRapport(s)) texte += l + "\r\n";
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    // Lines end in CRLF and are written in binary mode, so no newline translation happens; false
    // when opening, writing or flushing fails.
    return f && f.write(texte.data(), static_cast<std::streamsize>(texte.size())) && f.flush();
}
