#pragma once
// The play inside a replay's body: a run of records, each starting with one
// byte of the records column; what a record carries follows in the columns
// named. Integers are variable-length (7 bits a byte, low bits first); signed
// ones are zigzag-coded first, so small steps of either sign take one byte.
//
//   0x00..0x1F  a step; the bits of the byte:
//                 0x01 primary button held, 0x02 secondary control held
//                 0x04 the aim moved: dx in aimX, dy in aimY (in the aim grid)
//                 0x08 a new step length: milliseconds since the previous
//                      clock reading, in lengths; otherwise the previous one
//                 0x10 a popping pop check read the clock later than the
//                      step's start: milliseconds after it, in extra
//   0x40  the aim grid: xDen, yDen (varints 1..4096, in extra). The aim is
//         x / xDen and y / yDen x row height board units, as the screen
//         measures the pointer in pixels of its cells; after this record it
//         is (0, 0)
//   0x41  the aim off the grid: x, y (doubles, finite, in extra)
//   0x42  the shared generator was drawn from outside the game: its state
//         (uint32, in extra)
//   0x43  the next round (the round summary was confirmed)
//   0x44  paused, 0x45  play goes on (they do not change the game)
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace fizzant::replay_detail {

inline constexpr uint8_t kStepPrimary = 0x01;
inline constexpr uint8_t kStepSecondary = 0x02;
inline constexpr uint8_t kStepAimMoved = 0x04;
inline constexpr uint8_t kStepNewLength = 0x08;
inline constexpr uint8_t kStepLatePop = 0x10;
inline constexpr uint8_t kStepBits = 0x1F;

inline constexpr uint8_t kAimGrid = 0x40;
inline constexpr uint8_t kAimRaw = 0x41;
inline constexpr uint8_t kRandomState = 0x42;
inline constexpr uint8_t kNextRound = 0x43;
inline constexpr uint8_t kPauseOn = 0x44;
inline constexpr uint8_t kPauseOff = 0x45;

inline constexpr int32_t kMaxGridDen = 4096;
inline constexpr int64_t kMaxGridAim = int64_t{1} << 24;  // grid units either way
inline constexpr double kMaxRawAim = 1.0e6;               // board units either way

inline void PutVarint(std::vector<uint8_t>& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<uint8_t>(v));
}
inline void PutSigned(std::vector<uint8_t>& out, int64_t v) {
    PutVarint(out, (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
}
inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void PutDouble(std::vector<uint8_t>& out, double d) {
    uint64_t v;
    std::memcpy(&v, &d, 8);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A bounded reader over the play; after the first failure every read fails.
class EventReader {
public:
    explicit EventReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    bool AtEnd() const { return pos_ >= bytes_.size(); }
    bool Ok() const { return ok_; }
    size_t Position() const { return pos_; }
    bool Byte(uint8_t& out) {
        if (!ok_ || pos_ >= bytes_.size()) return ok_ = false;
        out = bytes_[pos_++];
        return true;
    }
    // At most 64 bits in at most ten bytes, and no more than `max`.
    bool Varint(uint64_t& out, uint64_t max) {
        uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t b;
            if (!Byte(b)) return false;
            v |= static_cast<uint64_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) {
                if (v > max) return ok_ = false;
                out = v;
                return true;
            }
        }
        return ok_ = false;
    }
    bool Signed(int64_t& out, int64_t bound) {
        uint64_t z;
        if (!Varint(z, UINT64_MAX)) return false;
        const int64_t v = static_cast<int64_t>(z >> 1) ^ -static_cast<int64_t>(z & 1);
        if (v > bound || v < -bound) return ok_ = false;
        out = v;
        return true;
    }
    bool U32(uint32_t& out) {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t b;
            if (!Byte(b)) return false;
            v |= static_cast<uint32_t>(b) << (8 * i);
        }
        out = v;
        return true;
    }
    bool Double(double& out) {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) {
            uint8_t b;
            if (!Byte(b)) return false;
            v |= static_cast<uint64_t>(b) << (8 * i);
        }
        std::memcpy(&out, &v, 8);
        return true;
    }
    void Fail() { ok_ = false; }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    bool ok_ = true;
};

// One record of the play, as the player and the checker walk it.
struct EventRecord {
    enum class Kind { Step, AimGrid, AimRaw, RandomState, NextRound, PauseOn, PauseOff } kind = Kind::Step;
    uint8_t stepBits = 0;
    int64_t dx = 0, dy = 0;  // Step with kStepAimMoved; AimGrid: the denominators
    uint32_t length = 0;     // Step with kStepNewLength
    uint32_t latePop = 0;    // Step with kStepLatePop
    double rawX = 0.0, rawY = 0.0;
    uint32_t randomState = 0;
};

// The five columns being read.
struct PlayReader {
    template <typename PlayColumns>
    explicit PlayReader(const PlayColumns& p)
        : records(p.records), aimX(p.aimX), aimY(p.aimY), lengths(p.lengths), extra(p.extra) {}
    EventReader records, aimX, aimY, lengths, extra;
    bool AtEnd() const { return records.AtEnd(); }
    // Every column read to its end, nothing left over.
    bool AllRead() const { return records.AtEnd() && aimX.AtEnd() && aimY.AtEnd() && lengths.AtEnd() && extra.AtEnd(); }
};

// The next record; false at a malformed one (the reader is then failed).
inline bool ReadEvent(PlayReader& p, EventRecord& r) {
    uint8_t b;
    if (!p.records.Byte(b)) return false;
    EventReader& in = p.extra;
    r = EventRecord{};
    if (b <= kStepBits) {
        r.kind = EventRecord::Kind::Step;
        r.stepBits = b;
        if (b & kStepAimMoved) {
            if (!p.aimX.Signed(r.dx, 2 * kMaxGridAim) || !p.aimY.Signed(r.dy, 2 * kMaxGridAim)) return false;
        }
        uint64_t v;
        if (b & kStepNewLength) {
            if (!p.lengths.Varint(v, UINT32_MAX)) return false;
            r.length = static_cast<uint32_t>(v);
        }
        if (b & kStepLatePop) {
            if (!in.Varint(v, UINT32_MAX)) return false;
            r.latePop = static_cast<uint32_t>(v);
        }
        return true;
    }
    switch (b) {
    case kAimGrid: {
        uint64_t x, y;
        if (!in.Varint(x, kMaxGridDen) || !in.Varint(y, kMaxGridDen) || x == 0 || y == 0) {
            in.Fail();
            return false;
        }
        r.kind = EventRecord::Kind::AimGrid;
        r.dx = static_cast<int64_t>(x);
        r.dy = static_cast<int64_t>(y);
        return true;
    }
    case kAimRaw:
        r.kind = EventRecord::Kind::AimRaw;
        if (!in.Double(r.rawX) || !in.Double(r.rawY)) return false;
        if (!std::isfinite(r.rawX) || !std::isfinite(r.rawY) || std::fabs(r.rawX) > kMaxRawAim ||
            std::fabs(r.rawY) > kMaxRawAim) {
            in.Fail();
            return false;
        }
        return true;
    case kRandomState: r.kind = EventRecord::Kind::RandomState; return in.U32(r.randomState);
    case kNextRound: r.kind = EventRecord::Kind::NextRound; return true;
    case kPauseOn: r.kind = EventRecord::Kind::PauseOn; return true;
    case kPauseOff: r.kind = EventRecord::Kind::PauseOff; return true;
    default: p.records.Fail(); return false;
    }
}

}  // namespace fizzant::replay_detail
