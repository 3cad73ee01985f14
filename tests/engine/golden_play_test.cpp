// A long seeded game on every built-in level, reduced to one 64-bit digest of
// everything the session holds and every sound it asked for. The digests were
// recorded from the game as it plays; a change that leaves them alone plays the
// same game bit for bit. Only a deliberate change of the rules of play may
// record new ones: the failure prints them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "base/Clock.h"
#include "base/Fnv.h"
#include "base/Random.h"
#include "engine/GameSession.h"
#include "engine/SessionWalk.h"

namespace fizzant {
namespace {

constexpr int kSteps = 20000;  // ten minutes of play per level

using Digest = Fnv1a;

// Everything a step may change: every field of the session, the cells as
// their stored bytes, redraw flags too. The recorded values were made without
// the rule index, the respawn queue's length and the level's runtime fields,
// so these stay out.
class SessionFields final : public SessionFieldVisitor {
public:
    explicit SessionFields(Digest& digest) : d(digest) {}
    void Value(SessionField field, const void* data, size_t size) override {
        switch (field) {
        case SessionField::RuleIndex:
        case SessionField::RespawnCount:
        case SessionField::LetterSlots:
        case SessionField::Level:
        case SessionField::LevelCrowns:
        case SessionField::BubbleInterval: return;
        default: d.Bytes(data, size);
        }
    }

private:
    Digest& d;
};

void AddSession(Digest& d, const GameSession& s) {
    SessionFields fields(d);
    WalkSession(s, CellForm::Stored, fields);
    d.Value(SharedRandom().State());
}

// Moves on by 3 ms each time it is read, so a second reading within a step
// (after a pop) sees time pass.
class CreepingClock final : public Clock {
public:
    uint32_t Milliseconds() const override { return now_ += 3; }
    void Advance(uint32_t ms) { now_ += ms; }

private:
    mutable uint32_t now_ = 4000;
};

struct Recorder final : SessionEvents {
    explicit Recorder(Digest& digest) : d(digest) {}
    void PlaySound(int id) override { d.Value(id); }
    void StartCursorFade() override { d.Value(-1); }
    Digest& d;
};

// The player's hand, from a generator of its own: it follows a moving bubble
// from below for a while, pushing it up, now and then jumps or wanders, changes
// the buttons, and steps 20 to 39 ms with the odd long pause. Integer draws
// only, so it reads the same everywhere.
class Hand {
public:
    explicit Hand(uint32_t seed) : state_(seed) {}

    void Step(GameSession& s, CreepingClock& clock) {
        if (hold_-- <= 0) {
            hold_ = static_cast<int>(Draw(60));
            follow_ =
                s.movers.empty() || Draw(4) == 0 ? -1 : static_cast<int>(Draw(static_cast<uint32_t>(s.movers.size())));
            offsetX_ = (static_cast<int32_t>(Draw(81)) - 40) / 100.0;
            if (follow_ < 0) {
                aimX_ = static_cast<int32_t>(Draw(2200)) / 100.0 - 1.0;
                aimY_ = static_cast<int32_t>(Draw(1900)) / 100.0 - 1.0;
            }
        }
        if (follow_ >= 0 && static_cast<size_t>(follow_) < s.movers.size()) {
            const Vec2 p = s.movers[static_cast<size_t>(follow_)].pos;
            aimX_ = p.x + offsetX_;
            aimY_ = p.y + 1.1;
        } else {
            aimX_ += (static_cast<int32_t>(Draw(61)) - 30) / 100.0;
            aimY_ += (static_cast<int32_t>(Draw(61)) - 30) / 100.0;
        }
        if (Draw(100) < 5) primary_ = !primary_;
        const bool secondary = Draw(150) == 0;
        clock.Advance(Draw(300) == 0 ? 700 : 20 + Draw(20));
        s.Step(aimX_, aimY_, primary_, secondary);
    }

private:
    uint32_t Draw(uint32_t n) {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) % n;
    }

    uint32_t state_;
    int hold_ = 0;
    int follow_ = -1;       // the mover followed, or -1
    double offsetX_ = 0.0;  // beside the followed mover
    double aimX_ = 10.0;
    double aimY_ = 10.0;
    bool primary_ = false;
};

// A built-in level 0..4, or 5: a busy one of three colours where bubbles
// come fast and most hold a creature.
uint64_t PlayLevel(int32_t level) {
    Digest d;
    Recorder events(d);
    CreepingClock clock;
    SharedRandom().Seed(500 + level);
    GameSession s;
    s.SetClock(&clock);
    s.SetEvents(events);
    s.rules.SetBuiltIn(level);
    if (level == LevelRules::BuiltInCount()) {
        s.rules.colourCount = 3;
        s.rules.arrivalRate = 1.0;
        s.rules.creatureRate = 1.0;
        s.rules.strongCreatures = 0.5;
        s.rules.wildRate = 0.1;
        s.rules.doomRate = 0.1;
    }
    s.NewGame();
    Hand hand(900 + level);
    for (int k = 0; k < kSteps; ++k) {
        hand.Step(s, clock);
        d.Value(SharedRandom().State());
        d.Value(s.movers.size());
        if (k % 250 == 0) AddSession(d, s);
        // What the screen and the player do after the step.
        if (s.IsRoundWon()) {
            s.state = SessionState::RoundWon;
            s.NextRound();
        } else if (s.IsGameLost()) {
            s.EndGame();
            AddSession(d, s);
            s.NewGame();
        }
    }
    AddSession(d, s);
    return d.Result();
}

TEST(GoldenPlay, EachLevelPlaysTheRecordedGame) {
    const uint64_t recorded[] = {
        0xf75d05526fb8e04bULL, 0x6c06f8d5f76b3025ULL, 0x15137343618abe9dULL,
        0xd790e9a65ea09845ULL, 0x6540f2dc789efab9ULL, 0x35b77a47eabe11d4ULL,
    };
    static_assert(std::size(recorded) == LevelRules::BuiltInCount() + 1);
    for (int32_t level = 0; level <= LevelRules::BuiltInCount(); ++level) {
        const uint64_t digest = PlayLevel(level);
        EXPECT_EQ(digest, recorded[level]) << "level " << level << ": 0x" << std::hex << digest << "ULL";
    }
}

}  // namespace
}  // namespace fizzant
