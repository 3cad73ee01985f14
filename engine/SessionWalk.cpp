// The walk over a session's fields.
#include "engine/SessionWalk.h"

#include <cstdint>

#include "engine/GameSession.h"

namespace fizzant {

// A mover's members follow one another without a gap, so taking them one by
// one gives the record's own bytes.
static_assert(sizeof(MovingBubble) == sizeof(MovingBubble::pos) + sizeof(MovingBubble::cell) +
                                          sizeof(MovingBubble::state) + sizeof(MovingBubble::target) +
                                          sizeof(MovingBubble::timer) + sizeof(MovingBubble::prevPos));

// The session's size on the 64-bit builds with GNU's standard library (GCC
// and Clang, x86-64 and aarch64). It changes when a field is added to
// GameSession or its LevelRules: walk the new field in WalkSession below (or
// add it to the list of what is not walked in SessionWalk.h, with the
// reason), then write the new size here.
#if defined(__GLIBCXX__) && UINTPTR_MAX == UINT64_MAX
static_assert(sizeof(GameSession) == 58392,
              "GameSession changed: take the new field into WalkSession, then update this size");
#endif

namespace {

class Walk {
public:
    Walk(CellForm cells, SessionFieldVisitor& visitor) : cells_(cells), visitor_(visitor) {}

    template <typename T>
    void Value(SessionField field, const T& v) {
        visitor_.Value(field, &v, sizeof v);
    }

    void Cell(SessionField field, const HexCell& c) {
        if (cells_ == CellForm::Stored) {
            Value(field, c);
            return;
        }
        Value(field, c.creature);
        Value(field, c.settled);
        Value(field, c.animPhase);
        Value(field, c.animSpeed);
        Value(field, c.facing);
        Value(field, c.animFrame);
        Value(field, c.content);
    }

private:
    CellForm cells_;
    SessionFieldVisitor& visitor_;
};

}  // namespace

void WalkSession(const GameSession& s, CellForm cells, SessionFieldVisitor& visitor) {
    using F = SessionField;
    Walk w(cells, visitor);
    w.Value(F::State, s.state);
    for (const HexCell& c : s.board) w.Cell(F::Board, c);
    w.Value(F::MoverCount, static_cast<uint64_t>(s.movers.size()));
    for (const MovingBubble& b : s.movers) {
        w.Value(F::Movers, b.pos);
        w.Cell(F::Movers, b.cell);
        w.Value(F::Movers, b.state);
        w.Value(F::Movers, b.target);
        w.Value(F::Movers, b.timer);
        w.Value(F::Movers, b.prevPos);
    }
    w.Value(F::CrownsCollected, s.crownsCollected);
    w.Value(F::Lives, s.lives);
    visitor.Value(F::LetterMarks, s.letterMarks.data(), s.letterMarks.size());
    w.Value(F::Round, s.round);
    w.Value(F::RuleIndex, s.ruleIndex);
    w.Value(F::TotalScore, s.totalScore);
    w.Value(F::PoppedCount, s.poppedCount);
    w.Value(F::DroppedCount, s.droppedCount);
    w.Value(F::FriendsPopped, s.friendsPopped);
    w.Value(F::EnemiesDropped, s.enemiesDropped);
    w.Value(F::Arrivals, s.arrivals);
    w.Value(F::PushEnergy, s.pushEnergy);
    w.Value(F::SlowEnergy, s.slowEnergy);
    w.Value(F::SlowTime, s.slowTime);
    w.Value(F::BoostOn, s.boostOn);
    w.Value(F::SlowOn, s.slowOn);
    w.Value(F::ReverseTime, s.reverseTime);
    w.Value(F::PushEnergyPending, s.pushEnergyPending);
    w.Value(F::SlowEnergyPending, s.slowEnergyPending);
    w.Value(F::SpinAngle, s.spinAngle);
    w.Value(F::OwedPlain, s.owedPlain);
    w.Value(F::OwedWild, s.owedWild);
    w.Value(F::OwedDoom, s.owedDoom);
    w.Value(F::ArrivalClock, s.arrivalClock);
    w.Value(F::RespawnCount, static_cast<uint64_t>(s.respawnQueue.size()));
    for (const int32_t code : s.respawnQueue) w.Value(F::RespawnQueue, code);
    for (const int32_t slot : s.rules.letterSlots) w.Value(F::LetterSlots, slot);
    w.Value(F::Level, s.rules.level);
    w.Value(F::LevelCrowns, s.rules.crowns);
    w.Value(F::BubbleInterval, s.rules.bubbleInterval);
    w.Value(F::LastStepTime, s.lastStepTime);
}

}  // namespace fizzant
