// Watching a replay in the game's window.
#include "app/ReplayWatch.h"

#include <cmath>

#include "base/Random.h"
#include "engine/HexGrid.h"

namespace fizzant {

// The watched screen's host: the game's view for the picture, the replay for
// the pointer. It never records a score.
class ReplayWatch::Host final : public ScreenHost {
public:
    Host(ScreenHost& view, const ReplayPlayer*& player, GameScreen*& screen)
        : view_(view), player_(player), screen_(screen) {}

    ScreenFlags Flags() const override {
        ScreenFlags f;
        f.resolution = view_.Flags().resolution;
        return f;
    }
    Point CursorPosition() const override {
        if (player_ == nullptr || screen_ == nullptr) return {};
        // The recorded aim back in the screen's pixels, as it was measured.
        const Rect c11 = screen_->CellRect({1, 1});
        const ScreenScale scale = screen_->layout.scale;
        return {c11.left + static_cast<int32_t>(std::lround(player_->AimX() * scale.bubbleSize)),
                c11.top + static_cast<int32_t>(std::lround(player_->AimY() / kRowHeight * scale.rowPitch))};
    }
    bool PrimaryButtonDown() const override { return player_ != nullptr && player_->Primary(); }
    bool SecondaryButtonDown() const override { return false; }
    Size ViewClientSize() const override { return view_.ViewClientSize(); }
    void InvalidateRect(const Rect& rect) override { view_.InvalidateRect(rect); }
    bool RecordHighScore(int32_t) override { return false; }

private:
    ScreenHost& view_;
    const ReplayPlayer*& player_;
    GameScreen*& screen_;
};

ReplayWatch::ReplayWatch(Replay replay, ScreenHost& view, SoundSink* sounds) : replay_(std::move(replay)) {
    // A fresh level draws its letter slots: not from the game's generator.
    {
        Random scratch;
        ThreadRandomScope scope(scratch);
        session_ = std::make_unique<GameSession>();
        screen_ = std::make_unique<GameScreen>(*session_);
    }
    screen_->SetSoundSink(sounds);
    player_ = std::make_unique<ReplayPlayer>(replay_, *session_, *screen_);
    playerView_ = player_.get();
    screenView_ = screen_.get();
    host_ = std::make_unique<Host>(view, playerView_, screenView_);
    screen_->SetHost(host_.get());
}

ReplayWatch::~ReplayWatch() = default;

std::string ReplayWatch::Refusal() const { return player_->RefusalText(); }

void ReplayWatch::Tick() {
    if (!paused_) {
        for (int i = 0; i < speed_ && player_->StepOnce(); ++i) {
        }
    }
    // The top box says how the replay goes: its speed, paused, or at its end.
    screen_->topBoxLabel = player_->AtEnd() ? "END" : paused_ ? "PAUSE" : "x" + std::to_string(speed_);
    screen_->DrawTick();
}

void ReplayWatch::StepOnce() {
    paused_ = true;
    player_->StepOnce();
}

std::string ReplayWatch::Title() const {
    std::string t = "Replay: " + replay_.playerName + ", " + std::to_string(replay_.finalScore) + " on " +
                    replay_.levelName + " (x" + std::to_string(speed_);
    if (paused_) t += ", paused";
    if (player_->AtEnd()) t += ", the end";
    return t + ") - 1 2 4 speed, P pause, N one step, Esc back";
}

}  // namespace fizzant
