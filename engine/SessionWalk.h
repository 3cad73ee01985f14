#pragma once
// One walk over every field of a game session that the game is played by,
// always in the same order, for whoever reduces a session to a digest (a
// recording's end, the golden games of the tests) or compares two sessions.
// Each digest takes the walk as a whole and names the few fields it leaves
// out, so a field added to the session reaches every digest once it is in
// the walk; SessionWalk.cpp stops compiling when the session changes size,
// as a reminder to put the new field here.
#include <cstddef>

namespace fizzant {

class GameSession;

// The fields, in walk order. A list gives its length first, as an unsigned
// 64-bit count, then each entry.
enum class SessionField {
    State,
    Board,       // every stored cell, in storage order
    MoverCount,  // movers.size()
    Movers,      // each mover: pos, cell, state, target, timer, prevPos
    CrownsCollected,
    Lives,
    LetterMarks,  // the five characters, no length
    Round,
    RuleIndex,
    TotalScore,
    PoppedCount,
    DroppedCount,
    FriendsPopped,
    EnemiesDropped,
    Arrivals,
    PushEnergy,
    SlowEnergy,
    SlowTime,
    BoostOn,
    SlowOn,
    ReverseTime,
    PushEnergyPending,
    SlowEnergyPending,
    SpinAngle,
    OwedPlain,
    OwedWild,
    OwedDoom,
    ArrivalClock,
    RespawnCount,  // respawnQueue.size()
    RespawnQueue,  // each waiting creature's code
    LetterSlots,   // the level's letters of this round
    Level,         // the level's round number - 1
    LevelCrowns,   // the level's crown count that drives the speed-up
    BubbleInterval,
    LastStepTime,  // the clock's reading at the previous step
};

// How a cell of the board, or the one a mover carries, is taken.
enum class CellForm {
    // Its game values: creature, settled, animation phase and speed, facing,
    // frame and content. The redraw flag is the screen's (drawing clears it),
    // so a game watched and the same game played headless agree.
    GameValues,
    // Its 48 bytes as GAME.SAV stores them, redraw flag and zero padding too.
    Stored,
};

class SessionFieldVisitor {
public:
    virtual ~SessionFieldVisitor() = default;
    // The little-endian bytes of (a piece of) one field's value. A field may
    // come in several pieces, one after another (a cell's values, each
    // mover's members); what counts is their bytes in order.
    virtual void Value(SessionField field, const void* data, size_t size) = 0;
};

// Hands every field of `session` to `visitor`, in SessionField order.
// Not walked, as nothing in play depends on them: the screen's redrawAll,
// the table speeds the window sets, the level's settings (fixed for the
// game) and high scores, the clock, events and observer the session is
// given, and the stand-in cell beyond the storage.
void WalkSession(const GameSession& session, CellForm cells, SessionFieldVisitor& visitor);

}  // namespace fizzant
