// The bin of deleted characters.
#include "mainwindow/corbeille.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "core/texte.h"
#include "mainwindow/dossier_campagne.h"
#include "mainwindow/portraits.h"

namespace fs = std::filesystem;

namespace {

// This suffix both selects the files listed as documents of the bin and is cut off the file name
// when the document itself gives no name.
constexpr const char* extension = ".json";
// Appended to a document's path while it is being restored: the file then ends in ".restauration",
// not ".json", so DocumentsCorbeille does not list it meanwhile.
constexpr const char* suffixeRestauration = ".restauration";

// The local time as "yyyymmdd-hhmmss", 15 characters: the stamp NomDocumentCorbeille puts after
// the id and that DocumentsCorbeille reads back at fixed offsets.
std::string maintenant() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char texte[32];
    std::strftime(texte, sizeof texte, "%Y%m%d-%H%M%S", &local);
    return texte;
}

// True only for a non-empty run of ASCII digits, so an empty id, day or time field rejects the
// file name.
bool chiffres(std::string_view t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads the whole file as raw bytes. `lu` is false when the file cannot be opened or a read error
// sets badbit; reaching the end sets only eof and fail, so a full read counts as read.
std::string lireFichier(const fs::path& chemin, bool& lu) {
    std::ifstream f(chemin, std::ios::binary);
    lu = static_cast<bool>(f);
    if (!lu) return {};
    std::string texte{std::istreambuf_iterator<char>(f), {}};
    lu = !f.bad();
    return texte;
}

// Writes a new file, never over an existing one; false (and no file left) when it cannot.
bool ecrireNouveau(const fs::path& chemin, const std::string& texte) {
    // Mode "x" makes fopen fail when the name already exists, so a name taken since the caller's
    // check is never overwritten.
    std::FILE* f = std::fopen(chemin.c_str(), "wbx");
    if (f == nullptr) return false;
    // A short write or a failing close removes the partial file, so the bin never keeps a
    // truncated document under a document's name.
    const bool ecrit = std::fwrite(texte.data(), 1, texte.size(), f) == texte.size();
    const bool ferme = std::fclose(f) == 0;
    if (ecrit && ferme) return true;
    std::error_code e;
    fs::remove(chemin, e);
    return false;
}

// The document's persos name, "NOM Prénom"; empty when it cannot be read.
std::string nomDuDocument(const fs::path& chemin) {
    bool lu = false;
    const std::string texte = lireFichier(chemin, lu);
    // Parsing without exceptions: invalid text, including the empty text of an unread file, gives
    // a discarded value instead of throwing.
    const auto doc = nlohmann::json::parse(texte, nullptr, false);
    if (!lu || doc.is_discarded() || !doc.is_object() || !doc.contains("persos")) return {};
    const auto& p = doc["persos"];
    // The first key equal to `nom` without regard to case whose value is a string; keys with other
    // value types are passed over.
    auto champ = [&](const char* nom) {
        for (const auto& [cle, valeur] : p.items())
            if (EgauxSansCasse(cle, nom) && valeur.is_string()) return Trim(valeur.get<std::string>());
        return std::string();
    };
    // With no first name, "DUPRÉ " trims to "DUPRÉ". With neither field, the result is empty, and
    // the caller then takes the name from the file name.
    return Trim(champ("nom") + " " + champ("prenom"));
}

}  // namespace

std::string DossierCorbeille(const Chemins& chemins) {
    return (fs::path(chemins.dossier) / "corbeille").string();
}

// The stamp is used as given. NomDossierPropose strips "/" and "\", so the name stays one file
// name component.
std::string NomDocumentCorbeille(int64_t au_id, const std::string& nom, const std::string& prenom,
                                 const std::string& horodatage) {
    return std::to_string(au_id) + "-" + horodatage + "-" +
           NomDossierPropose(nom, prenom) + extension;
}

