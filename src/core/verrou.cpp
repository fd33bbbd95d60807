// Waiting for another program's write lock, and taking turns at it.
#include "core/verrou.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <thread>

#include "core/base.h"

namespace {

using namespace std::chrono_literals;

class HorlogeReelle : public HorlogeVerrou {
public:
    std::chrono::steady_clock::time_point maintenant() override {
        return std::chrono::steady_clock::now();
    }
    void dormir(std::chrono::microseconds duree) override { std::this_thread::sleep_for(duree); }
};

HorlogeReelle horlogeReelle;
std::atomic<HorlogeVerrou*> horloge{&horlogeReelle};
std::atomic<int> sommeilsAttente{0};
std::atomic<int> sommeilsPassage{0};

// The database file of `db`; empty for a database in memory.
std::string cheminBase(sqlite3* db) {
    const char* fichier = sqlite3_db_filename(db, "main");
    return fichier != nullptr ? fichier : "";
}

// The mark of the connection waiting in this thread.
thread_local std::optional<MarqueAttente> marque;

}  // namespace

std::string FichierAttente(const std::string& base) { return base + "-attente"; }

MarqueAttente::MarqueAttente(const std::string& base) : fichier_(FichierAttente(base)) {
    if (base.empty()) return;
    const int fd = open(fichier_.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    if (flock(fd, LOCK_SH | LOCK_NB) == 0)
        fd_ = fd;
    else
        close(fd);
}

MarqueAttente::~MarqueAttente() {
    if (fd_ >= 0) close(fd_);
}

int AttendreVerrou(void* db, int essais) {
    if (essais >= AttenteVerrouMs) {
        marque.reset();
        return 0;
    }
    if (!marque) marque.emplace(cheminBase(static_cast<sqlite3*>(db)));
    horloge.load()->dormir(1ms);
    ++sommeilsAttente;
    return 1;
}

void FinAttenteVerrou() { marque.reset(); }

void LaisserPasser(sqlite3* db) {
    const std::string base = cheminBase(db);
    if (base.empty()) return;
    const std::string fichier = FichierAttente(base);
    const int fd = open(fichier.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    for (int i = 0; i < 50 && flock(fd, LOCK_EX | LOCK_NB) != 0; ++i) {
        horloge.load()->dormir(1ms);
        ++sommeilsPassage;
    }
    close(fd);
}

HorlogeVerrou* ChangerHorlogeVerrou(HorlogeVerrou* h) {
    HorlogeVerrou* avant = horloge.exchange(h != nullptr ? h : &horlogeReelle);
    return avant == &horlogeReelle ? nullptr : avant;
}

int SommeilsAttente() { return sommeilsAttente; }
int SommeilsPassage() { return sommeilsPassage; }
