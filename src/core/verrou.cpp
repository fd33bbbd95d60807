// Waiting for another program's write lock, and taking turns at it.
#include "core/verrou.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

#include "core/base.h"

namespace {

using namespace std::chrono_literals;
using Instant = std::chrono::steady_clock::time_point;

class HorlogeReelle : public HorlogeVerrou {
public:
    Instant maintenant() override { return std::chrono::steady_clock::now(); }
    void dormir(std::chrono::microseconds duree) override { std::this_thread::sleep_for(duree); }
};

HorlogeReelle horlogeReelle;
std::atomic<HorlogeVerrou*> horloge{&horlogeReelle};
std::atomic<int> sommeilsAttente{0};
std::atomic<int> sommeilsPassage{0};

// Between two looks at the lock.
constexpr std::chrono::microseconds Pas = 1ms;

// The database file of `db`; empty for a database in memory.
std::string cheminBase(sqlite3* db) {
    const char* fichier = sqlite3_db_filename(db, "main");
    return fichier != nullptr ? fichier : "";
}

// Whether `fichier` still names the file open on `fd`: a file removed by the last waiter to
// leave no longer does, and a lock on it is seen by nobody.
bool memeFichier(int fd, const std::string& fichier) {
    struct stat ouvert {};
    struct stat nomme {};
    return fstat(fd, &ouvert) == 0 && stat(fichier.c_str(), &nomme) == 0 &&
           ouvert.st_dev == nomme.st_dev && ouvert.st_ino == nomme.st_ino;
}

// Removes the mark file, `fd` holding its exclusive lock (so no waiter holds it): a waiter that
// opened it meanwhile finds the name gone once it has its lock, and makes the file again.
void retirer(int fd, const std::string& fichier) {
    if (memeFichier(fd, fichier)) unlink(fichier.c_str());
}

// The wait of this thread's connection: when it began, and its mark.
thread_local Instant debutAttente;
thread_local std::optional<MarqueAttente> marque;

// A mark file as made once: a file made again after the last waiter left is another one, even
// when the file system gives it the same number.
struct Identite {
    dev_t disque = 0;
    ino_t numero = 0;
    timespec creation{};
    bool operator==(const Identite& o) const {
        return disque == o.disque && numero == o.numero && creation.tv_sec == o.creation.tv_sec &&
               creation.tv_nsec == o.creation.tv_nsec;
    }
};

std::optional<Identite> identite(int fd) {
    struct stat e {};
    if (fstat(fd, &e) != 0) return std::nullopt;
    return Identite{e.st_dev, e.st_ino, e.st_ctim};
}

// The mark file whose waiters let a whole hand-over pass without taking the lock (a program
// stopped while it waited): they are not waited for again, until the file goes with the last of
// them.
thread_local std::optional<Identite> attenteIgnoree;

}  // namespace

std::string FichierAttente(const std::string& base) { return base + "-attente"; }

MarqueAttente::MarqueAttente(const std::string& base) : fichier_(FichierAttente(base)) {
    if (base.empty()) return;
    // The last waiter may remove the file between our open and our lock: then open it again.
    // Two programs coming and going at once can cross many times in a row, so the bound is
    // wide and each miss lets the other one finish.
    for (int essai = 0; essai < 1000; ++essai) {
        const int fd = open(fichier_.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) return;
        // Only a writer's look or a removal holds it exclusively, each for a moment.
        if (flock(fd, LOCK_SH) == 0 && memeFichier(fd, fichier_)) {
            fd_ = fd;
            return;
        }
        close(fd);
        std::this_thread::yield();
    }
}

MarqueAttente::~MarqueAttente() {
    if (fd_ < 0) return;
    // The last one to leave removes the file. Trading the shared lock for the exclusive one may
    // drop it first; the file is being let go either way.
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) retirer(fd_, fichier_);
    close(fd_);
}

namespace {

// AttenteVerrouMs, unless KELVANDIR_ATTENTE_VERROU_MS gives another wait in milliseconds: a test
// that only needs the refusal of a program it starts need not wait the whole time.
std::chrono::milliseconds attenteVerrou() {
    static const std::chrono::milliseconds attente = [] {
        int ms = 0;
        if (const char* texte = std::getenv("KELVANDIR_ATTENTE_VERROU_MS")) {
            const char* fin = texte + std::strlen(texte);
            const auto [lu, erreur] = std::from_chars(texte, fin, ms);
            if (erreur != std::errc{} || lu != fin) ms = 0;
        }
        return std::chrono::milliseconds(ms > 0 ? ms : AttenteVerrouMs);
    }();
    return attente;
}

}  // namespace

// Waits by elapsed time: on a loaded machine a sleep of a millisecond lasts much longer, and a
// signal can cut it short, so counting sleeps would not keep to AttenteVerrouMs.
int AttendreVerrou(void* db, int essais) {
    HorlogeVerrou& h = *horloge.load();
    const Instant maintenant = h.maintenant();
    if (essais == 0) debutAttente = maintenant;
    const auto reste = debutAttente + attenteVerrou() - maintenant;
    if (reste <= std::chrono::steady_clock::duration::zero()) {
        marque.reset();
        return 0;
    }
    if (!marque) marque.emplace(cheminBase(static_cast<sqlite3*>(db)));
    h.dormir(std::min<std::chrono::microseconds>(
        Pas, std::chrono::ceil<std::chrono::microseconds>(reste)));
    ++sommeilsAttente;
    return 1;
}

void FinAttenteVerrou() { marque.reset(); }

void LaisserPasser(sqlite3* db) {
    // This thread has just committed: it waits for nothing, and must not wait for itself.
    marque.reset();
    const std::string base = cheminBase(db);
    if (base.empty()) return;
    const std::string fichier = FichierAttente(base);
    const int fd = open(fichier.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return;  // nobody waits: a lone writer's whole cost
    HorlogeVerrou& h = *horloge.load();
    // The exclusive lock is had once no waiter holds its mark: it has taken the lock, or given up.
    bool libre = flock(fd, LOCK_EX | LOCK_NB) == 0;
    const std::optional<Identite> ceFichier = identite(fd);
    if (!libre && !(attenteIgnoree && attenteIgnoree == ceFichier)) {
        const Instant limite = h.maintenant() + std::chrono::milliseconds(PassageVerrouMs);
        while (!libre && h.maintenant() < limite) {
            h.dormir(Pas);
            ++sommeilsPassage;
            libre = flock(fd, LOCK_EX | LOCK_NB) == 0;
        }
        if (!libre) attenteIgnoree = ceFichier;
    }
    // Left by a waiter that did not remove it (an older version of the program).
    if (libre) retirer(fd, fichier);
    close(fd);
}

HorlogeVerrou* ChangerHorlogeVerrou(HorlogeVerrou* h) {
    HorlogeVerrou* avant = horloge.exchange(h != nullptr ? h : &horlogeReelle);
    return avant == &horlogeReelle ? nullptr : avant;
}

int SommeilsAttente() { return sommeilsAttente; }
int SommeilsPassage() { return sommeilsPassage; }
