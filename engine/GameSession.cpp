// The session's life: construction, new games and rounds, the state queries
// and the step that runs the thirteen phases in order.
#include "engine/GameSession.h"

#include <algorithm>

#include "base/Sounds.h"

namespace fizzant {

namespace {
NullSessionEvents nullEvents;  // stateless; the events until the screen connects
}  // namespace

// Events go to the shared do-nothing receiver at first, so a session can play sounds before a
// screen is connected.
GameSession::GameSession() : events_(&nullEvents) {}

// Lives, marks, energies and the round number are set before NewRound because it builds on them:
// it takes the level from round, the letter slots from letterMarks, and raises the energies only
// if they are below 0.5.
void GameSession::NewGame() {
    if (observer_) observer_->NewGameStarting(*this);
    lives = 3;
    letterMarks = "-----";
    pushEnergy = 0.5;
    slowEnergy = 0.5;
    pushEnergyPending = 0.0;
    slowEnergyPending = 0.0;
    totalScore = 0;
    round = 1;
    state = SessionState::RoundWon;  // for the moment; NewRound starts play
    NewRound();
    if (observer_) observer_->ActionDone(*this);
}

// Starts the round already in round; the caller advances that number. Lives, totalScore and
// letterMarks carry over.
void GameSession::NewRound() {
    rules.SetLevel(round);
    rules.SetCrowns(0);
    rules.PickLetterSlots(letterMarks);
    poppedCount = 0;
    droppedCount = 0;
    friendsPopped = 0;
    enemiesDropped = 0;
    arrivals = 0;
    movers.clear();
    crownsCollected = 0;
    // Energy above 0.5 left from the previous round stays.
    pushEnergy = std::max(pushEnergy, 0.5);
    // 0.8 stays 0.8 and 0.2 becomes 0.5; transfers still pending are dropped below, not added.
    slowEnergy = std::max(slowEnergy, 0.5);
    pushEnergyPending = 0.0;
    slowEnergyPending = 0.0;
    slowTime = 0.0;
    reverseTime = 0.0;
    arrivalClock = 0.0;
    boostOn = false;
    slowOn = false;
    owedPlain = 0;
    owedWild = 0;
    owedDoom = 0;
    respawnQueue.clear();
    FillBoard();
    state = SessionState::Playing;
    redrawAll = true;
}

bool GameSession::IsRoundWon() const { return crownsCollected >= rules.CrownsPerRound(); }

bool GameSession::IsGameLost() const { return lives < 1; }

// Not clamped: a slowTime of 4.5 leaves 1.5, and one beyond 6 gives a negative result.
double GameSession::SlowTimeLeft() const { return 6.0 - slowTime; }

// Outside Playing nothing happens: the clock is not read, lastStepTime stays, and the observer
// hears nothing.
void GameSession::Step(double aimX, double aimY, bool primaryDown, bool secondaryDown) {
    if (state != SessionState::Playing) return;
    if (observer_) observer_->StepStarting(*this, aimX, aimY, primaryDown, secondaryDown);

    StepStartControls(primaryDown, secondaryDown);  // 1
    StepContext t = StartStepTime({aimX, aimY});    // 2
    // Must precede the phases that move anything, since AnimateCreatures turns creatures by pos
    // minus prevPos.
    KeepPreviousPositions();                        // 3
    DockingApproach(t);                             // 4
    CrowdSpreading(t);                              // 5
    if (PopCheck()) {                               // 6
        Events().PlaySound(Sound::Pop);
        LengthenAfterPop(t);
    }
    BoostLimitAndSpin(t);    // 7
    MainPass(t);             // 8
    RemoveDead();            // 9
    AnimateCreatures(t.dt);  // 10
    Arrivals(t.dt);          // 11
    StepEndEnergies(t);      // 12
    BottomCheck();           // 13
    if (observer_) observer_->ActionDone(*this);
}

// A step of 20 ms gives dt 0.02 and dt30 0.6, so dt30 is 1 at thirty steps a second.
StepContext GameSession::StartStepTime(Vec2 aim) {
    const uint32_t now = StepClock().Milliseconds();
    if (observer_) observer_->ClockRead(now);
    StepContext t;
    t.aim = aim;
    t.dtMs = StepMilliseconds(now, lastStepTime);
    lastStepTime = now;
    t.dt = t.dtMs * 0.001;
    t.dt30 = t.dt * 30;
    return t;
}

void GameSession::KeepPreviousPositions() {
    for (MovingBubble& b : movers) b.prevPos = b.pos;
}

// Only dtMs grows; dt and dt30 keep their values from StartStepTime. This is the step's second
// clock reading, so the observer is told of it too.
void GameSession::LengthenAfterPop(StepContext& t) {
    // The time the pop took counts for the timers, not for the motion.
    const uint32_t now = StepClock().Milliseconds();
    if (observer_) observer_->ClockRead(now);
    t.dtMs = LengthenedStepMilliseconds(t.dtMs, now, lastStepTime);
    // Without this the next step would count the pop's time again.
    lastStepTime = now;
}

}  // namespace fizzant
