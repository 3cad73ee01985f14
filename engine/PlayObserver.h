#pragma once
// What a game's recording needs to see of the session: the moment a new game
// or round is drawn, every step's inputs and clock readings, and the end of
// the game. The session calls an observer only when one is set; the calls
// cost a test and a virtual call each, nothing more.
#include <cstdint>

namespace fizzant {

class GameSession;

class PlayObserver {
public:
    virtual ~PlayObserver() = default;
    // NewGame is about to draw the game: the level, the index and the shared
    // generator are as the game will be played from.
    virtual void NewGameStarting(const GameSession& session) = 0;
    // NextRound is about to draw the next round.
    virtual void NextRoundStarting(const GameSession& session) = 0;
    // A step of a Playing session begins, with the inputs Step was given.
    virtual void StepStarting(const GameSession& session, double aimX, double aimY, bool primaryDown,
                              bool secondaryDown) = 0;
    // The step read the millisecond clock: once at its start, and once more
    // after a pop check that popped.
    virtual void ClockRead(uint32_t now) = 0;
    // NewGame, NextRound or a step has finished.
    virtual void ActionDone(const GameSession& session) = 0;
    // The session entered GameOver and its total is final.
    virtual void GameEnded(const GameSession& session) = 0;
};

}  // namespace fizzant
