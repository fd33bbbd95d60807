// Waiting for another program's write lock and taking turns at it: the busy handler every
// connection gets, the mark a waiting connection raises beside the database file, and the
// hand-over a writer makes after its commit.
#pragma once

#include <chrono>
#include <string>

struct sqlite3;

// How long a committing writer lets one registered waiter take the lock before it goes on
// without it.
inline constexpr int PassageVerrouMs = 1000;

// A waiter's mark: a shared lock on "<database>-attente" (`FichierAttente`). While one is held,
// a writer that commits lets the lock go to the waiter before it writes again. A mark that
// cannot be made (a folder that cannot be written) is simply not raised.
class MarqueAttente {
public:
    explicit MarqueAttente(const std::string& base);
    ~MarqueAttente();
    MarqueAttente(const MarqueAttente&) = delete;
    MarqueAttente& operator=(const MarqueAttente&) = delete;

    bool levee() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    std::string fichier_;
};

// The mark file of the database file `base`: "<base>-attente".
std::string FichierAttente(const std::string& base);

// The busy handler of a connection (see `AttendreVerrous`, base.h).
int AttendreVerrou(void* db, int essais);
// This thread no longer waits: lowers the mark it raised while waiting, if any. Called once the
// statement that waited has returned.
void FinAttenteVerrou();
// After a commit of `db`: when another connection has raised its mark, waits for it to take the
// lock before this one goes on. Costs one failed `open` when nobody waits.
void LaisserPasser(sqlite3* db);

// The time the lock path reads and the sleeps it takes: the steady clock and real sleeps,
// unless a test puts another clock in their place (coarse sleeps, a waiter that comes late).
class HorlogeVerrou {
public:
    virtual ~HorlogeVerrou() = default;
    virtual std::chrono::steady_clock::time_point maintenant() = 0;
    virtual void dormir(std::chrono::microseconds duree) = 0;
};
// Puts `h` in place of the clock (nullptr: the real one again); returns the one it replaces.
HorlogeVerrou* ChangerHorlogeVerrou(HorlogeVerrou* h);
// Sleeps taken by this process since it started: waiting for a lock, and handing it over.
int SommeilsAttente();
int SommeilsPassage();
