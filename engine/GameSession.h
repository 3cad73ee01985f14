#pragma once
// The game engine: everything that makes up a game in progress (the packed
// board, the bubbles and creatures that move, the session's own copy of the
// level, lives, letters, counters and energies), advanced by one Step per tick.
//
// Index
//   [SECTION] Session states and step time
//   [SECTION] Game and round            (GameSession.cpp)
//   [SECTION] Board                     (Board.cpp)
//   [SECTION] Moving bubbles and docking (Movers.cpp)
//   [SECTION] Popping and dropping      (Popping.cpp)
//   [SECTION] Creatures                 (Creatures.cpp)
//   [SECTION] Rounds and scoring        (Rounds.cpp)
//   [SECTION] Controls and energy       (Controls.cpp)
//   [SECTION] Fields
//
// The session reaches the outside only through the millisecond clock
// (GameClock() unless SetClock names another), SharedRandom() and the
// SessionEvents it is given.
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "engine/CellCoord.h"
#include "engine/HexCell.h"
#include "engine/HexGrid.h"
#include "engine/MovingBubble.h"
#include "engine/PlayObserver.h"
#include "engine/SessionEvents.h"
#include "engine/Vec2.h"
#include "rules/LevelRules.h"

namespace fizzant {

//-----------------------------------------------------------------------------
// [SECTION] Session states and step time
//-----------------------------------------------------------------------------

enum class SessionState : int32_t {
    NoGame = 0,         // constructed, no game started
    Playing = 1,        // a round is being played; Step works only here
    RoundWon = 2,       // the round's crowns are collected; the summary is shown
    GameOver = 3,       // no lives left; the game-over summary is shown
    ShowingScores = 4,  // the high-score table is shown after game over
};

// The inputs and elapsed time of the step being run, handed to its phases.
struct StepContext {
    Vec2 aim;            // the pointer in board units
    uint32_t dtMs = 1;   // elapsed milliseconds 1..100; lengthened after a popping pop check
    double dt = 0.001;   // elapsed seconds, dtMs x 0.001 before any lengthening
    double dt30 = 0.03;  // dt x 30: the motion unit (0.9 for a 30 ms step)
};

inline constexpr uint32_t kMaxStepMs = 100;

// Milliseconds a step covers: the unsigned difference now - previous,
// clamped to 1..100, so a pause or a clock wrap becomes one 100 ms step.
constexpr uint32_t StepMilliseconds(uint32_t now, uint32_t previous) {
    const uint32_t d = now - previous;
    return d > kMaxStepMs ? kMaxStepMs : (d < 1 ? 1 : d);
}

// dtMs lengthened by the time a popping pop check took (unsigned sum, at most 100).
constexpr uint32_t LengthenedStepMilliseconds(uint32_t dtMs, uint32_t now, uint32_t previous) {
    const uint32_t sum = dtMs + (now - previous);
    return sum > kMaxStepMs ? kMaxStepMs : sum;
}

// A force and whether anything contributed to it.
struct ForceResult {
    Vec2 force;
    bool any = false;
};

// A collision-limited displacement and its contact flags (ContactWall, ...).
struct MoveResult {
    Vec2 moved;
    int flags = 0;
};

class GameSessionTestAccess;  // tests' window onto the step phases

class GameSession {
public:
    //-------------------------------------------------------------------------
    // [SECTION] Game and round (GameSession.cpp)
    //-------------------------------------------------------------------------

    GameSession();  // NoGame, 0 lives, empty lists, default rules

    // The screen's sounds and cursor fade; NullSessionEvents until set.
    void SetEvents(SessionEvents& events) { events_ = &events; }
    SessionEvents& Events() const { return *events_; }
    // The millisecond clock Step reads; nullptr means GameClock().
    void SetClock(const Clock* clock) { clock_ = clock; }
    // Who sees the game as it is played (a recording); nullptr: nobody.
    void SetObserver(PlayObserver* observer) { observer_ = observer; }
    PlayObserver* Observer() const { return observer_; }

    void NewGame();   // 3 lives, no letters, round 1, energies 0.5, then NewRound
    void NewRound();  // counters, movers, owed bubbles reset; a fresh board; Playing

