// Campaign folders of the active characters.
#include "mainwindow/dossier_campagne.h"

#include <filesystem>
#include <vector>

#include "core/texte.h"

namespace fs = std::filesystem;

namespace {

// Bytes below 0x20 and DEL. Bytes of 0x80 and above, such as the parts of "É" in UTF-8, are kept.
bool estControle(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

// The check, the path and the stored value all take the name through this one function, so all
// three agree on the trimmed form.
std::string nomDemande(const DemandeCampagne& d) { return Trim(d.repertoire); }

// The folders of `chemin` below `racine`, from the top, each made when missing. Fails on a link,
// on anything other than a folder, or on a folder that cannot be made; `crees` receives what
// was made, deepest last.
std::string creerDossiers(const fs::path& racine, const fs::path& relatif,
                          std::vector<fs::path>& crees) {
    // For "gentils/Enjeux3/X" the steps are the root, root/gentils, root/gentils/Enjeux3 and
    // root/gentils/Enjeux3/X. The root itself is checked too: a link as the root is refused, and a
    // missing root is made.
    fs::path courant = racine;
    std::vector<fs::path> etapes{racine};
    for (const fs::path& partie : relatif) etapes.push_back(courant /= partie);
    for (const fs::path& d : etapes) {
        std::error_code e;
        // symlink_status does not follow links, so a link is seen as a link, even when it points
        // nowhere.
        const fs::file_status st = fs::symlink_status(d, e);
        if (fs::is_symlink(st))
            return "« " + d.string() + " » est un lien symbolique : il n'est pas suivi";
        if (fs::exists(st)) {
            if (!fs::is_directory(st)) return "« " + d.string() + " » n'est pas un dossier";
            continue;
        }
        // create_directory also returns false when the folder appeared meanwhile; that case is
        // treated as a failure.
        if (!fs::create_directory(d, e) || e)
            return "le dossier « " + d.string() + " » ne peut pas être créé" +
                   (e ? " (" + e.message() + ")" : std::string());
        // Only folders made by this call are recorded, so the cleanup never touches folders that
        // existed before.
        crees.push_back(d);
    }
    return {};
}

void retirerDossiers(const std::vector<fs::path>& crees) {
    // Deepest first, so each parent is already empty when its turn comes.
    for (auto it = crees.rbegin(); it != crees.rend(); ++it) {
        std::error_code e;
        fs::remove(*it, e);  // only empty folders go: these were made empty just now
    }
}

ResultatCampagne refus(std::string message) { return {.echec = std::move(message), .dossier = {}}; }

bool personnageExiste(Session& s, int64_t au_id) {
    Recordset rs = s.base.ouvrir("select au_id from persos where au_id = ?", {Valeur(au_id)});
    return rs.valide() && !rs.fin();
}

}  // namespace

std::string NomDossierPropose(std::string_view nom, std::string_view prenom) {
    std::string brut = Trim(nom) + " " + Trim(prenom);
    std::string propre;
    for (char c : brut)
        if (c != '/' && c != '\\' && !estControle(c)) propre += c;
    // Each pass removes one dot of the first "..", so "a...b" becomes "a..b", then "a.b".
    for (size_t p; (p = propre.find("..")) != std::string::npos;) propre.erase(p, 1);
    propre = Trim(propre);
    return propre == "." ? std::string() : propre;  // "." alone names the stakes folder itself
}

std::string RefusCampagne(Session& s, int64_t au_id, const DemandeCampagne& demande) {
    const std::string nom = nomDemande(demande);
    if (nom.empty()) return "Le nom du dossier est vide.";
    for (char c : nom)
        if (c == '/' || c == '\\' || estControle(c))
            return "Le nom du dossier « " + nom +
                   " » ne peut pas contenir « / », « \\ » ni de caractère de contrôle.";
    if (nom == "." || nom.find("..") != std::string::npos)
        return "Le nom du dossier « " + nom + " » ne peut pas être « . » ni contenir « .. ».";
    if (demande.cote != CoteGentils && demande.cote != CoteMechants)
        return "Le côté « " + demande.cote + " » est inconnu : « gentils » ou « mechants ».";
    if (demande.enjeux < 0 || demande.enjeux > 9)
        return "Les enjeux vont de 0 à 9 (" + std::to_string(demande.enjeux) + " donné).";
    // Both sides are trimmed before comparing. "au_id <> ?" excludes the character itself, so
    // saving again under its own folder name is accepted.
    Recordset rs = s.base.ouvrir(
        "select nom, prenom from persos where trim(repertoire) = ? collate FR and au_id <> ?",
        {Valeur(nom), Valeur(au_id)});
    if (!rs.valide())
        return "Lecture des personnages impossible : " + ExpliquerErreurBase(rs.erreur());
    if (!rs.fin())
        return "Le dossier « " + nom + " » est déjà celui de " +
               Trim(Trim(rs.texte("nom")) + " " + Trim(rs.texte("prenom"))) + ".";
    return {};
}

std::string CheminDossierCampagne(const Chemins& chemins, const DemandeCampagne& demande) {
    return (fs::path(chemins.dossierEquipes) / demande.cote /
            ("Enjeux" + std::to_string(demande.enjeux)) / nomDemande(demande))
        .string();
}

ResultatCampagne ActiverPersonnage(Session& s, int64_t au_id, const DemandeCampagne& demande) {
    if (!personnageExiste(s, au_id))
        return refus("Aucun personnage n'a l'identifiant " + std::to_string(au_id) + ".");
    if (std::string pourquoi = RefusCampagne(s, au_id, demande); !pourquoi.empty())
        return refus(pourquoi);
    const std::string nom = nomDemande(demande);
    // The name is written first but committed last, so a folder failure leaves the update
    // uncommitted. retirerDossiers undoes the disk side.
    Transaction t(s.base);
    if (!s.base.executer("update persos set repertoire = ? where au_id = ?",
                         {Valeur(nom), Valeur(au_id)}))
        return refus("L'enregistrement du dossier a échoué : " +
                         ExpliquerErreurBase(s.base.derniereErreur()));
    std::vector<fs::path> crees;
    const fs::path relatif =
        fs::path(demande.cote) / ("Enjeux" + std::to_string(demande.enjeux)) / nom;
    if (std::string e = creerDossiers(s.chemins.dossierEquipes, relatif, crees); !e.empty()) {
        retirerDossiers(crees);
        return refus("Le dossier de campagne n'a pas pu être préparé : " + e + ".");
    }
    // A commit that fails after the folders were made takes them away again.
    if (!t.valider()) {
        retirerDossiers(crees);
        return refus("L'enregistrement du dossier a échoué : " +
                         ExpliquerErreurBase(s.base.derniereErreur()));
    }
    return {.echec = {}, .dossier = CheminDossierCampagne(s.chemins, demande)};
}

std::string DesactiverPersonnage(Session& s, int64_t au_id) {
    if (!personnageExiste(s, au_id))
        return "Aucun personnage n'a l'identifiant " + std::to_string(au_id) + ".";
    Transaction t(s.base);
    // The || short-circuit means a failed update never reaches the commit. The reason is then read
    // from the base's last error.
    if (!s.base.executer("update persos set repertoire = ? where au_id = ?",
                         {Valeur(RepertoireInactif), Valeur(au_id)}) ||
        !t.valider())
        return "La désactivation a échoué : " + ExpliquerErreurBase(s.base.derniereErreur());
    return {};
}
