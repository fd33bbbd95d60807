// Failure injection around one action.
#include "commun/injection.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <cstring>
#include <iostream>
#include <string_view>

#include "core/base.h"
#include "core/texte.h"

namespace {

// A database's print, written in place: building a text for each value took most of the time
// of the tests that compare prints, in the sanitized build where every call of the standard
// library costs. Each value is its type, then its bytes (8 for a number, a length and the bytes
// for a text or a blob), so two prints are equal only when every value is. The bytes go to a
// buffer kept from one print to the next, and only their length and hash leave it.
class Empreinte {
public:
    void ajouter(const void* octets, size_t n) {
        if (n == 0) return;  // an empty text or blob has no bytes, and no address either
        if (taille_ + n > tampon().size()) tampon().resize(2 * (taille_ + n));
        std::memcpy(tampon().data() + taille_, octets, n);
        taille_ += n;
    }
    void valeur(sqlite3_stmt* st, int i) {
        const char type = static_cast<char>(sqlite3_column_type(st, i));
        ajouter(&type, 1);
        if (type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(st, i);
            ajouter(&v, sizeof v);
        } else if (type == SQLITE_FLOAT) {
            const double v = sqlite3_column_double(st, i);
            ajouter(&v, sizeof v);
        } else if (type != SQLITE_NULL) {
            const void* octets = sqlite3_column_blob(st, i);
            const int n = sqlite3_column_bytes(st, i);
            ajouter(&n, sizeof n);
            ajouter(octets, static_cast<size_t>(n));
        }
    }
    std::string texte() const {
        const std::string_view octets(tampon().data(), taille_);
        return std::to_string(taille_) + " octets, " +
               std::to_string(std::hash<std::string_view>{}(octets));
    }

private:
    static std::vector<char>& tampon() {
        static std::vector<char> t(1 << 20);
        return t;
    }
    size_t taille_ = 0;
};

// The rows of one query, one after another.
bool imprimer(sqlite3* db, const std::string& sql, Empreinte& out) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    const int colonnes = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < colonnes; ++i) out.valeur(st, i);
    sqlite3_finalize(st);
    return true;
}

}  // namespace

std::string EmpreinteBase(const std::string& chemin) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(chemin.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "base illisible : " + chemin;
    }
    PreparerConnexion(db);
    std::vector<std::string> tables;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "select name from sqlite_master where type = 'table' and name not like "
                       "'sqlite_%' order by name",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    Empreinte out;
    for (const std::string& nom : tables) {
        const std::string titre = "== " + nom + "\n";
        out.ajouter(titre.data(), titre.size());
        if (!imprimer(db, "select rowid, * from " + Guillemets(nom) + " order by rowid", out))
            imprimer(db, "select * from " + Guillemets(nom), out);
    }
    sqlite3_close(db);
    return out.texte();
}

bool DitUnEchec(const std::string& message) {
    const std::string m = PlierCasse(message);
    for (const char* mot : {"échec", "échoué", "impossible", "pas pu", "refusé", "erreur"})
        if (m.find(mot) != std::string::npos) return true;
    return false;
}

BilanInjection EprouverToutOuRien(const std::string& nom,
                                  const std::function<std::unique_ptr<ActionEprouvee>()>& fabriquer,
                                  const std::function<bool(const std::string&)>& echecDit) {
    BilanInjection bilan;
    {
        auto propre = fabriquer();
        injection::Compter();
        propre->agir();
        bilan.ecritures = injection::Ecritures();
        injection::Desarmer();
        EXPECT_TRUE(propre->reussie()) << nom << " : la course sans échec n'a pas réussi ("
                                       << propre->message() << ")";
        EXPECT_GT(bilan.ecritures, 0) << nom << " : aucune écriture comptée";
    }
    for (int n = 1; n <= bilan.ecritures; ++n) {
        SCOPED_TRACE(nom + " : écriture " + std::to_string(n) + " sur " +
                     std::to_string(bilan.ecritures));
        auto monde = fabriquer();
        Session& s = monde->session();
        const std::string avant = EmpreinteBase(s.chemins.CheminBase);
        const EtatPartage etatAvant = s.etat();
        injection::Armer(n);
        monde->agir();
        const bool declenchee = injection::Declenchee();
        injection::Desarmer();
        EXPECT_TRUE(declenchee) << "l'écriture " << n << " n'a pas eu lieu";
        const bool baseIntacte = EmpreinteBase(s.chemins.CheminBase) == avant;
        const bool etatIntact = s.etat() == etatAvant;
        EXPECT_TRUE(baseIntacte) << "la base a changé";
        EXPECT_TRUE(etatIntact) << "l'état partagé a changé";
        if (!baseIntacte || !etatIntact) ++bilan.etatsPartiels;
        const std::string dit = monde->message();
        EXPECT_TRUE(echecDit(dit)) << "message : « " << dit << " »";
        if (!echecDit(dit)) ++bilan.sansMessage;
        monde->agir();
        EXPECT_TRUE(monde->reussie()) << "la reprise a échoué : " << monde->message();
        if (!monde->reussie()) ++bilan.reprisesEchouees;
    }
    std::cout << "injection " << nom << " : " << bilan.ecritures << " écritures, "
              << bilan.etatsPartiels << " états partiels, " << bilan.sansMessage
              << " sans message, " << bilan.reprisesEchouees << " reprises échouées\n";
    return bilan;
}

std::string NomDeTestAscii(const std::string& nom) {
    std::string n;
    for (const char c : nom)
        if (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 128)
            n += c;
        else if (c == ' ')
            n += '_';
    return n;
}
