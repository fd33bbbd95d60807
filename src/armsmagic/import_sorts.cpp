// The spell text import.
#include "armsmagic/import_sorts.h"

#include <filesystem>
#include <vector>

#include "armsmagic/texte_sorts.h"
#include "core/fichiers.h"

namespace {

// Adds the "s" only above one, so 1 gives "1 sort" and 2 gives "2 sorts"; 0 also stays singular.
std::string pluriel(int n, const std::string& mot) {
    return std::to_string(n) + " " + mot + (n > 1 ? "s" : "");
}

}  // namespace

ResultatImportSorts ImporterFichiersSorts(Session& s, const std::string& dossier) {
    ResultatImportSorts r;
    const std::string inchange = " La table des sorts n'a pas été modifiée.";
    const std::vector<std::filesystem::path> chemins = FichiersDuDossier(dossier, ".txt");
    if (chemins.empty()) {
        r.message = "Import des sorts : aucun fichier .txt dans « " + dossier + " »." + inchange;
        return r;
    }
    // Every file is parsed before the table is touched: a fault anywhere changes nothing.
    std::vector<FichierSorts> lus;
    std::vector<std::string> fautes;
    for (const auto& chemin : chemins) {
        FichierSorts f;
        if (auto texte = LireFichier(chemin))
            f = AnalyserTexteSorts(*texte);
        else
            f.erreurs.push_back("fichier illisible");
        for (const std::string& e : f.erreurs)
            fautes.push_back(chemin.filename().string() + ", " + e);
        lus.push_back(std::move(f));
    }
    // Only the first fault is quoted, and the others are only counted. Three faults name the first
    // and add a count of 2.
    if (!fautes.empty()) {
        r.message = "Import des sorts impossible : " + fautes.front();
        if (fautes.size() > 1)
            r.message +=
                " (et " + pluriel(static_cast<int>(fautes.size()) - 1, "autre erreur") + ")";
        r.message += "." + inchange;
        return r;
    }

    // The database is opened for this call only when needed. A failure to open reports its last
    // error and leaves the table alone.
    BaseAuBesoin base(s);
    if (!base.ouverte()) {
        r.message = "Import des sorts impossible : la base ne s'ouvre pas (" +
                    s.base.derniereErreur() + ")." + inchange;
        return r;
    }
    Transaction t(s.base);
    // The delete and every insert share one transaction, which is validated only when all of them
    // succeeded.
    bool ok = s.base.executer("delete from sorts");
    for (const FichierSorts& f : lus) {
        for (const SortLu& sort : f.sorts) {
            // Once a statement fails, the remaining inserts of every file are skipped and no
            // further count is made.
            if (!ok) break;
            ok = s.base.executer(
                "insert into sorts (liste, Niv, Lib, Description) values (?, ?, ?, ?)",
                {Valeur(sort.liste), Valeur(sort.Niv), Valeur(sort.Lib),
                 Valeur(sort.Description)});
            ++r.sorts;
        }
    }
    if (!ok || !t.valider()) {
        // Any failed statement or validation reports zero spells, whatever was counted before it.
        r.sorts = 0;
        r.message = "Import des sorts impossible : " + s.base.derniereErreur() + "." + inchange;
        return r;
    }
    r.reussi = true;
    // Counts every file read, including one that yielded no spell.
    r.fichiers = static_cast<int>(lus.size());
    r.message = "Import des sorts terminé : " + pluriel(r.sorts, "sort") + " lu" +
                (r.sorts > 1 ? "s" : "") + " dans " + pluriel(r.fichiers, "fichier") + ".";
    return r;
}

std::string ImporterSorts(Session& s, const std::string& dossier) {
    return ImporterFichiersSorts(s, dossier).message;
}