std::vector<DocumentCorbeille> DocumentsCorbeille(const Chemins& chemins) {
    // The key is the day followed by the time, "yyyymmddhhmmss". Being fixed-width digits,
    // comparing it as text orders by time.
    std::vector<std::pair<std::string, DocumentCorbeille>> trouves;  // (sort key, document)
    std::error_code e;
    // A missing bin sets `e` before the first step, so the loop never runs and the list is empty.
    // An error while stepping ends the listing there.
    for (fs::directory_iterator it(DossierCorbeille(chemins), e), fin; !e && it != fin;
         it.increment(e)) {
        std::error_code e2;
        // Links are skipped even when they point to a file, so only plain files inside the bin are
        // read.
        if (it->is_symlink(e2) || !it->is_regular_file(e2)) continue;
        const std::string fichier = it->path().filename().string();
        if (!fichier.ends_with(extension)) continue;
        // <id>-<yyyymmdd>-<hhmmss>-<name>.json
        const size_t t1 = fichier.find('-');
        // For "12-20240305-142501-X.json", t1 is 2: the day is at 3–10, a '-' at 11 (t1+9), the
        // time at 12–17, and the name from 19 (t1+17). The size test keeps every substr below
        // inside the string.
        if (t1 == std::string::npos || fichier.size() < t1 + 17) continue;
        const std::string id = fichier.substr(0, t1), jour = fichier.substr(t1 + 1, 8),
                          heure = fichier.substr(t1 + 10, 6);
        // At most 18 digits keeps the id below the int64 maximum of 19 digits, so stoll cannot
        // throw out_of_range.
        if (!chiffres(id) || id.size() > 18 || !chiffres(jour) || fichier[t1 + 9] != '-' ||
            !chiffres(heure))
            continue;
        DocumentCorbeille d;
        d.chemin = it->path().string();
        d.au_id = std::stoll(id);
        // "yyyy/mm/dd hh:mm": the seconds are read for sorting but not shown.
        d.date = jour.substr(0, 4) + "/" + jour.substr(4, 2) + "/" + jour.substr(6, 2) + " " +
                 heure.substr(0, 2) + ":" + heure.substr(2, 2);
        d.nom = nomDuDocument(it->path());
        if (d.nom.empty()) {
            std::string reste = fichier.substr(std::min(fichier.size(), t1 + 17));
            d.nom = reste.substr(0, reste.size() - std::string_view(extension).size());
        }
        trouves.emplace_back(jour + heure, std::move(d));
    }
    // Latest stamp first; equal stamps fall back to the path, ascending, so the order is the same
    // on every call.
    std::sort(trouves.begin(), trouves.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return a.second.chemin < b.second.chemin;
    });
    std::vector<DocumentCorbeille> v;
    for (auto& [cle, d] : trouves) v.push_back(std::move(d));
    return v;
}

std::string LigneCorbeille(const DocumentCorbeille& d) { return d.nom + " — " + d.date; }