    // One tick of play: the aim point in board units, the primary button held,
    // the secondary button held (or the confirmation key latched). Does
    // nothing at all unless the session is Playing.
    void Step(double aimX, double aimY, bool primaryDown, bool secondaryDown);

    bool IsRoundWon() const;      // crownsCollected >= rules.CrownsPerRound()
    bool IsGameLost() const;      // lives < 1
    double SlowTimeLeft() const;  // 6.0 - slowTime

    //-------------------------------------------------------------------------
    // [SECTION] Board (Board.cpp)
    //-------------------------------------------------------------------------

    // The stored cell; coordinates outside the 40 x 30 storage read as an
    // Outside cell without creature (writes to it are discarded).
    const HexCell& CellAt(CellCoord c) const;
    HexCell& CellAt(CellCoord c);
    // Rows 1..boardRows; odd rows columns 1..boardColumns, even rows 1..boardColumns-1.
    bool IsOnBoard(CellCoord c) const;
    // Board order: along a row from column 1, then the next row. False once
    // the last row is done. A walk starts at (1, 1).
    bool NextCell(CellCoord& c) const;
    // The Empty board cell to dock into nearest p, searched in widening squares
    // from NearestCell(p). Empty when the board holds no Empty cell at all: the
    // caller then does not dock.
    std::optional<CellCoord> ChooseLandingCell(Vec2 p) const;

    // Redraw flags, for the screen.
    void ClearRedrawFlags();
    bool AnyCellToRedraw() const;
    void MarkNeighboursForRedraw(CellCoord n);
    void MarkCreaturesForRedraw();

    // The round fill: every stored cell Outside, then the first rows of
    // bubbles, three letters and three crowns. Draws from SharedRandom().
    void FillBoard();

    //-------------------------------------------------------------------------
    // [SECTION] Moving bubbles and docking (Movers.cpp)
    //-------------------------------------------------------------------------

    std::optional<Vec2> FindArrivalPlace();                                     // up to 20 tries near the bottom
    ForceResult BoardPull(Vec2 p) const;                                        // pull toward nearby packed bubbles
    Vec2 Sweep(const MovingBubble& b, Vec2 d, double limit, int& flags) const;  // sets or clears ContactBubble
    Vec2 PushOut(Vec2 p) const;                                                 // out of overlapping packed bubbles

    //-------------------------------------------------------------------------
    // [SECTION] Popping and dropping (Popping.cpp)
    //-------------------------------------------------------------------------

    bool PopCheck();                                                     // step phase 6: some group popped
    void GroupFill(std::vector<CellCoord>& list, int32_t colour) const;  // colour: a colour or Content::Wild
    void Release(CellCoord cell, bool popped);                           // a board bubble becomes a mover
    std::vector<CellCoord> FindUnsupported() const;                      // bubbles not connected to row 1
    bool DropUnsupported();                                              // something dropped
    void ClearLowerRows(double keep);                                    // keep: fraction of the rows to keep

    //-------------------------------------------------------------------------
    // [SECTION] Creatures (Creatures.cpp)
    //-------------------------------------------------------------------------

    void LandingTest(MovingBubble& b);      // a Falling bubble near the bottom
    void LandedBehaviour(MovingBubble& b);  // a Landed creature 18 after its move: pops around it
    void EndLanded(MovingBubble& b);        // a Landed bubble whose stay is over
    bool CollectLetter(int32_t index);      // index 0..4; true: the word is complete
    bool CullFriends();                     // true: some friend was killed
    void AnimateCreatures(double dt);       // step phase 10
    static void Animate(HexCell& cell, double period, double pause, double dt);

    //-------------------------------------------------------------------------
    // [SECTION] Rounds and scoring (Rounds.cpp)
    //-------------------------------------------------------------------------

    void BottomCheck();                        // step phase 13: a bubble in the two lowest rows costs a life
    int32_t RoundScore(bool withBonus) const;  // the four count lines, plus the time bonus (engine/Scoring.h)
    void NextRound();                          // the player confirmed the round summary
    // The session enters GameOver and its total takes the lost round's points
    // (no bonus). Once per game: a session already in GameOver is left alone.
    void EndGame();

    //-------------------------------------------------------------------------
    // [SECTION] Controls and energy (Controls.cpp)
    //-------------------------------------------------------------------------

