// The cache of measured levels: a small file of fixed-size entries with a
// checksum, so that a damaged file is recognised and ignored.
#include <bit>
#include <cstring>

#include "bots/Bots.h"
#include "base/Files.h"

namespace fizzant {

namespace {

constexpr uint32_t kMagic = 0x434D5A46;  // "FZMC"
// The version also goes into MeasureKey, so raising it changes the keys as well as refusing older
// files.
constexpr uint32_t kVersion = 2;         // raise when the bots or the file's layout change
constexpr int kDoublesPerBand = 17;      // five spreads of three, the lost share and the life
// A key of 8 bytes, then for each band 4 bytes for the game count and 17 * 8 = 136 for the
// doubles. Decode checks the file's length against this, so it must change together with what
// Encode writes.
constexpr size_t kEntryBytes = 8 + kBotBandCount * (4 + kDoublesPerBand * 8);
constexpr size_t kHeaderBytes = 12;  // magic, version, count
constexpr size_t kChecksumBytes = 8;

// FNV-1a, 64 bits.
uint64_t Fnv(const uint8_t* p, size_t n, uint64_t h = 0xCBF29CE484222325ull) {
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
    return h;
}

class Writer {
public:
    // Low byte first whatever the machine's own order: 0x01020304 is written as 04 03 02 01.
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void U64(uint64_t v) {
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    // The bits are stored as they are, so a double comes back exactly and nothing is lost to
    // rounding.
    void F64(double v) { U64(std::bit_cast<uint64_t>(v)); }
    std::vector<uint8_t> bytes;
};

class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& b) : bytes(b) {}
    // Does not check the bounds: the caller must know that n bytes are left, and n may be 8 at
    // most.
    uint64_t Take(int n) {
        uint64_t v = 0;
        for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(bytes[at + i]) << (8 * i);
        at += n;
        return v;
    }
    uint32_t U32() { return static_cast<uint32_t>(Take(4)); }
    uint64_t U64() { return Take(8); }
    double F64() { return std::bit_cast<double>(Take(8)); }
    // Only a reference, so the vector must outlive the reader.
    const std::vector<uint8_t>& bytes;
    size_t at = 0;
};

void PutSpread(Writer& w, const Spread& s) {
    w.F64(s.mean);
    w.F64(s.low);
    w.F64(s.high);
}

Spread GetSpread(Reader& r) {
    Spread s;
    s.mean = r.F64();
    s.low = r.F64();
    s.high = r.F64();
    return s;
}

}  // namespace

// Hashes the values a measure depends on. A new rule or option that changes how games go has to be
// added here, or a measure taken under other settings would be found for it. The thread count and
// the priority are left out because they do not alter the results.
uint64_t MeasureKey(const LevelRules& level, const MeasureOptions& options) {
    Writer w;
    w.U32(kVersion);
    for (const double v : {level.arrivalRate, level.creatureRate, level.wildRate, level.doomRate, level.speedPerLevel,
                           level.coloursPerLevel, level.creaturesPerLevel, level.strongCreatures})
        w.F64(v);
    for (const int32_t v : {level.colourCount, level.rowCount, level.popCount, level.boardColumns, level.boardRows})
        w.U32(static_cast<uint32_t>(v));
    // Each flag has its own bit, so the four combinations give 0 to 3.
    w.U32((level.speedupAfterCrown ? 1u : 0u) | (level.occasionalDoom ? 2u : 0u));
    w.U32(static_cast<uint32_t>(options.games));
    w.U32(options.seed);
    w.U32(options.stepMs);
    w.F64(options.capSeconds);
    return Fnv(w.bytes.data(), w.bytes.size());
}

uint64_t MeasureCache::MaxFileBytes() { return kHeaderBytes + kMeasureCacheEntries * kEntryBytes + kChecksumBytes; }

