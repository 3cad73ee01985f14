// GAME.SAV: writing the session, and reading it into a stand-in that is
// checked whole before the session takes anything from it.
#include "engine/GameSave.h"

#include <algorithm>
#include <cstring>
#include <cstddef>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>
#include <optional>
#include <type_traits>

#include "base/Creatures.h"

namespace fizzant {
namespace {

constexpr size_t kLetterCount = 5;

// Counters far beyond any game are damage: the game counts on from them (a
// life, a round, a popped or owed bubble at a time, a mover's milliseconds)
// and must not overflow. None of them is ever negative, except lives after a
// lost game; a negative crown count would divide the arrival interval by zero.
constexpr int32_t kMaxCount = 1 << 30;

// What GAME.SAV carries, read before anything of the session changes. The
// rules start as a copy of the session's, so that what the record does not
// carry keeps the session's values (and no default record is built, which
// would draw random numbers).
struct SavedGame {
    explicit SavedGame(const LevelRules& sessionRules) : rules(sessionRules) {}

    int32_t state = 0;
    int32_t crownsCollected = 0;
    int32_t lives = 0;
    int32_t round = 0;
    int32_t ruleIndex = 0;
    int32_t totalScore = 0;
    int32_t poppedCount = 0;
    int32_t droppedCount = 0;
    int32_t friendsPopped = 0;
    int32_t enemiesDropped = 0;
    int32_t arrivals = 0;
    double pushEnergy = 0.0;
    double slowEnergy = 0.0;
    int32_t owedPlain = 0;
    int32_t owedWild = 0;
    double arrivalClock = 0.0;
    std::string letterMarks;
    std::array<HexCell, kStorageCells> board{};
    std::vector<MovingBubble> movers;
    std::vector<int32_t> respawnQueue;
    int32_t owedDoom = 0;
    double reverseTime = 0.0;
    LevelRules rules;
};

bool IsContentCode(int32_t c) {
    constexpr int32_t kLastColour = 11;  // twelve colours at most
    return (c >= 0 && c <= kLastColour) || c == Content::Wild || c == Content::Doom ||
           (c >= Content::Burst && c <= Content::Outside);
}

// None, or a creature of the table.
bool IsCreatureCode(int32_t c) { return c == Creature::None || FindCreature(c) != nullptr; }

bool IsCount(int32_t v) { return v >= 0 && v <= kMaxCount; }
bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Remembers the first thing found unsafe.
class SafetyCheck {
public:
    void Require(bool ok, const char* what) {
        if (!ok && !problem_) problem_ = what;
    }
    const char* Problem() const { return problem_; }

private:
    const char* problem_ = nullptr;
};

void CheckCell(SafetyCheck& check, const HexCell& cell) {
    check.Require(IsContentCode(cell.content), "a content code the game does not have");
    check.Require(IsCreatureCode(cell.creature), "a creature code the game does not have");
    check.Require(std::isfinite(cell.animPhase) && std::isfinite(cell.animSpeed),
                  "a creature animation that is not a finite number");
}

// The first reason the game could not draw or play the saved game, or nullptr.
const char* FindUnsafeValue(const SavedGame& g, const GameSession& session) {
    SafetyCheck check;
    check.Require(g.state >= static_cast<int32_t>(SessionState::NoGame) &&
                      g.state <= static_cast<int32_t>(SessionState::ShowingScores),
                  "a session state outside 0..4");
    check.Require(std::abs(int64_t{g.lives}) <= kMaxCount, "a life count out of range");
    for (const int32_t count : {g.crownsCollected, g.round, g.poppedCount, g.droppedCount, g.friendsPopped,
                                g.enemiesDropped, g.arrivals, g.owedPlain, g.owedWild, g.owedDoom}) {
        check.Require(IsCount(count), "a counter that is negative or out of range");
    }
    // The arrivals add the three owed counts up.
    check.Require(int64_t{g.owedPlain} + g.owedWild + g.owedDoom <= kMaxCount, "owed bubbles out of range");
    for (const double v : {g.pushEnergy, g.slowEnergy, g.arrivalClock, g.reverseTime}) {
        check.Require(std::isfinite(v), "an energy or timer that is not a finite number");
    }
    for (const HexCell& cell : g.board) CheckCell(check, cell);
    for (const MovingBubble& b : g.movers) {
        const auto state = static_cast<int32_t>(b.state);
        check.Require(
            state >= static_cast<int32_t>(MoverState::Spawned) && state <= static_cast<int32_t>(MoverState::Dead),
            "a mover state outside 0..7");
        CheckCell(check, b.cell);
        check.Require(IsFinite(b.pos) && IsFinite(b.prevPos), "a mover position that is not finite");
        check.Require(IsCount(b.timer), "a mover timer out of range");
        // Docking and settling bubbles move into their target and write it.
        if (b.state == MoverState::Docking || b.state == MoverState::Settling) {
            check.Require(session.IsOnBoard(b.target), "a docking target off the board");
        }
    }
    for (const int32_t code : g.respawnQueue) {
        check.Require(IsCreatureCode(code), "a queued creature code the game does not have");
    }
    // The level's counts are taken as they stand, as in RULES.SAV (its draws
    // and estimate are defined whatever they hold); a rate that is not a
    // number at all marks the file as damaged like any other such number.
    const LevelRules& r = g.rules;
    for (const double v : {r.doomRate, r.wildRate, r.creatureRate, r.arrivalRate, r.speedPerLevel, r.coloursPerLevel,
                           r.creaturesPerLevel, r.strongCreatures}) {
        check.Require(std::isfinite(v), "a level rate that is not a finite number");
    }
    return check.Problem();
}

// The bytes of a raw record (or array of them), as the file lays them out.
template <typename Record>
std::span<uint8_t> RecordBytes(Record& record) {
    static_assert(std::is_trivially_copyable_v<Record>);
    return {reinterpret_cast<uint8_t*>(&record), sizeof(Record)};
}

// Reads items 2 to 25 after the tag; false when the data ended or failed.
bool ReadItems(ArchiveReader& in, SavedGame& g) {
    for (int32_t* field : {&g.state, &g.crownsCollected, &g.lives, &g.round, &g.ruleIndex, &g.totalScore,
                           &g.poppedCount, &g.droppedCount, &g.friendsPopped, &g.enemiesDropped, &g.arrivals}) {
        in.ReadInt32(*field);
    }
    in.ReadDouble(g.pushEnergy);
    in.ReadDouble(g.slowEnergy);
    in.ReadInt32(g.owedPlain);
    in.ReadInt32(g.owedWild);
    in.ReadDouble(g.arrivalClock);
    in.ReadBytes(kLetterCount, g.letterMarks);
    in.ReadBytes(RecordBytes(g.board));

    // Counts are bounded by what is left of the file before anything is reserved.
    int32_t moverCount = 0;
    if (!in.ReadCount(moverCount, sizeof(MovingBubble))) return false;
    g.movers.reserve(static_cast<size_t>(moverCount));
    for (int32_t i = 0; i < moverCount; ++i) {
        MovingBubble b;  // a fresh record, overwritten whole
        if (!in.ReadBytes(RecordBytes(b))) return false;
        g.movers.push_back(b);
    }
    int32_t queueLength = 0;
    if (!in.ReadCount(queueLength, sizeof(int32_t))) return false;
    g.respawnQueue.resize(static_cast<size_t>(queueLength));
    for (int32_t& code : g.respawnQueue) in.ReadInt32(code);

    in.ReadInt32(g.owedDoom);
    in.ReadDouble(g.reverseTime);
    // A level record with a tag it does not know is skipped after its tag and
    // the reading goes on; the session's level then stays.
    if (g.rules.Serialize(in) == RecordRead::FileError) return false;
    uint32_t endMark;
    in.ReadUInt32(endMark);  // consumed unchecked
    return in.Ok();
}

// A record's padding goes to the file as zero, whatever memory held.
HexCell WithZeroPadding(HexCell cell) {
    cell.padding12 = 0;
    std::fill(std::begin(cell.padding33), std::end(cell.padding33), uint8_t{0});
    cell.padding44 = 0;
    return cell;
}

template <typename Record>
void WriteRecord(ArchiveWriter& out, const Record& record) {
    out.WriteBytes(std::span(reinterpret_cast<const uint8_t*>(&record), sizeof(Record)));
}

int32_t CountOf(size_t size) {
    assert(size <= static_cast<size_t>(std::numeric_limits<int32_t>::max()));
    return static_cast<int32_t>(size);
}

}  // namespace

std::vector<uint8_t> WriteGameSave(const GameSession& s) {
    ArchiveWriter out;
    // The board and the movers are nearly all of it: room for them at once.
    out.Reserve(sizeof(s.board) + s.movers.size() * sizeof(MovingBubble) + 4 * s.respawnQueue.size() + 1024);
    out.WriteUInt32(kGameSaveTag);
    for (const int32_t v :
         {static_cast<int32_t>(s.state), s.crownsCollected, s.lives, s.round, s.ruleIndex, s.totalScore, s.poppedCount,
          s.droppedCount, s.friendsPopped, s.enemiesDropped, s.arrivals}) {
        out.WriteInt32(v);
    }
    out.WriteDouble(std::clamp(s.pushEnergy + s.pushEnergyPending, 0.0, 1.0));
    out.WriteDouble(std::clamp(s.slowEnergy + s.slowEnergyPending, 0.0, 1.0));
    out.WriteInt32(s.owedPlain);
    out.WriteInt32(s.owedWild);
    out.WriteDouble(s.arrivalClock);
    // Always five letters; a session that never started a game has none, and
    // its missing ones are written as not collected.
    std::string marks = s.letterMarks.substr(0, kLetterCount);
    marks.resize(kLetterCount, '-');
    out.WriteBytes(marks);
    // The board in one block, its padding then zeroed in place.
    const std::span<uint8_t> board =
        out.WriteBlock(std::span(reinterpret_cast<const uint8_t*>(s.board.data()), sizeof(s.board)));
    for (size_t at = 0; at < board.size(); at += sizeof(HexCell)) {
        uint8_t* cell = board.data() + at;
        std::memset(cell + offsetof(HexCell, padding12), 0, sizeof(HexCell::padding12));
        std::memset(cell + offsetof(HexCell, padding33), 0, sizeof(HexCell::padding33));
        std::memset(cell + offsetof(HexCell, padding44), 0, sizeof(HexCell::padding44));
    }
    out.WriteInt32(CountOf(s.movers.size()));
    for (MovingBubble b : s.movers) {
        b.cell = WithZeroPadding(b.cell);
        WriteRecord(out, b);
    }
    out.WriteInt32(CountOf(s.respawnQueue.size()));
    for (const int32_t code : s.respawnQueue) out.WriteInt32(code);
    out.WriteInt32(s.owedDoom);
    out.WriteDouble(s.reverseTime);
    s.rules.Serialize(out);
    out.WriteUInt32(kGameSaveEndMark);
    return out.Take();
}

FileLoad ReadGameSave(GameSession& session, std::span<const uint8_t> bytes, std::string* problem) {
    const auto damaged = [problem](const char* what) {
        if (problem) *problem = what;
        return FileLoad::Damaged;
    };
    ArchiveReader in(bytes);
    uint32_t tag;
    if (!in.ReadUInt32(tag)) return damaged("the file ends before its tag");
    if (tag != kGameSaveTag) {
        if (problem) *problem = "its tag is not that of a saved game";
        return FileLoad::UnknownTag;
    }
    // The stand-in may not fit in memory; the session is untouched until it has.
    std::optional<SavedGame> read;
    try {
        read.emplace(session.rules);
        if (!ReadItems(in, *read)) return damaged("the file ends or fails before its end mark");
    } catch (const std::bad_alloc&) {
        return damaged("not enough memory to read it");
    }
    SavedGame& g = *read;
    if (const char* unsafe = FindUnsafeValue(g, session)) return damaged(unsafe);

    // Everything checked: the session takes the saved game.
    session.state = static_cast<SessionState>(g.state);
    session.crownsCollected = g.crownsCollected;
    session.lives = g.lives;
    session.round = g.round;
    session.ruleIndex = g.ruleIndex;
    session.totalScore = g.totalScore;
    session.poppedCount = g.poppedCount;
    session.droppedCount = g.droppedCount;
    session.friendsPopped = g.friendsPopped;
    session.enemiesDropped = g.enemiesDropped;
    session.arrivals = g.arrivals;
    session.pushEnergyPending = 0.0;
    session.slowEnergyPending = 0.0;
    session.pushEnergy = g.pushEnergy;
    session.slowEnergy = g.slowEnergy;
    session.owedPlain = g.owedPlain;
    session.owedWild = g.owedWild;
    session.arrivalClock = g.arrivalClock;
    session.letterMarks = g.letterMarks;
    session.board = g.board;
    session.movers.assign(g.movers.begin(), g.movers.end());
    session.respawnQueue.assign(g.respawnQueue.begin(), g.respawnQueue.end());
    session.owedDoom = g.owedDoom;
    session.reverseTime = g.reverseTime;
    session.rules.Assign(g.rules);
    // The rules' runtime values follow the game read.
    session.rules.SetLevel(session.round);
    session.rules.SetCrowns(session.crownsCollected);
    return FileLoad::Read;
}

FileLoad LoadGameSave(GameSession& session, const std::filesystem::path& file) {
    FileLoad result;
    std::string problem;
    const auto bytes = ReadFileBytes(file, result, kMaxGameFileBytes, &problem);
    if (bytes) result = ReadGameSave(session, *bytes, &problem);
    if (IsUnusable(result)) problem = "the saved game is not continued: " + problem;
    KeepUnusableFile(file, result, problem, bytes);
    return result;
}

bool SaveGameSave(const GameSession& session, const std::filesystem::path& file, std::string* error, bool* tooLarge) {
    return WriteSaveFile(file, WriteGameSave(session), kMaxGameFileBytes, error, tooLarge);
}

}  // namespace fizzant