    void PointerPush(const MovingBubble& b, Vec2& m, const StepContext& t);  // adds the pointer's push to m

    //-------------------------------------------------------------------------
    // [SECTION] Fields, in declaration order
    //-------------------------------------------------------------------------

    SessionState state = SessionState::NoGame;
    std::array<HexCell, kStorageCells> board{};  // 40 x 30, column by column (StorageIndex)
    LevelRules rules;                            // the session's own copy of the level
    std::deque<MovingBubble> movers;             // in list order; appending keeps references valid
    int32_t crownsCollected = 0;                 // crowns brought down in this round
    int32_t lives = 0;
    std::string letterMarks;           // 5 characters: '-' not collected, '*' collected
    int32_t round = 0;                 // 1 for the first round of a game
    int32_t ruleIndex = 0;             // the played level's index in the rule list
    int32_t totalScore = 0;            // scores of the finished rounds of this game
    int32_t poppedCount = 0;           // bubbles popped in this round
    int32_t droppedCount = 0;          // bubbles dropped in this round
    int32_t friendsPopped = 0;         // popped bubbles that held a friend or crown
    int32_t enemiesDropped = 0;        // dropped bubbles that held an enemy
    int32_t arrivals = 0;              // regular arrivals in this round
    double pushEnergy = 0.0;           // boosted push energy, 0..1
    double slowEnergy = 0.0;           // slow-motion energy, 0..1
    double slowTime = 0.0;             // seconds slow motion has been on
    bool boostOn = false;              // the boosted push is active in this step
    bool slowOn = false;               // slow motion is active
    double reverseTime = 0.0;          // seconds of reversed push left
    double pushEnergyPending = 0.0;    // push energy still to flow in (negative: out)
    double slowEnergyPending = 0.0;    // slow energy still to flow in (negative: out)
    double spinAngle = 0.0;            // radians of the spinning pointer, 0..2 pi
    bool redrawAll = false;            // the screen must redraw the whole board
    int32_t owedPlain = 0;             // extra ordinary bubbles still to arrive
    int32_t owedWild = 0;              // extra wild bubbles still to arrive
    int32_t owedDoom = 0;              // extra doom bubbles still to arrive
    double arrivalClock = 0.0;         // seconds toward the next regular arrival
    std::deque<int32_t> respawnQueue;  // creatures waiting to come back, first in first out
    // The speed (per cent, 0 for full speed) each entry of the level's table
    // was made at, for the tables shown; set by the window, not saved.
    std::array<int32_t, HighScoreTable::kEntries> highScoreSpeeds{};

    // The clock value at the previous step. Not saved and not reset by a new
    // game or round, so the first step after any pause is clamped.
    uint32_t lastStepTime = 0;

private:
    friend class GameSessionTestAccess;

    // The step's phases, in the order Step runs them (phase 6 is PopCheck,
    // 10 AnimateCreatures, 13 BottomCheck).
    void StepStartControls(bool primaryDown, bool secondaryDown);  // 1   Controls.cpp
    StepContext StartStepTime(Vec2 aim);                           // 2   GameSession.cpp
    void KeepPreviousPositions();                                  // 3   GameSession.cpp
    void DockingApproach(const StepContext& t);                    // 4   Movers.cpp
    void CrowdSpreading(const StepContext& t);                     // 5   Movers.cpp
    void LengthenAfterPop(StepContext& t);                         // 6   GameSession.cpp
    void BoostLimitAndSpin(const StepContext& t);                  // 7   Controls.cpp
    void MainPass(const StepContext& t);                           // 8   Movers.cpp
    void RemoveDead();                                             // 9   Movers.cpp
    void Arrivals(double dt);                                      // 11  Movers.cpp
    void StepEndEnergies(const StepContext& t);                    // 12  Controls.cpp

    const Clock& StepClock() const { return clock_ ? *clock_ : GameClock(); }

    SessionEvents* events_;         // the game screen; never null
    const Clock* clock_ = nullptr;  // nullptr: GameClock()
    PlayObserver* observer_ = nullptr;
    HexCell outsideCell_;  // what CellAt hands out beyond the storage
};

}  // namespace fizzant
