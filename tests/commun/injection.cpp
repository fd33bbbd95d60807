// Failure injection around one action.
#include "commun/injection.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <iostream>

#include "core/base.h"
#include "core/texte.h"

namespace {

std::string colonneEnTexte(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_NULL:
            return "NULL";
        case SQLITE_INTEGER:
            return std::to_string(sqlite3_column_int64(st, i));
        case SQLITE_FLOAT:
            return std::to_string(sqlite3_column_double(st, i));
        default: {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            return "'" + std::string(t ? t : "") + "'";
        }
    }
}

// The rows of one query, a line each.
bool imprimer(sqlite3* db, const std::string& sql, std::string& out) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(st); ++i) out += colonneEnTexte(st, i) + "|";
        out += "\n";
    }
    sqlite3_finalize(st);
    return true;
}

}  // namespace

std::string EmpreinteBase(const std::string& chemin) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(chemin.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "base illisible : " + chemin;
    }
    PreparerConnexion(db);
    std::string tables;
    imprimer(db,
             "select name from sqlite_master where type = 'table' and name not like 'sqlite_%' "
             "order by name",
             tables);
    size_t debut = 0;
    for (size_t fin = tables.find('\n'); fin != std::string::npos;
         debut = fin + 1, fin = tables.find('\n', debut)) {
        // "'nom'|" → nom
        const std::string nom = tables.substr(debut + 1, fin - debut - 3);
        out += "== " + nom + "\n";
        if (!imprimer(db, "select rowid, * from " + Guillemets(nom) + " order by rowid", out))
            imprimer(db, "select * from " + Guillemets(nom), out);
    }
    sqlite3_close(db);
    return out;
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
