// Another program holding a database file, to show what an action does when it cannot write:
// its own connection, beside the session's, keeping a lock until the object goes.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

class AutreProgramme {
public:
    enum class Verrou {
        Ecriture,  // "begin immediate": every write of another connection waits, then fails
        Lecture,   // an open read: in WAL, writes and their commits go on beside it
    };

    AutreProgramme(const std::string& chemin, Verrou verrou) {
        EXPECT_EQ(sqlite3_open(chemin.c_str(), &db_), SQLITE_OK);
        const char* sql = verrou == Verrou::Ecriture ? "begin immediate"
                                                     : "begin; select count(*) from sqlite_master";
        EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db_);
    }
    ~AutreProgramme() {
        sqlite3_exec(db_, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    AutreProgramme(const AutreProgramme&) = delete;
    AutreProgramme& operator=(const AutreProgramme&) = delete;

private:
    sqlite3* db_ = nullptr;
};
