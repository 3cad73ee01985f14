// Writing and reading replay files.
#include "replay/ReplayFile.h"

#include <zstd.h>

#include <cmath>
#include <cstring>

#include "engine/GameSave.h"
#include "engine/GameSession.h"
#include "replay/ReplayEvents_local.h"
#include "base/Archive.h"
#include "rules/LevelRules.h"
#include "base/Random.h"
#include "base/Files.h"
#include "base/Fnv.h"

namespace fizzant {

using namespace replay_detail;

namespace {

// Turns a Replay into the bytes of a replay file and back again. EncodeReplay writes a plain
// header with the level record, a zstd-packed body (the start block, then the five play columns),
// the recorded end and a checksum. DecodeReplay takes them apart in the same order into a local
// Replay and hands it over only after the last check, CheckPlay, has passed. Fields carry no tags,
// so the two sides agree by order and width alone: a change to one needs the same change in the
// other and a new format version. LoadReplayFile and SaveReplayFile connect the pair to the disk.
constexpr uint8_t kMagic[4] = {'F', 'Z', 'R', 'P'};
// The highest of zstd's ordinary levels: packing is slow and small, while unpacking stays fast.
constexpr int kCompressionLevel = 19;

// Low byte first, as DecodeReplay puts the version together: 0x0102 is stored as 02 01.
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU64(std::vector<uint8_t>& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutBytes(std::vector<uint8_t>& out, std::span<const uint8_t> bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// Goes through ArchiveWriter so that the string has the form ArchiveReader::ReadString expects
// when decoding.
void PutString(std::vector<uint8_t>& out, const std::string& s) {
    ArchiveWriter w;
    w.WriteString(s);
    PutBytes(out, w.Bytes());
}

// The front of the packed body. It has no length of its own: the reader works out where it ends
// from the kind of start in the header, so a new game's block is just the 4 bytes of generator
// state and the 8 of the angle.
std::vector<uint8_t> StartBlock(const Replay& r) {
    std::vector<uint8_t> out;
    PutU32(out, r.randomState);
    PutDouble(out, r.spinAngle);
    if (r.start == ReplayStart::SavedGame) {
        // The length goes first because the saved game varies in size and more fields follow it.
        PutU32(out, static_cast<uint32_t>(r.gameSave.size()));
        PutBytes(out, r.gameSave);
        PutDouble(out, r.slowTime);
        out.push_back(r.boostOn ? 1 : 0);
        out.push_back(r.slowOn ? 1 : 0);
        PutDouble(out, r.pushEnergyPending);
        PutDouble(out, r.slowEnergyPending);
        for (const int32_t slot : r.letterSlots) PutU32(out, static_cast<uint32_t>(slot));
    }
    return out;
}

// Lets a caller report and return in one statement; `problem` may be null when the reason is not
// wanted.
ReplayRead Refuse(std::string* problem, ReplayRead result, const std::string& reason) {
    if (problem) *problem = reason;
    return result;
}

// Walks the play through: every record well formed, the aim within bounds,
// and as many steps as the end says.
bool CheckPlay(const Replay::Play& play, uint32_t steps, std::string& reason) {
    PlayReader in(play);
    EventRecord r;
    // Wider than `steps`, so the count cannot wrap round to a matching value.
    uint64_t counted = 0;
    int64_t x = 0, y = 0;
    while (!in.AtEnd()) {
        if (!ReadEvent(in, r)) {
            // A record takes exactly one byte of the records column, so the position after reading
            // it is also its number counted from 1.
            reason = "a malformed record, the " + std::to_string(in.records.Position()) + ". of the play";
            return false;
        }
        if (r.kind == EventRecord::Kind::Step) {
            ++counted;
            if (r.stepBits & kStepAimMoved) {
                // The sum cannot overflow: ReadEvent limits a move to 2 * kMaxGridAim, just enough
                // to cross from one edge to the other, and the position before it was already
                // within bounds.
                x += r.dx;
                y += r.dy;
                if (x > kMaxGridAim || x < -kMaxGridAim || y > kMaxGridAim || y < -kMaxGridAim) {
                    reason = "an aim far outside the board";
                    return false;
                }
            }
        } else if (r.kind == EventRecord::Kind::AimGrid) {
            // A grid record puts the aim back at (0, 0), so the moves after it are summed afresh.
            x = y = 0;
        }
    }
    // The loop ends with the records column; the other four must run out at the same point, or the
    // columns do not belong together.
    if (!in.AllRead()) {
        reason = "bytes left over after its last record";
        return false;
    }
    if (counted != steps) {
        reason = "the play holds " + std::to_string(counted) + " steps, its end says " + std::to_string(steps);
        return false;
    }
    return true;
}

}  // namespace

// Lays the file out in memory. The header and the end stay outside the packed body, and the level
// record is written without a length, since the reader finds its end by parsing it.
std::vector<uint8_t> EncodeReplay(const Replay& r) {
    std::vector<uint8_t> out;
    PutBytes(out, kMagic);
    PutU16(out, kReplayFormatVersion);
    PutU32(out, r.engineVersion);
    PutString(out, r.programVersion);
    out.push_back(static_cast<uint8_t>(r.start));
    PutU32(out, static_cast<uint32_t>(r.ruleIndex));
    PutBytes(out, r.levelRecord);

    std::vector<uint8_t> body = StartBlock(r);
    // The order of the columns is part of the format; DecodeReplay fills them in this same order.
    for (const std::vector<uint8_t>* column :
         {&r.play.records, &r.play.aimX, &r.play.aimY, &r.play.lengths, &r.play.extra}) {
        PutU32(body, static_cast<uint32_t>(column->size()));
        PutBytes(body, *column);
    }
    std::vector<uint8_t> packed(ZSTD_compressBound(body.size()));
    ZSTD_CCtx* cctx = ZSTD_createCCtx();
    ZSTD_CCtx_setParameter(cctx, ZSTD_c_compressionLevel, kCompressionLevel);
    // Adds zstd's own checksum of the unpacked content, which ZSTD_decompress verifies, beside the
    // file's checksum over the packed bytes.
    ZSTD_CCtx_setParameter(cctx, ZSTD_c_checksumFlag, 1);
    size_t packedSize = ZSTD_compress2(cctx, packed.data(), packed.size(), body.data(), body.size());
    ZSTD_freeCCtx(cctx);
    if (ZSTD_isError(packedSize)) packedSize = 0;  // cannot happen with a bound-sized buffer
    packed.resize(packedSize);
    // Both sizes are stored so that the reader can check the unpacked one against its limit before
    // it allocates anything.
    PutU32(out, static_cast<uint32_t>(body.size()));
    PutU32(out, static_cast<uint32_t>(packed.size()));
    PutBytes(out, packed);

    out.push_back(static_cast<uint8_t>(r.end));
    PutU32(out, r.steps);
    PutU32(out, r.playedMs);
    // Signed values travel as their bit pattern: -1 is written as 0xFFFFFFFF and cast back to -1
    // on reading.
    PutU32(out, static_cast<uint32_t>(r.finalScore));
    PutU32(out, static_cast<uint32_t>(r.finalRound));
    PutU32(out, static_cast<uint32_t>(r.finalState));
    PutU64(out, r.digest);
    PutString(out, r.playerName);
    // The hash is computed before PutU64 appends to `out`, so it covers the bytes before it and
    // not itself.
    PutU64(out, Fnv1a64(out));
    return out;
}

// Refuses at the first thing that does not fit, with a reason in `problem` if that is given.
// `result` is assigned only on success, so after a refusal the caller's replay is unchanged.
ReplayRead DecodeReplay(std::span<const uint8_t> bytes, Replay& result, std::string* problem) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), kMagic, 4) != 0) {
        return Refuse(problem, ReplayRead::NotAReplay, "not a replay");
    }
    if (bytes.size() > kMaxReplayFileBytes) return Refuse(problem, ReplayRead::Damaged, "larger than any replay");
    // Room for the magic, the version and the checksum; below these 14 bytes the version bytes and
    // the subtraction of 8 further down would not be valid.
    if (bytes.size() < 4 + 2 + 8) return Refuse(problem, ReplayRead::Damaged, "cut short");
    uint16_t version = static_cast<uint16_t>(bytes[4] | (bytes[5] << 8));
    // Compared before the checksum, so a file of another format is reported as such and not as
    // damaged.
    if (version != kReplayFormatVersion) {
        return Refuse(problem, ReplayRead::OtherFormat,
                      "replay format " + std::to_string(version) + ", this program reads " +
                          std::to_string(kReplayFormatVersion));
    }
    // The checksum covers everything before it.
    const std::span<const uint8_t> covered = bytes.first(bytes.size() - 8);
    uint64_t stored = 0;
    for (int i = 0; i < 8; ++i) stored |= static_cast<uint64_t>(bytes[bytes.size() - 8 + i]) << (8 * i);
    if (Fnv1a64(covered) != stored)
        return Refuse(problem, ReplayRead::Damaged, "its checksum does not match (damaged)");

    Replay r;
    ArchiveReader in(covered);
    in.Skip(6);
    // Only carried along: a replay of another engine version still decodes, and
    // ReplayRefusal::OtherEngine is there for the player to refuse it.
    in.ReadUInt32(r.engineVersion);
    in.ReadString(r.programVersion);
    std::string one;
    in.ReadBytes(1, one);
    if (!in.Ok()) return Refuse(problem, ReplayRead::Damaged, "its header is cut short");
    // Through uint8_t first, because a plain char of 0x80 or more may be negative.
    r.start = static_cast<ReplayStart>(static_cast<uint8_t>(one[0]));
    if (r.start != ReplayStart::NewGame && r.start != ReplayStart::SavedGame) {
        return Refuse(problem, ReplayRead::Damaged, "an unknown kind of start");
    }
    int32_t index = 0;
    in.ReadInt32(index);
    r.ruleIndex = index;

    // The level record: read as a level is read, then kept as its bytes.
    {
        Random scratch;  // a fresh level draws its letter slots: not from the shared generator
        ThreadRandomScope scope(scratch);
        LevelRules level;
        const size_t at = in.Position();
        // A reader of its own, starting at the record, so that its position afterwards is the
        // record's length. If the record starts at 40 and takes 120 bytes, bytes 40 to 159 are
        // kept and the outer reader skips 120.
        ArchiveReader levelIn(covered.subspan(at));
        if (level.Serialize(levelIn) != RecordRead::Complete) {
            return Refuse(problem, ReplayRead::Damaged, "its level record is damaged");
        }
        r.levelRecord.assign(covered.begin() + static_cast<std::ptrdiff_t>(at),
                             covered.begin() + static_cast<std::ptrdiff_t>(at + levelIn.Position()));
        r.levelName = level.name;
        in.Skip(levelIn.Position());
    }

    uint32_t rawSize = 0, packedSize = 0;
    in.ReadUInt32(rawSize);
    in.ReadUInt32(packedSize);
    // Must come before the subspan below, which requires the packed bytes to lie within `covered`.
    if (!in.Ok() || packedSize > in.Remaining()) return Refuse(problem, ReplayRead::Damaged, "its play is cut short");
    if (rawSize > kMaxReplayBodyBytes) return Refuse(problem, ReplayRead::Damaged, "its play is longer than any game");
    const size_t packedAt = in.Position();
    in.Skip(packedSize);
    const std::span<const uint8_t> packed = covered.subspan(packedAt, packedSize);
    const unsigned long long frameSize = ZSTD_getFrameContentSize(packed.data(), packed.size());
    // zstd's values for an unknown size and for a bad frame do not fit in 32 bits, so they differ
    // from rawSize and are refused here too.
    if (frameSize != rawSize) return Refuse(problem, ReplayRead::Damaged, "its play does not unpack");
    std::vector<uint8_t> body(rawSize);
    const size_t unpacked = ZSTD_decompress(body.data(), body.size(), packed.data(), packed.size());
    if (ZSTD_isError(unpacked) || unpacked != rawSize) {
        return Refuse(problem, ReplayRead::Damaged, "its play does not unpack");
    }

    // The end.
    in.ReadBytes(1, one);
    uint32_t score = 0, round = 0, state = 0, digestLow = 0, digestHigh = 0;
    in.ReadUInt32(r.steps);
    in.ReadUInt32(r.playedMs);
    in.ReadUInt32(score);
    in.ReadUInt32(round);
    in.ReadUInt32(state);
    in.ReadUInt32(digestLow);
    in.ReadUInt32(digestHigh);
    in.ReadString(r.playerName);
    // One check serves all the reads since the sizes, and it has to precede the use of one[0].
    // Nothing may remain between the player's name and the checksum.
    if (!in.Ok() || in.Remaining() != 0) return Refuse(problem, ReplayRead::Damaged, "its end is damaged");
    r.end = static_cast<ReplayEnd>(static_cast<uint8_t>(one[0]));
    if (r.end != ReplayEnd::GameOver && r.end != ReplayEnd::Unfinished) {
        return Refuse(problem, ReplayRead::Damaged, "an unknown kind of end");
    }
    r.finalScore = static_cast<int32_t>(score);
    r.finalRound = static_cast<int32_t>(round);
    r.finalState = static_cast<int32_t>(state);
    // The digest was written as eight bytes, low first, so the first four are its low half.
    r.digest = digestLow | (static_cast<uint64_t>(digestHigh) << 32);

    // The start, then the play.
    EventReader start(body);
    start.U32(r.randomState);
    start.Double(r.spinAngle);
    if (r.start == ReplayStart::SavedGame) {
        uint32_t n = 0;
        // Compared with what remains, not as position + n, so a huge n cannot wrap round and pass.
        if (!start.U32(n) || n > body.size() - start.Position()) {
            return Refuse(problem, ReplayRead::Damaged, "its saved game is cut short");
        }
        r.gameSave.assign(body.begin() + static_cast<std::ptrdiff_t>(start.Position()),
                          body.begin() + static_cast<std::ptrdiff_t>(start.Position() + n));
        // EventReader has no skip, so it is moved past the copied bytes one at a time; the check
        // above guarantees that they are there.
        for (uint32_t i = 0; i < n; ++i) {
            uint8_t skip;
            start.Byte(skip);
        }
        uint8_t boost = 0, slow = 0;
        start.Double(r.slowTime);
        start.Byte(boost);
        start.Byte(slow);
        start.Double(r.pushEnergyPending);
        start.Double(r.slowEnergyPending);
        for (int32_t& slot : r.letterSlots) {
            uint32_t v = 0;
            start.U32(v);
            slot = static_cast<int32_t>(v);
        }
        // A failed read makes the later ones fail as well, so a single check covers all the fields
        // above.
        if (!start.Ok()) return Refuse(problem, ReplayRead::Damaged, "its start is cut short");
        r.boostOn = boost != 0;
        r.slowOn = slow != 0;
        // The flags are written as 0 or 1, and a double can hold NaN or infinity, which must not
        // get into a session.
        if (boost > 1 || slow > 1 || !std::isfinite(r.slowTime) || !std::isfinite(r.pushEnergyPending) ||
            !std::isfinite(r.slowEnergyPending)) {
            return Refuse(problem, ReplayRead::Damaged, "its start holds values no game has");
        }
        for (const int32_t slot : r.letterSlots) {
            if (slot < 0 || slot > 4) return Refuse(problem, ReplayRead::Damaged, "its start holds values no game has");
        }
        // The saved game must be one the game would continue.
        {
            // The trial session draws from a generator of its own, so decoding does not disturb
            // the shared one.
            Random scratch;
            ThreadRandomScope scope(scratch);
            GameSession check;
            std::string why;
            const FileLoad load = ReadGameSave(check, r.gameSave, &why);
            if (load != FileLoad::Read)
                return Refuse(problem, ReplayRead::Damaged, "its saved game is damaged: " + why);
        }
    }
    // For a new game this is the first check of the start block; without it a body that is too
    // short would leave default values in place.
    if (!start.Ok()) return Refuse(problem, ReplayRead::Damaged, "its start is cut short");
    if (!std::isfinite(r.spinAngle)) return Refuse(problem, ReplayRead::Damaged, "its start holds values no game has");
    for (std::vector<uint8_t>* column : {&r.play.records, &r.play.aimX, &r.play.aimY, &r.play.lengths, &r.play.extra}) {
        uint32_t n = 0;
        if (!start.U32(n) || n > body.size() - start.Position()) {
            return Refuse(problem, ReplayRead::Damaged, "its play is cut short");
        }
        column->assign(body.begin() + static_cast<std::ptrdiff_t>(start.Position()),
                       body.begin() + static_cast<std::ptrdiff_t>(start.Position() + n));
        for (uint32_t i = 0; i < n; ++i) {
            uint8_t skip;
            start.Byte(skip);
        }
    }
    if (start.Position() != body.size()) return Refuse(problem, ReplayRead::Damaged, "bytes left over after its play");
    std::string reason;
    // Last, because it needs both the columns and the step count from the end of the file.
    if (!CheckPlay(r.play, r.steps, reason))
        return Refuse(problem, ReplayRead::Damaged, "its play is damaged: " + reason);
    result = std::move(r);
    return ReplayRead::Read;
}

// False leaves a reason in `problem`; success leaves `problem` as it was. The size limit is passed
// on to the file reading as well.
bool LoadReplayFile(const std::string& path, Replay& replay, std::string& problem) {
    FileLoad result;
    std::string why;
    const auto bytes = ReadFileBytes(path, result, kMaxReplayFileBytes, &why);
    if (!bytes) {
        // The first that applies: a plain sentence for a missing file, the reader's own
        // explanation, or else the name of the result.
        problem = result == FileLoad::Missing ? "no such file" : why.empty() ? FileLoadName(result) : why;
        return false;
    }
    return DecodeReplay(*bytes, replay, &problem) == ReplayRead::Read;
}

// The replay is encoded completely before the write begins; `error` is passed through to
// WriteFileAtomically.
bool SaveReplayFile(const std::string& path, const Replay& replay, std::string* error) {
    return WriteFileAtomically(path, EncodeReplay(replay), error);
}

}  // namespace fizzant
