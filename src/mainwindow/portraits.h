// A character's portrait for the sheets: the image set from the character list ("Portrait…"),
// kept as <portraits>/<au_id>.<ext> in the data folder, else `persp001.jpg`, `.png` or `.tif`
// (letter case ignored) in the character's campaign folder (campagne.h: the folder named by its
// `repertoire`). Links are never followed, as in the campaign tree. Reading the image is the
// printing's business: these functions only find and copy files.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/session.h"

// The extensions a portrait set from the list may have, lower case, in the order a lookup
// prefers them when several are there.
inline constexpr std::array<const char*, 8> ExtensionsPortrait = {
    "jpg", "jpeg", "png", "tif", "tiff", "bmp", "gif", "webp"};

// The file dialog's filter for a portrait.
inline constexpr const char* FiltrePortrait =
    "Images (*.jpg *.jpeg *.png *.tif *.tiff *.bmp *.gif *.webp)";

// The portrait set from the list for `auId`: <dossierPortraits>/<au_id>.<ext> for an extension
// of ExtensionsPortrait (case ignored), a regular file; nothing when there is none.
std::optional<std::filesystem::path> PortraitChoisi(const std::filesystem::path& dossierPortraits,
                                                    int32_t auId);

// The portrait in the campaign folder named `repertoire` (trimmed; "" and "//" name none):
// persp001.jpg, then .png, then .tif, case ignored, in the first folder of that name of the
// tree; nothing when there is none.
std::optional<std::filesystem::path> PortraitCampagne(const std::filesystem::path& equipes,
                                                      std::string_view repertoire);

// The portrait of `auId` in the order above (reads its `repertoire` from the open database);
// nothing when it has none.
std::optional<std::filesystem::path> PortraitPersonnage(Session& s, int32_t auId);

// Copies `image` as the portrait of `auId` (<dossierPortraits>/<au_id>.<its extension in lower
// case>, the folder made when missing), replacing the one set before, whatever its extension.
// The copy goes through a temporary file, so choosing the portrait already set keeps it.
// Returns the path written, or the French message of the refusal: an extension not in
// ExtensionsPortrait, a file that cannot be read or written.
struct ResultatPortrait {
    bool reussi = false;
    std::string texte;  // the path written, or the message
};
ResultatPortrait EnregistrerPortrait(const std::filesystem::path& dossierPortraits,
                                     int32_t auId, const std::filesystem::path& image);

// Removes the portrait set for `auId`, if any (the character is deleted).
void SupprimerPortrait(const std::filesystem::path& dossierPortraits, int32_t auId);

// The character `auId` went to the bin as `document`: its portrait goes beside it, named as the
// document with the image's extension instead of ".json", so that a restore gives the same
// sheet. A portrait that cannot be moved there is removed, as a deleted character's would be.
void GarderPortraitDansCorbeille(const std::filesystem::path& dossierPortraits, int32_t auId,
                                 const std::filesystem::path& document);

// The bin's document came back as character `auId`: the portrait kept beside it, if any, becomes
// its portrait; one that cannot be set stays in the bin.
void RendrePortraitDeCorbeille(const std::filesystem::path& dossierPortraits, int32_t auId,
                               const std::filesystem::path& document);
