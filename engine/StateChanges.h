#pragma once
// The session's state changes between steps: from Playing to RoundWon or
// GameOver after a Step, and what the action key (Space) does in each state.
// Plain functions, so that the game screen, the headless tool and the tests
// all change the state the same way.
#include <cstdint>
#include <functional>

namespace fizzant {

class GameSession;
class SessionEvents;

enum class StepOutcome {
    None,      // still playing, or not playing at all
    RoundWon,  // the round was won in this step (Sound::RoundWon requested)
    GameOver,  // the last life went in this step; EndGame has run
};

// After a Step: a Playing session whose crowns are all in becomes RoundWon
// (with Sound::RoundWon through `events`); otherwise one without lives enters
// GameOver through EndGame. A step that brings the third crown and takes the
// last life is a won round.
StepOutcome AfterStep(GameSession& session, SessionEvents& events);

enum class ActionOutcome {
    None,           // no game: nothing happens
    LatchFreeze,    // during play: the screen latches the secondary control for the next Step
    NextRound,      // the round summary was confirmed: the next round is being played
    ShowingScores,  // the lost game's total entered the table, which is shown now
    NewGame,        // a new game started
};

// Offers a total to the played level's high-score table (the main window's
// RecordHighScore); true when it entered.
using RecordHighScoreFn = std::function<bool(int32_t score)>;

// The action key, by the session's state.
ActionOutcome ActionMove(GameSession& session, const RecordHighScoreFn& recordHighScore);

}  // namespace fizzant
