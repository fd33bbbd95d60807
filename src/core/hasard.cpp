// Dice and random rows.
#include "core/hasard.h"

#include <chrono>
#include <cmath>

#include "core/texte.h"

namespace {
// Reads the clock's tick count since its epoch as a 64-bit seed; both the clock source and a
// clock-backed scripted source are seeded with it.
uint64_t graineHorloge() {
    return static_cast<uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}
}  // namespace

// Since `suivant()` stays below 1, the result runs from 1 to `faces`. For example, r = 0.5 on six
// faces gives floor(3.0) + 1 = 4.
int SourceHasard::face(int faces) { return static_cast<int>(std::floor(suivant() * faces)) + 1; }

SourceHorloge::SourceHorloge() { semer(); }

double SourceHorloge::suivant() { return std::generate_canonical<double, 53>(gen_); }

void SourceHorloge::semer() { gen_.seed(graineHorloge()); }

std::unique_ptr<SourceScriptee> SourceScriptee::surHorloge() {
    auto s = std::make_unique<SourceScriptee>(graineHorloge());
    s->horloge_ = true;
    return s;
}

void SourceScriptee::ajouterFaces(std::initializer_list<int> faces, const std::string& origine) {
    for (int f : faces) ajouterFace(f, origine);
}

void SourceScriptee::ajouterFace(int face, const std::string& origine) {
    faces_.push_back({face, origine});
}

double SourceScriptee::suivant() { return std::generate_canonical<double, 53>(gen_); }

// A source built with a fixed seed keeps its generator state when asked to re-seed, so re-seeding
// does not disturb a test's fallback sequence; only `surHorloge()` sources take a new clock seed.
void SourceScriptee::semer() {
    if (horloge_) gen_.seed(graineHorloge());
}

// Each throw is recorded before anything else, scripted or not, so the die number in the error
// text counts every die thrown so far. A scripted 7 on a six-sided die is consumed, shows 6 and
// sets "dé n°N (1 à 6) : face 7 impossible"; a 0 shows 1. Only the first misfit is kept until
// `effacerErreur()`.
int SourceScriptee::face(int faces) {
    desLances_.push_back(faces);
    if (faces_.empty()) return SourceHasard::face(faces);
    FaceScriptee f = faces_.front();
    faces_.pop_front();
    if (f.face >= 1 && f.face <= faces) return f.face;
    if (erreur_.empty()) {
        erreur_ = "dé n°" + std::to_string(desLances_.size()) + " (1 à " + std::to_string(faces) +
                  ") : face " + std::to_string(f.face) + " impossible";
        if (!f.origine.empty()) erreur_ += " (" + f.origine + ")";
    }
    return f.face < 1 ? 1 : faces;
}

Hasard::Hasard() : source_(std::make_unique<SourceHorloge>()) {}

Hasard::Hasard(std::unique_ptr<SourceHasard> source) : source_(std::move(source)) {}

void Hasard::changerSource(std::unique_ptr<SourceHasard> source) { source_ = std::move(source); }

int16_t Hasard::De(int faces, int ajout) {
    // A die of zero or fewer faces never reaches the source, so it records no throw and consumes
    // no scripted face.
    int f = faces >= 1 ? source_->face(faces) : 1;
    return static_cast<int16_t>(f + ajout);
}

// For example, a first roll of 3 sets the direction to −1. A next roll of 97 makes the total −94
// and the chain goes on; a following 40 makes it −134 and ends it. A first 98 followed by 50 gives
// 148.
int16_t Hasard::JetSansLimite() {
    int d = De(100, 0);
    if (d >= 5 && d <= 95) return static_cast<int16_t>(d);
    const int sens = d <= 4 ? -1 : 1;
    int total = d;
    int s;
    do {
        s = De(100, 0);
        total += sens * s;
        // Stay inside the 16-bit range even on an absurdly long chain.
        if (total > 32767) total = 32767;
        if (total < -32768) total = -32768;
    } while (s >= 96);
    return static_cast<int16_t>(total);
}

// Steps forward one row at a time from the first, so the cost grows with k.
void AllerALigne(Recordset& rs, int k) {
    rs.premier();
    for (int i = 0; i < k; ++i) rs.suivant();
}

std::string TirerValeur(Base& base, Hasard& hasard, std::string_view table, std::string_view champ,
                        std::string_view filtre, const Parametres& valeurs) {
    // Stored order, written out: scripted draws name rows by their place in the table. Only the
    // drawn column is read (a profession has some 150); a name that is no column still costs
    // its die, read as a null from the whole rows.
    const std::string suite =
        " from " + Guillemets(table) + (filtre.empty() ? "" : " " + std::string(filtre)) +
        " order by rowid";
    Recordset rs;
    // A name holding ']' would break out of the bracket quoting, so it skips the one-column query
    // and is read by name from `select *`.
    if (champ.find(']') == std::string_view::npos)
        rs = base.ouvrirRegles("select [" + std::string(champ) + "]" + suite, valeurs);
    const bool colonneSeule = rs.valide();
    if (!colonneSeule) rs = base.ouvrirRegles("select *" + suite, valeurs);
    if (!rs.valide() || rs.nombre() == 0) return {};
    // De(n, −1) gives 0..n−1, the zero-based row: 150 rows give 0..149.
    AllerALigne(rs, hasard.De(rs.nombre(), -1));
    return Trim((colonneSeule ? rs.champ(0) : rs.champ(champ)).texte());
}

int TirerIndex(Hasard& hasard, int nombre) {
    // A count of zero or less draws nothing, so no die is thrown.
    if (nombre < 1) return -1;
    return hasard.De(nombre, -1);
}
