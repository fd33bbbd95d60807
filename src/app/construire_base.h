// Builds the shipped rules database from the sources of the data folder: the schema files,
// one CSV file per table, and the spell text files.
#pragma once

#include <string>
#include <vector>

struct RapportConstruction {
    bool reussi = false;
    std::vector<std::string> erreurs;
    std::vector<std::string> avertissements;
    int tables = 0;
    int lignes = 0;
    int sorts = 0;
};

// Creates `sortie` anew from `dossierDonnees` (schema.sql, schema_*.sql, tables/*.csv,
// sorts/*.txt) and the CSV files of `dossiersCsv` (generated tables). Fails, naming the file
// and line, on a CSV column the table lacks, a value of the wrong type, or a SQL error.
RapportConstruction ConstruireBase(const std::string& sortie, const std::string& dossierDonnees,
                                   const std::vector<std::string>& dossiersCsv);
