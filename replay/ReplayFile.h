#pragma once
// A replay file: one recorded game, small enough to keep many of.
//
// Layout (little-endian; strings in the archive encoding of base/Archive.h):
//   magic "FZRP"                                            4 bytes
//   format version (1)                                      uint16
//   engine version the game was played with                 uint32
//   program version, for people                             string
//   how the game began: 1 a new game, 2 a saved game        uint8
//   index of the level in the player's list                 int32
//   the level as played                                     LevelRules record
//   the body's size before and after compression            uint32, uint32
//   the body: one zstd frame (with its checksum) of
//     the start: the shared generator's state, the spin     uint32, double
//       a saved game adds: the GAME.SAV bytes it began      uint32 n, n bytes
//       from, slowTime, boostOn, slowOn, the pending        double, 2 x uint8,
//       energies and the round's letter slots               2 x double, 3 x int32
//     the play: five columns, each its size (uint32) and bytes
//       (ReplayEvents_local.h)
//   how it ended: 1 game over, 2 not finished               uint8
//   steps, milliseconds of play                             uint32, uint32
//   final score, round and session state                    3 x int32
//   digest of the final engine state                        uint64
//   the player's name                                       string
//   checksum of every byte before it (FNV-1a, 64 bits)      uint64
//
// Replays are untrusted like the save files: the size is checked before
// anything is read, every count and value is bounded, and the play is walked
// through completely before a file counts as read.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fizzant {

inline constexpr uint16_t kReplayFormatVersion = 1;
// The largest replay: a recording stops at 8 MB of play (a day or so), and a
// continued game's GAME.SAV comes on top.
inline constexpr uint64_t kMaxReplayFileBytes = 16u << 20;
inline constexpr uint32_t kMaxReplayBodyBytes = 16u << 20;  // the start and play before compression
inline constexpr const char* kReplayExtension = ".fzr";

enum class ReplayStart : uint8_t {
    NewGame = 1,    // a new game on the recorded level
    SavedGame = 2,  // a game continued from GAME.SAV
};

enum class ReplayEnd : uint8_t {
    GameOver = 1,    // played to the end
    Unfinished = 2,  // left in play (the program ended, or a new game replaced it)
};

struct Replay {
    uint32_t engineVersion = 0;
    std::string programVersion;
    ReplayStart start = ReplayStart::NewGame;
    int32_t ruleIndex = 0;
    std::vector<uint8_t> levelRecord;  // LevelRules::Serialize bytes
    std::string levelName;             // taken from the record on reading

    // The start.
    uint32_t randomState = 0;
    double spinAngle = 0.0;
    std::vector<uint8_t> gameSave;  // SavedGame only: the GAME.SAV bytes
    double slowTime = 0.0;
    bool boostOn = false;
    bool slowOn = false;
    double pushEnergyPending = 0.0;
    double slowEnergyPending = 0.0;
    std::array<int32_t, 3> letterSlots{};

    // The play: step and event records (ReplayEvents_local.h), kept as five
    // columns of like values, which compress far better than one stream.
    struct Play {
        std::vector<uint8_t> records;  // one byte per record: its kind, or a step's bits
        std::vector<uint8_t> aimX;     // the aim's moves across, signed varints
        std::vector<uint8_t> aimY;     // the aim's moves down, signed varints
        std::vector<uint8_t> lengths;  // new step lengths, varints
        std::vector<uint8_t> extra;    // everything else the records carry
        bool operator==(const Play&) const = default;
    } play;

    // The end.
    ReplayEnd end = ReplayEnd::GameOver;
    uint32_t steps = 0;
    uint32_t playedMs = 0;
    int32_t finalScore = 0;
    int32_t finalRound = 0;
    int32_t finalState = 0;
    uint64_t digest = 0;
    std::string playerName;
};

enum class ReplayRead {
    Read,         // read completely; the play is well formed
    NotAReplay,   // no replay's magic
    OtherFormat,  // a replay format this program does not know
    Damaged,      // cut short, altered or out of bounds
};

// The file's bytes; the body compressed.
std::vector<uint8_t> EncodeReplay(const Replay& replay);
// Reads a replay from bytes; `problem` gets a one-line reason when it is not Read.
ReplayRead DecodeReplay(std::span<const uint8_t> bytes, Replay& replay, std::string* problem = nullptr);

// Reads a replay file the way every save file is read (regular file, size
// checked before reading). `problem` gets a one-line reason on failure.
bool LoadReplayFile(const std::string& path, Replay& replay, std::string& problem);
// Writes atomically (temporary file, fsync, rename).
bool SaveReplayFile(const std::string& path, const Replay& replay, std::string* error = nullptr);

}  // namespace fizzant
