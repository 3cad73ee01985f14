#pragma once
// GAME.SAV: the game in progress, so that it survives the end of the program.
// The game writes it at exit in every session state and reads it at start;
// whether the game read can be continued is the control panel's decision:
// there is a game to continue when !session.IsGameLost().
//
// Layout, in the archive encoding (base/Archive.h):
//    1  tag 0x010E6730                                       uint32
//    2  state, crownsCollected, lives, round, ruleIndex,     11 x int32
//       totalScore, poppedCount, droppedCount, friendsPopped,
//       enemiesDropped, arrivals
//    3  pushEnergy, slowEnergy with what is pending added,   2 x double
//       held within 0..1
//    4  owedPlain, owedWild                                  2 x int32
//    5  arrivalClock                                         double
//    6  letterMarks, five characters                         5 raw bytes
//    7  the 1200 board cells, column by column               1200 x 48 raw bytes
//    8  the number of movers n, then the movers in order     int32, n x 96 raw bytes
//    9  the number of queued creatures m, then the codes     int32, m x int32
//   10  owedDoom                                             int32
//   11  reverseTime                                          double
//   12  the session's level record (LevelRules::Serialize)
//   13  end mark 0x010E672F, read unchecked                  uint32
//
// The file is untrusted. A file that is not read completely, or whose values
// the game could not draw or play safely (a content or creature code outside
// the game's codes, a session or mover state outside its range, a docking
// target off the board, a number that is not finite, a counter beyond what
// the game can count on), is damaged: the session is left exactly as it
// was, which at start-up means no game to continue. The level's values are
// taken as they stand, as in RULES.SAV. Reading never draws random numbers.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "base/Archive.h"
#include "engine/GameSession.h"
#include "rules/SaveFile.h"

namespace fizzant {

inline constexpr uint32_t kGameSaveTag = 0x010E6730;
inline constexpr uint32_t kGameSaveEndMark = 0x010E672F;

// The largest GAME.SAV a game can leave. At once there are never more
// movers than sixteen for every cell of the board (each cell's bubble and
// creature popping or dropping, with the arrivals and creatures in flight),
// nor more creatures waiting to return than 65536, and the level record's six
// strings stay within the two-byte length form. A larger file is damaged
// and is not read.
inline constexpr uint64_t kMostSavedMovers = 16 * kStorageCells;
inline constexpr uint64_t kMostQueuedCreatures = 65536;
inline constexpr uint64_t kMostLevelRecordBytes = 4 + 8 * 8 + 3 * 4 + 4 + 4 + 6 * (3 + 65533) + 5 * 2 * 4;
inline constexpr uint64_t kMaxGameFileBytes = 4 + 11 * 4 + 2 * 8 + 2 * 4 + 8 + 5 + kStorageCells * sizeof(HexCell) + 4 +
                                              kMostSavedMovers * sizeof(MovingBubble) + 4 + kMostQueuedCreatures * 4 +
                                              4 + 8 + kMostLevelRecordBytes + 4;

// The bytes of GAME.SAV for the session as it stands. Nothing pending is
// saved: each energy is written as the value its gradual transfer would reach.
// Padding bytes of the records are written as zero.
std::vector<uint8_t> WriteGameSave(const GameSession& session);

// Reads GAME.SAV from bytes into the session: Read when the whole file was
// read and is safe to play, UnknownTag when its tag is not GAME.SAV's, Damaged
// otherwise; only Read changes the session. The fields the file does not carry
// (slowTime, boostOn, slowOn, spinAngle, redrawAll, lastStepTime and the
// rules' letterSlots) keep their values; the rules' level and arrival interval
// are recomputed from round and crownsCollected. `problem`, when given, names
// what made the file damaged.
FileLoad ReadGameSave(GameSession& session, std::span<const uint8_t> bytes, std::string* problem = nullptr);

// GAME.SAV as the game reads it at start-up. A file that exists but cannot be
// used (a FIFO, larger than kMaxGameFileBytes, damaged) is preserved as
// GAME.SAV.bak first, so the write at exit cannot lose it, and a one-line
// diagnostic goes to stderr.
FileLoad LoadGameSave(GameSession& session, const std::filesystem::path& file = kGameFileName);

// Writes GAME.SAV atomically at exit; a failure leaves the old file and is
// only reported through the result. A game larger than the reader takes
// (a level with a very long name) is not written (`tooLarge`).
bool SaveGameSave(const GameSession& session, const std::filesystem::path& file = kGameFileName,
                  std::string* error = nullptr, bool* tooLarge = nullptr);

}  // namespace fizzant
