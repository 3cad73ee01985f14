// The session's state changes after a step and on the action key.
#include "engine/StateChanges.h"

#include "base/Sounds.h"
#include "engine/GameSession.h"

namespace fizzant {

StepOutcome AfterStep(GameSession& s, SessionEvents& events) {
    // Makes a repeated call harmless: once the round is marked won, a second call returns None and
    // the win sound is not requested again.
    if (s.state != SessionState::Playing) return StepOutcome::None;
    if (s.IsRoundWon()) {
        events.PlaySound(Sound::RoundWon);
        s.state = SessionState::RoundWon;
        return StepOutcome::RoundWon;
    }
    if (s.IsGameLost()) {
        s.EndGame();
        return StepOutcome::GameOver;
    }
    return StepOutcome::None;
}

ActionOutcome ActionMove(GameSession& s, const RecordHighScoreFn& recordHighScore) {
    switch (s.state) {
    case SessionState::Playing: return ActionOutcome::LatchFreeze;
    case SessionState::RoundWon: s.NextRound(); return ActionOutcome::NextRound;
    case SessionState::GameOver:
        // An empty callback counts as a total that did not enter. Then this same key press starts
        // the new game, while a total that entered needs two: one to show the table, one to leave
        // it.
        if (recordHighScore && recordHighScore(s.totalScore)) {
            s.state = SessionState::ShowingScores;
            return ActionOutcome::ShowingScores;
        }
        s.NewGame();
        return ActionOutcome::NewGame;
    case SessionState::ShowingScores: s.NewGame(); return ActionOutcome::NewGame;
    case SessionState::NoGame: break;
    }
    return ActionOutcome::None;
}

}  // namespace fizzant
