// The one dialog loop on SDL's headless video driver: a dialog left alone
// stops making frames, while a picture that keeps changing or a timer that
// changes what shows keeps it drawing.
#include <gtest/gtest.h>

#include <SDL.h>
#include <imgui.h>

#include <cstdlib>
#include <string>

#include "dialogs/DialogHost_local.h"

namespace fizzant {
namespace {

class HeadlessDialogLoop : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER), 0) << SDL_GetError();
    }
    void TearDown() override {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_Quit();
    }

    // A quit request after `ms`, which ends the dialog.
    static SDL_TimerID QuitAfter(uint32_t ms) {
        return SDL_AddTimer(
            ms,
            [](uint32_t, void*) -> uint32_t {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
                return 0;
            },
            nullptr);
    }
};

TEST_F(HeadlessDialogLoop, FramesComeOnlyWhileSomethingChanges) {
    struct Case {
        const char* what;
        bool pictureMoves;  // every frame shows something new
        int timerMs;        // 0: no timer
        bool timerChanges;  // the timer changes what shows
        int fewest, most;   // frames made in the 1200 ms the dialog is open
        int mostRuns;       // of the timer's task
    };
    // A loop drawing every 30 ms would make about 40 frames. A timer that
    // changes nothing runs once a second from its first run on.
    const Case cases[] = {
        {"left alone", false, 0, false, 1, 5, 0},
        {"a timer that changes nothing", false, 50, false, 1, 5, 3},
        {"a timer that changes what shows", false, 50, true, 6, 120, 30},
        {"a picture that moves", true, 0, false, 6, 120, 0},
    };
    for (const Case& c : cases) {
        DialogHost host("loop", {160, 120}, nullptr, 0x000000);
        ASSERT_TRUE(host.Ok());
        int frames = 0;
        int shown = 0;  // what the timer has changed
        int runs = 0;
        if (c.timerMs > 0) {
            host.Every(static_cast<uint32_t>(c.timerMs), [&shown, &runs, &c] {
                ++runs;
                if (c.timerChanges) ++shown;
                return c.timerChanges;
            });
        }
        const SDL_TimerID quit = QuitAfter(1200);
        const int result = host.RunModal([&](const DialogInput& input) -> std::optional<int> {
            ++frames;
            ImGui::SetNextWindowPos({0, 0});
            ImGui::SetNextWindowSize({160, 120});
            ImGui::Begin("##loop", nullptr, ImGuiWindowFlags_NoDecoration);
            const int counter = c.pictureMoves ? frames : shown;
            ImGui::Text("%d", counter);
            ImGui::End();
            if (input.closeBox) return 7;
            return std::nullopt;
        });
        SDL_RemoveTimer(quit);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        EXPECT_EQ(result, 7) << c.what;
        EXPECT_GE(frames, c.fewest) << c.what;
        EXPECT_LE(frames, c.most) << c.what;
        EXPECT_LE(runs, c.mostRuns) << c.what;
        if (c.timerChanges) EXPECT_GE(runs, 10) << c.what;
    }
}

}  // namespace
}  // namespace fizzant