// The complete flag is not written and Decode sets it to true, so only complete measures belong in
// the cache. The band is not written either; its position tells it.
std::vector<uint8_t> MeasureCache::Encode() const {
    Writer w;
    w.U32(kMagic);
    w.U32(kVersion);
    w.U32(static_cast<uint32_t>(entries_.size()));
    for (const Entry& e : entries_) {
        w.U64(e.key);
        for (const BandMeasure& m : e.measure.bands) {
            w.U32(static_cast<uint32_t>(m.games));
            PutSpread(w, m.roundsWon);
            PutSpread(w, m.survivalSeconds);
            PutSpread(w, m.score);
            PutSpread(w, m.creaturesMet);
            PutSpread(w, m.livesLost);
            w.F64(m.lostShare);
            w.F64(m.lifeSeconds);
        }
    }
    // The checksum is worked out before its own bytes are appended, so it covers everything ahead
    // of it.
    w.U64(Fnv(w.bytes.data(), w.bytes.size()));
    return w.bytes;
}

// Checks the size, magic, version, count and checksum before it reads any entry. Any failure
// returns false and leaves the cache empty, as the old entries are cleared first.
bool MeasureCache::Decode(const std::vector<uint8_t>& bytes) {
    entries_.clear();
    if (bytes.size() < kHeaderBytes + kChecksumBytes || bytes.size() > MaxFileBytes()) return false;
    Reader r(bytes);
    if (r.U32() != kMagic || r.U32() != kVersion) return false;
    const uint32_t count = r.U32();
    // The length must match the count exactly, which keeps every later read inside the buffer. A
    // file with no entries has 12 + 8 = 20 bytes.
    if (count > static_cast<uint32_t>(kMeasureCacheEntries) ||
        bytes.size() != kHeaderBytes + count * kEntryBytes + kChecksumBytes)
        return false;
    Reader tail(bytes);
    tail.at = bytes.size() - kChecksumBytes;
    if (tail.U64() != Fnv(bytes.data(), bytes.size() - kChecksumBytes)) return false;
    std::vector<Entry> entries;
    for (uint32_t i = 0; i < count; ++i) {
        Entry e{r.U64(), {}};
        e.measure.complete = true;
        // The fields must be read in the order Encode wrote them; a swap would go unnoticed, since
        // the checksum would still match.
        for (int k = 0; k < kBotBandCount; ++k) {
            BandMeasure& m = e.measure.bands[k];
            m.band = static_cast<BotBand>(k);
            m.games = static_cast<int>(r.U32());
            m.roundsWon = GetSpread(r);
            m.survivalSeconds = GetSpread(r);
            m.score = GetSpread(r);
            m.creaturesMet = GetSpread(r);
            m.livesLost = GetSpread(r);
            m.lostShare = r.F64();
            m.lifeSeconds = r.F64();
        }
        entries.push_back(e);
    }
    entries_ = std::move(entries);
    return true;
}

// Reports no failure: if no bytes are read or Decode refuses them, the cache is simply empty and
// levels are measured anew.
void MeasureCache::Load(const std::filesystem::path& file) {
    entries_.clear();
    FileLoad result;
    const auto bytes = ReadFileBytes(file, result, MaxFileBytes());
    if (bytes) Decode(*bytes);
}

bool MeasureCache::Save(const std::filesystem::path& file, std::string* error) const {
    const std::vector<uint8_t> bytes = Encode();
    return WriteFileAtomically(file, bytes, error);
}

// A hit does not move the entry forward, so what drops out depends on when it was put in, not on
// when it was last used.
std::optional<LevelMeasure> MeasureCache::Find(uint64_t key) const {
    for (const Entry& e : entries_)
        if (e.key == key) return e.measure;
    return std::nullopt;
}

// Removing the old entry first keeps one entry per key. The newest goes to the front, so the
// resize cuts the one put in longest ago.
void MeasureCache::Put(uint64_t key, const LevelMeasure& measure) {
    std::erase_if(entries_, [key](const Entry& e) { return e.key == key; });
    entries_.insert(entries_.begin(), Entry{key, measure});
    if (entries_.size() > static_cast<size_t>(kMeasureCacheEntries)) entries_.resize(kMeasureCacheEntries);
}

}  // namespace fizzant
