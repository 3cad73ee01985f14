// Freed creatures: their effects on landing, the letters, the returning
// enemies and the animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "base/Creatures.h"
#include "engine/GameSession.h"
#include "tests/engine/fixtures/round_fixtures.h"

namespace fizzant {
namespace {

using fixtures::AddFreedCreature;
using fixtures::SoundLog;
using fixtures::StartOnEmptyBoard;

// Lands each code once on an otherwise empty board and checks the sound, the mover's state and the
// counters that the creature changes.
TEST(Creatures, LandingEffectsAndSounds) {
    struct Case {
        int32_t creature;
        int sound;  // 0: none
        std::function<void(const GameSession&)> check;
    };
    // Every case starts with both energies at 0.6 and nothing owed.
    const Case cases[] = {
        {10, 285, [](const GameSession& s) { EXPECT_EQ(s.pushEnergyPending, 0.25); }},
        {11, 286, [](const GameSession& s) { EXPECT_EQ(s.slowEnergyPending, 0.25); }},
        {12, 288, [](const GameSession& s) { EXPECT_EQ(s.owedWild, 3); }},
        {18, 289, [](const GameSession& s) { EXPECT_EQ(s.owedWild + s.owedPlain + s.owedDoom, 0); }},
        {19, 280, [](const GameSession& s) { EXPECT_EQ(s.owedWild, 10); }},
        {-20, 287, [](const GameSession& s) { EXPECT_EQ(s.owedPlain, 3); }},
        {-19, 287, [](const GameSession& s) { EXPECT_EQ(s.owedPlain, 3); }},
        {-18, 279, [](const GameSession& s) { EXPECT_EQ(s.owedPlain, 7); }},
        {-17, 279, [](const GameSession& s) { EXPECT_EQ(s.owedPlain, 7); }},
        {-16, 278, [](const GameSession& s) { EXPECT_EQ(s.owedPlain, 12); }},
        {-15, 278, [](const GameSession& s) { EXPECT_EQ(s.owedPlain, 12); }},
        {-14, 281, [](const GameSession& s) { EXPECT_EQ(s.owedDoom, 8); }},
        {-13, 281, [](const GameSession& s) { EXPECT_EQ(s.owedDoom, 8); }},
        {-12, 282, [](const GameSession& s) { EXPECT_EQ(s.reverseTime, 10.0); }},
        {-11, 282, [](const GameSession& s) { EXPECT_EQ(s.reverseTime, 10.0); }},
        {-10, 283, nullptr},
        {-9, 283, nullptr},
        {-8, 277,
         [](const GameSession& s) {
             // The pending amount is minus the whole energy held at that moment, here 0.6, so the
             // drain ends at 0.
             EXPECT_EQ(s.pushEnergyPending, -0.6);
             EXPECT_EQ(s.slowEnergyPending, -0.6);
             EXPECT_EQ(s.pushEnergy, 0.6);  // drained gradually, not at once
         }},
        {-7, 277, [](const GameSession& s) { EXPECT_EQ(s.slowEnergyPending, -0.6); }},
        {20, 284,
         [](const GameSession& s) {
             EXPECT_EQ(s.crownsCollected, 1);
             EXPECT_EQ(s.rules.crowns, 1);  // the arrivals speed up
             // One crown of the three needed is not enough.
             EXPECT_FALSE(s.IsRoundWon());
         }},
        {7, 0, nullptr},  // a code without an effect only lands
        {-21, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.creature);
        // A fresh session per case keeps owed bubbles and pending energy from adding up across
        // cases.
        GameSession s;
        SoundLog log;
        StartOnEmptyBoard(s, log);
        s.pushEnergy = 0.6;
        s.slowEnergy = 0.6;
        MovingBubble& b = AddFreedCreature(s, c.creature);
        // A timer other than 0 shows that landing restarts it for the stay at the bottom.
        b.timer = 40;
        s.LandingTest(b);
        EXPECT_EQ(b.state, MoverState::Landed);
        EXPECT_EQ(b.timer, 0);
        // The whole log is compared, so a second sound or an unexpected one fails as well.
        EXPECT_EQ(log.sounds, c.sound ? std::vector<int>{c.sound} : std::vector<int>{});
        // An empty std::function tests as false, so cases with nullptr check just the landing and
        // the sound.
        if (c.check) c.check(s);
    }
}

// The list of creatures the manual and the tools show is the set of codes
// that do something on landing.
TEST(Creatures, TheCreatureListHoldsExactlyTheCodesWithAnEffect) {
    // The range runs past the known codes on both sides, so a code with an effect but no list
    // entry is found too.
    for (int32_t code = -40; code <= 40; ++code) {
        // A mover without a creature does not land at all, so None has no place in this
        // comparison.
        if (code == Creature::None) continue;
        GameSession s;
        SoundLog log;
        StartOnEmptyBoard(s, log);
        s.LandingTest(AddFreedCreature(s, code));
        // The sound stands for the effect, and the equality works both ways: listed codes must
        // sound and unlisted ones must stay silent.
        EXPECT_EQ(!log.sounds.empty(), FindCreature(code) != nullptr) << code;
    }
}

TEST(Creatures, OnlyAFreedCreatureLands) {
    // A dropped bubble keeps its content: its enemy is lost without effect.
    GameSession s;
    SoundLog log;
    StartOnEmptyBoard(s, log);
    s.pushEnergy = s.slowEnergy = 0.6;
    MovingBubble& dropped = AddFreedCreature(s, -8);
    // Content 3 makes this an ordinary coloured bubble that still holds its enemy, unlike a
    // creature freed from its bubble.
    dropped.cell.content = 3;
    s.LandingTest(dropped);
    // The mover keeps falling and its energies stay untouched, although -8 would drain both if it
    // landed.
    EXPECT_EQ(dropped.state, MoverState::Falling);
    EXPECT_EQ(s.pushEnergyPending, 0.0);
    EXPECT_EQ(s.slowEnergyPending, 0.0);
    // An empty burst bubble neither.
    MovingBubble& empty = AddFreedCreature(s, Creature::None);
    s.LandingTest(empty);
    EXPECT_EQ(empty.state, MoverState::Falling);
    EXPECT_TRUE(log.sounds.empty());
}

TEST(Creatures, LettersCompleteTheWordForAnExtraLife) {
    GameSession s;
    SoundLog log;
    StartOnEmptyBoard(s, log);
    // Codes 13 to 17 are the five letters in order, so this loop marks the first four and leaves
    // the last one open.
    for (int32_t letter = 0; letter < 4; ++letter) s.LandingTest(AddFreedCreature(s, 13 + letter));
    EXPECT_EQ(log.sounds, (std::vector<int>{219, 219, 219, 219}));
    EXPECT_EQ(s.letterMarks, "****-");
    EXPECT_EQ(s.lives, 3);

    // A letter collected again changes nothing, but still sounds.
    s.LandingTest(AddFreedCreature(s, 14));
    // Code 14 is the second letter, whose mark is already set.
    EXPECT_EQ(s.letterMarks, "****-");
    EXPECT_EQ(log.sounds.back(), 219);

    s.LandingTest(AddFreedCreature(s, 17));
    EXPECT_EQ(log.sounds.back(), 224);
    // Four letters, one repeat and the last letter make six sounds, so completing the word plays
    // 224 in place of 219 and not in addition.
    EXPECT_EQ(log.sounds.size(), 6u);
    // The marks are cleared when the word is complete, so the next word starts from nothing.
    EXPECT_EQ(s.letterMarks, "-----");
    EXPECT_EQ(s.lives, 4);

    // The result tells whether the word is now complete. Index 2 counts from 0, so the third mark
    // is set.
    EXPECT_FALSE(s.CollectLetter(2));
    EXPECT_EQ(s.letterMarks, "--*--");
}

TEST(Creatures, ThreeCrownsWinTheRound) {
    GameSession s;
    SoundLog log;
    StartOnEmptyBoard(s, log);
    for (int i = 0; i < 3; ++i) {
        // Checked before each landing, so 0, 1 and 2 crowns are all shown not to win.
        EXPECT_FALSE(s.IsRoundWon());
        s.LandingTest(AddFreedCreature(s, Creature::Crown));
    }
    EXPECT_TRUE(s.IsRoundWon());
    EXPECT_EQ(s.crownsCollected, 3);
    EXPECT_EQ(log.sounds, (std::vector<int>{284, 284, 284}));
}

TEST(Creatures, EndOfTheStayAtTheBottom) {
    // The other movers are placed relative to this point, so their distances to the tested
    // creature can be read off the cases.
    const Vec2 here{6.0, 16.887495374};
    struct Case {
        const char* what;
        int32_t creature;
        std::vector<Vec2> others;  // other movers
        MoverState expected;
        bool queued;
    };
    const Case cases[] = {
        {"a friend ends", 10, {}, MoverState::Dead, false},
        {"an enemy that does not return ends", -20, {}, MoverState::Dead, false},
        {"a returning enemy alone floats up again", -19, {}, MoverState::Spawned, false},
        {"the strongest returning enemy too", -7, {}, MoverState::Spawned, false},
        {"a mover at exactly its place does not count", -19, {here}, MoverState::Spawned, false},
        {"a mover 1.06 away leaves room", -13, {{here.x + 1.06, here.y}}, MoverState::Spawned, false},
        {"a mover closer than 1.05 sends it to the queue", -19, {{here.x - 0.6, here.y - 0.8}}, MoverState::Dead, true},
        {"the same for every returning code", -11, {{here.x, here.y - 1.04}}, MoverState::Dead, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameSession s;
        SoundLog log;
        StartOnEmptyBoard(s, log);
        // The others hold no creature; their positions alone decide whether there is room.
        for (const Vec2 o : c.others) AddFreedCreature(s, Creature::None, o);
        MovingBubble& b = AddFreedCreature(s, c.creature, here);
        b.SetState(MoverState::Landed);
        // EndLanded is called directly, so the timer does not trigger it here. Its value shows
        // that a return to Spawned sets it back to 0.
        b.timer = 2010;
        const HexCell before = b.cell;
        s.EndLanded(b);
        // The limit is a distance, not a difference per axis: offsets of 0.6 and 0.8 give 1.0,
        // which is under 1.05 and sends the creature to the queue.
        EXPECT_EQ(b.state, c.expected);
        EXPECT_EQ(b.pos, here);
        // The code stays in the mover even when it is queued and the mover is dead.
        EXPECT_EQ(b.cell.creature, c.creature);
        if (c.expected == MoverState::Spawned) {
            // A bubble of a random colour around the same enemy; nothing else changes.
            EXPECT_GE(b.cell.content, 0);
            EXPECT_LT(b.cell.content, s.rules.ColourCount());
            // The speed would be drawn anew by Init, so an equal speed shows that the cell was
            // given a colour without being initialised again.
            EXPECT_EQ(b.cell.animSpeed, before.animSpeed);
            EXPECT_EQ(b.timer, 0);
        }
        // The queue keeps just the creature's code. Position and colour are not part of it.
        EXPECT_EQ(s.respawnQueue, c.queued ? std::deque<int32_t>{c.creature} : std::deque<int32_t>{});
    }
}

TEST(CreatureAnimation, FramesFollowThePhase) {
    SharedRandom().Seed(2);
    HexCell cell;
    cell.Init(0, 10);
    // Init draws a random speed. With 1.0 the phase advances by exactly the step time, which the
    // numbers below rely on.
    cell.animSpeed = 1.0;
    // Init leaves redraw at 1, so it is cleared to make the flag set by Animate visible.
    cell.redraw = 0;
    // The first call after Init starts the cycle.
    GameSession::Animate(cell, 0.8, -1.0, 0.03);
    // Init left the phase at -0.1, which means waiting. The negative pause asks for no rest, so
    // the cycle starts at a tiny positive phase instead of adding the step.
    EXPECT_EQ(cell.animPhase, 0.000001);
    EXPECT_EQ(cell.animFrame, 0);
    EXPECT_EQ(cell.redraw, 0);
    // A quarter of the period is a frame.
    cell.animPhase = 0.19;
    GameSession::Animate(cell, 0.8, -1.0, 0.02);
    // 0.19 + 0.02 = 0.21 is past 0.8 / 4 = 0.2, so the second frame begins and the creature is
    // flagged for redraw.
    EXPECT_EQ(cell.animFrame, 1);
    EXPECT_EQ(cell.redraw, 2);
    // Past the period the next cycle starts at once...
    cell.animPhase = 0.79;
    GameSession::Animate(cell, 0.8, -1.0, 0.03);
    // 0.79 + 0.03 = 0.82, and the 0.02 beyond the period of 0.8 is carried over, so no time is
    // lost between cycles.
    EXPECT_NEAR(cell.animPhase, 0.02, 1e-12);
    EXPECT_EQ(cell.animFrame, 0);
    // ...unless the creature rests between cycles.
    cell.animPhase = 0.79;
    cell.animFrame = 3;
    GameSession::Animate(cell, 0.8, 9.0, 0.03);
    // With a pause the excess is dropped: the phase goes back to the waiting value and the frame
    // to 0.
    EXPECT_EQ(cell.animPhase, -0.1);
    EXPECT_EQ(cell.animFrame, 0);
}

TEST(CreatureAnimation, RestsAboutThePauseAtAnyStepLength) {
    // The chance that a rest ends in a given step has to scale with the step length, or the mean
    // rest would depend on the frame rate.
    for (const double dt : {0.001, 0.017, 0.03, 0.1}) {
        SCOPED_TRACE(dt);
        SharedRandom().Seed(77);
        HexCell cell;
        cell.Init(0, -20);
        const CreatureTiming timing = CreatureAnimationTiming(-20);
        // The mean checked at the end is built on this pause, so a changed timing table stops the
        // test here.
        ASSERT_EQ(timing.boardPause, 9.0);
        cell.animPhase = -0.1;
        double waited = 0.0;
        int rests = 0;
        for (int64_t i = 0; rests < 2000; ++i) {
            // Read before the call, because Animate may end the rest and the step would then be
            // missed in the sum.
            const bool waiting = cell.animPhase < 0;
            GameSession::Animate(cell, timing.boardPeriod, timing.boardPause, dt);
            if (waiting) waited += dt;
            // Count each rest once, when it ends; skip the cycles themselves.
            if (waiting && cell.animPhase >= 0) {
                ++rests;
                // Putting the phase back to waiting starts the next rest without playing the cycle
                // in between.
                cell.animPhase = -0.1;
            }
        }
        // At 1 ms steps a draw modulo 9000 of 0..32767 hits 0 one time in 8192: about 8.2 s.
        EXPECT_NEAR(waited / rests, 9.0, 1.2) << "mean rest";
    }
}

TEST(CreatureAnimation, BoardAndMovingCreatures) {
    GameSession s;
    SoundLog log;
    StartOnEmptyBoard(s, log);
    // In the board an enemy -20 rests after each cycle.
    fixtures::PutBubble(s, {4, 3}, -20);
    HexCell& boardCell = s.CellAt({4, 3});
    // One step of 0.03 from here crosses the period of 0.8, so the same call shows what happens at
    // the end of a cycle. The mover below starts at the same phase for comparison.
    boardCell.animPhase = 0.79;
    boardCell.animSpeed = 1.0;
    // Moving, it never rests and turns the way it goes.
    MovingBubble& left = AddFreedCreature(s, -20, {5.0, 10.0});
    // The previous place is 0.03 to the right of the current one, so the creature is moving left.
    // Its facing starts at 0 so that a turn can be seen.
    left.prevPos = {5.03, 10.0};
    left.cell.facing = 0;
    left.cell.animPhase = 0.79;
    left.cell.animSpeed = 1.0;
    MovingBubble& slow = AddFreedCreature(s, 10, {8.0, 10.0});
    slow.prevPos = {7.99, 10.0};
    slow.cell.facing = 1;
    MovingBubble& letter = AddFreedCreature(s, 13, {11.0, 10.0});
    // A move of 0.1 to the right is enough to turn other creatures, so an unchanged facing is due
    // to the letter and not to a small movement.
    letter.prevPos = {10.9, 10.0};
    letter.cell.facing = 1;

    s.AnimateCreatures(0.03);
    EXPECT_EQ(boardCell.animPhase, -0.1);
    // Same phase and same step as the board cell, but the mover carries 0.02 into its next cycle
    // instead of resting.
    EXPECT_NEAR(left.cell.animPhase, 0.02, 1e-12);
    // Facing 1 is left and 0 is right, as the last check with the move to the right shows.
    EXPECT_EQ(left.cell.facing, 1);
    EXPECT_EQ(slow.cell.facing, 1);    // moved too little to turn
    EXPECT_EQ(letter.cell.facing, 1);  // letters do not turn

    // The same creature now moves 0.1 to the right instead of 0.01, which is enough to turn it.
    slow.prevPos = {7.9, 10.0};
    s.AnimateCreatures(0.03);
    EXPECT_EQ(slow.cell.facing, 0);
}

}  // namespace
}  // namespace fizzant
