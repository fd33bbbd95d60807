// A character's portrait for the sheets.
#include "mainwindow/portraits.h"

#include <algorithm>

#include "core/texte.h"
#include "mainwindow/campagne.h"

namespace fs = std::filesystem;

namespace {

// The regular files directly in `dossier` (no links).
std::vector<fs::path> fichiers(const fs::path& dossier) {
    std::vector<fs::path> v;
    std::error_code e;
    for (fs::directory_iterator it(dossier, e), fin; !e && it != fin; it.increment(e)) {
        std::error_code e2;
        if (!it->is_symlink(e2) && it->is_regular_file(e2)) v.push_back(it->path());
    }
    std::sort(v.begin(), v.end());
    return v;
}

// The first file of `dossier` named `base` + "." + one of `extensions`, the extensions tried in
// their order, names compared without regard to case.
template <size_t N>
std::optional<fs::path> premierFichier(const fs::path& dossier, const std::string& base,
                                       const std::array<const char*, N>& extensions) {
    const std::vector<fs::path> v = fichiers(dossier);
    for (const char* ext : extensions)
        for (const fs::path& f : v)
            if (EgauxSansCasse(f.filename().string(), base + "." + ext)) return f;
    return std::nullopt;
}

// The extension of `image` without its dot, in lower case, when it is one of a portrait.
std::optional<std::string> extensionPortrait(const fs::path& image) {
    std::string ext = image.extension().string();
    if (ext.size() < 2) return std::nullopt;
    ext = PlierCasse(ext.substr(1));
    for (const char* e : ExtensionsPortrait)
        if (ext == e) return ext;
    return std::nullopt;
}

// Moves `de` to `vers` (a copy then a removal when a rename cannot), the folder made when
// missing; false when `de` is still where it was.
bool deplacer(const fs::path& de, const fs::path& vers) {
    std::error_code e;
    fs::create_directories(vers.parent_path(), e);
    fs::rename(de, vers, e);
    if (!e) return true;
    e.clear();
    fs::copy_file(de, vers, fs::copy_options::overwrite_existing, e);
    if (e) return false;
    fs::remove(de, e);
    return true;
}

}  // namespace

std::optional<fs::path> PortraitChoisi(const fs::path& dossierPortraits, int32_t auId) {
    return premierFichier(dossierPortraits, std::to_string(auId), ExtensionsPortrait);
}

std::optional<fs::path> PortraitCampagne(const fs::path& equipes, std::string_view repertoire) {
    const std::string nom = Trim(repertoire);
    if (nom.empty() || nom == "//") return std::nullopt;
    static constexpr std::array<const char*, 3> extensions = {"jpg", "png", "tif"};
    for (const DossierPersonnage& d : DossiersPersonnages(equipes))
        if (EgauxSansCasse(d.nom, nom)) return premierFichier(d.chemin, "persp001", extensions);
    return std::nullopt;
}

std::optional<fs::path> PortraitPersonnage(Session& s, int32_t auId) {
    if (auto p = PortraitChoisi(s.chemins.dossierPortraits, auId)) return p;
    Recordset rs = s.base.ouvrir("select repertoire from persos where au_id = ?", {Valeur(auId)});
    if (!rs.valide() || rs.fin()) return std::nullopt;
    return PortraitCampagne(s.chemins.dossierEquipes, rs.texte("repertoire"));
}

ResultatPortrait EnregistrerPortrait(const fs::path& dossierPortraits, int32_t auId,
                                     const fs::path& image) {
    const std::optional<std::string> ext = extensionPortrait(image);
    if (!ext)
        return {false, "« " + image.filename().string() +
                           " » n'est pas une image (jpg, jpeg, png, tif, tiff, bmp, gif, webp)."};
    std::error_code e;
    if (!fs::is_regular_file(image, e))
        return {false, "Le fichier « " + image.string() + " » ne peut pas être lu."};
    fs::create_directories(dossierPortraits, e);
    const std::string base = std::to_string(auId);
    const fs::path cible = dossierPortraits / (base + "." + *ext);
    const fs::path temporaire = dossierPortraits / (base + ".copie");
    fs::remove(temporaire, e);
    if (!fs::copy_file(image, temporaire, e) || e) {
        fs::remove(temporaire, e);
        return {false, "Le portrait ne peut pas être écrit dans « " + dossierPortraits.string() +
                           " »."};
    }
    // The portrait set before goes, whatever its extension; then the copy takes its name.
    for (const char* x : ExtensionsPortrait)
        for (const fs::path& f : fichiers(dossierPortraits))
            if (EgauxSansCasse(f.filename().string(), base + "." + x)) fs::remove(f, e);
    fs::rename(temporaire, cible, e);
    if (e) return {false, "Le portrait ne peut pas être écrit : " + cible.string()};
    return {true, cible.string()};
}

void SupprimerPortrait(const fs::path& dossierPortraits, int32_t auId) {
    std::error_code e;
    while (std::optional<fs::path> p = PortraitChoisi(dossierPortraits, auId))
        if (!fs::remove(*p, e)) break;
}

void GarderPortraitDansCorbeille(const fs::path& dossierPortraits, int32_t auId,
                                 const fs::path& document) {
    if (const std::optional<fs::path> p = PortraitChoisi(dossierPortraits, auId))
        if (const std::optional<std::string> ext = extensionPortrait(*p))
            deplacer(*p, fs::path(document).replace_extension(*ext));
    SupprimerPortrait(dossierPortraits, auId);
}

void RendrePortraitDeCorbeille(const fs::path& dossierPortraits, int32_t auId,
                               const fs::path& document) {
    const std::optional<fs::path> garde = premierFichier(
        document.parent_path(), document.stem().string(), ExtensionsPortrait);
    // Set as any portrait is, replacing an image left behind under the new id; removed from the
    // bin once copied.
    std::error_code e;
    if (garde && EnregistrerPortrait(dossierPortraits, auId, *garde).reussi) fs::remove(*garde, e);
}
