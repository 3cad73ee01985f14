#pragma once
// Watching a recorded game in the game's window: a session and a game screen
// of its own, stepped from the replay at 1 x, 2 x or 4 x, paused or a step
// at a time, with the fan where the recorded aim was and the sounds of the
// game. The game being played, its files and the preferences are never
// touched: the watched session is the replay's alone.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/GameSession.h"
#include "replay/Recording.h"
#include "screen/GameScreen.h"
#include "screen/ScreenHost.h"
#include "screen/SoundSink.h"

namespace fizzant {

class ReplayWatch {
public:
    // `view` is the host the game's own screen was shown through.
    ReplayWatch(Replay replay, ScreenHost& view, SoundSink* sounds);
    ~ReplayWatch();
    ReplayWatch(const ReplayWatch&) = delete;
    ReplayWatch& operator=(const ReplayWatch&) = delete;

    // Empty when the replay can be watched; otherwise why not.
    std::string Refusal() const;
    GameScreen& Screen() { return *screen_; }

    // One tick of the window's timer: the steps of the speed, then the drawing.
    void Tick();
    void SetSpeed(int speed) { speed_ = speed; }
    int Speed() const { return speed_; }
    void TogglePause() { paused_ = !paused_; }
    bool Paused() const { return paused_; }
    void StepOnce();  // one step, paused
    bool AtEnd() const { return player_->AtEnd(); }
    // "Replay: NAME, SCORE on LEVEL (x2, paused)", for the window's title.
    std::string Title() const;

private:
    class Host;

    Replay replay_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<GameScreen> screen_;
    std::unique_ptr<Host> host_;
    std::unique_ptr<ReplayPlayer> player_;
    const ReplayPlayer* playerView_ = nullptr;  // what the host reads
    GameScreen* screenView_ = nullptr;
    int speed_ = 1;
    bool paused_ = false;
};

}  // namespace fizzant
