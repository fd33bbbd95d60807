// The data folder and the first start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/dossier.h"
#include "commun/fixture.h"

namespace fs = std::filesystem;

namespace {

// Puts an environment variable back as it was when the test ends.
class VariableRestauree {
public:
    // Keeps the value if the variable is set and leaves valeur_ empty if it is unset. The
    // destructor then knows whether to restore the value or remove the variable.
    explicit VariableRestauree(const char* nom) : nom_(nom) {
        const char* v = std::getenv(nom);
        if (v != nullptr) valeur_ = v;
    }
    // setenv with overwrite 1 puts the old value back, and a variable that was absent is removed
    // again.
    ~VariableRestauree() {
        if (valeur_)
            setenv(nom_, valeur_->c_str(), 1);
        else
            unsetenv(nom_);
    }

private:
    const char* nom_;
    std::optional<std::string> valeur_;
};

}  // namespace

TEST(DossierDonnees, OptionPuisVariablesPuisDefaut) {
    // All three variables are restored when the test ends, even if an expectation fails part way.
    VariableRestauree dossier("KELVANDIR_DOSSIER"), xdg("XDG_DATA_HOME"), home("HOME");
    setenv("KELVANDIR_DOSSIER", "/tmp/kv-env", 1);
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    // Order traced: a non-empty argument wins over both variables. An empty argument falls back to
    // KELVANDIR_DOSSIER, then to XDG_DATA_HOME + "/kelvandir", then to HOME +
    // "/.local/share/kelvandir".
    EXPECT_EQ(DossierDonnees("/tmp/opt"), "/tmp/opt");
    EXPECT_EQ(DossierDonnees(""), "/tmp/kv-env");
    unsetenv("KELVANDIR_DOSSIER");
    EXPECT_EQ(DossierDonnees(""), "/tmp/xdg/kelvandir");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/essai", 1);
    EXPECT_EQ(DossierDonnees(""), "/home/essai/.local/share/kelvandir");
}

TEST(PreparerDossier, CopieLaBaseLivreeUneSeuleFois) {
    DossierTemporaire d;
    const std::string livree = d.fichier("livree.db");
    std::ofstream(livree) << "base";
    const std::string dossier = d.fichier("donnees/sous");
    // The first candidate is missing, so the second one is copied. The nested folder is created,
    // and an empty string means success.
    EXPECT_EQ(PreparerDossier(dossier, {d.fichier("absente.db"), livree}), "");
    const fs::path copie = fs::path(dossier) / "kelvandir.db";
    ASSERT_TRUE(fs::exists(copie));
    std::ofstream(copie) << "modifiée par l'utilisateur";
    // The copy now exists, so this second call must leave the user's content untouched.
    EXPECT_EQ(PreparerDossier(dossier, {livree}), "");
    std::ifstream in(copie);
    std::string contenu;
    std::getline(in, contenu);
    EXPECT_EQ(contenu, "modifiée par l'utilisateur");  // never overwritten
}

TEST(PreparerDossier, MessageClairSansBaseLivree) {
    DossierTemporaire d;
    // With no candidate found, the message names both the expected file and the folder.
    std::string m = PreparerDossier(d.fichier("vide"), {d.fichier("nulle-part.db")});
    EXPECT_NE(m.find("kelvandir.db est introuvable"), std::string::npos) << m;
    EXPECT_NE(m.find(d.fichier("vide")), std::string::npos);
}