ResultatSuppression SupprimerVersCorbeille(Session& s, int32_t au_id,
                                           const std::string& horodatage) {
    ResultatSuppression r;
    // The export comes first: when it fails, nothing has been written or deleted yet.
    const ResultatEchange doc = ExporterPersonnage(s.base, au_id);
    if (!doc.reussi) {
        r.echec = "La suppression est refusée : le personnage ne peut pas être écrit dans la "
                  "corbeille (" + doc.texte + ").";
        return r;
    }
    std::string nom, prenom;
    {
        // The names only build the file name. A missing row leaves them empty and the name part of
        // the file name empty.
        Recordset rs =
            s.base.ouvrir("select nom, prenom from persos where au_id = ?", {Valeur(au_id)});
        if (rs.valide() && !rs.fin()) nom = rs.texte("nom"), prenom = rs.texte("prenom");
    }
    const fs::path corbeille = DossierCorbeille(s.chemins);
    std::error_code e;
    // A failure here is not reported on its own; it surfaces as ecrireNouveau failing below.
    fs::create_directories(corbeille, e);
    const std::string stamp = horodatage.empty() ? maintenant() : horodatage;
    fs::path chemin = corbeille / NomDocumentCorbeille(au_id, nom, prenom, stamp);
    // The same character deleted twice in a second (its id taken again by a restore).
    for (int n = 2; fs::exists(fs::symlink_status(chemin, e)) && n < 1000; ++n)
        chemin = corbeille / NomDocumentCorbeille(au_id, nom, prenom + " (" + std::to_string(n) + ")",
                                                  stamp);
    if (!ecrireNouveau(chemin, doc.texte)) {
        r.echec = "La suppression est refusée : le document « " + chemin.string() +
                  " » ne peut pas être écrit dans la corbeille.";
        return r;
    }

    // Then the rows, all or nothing.
    auto annuler = [&](const std::string& pourquoi) {
        std::error_code e2;
        const bool retire = fs::remove(chemin, e2) && !e2;
        r.echec = "La suppression du personnage a échoué : " + pourquoi +
                  (retire ? std::string()
                          : " (le document « " + chemin.string() +
                                " » reste dans la corbeille ; le personnage n'est pas supprimé)");
        r.salaires = 0;
    };
    // The wage count is read inside the same transaction as the delete, so it counts exactly the
    // rows the delete then removes.
    Transaction t(s.base);
    {
        Recordset rs = s.base.ouvrir(
            "select count(*) from paye where \"employé\" = ? or employeur = ?",
            {Valeur(au_id), Valeur(au_id)});
        if (!rs.valide()) {
            annuler(ExpliquerErreurBase(rs.erreur()));
            return r;
        }
        r.salaires = static_cast<int>(rs.champ(0).entier());
    }
    // On a failed delete or commit the transaction is not validated and the document is removed
    // from the bin again; `document` stays empty.
    if (!SupprimerLignesPersonnage(s, au_id) || !t.valider()) {
        annuler(ExpliquerErreurBase(s.base.derniereErreur()));
        return r;
    }
    r.document = chemin.string();
    return r;
}

bool SupprimerLignesPersonnage(Session& s, int32_t au_id) {
    // Table and owner-column names come only from this fixed list and are quoted by Guillemets;
    // the id is a bound value. The first failing delete returns false before the commit.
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
    // Wages are deleted in both directions. The && short-circuit means the commit runs only when
    // that delete succeeded.
    return s.base.executer("delete from paye where \"employé\" = ? or employeur = ?",
                           {Valeur(au_id), Valeur(au_id)}) &&
           t.valider();
}

ResultatEchange RestaurerDocument(Session& s, const DocumentCorbeille& d) {
    // The document is read before anything moves, so an unreadable document is left exactly where
    // it was.
    bool lu = false;
    const std::string document = lireFichier(d.chemin, lu);
    if (!lu) return {false, "le document « " + d.chemin + " » ne peut pas être lu", 0};
    // Kept aside, out of the list, while the character is written: never both at once.
    const std::string aside = d.chemin + suffixeRestauration;
    std::error_code e;
    // Renaming the document aside takes it out of the listing while the import runs, so the same
    // document cannot be restored twice at once.
    fs::rename(d.chemin, aside, e);
    if (e)
        return {false, "le document « " + d.chemin + " » ne peut pas être retiré de la corbeille",
                0};
    // The import creates a new character; `r.id` is its new id, not the `au_id` in the file name.
    ResultatEchange r = ImporterPersonnage(s.base, document);
    if (!r.reussi) {
        std::error_code e2;
        fs::rename(aside, d.chemin, e2);
        return r;
    }
    fs::remove(aside, e);
    // The character is back: its portrait too, or left in the bin when it cannot move.
    RendrePortraitDeCorbeille(s.chemins.dossierPortraits, static_cast<int32_t>(r.id), d.chemin);
    return r;
}
