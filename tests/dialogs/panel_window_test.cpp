// The control panel's window on SDL's headless video driver: it opens with
// the real pictures and ImGui, takes Enter as Play, and ends at once when the
// program is asked to quit, passing that request on.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "dialogs/Dialogs.h"

namespace fizzant {
namespace {

class HeadlessVideo : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER), 0) << SDL_GetError();
        // Should a key miss its window, a quit request ends the dialog anyway
        // (and the test fails) instead of hanging.
        guard_ = SDL_AddTimer(10000, [](uint32_t, void*) -> uint32_t {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            return 0;
        }, nullptr);
        list_.RestoreBuiltIns();
        request_.settings.selectedRuleSet = 2;
        request_.settings.playerName = "Ann";
        request_.canContinue = true;
    }
    void TearDown() override {
        SDL_RemoveTimer(guard_);
        SDL_Quit();
    }

    // The id the next window will get: windows are numbered in order.
    static uint32_t NextWindowId() {
        SDL_Window* probe = SDL_CreateWindow("probe", 0, 0, 8, 8, SDL_WINDOW_HIDDEN);
        const uint32_t id = SDL_GetWindowID(probe);
        SDL_DestroyWindow(probe);
        return id + 1;
    }

    static void PushKey(uint32_t windowId, SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = windowId;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_PushEvent(&e);
    }

    RuleList list_;
    ControlPanelRequest request_;
    SDL_TimerID guard_ = 0;
};

TEST_F(HeadlessVideo, EnterPlaysAndTakesTheControls) {
    PushKey(NextWindowId(), SDLK_RETURN);
    const PanelOutcome outcome = RunControlPanel(list_, request_);
    EXPECT_EQ(outcome.end, PanelEnd::Ok);
    EXPECT_TRUE(outcome.continueChosen);
    EXPECT_EQ(outcome.settings, request_.settings);
}

TEST_F(HeadlessVideo, EscapeQuitsAndAQuitRequestPassesThrough) {
    PushKey(NextWindowId(), SDLK_ESCAPE);
    EXPECT_EQ(RunControlPanel(list_, request_).end, PanelEnd::Cancel);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(RunControlPanel(list_, request_).end, PanelEnd::Cancel);
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1);  // handed on

    // The warning ends on the same request and hands it on again.
    RunWarningDialog(nullptr);
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1);
}

}  // namespace
}  // namespace fizzant
