// The dialogs' windows on SDL's headless video driver: the control panel
// opens with the real pictures and ImGui, takes Enter as Play, and ends at
// once when the program is asked to quit, passing that request on; an open
// drop-down takes Esc; and while any dialog is open the pointer shows and
// the music goes on to the next song.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "audio/MusicPlayer.h"
#include "dialogs/Dialogs.h"
#include "dialogs/FilePicker.h"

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
        SetDialogBackground({});
        SDL_RemoveTimer(guard_);
        SDL_Quit();
    }

    // A background whose clock moves `stepMs` on every reading and whose
    // tick runs `pass` with the pass's number; `wait` is what the tick answers.
    static void ScriptBackground(uint32_t stepMs, std::function<uint32_t(int pass, uint32_t nowMs)> pass) {
        auto clock = std::make_shared<uint32_t>(0);
        auto passes = std::make_shared<int>(0);
        SetDialogBackground({[pass = std::move(pass), passes](uint32_t nowMs) { return pass(++*passes, nowMs); },
                             [clock, stepMs] { return *clock += stepMs; }});
    }

    // The id the next window will get: windows are numbered in order.
    static uint32_t NextWindowId() {
        SDL_Window* probe = SDL_CreateWindow("probe", 0, 0, 8, 8, SDL_WINDOW_HIDDEN);
        const uint32_t id = SDL_GetWindowID(probe);
        SDL_DestroyWindow(probe);
        return id + 1;
    }

    static void PushQuit() {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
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

TEST_F(HeadlessVideo, AnOpenDropDownTakesEscape) {
    // Click the level list open, press Esc, then Enter: the panel plays. Were
    // Esc the panel's, it would have quit.
    const uint32_t panel = NextWindowId();
    ScriptBackground(10, [panel](int pass, uint32_t) -> uint32_t {
        SDL_Event e{};
        switch (pass) {
        case 3:
            e.type = SDL_MOUSEMOTION;
            e.motion.windowID = panel;
            e.motion.x = 100;
            e.motion.y = 64;
            SDL_PushEvent(&e);
            break;
        case 5:
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.windowID = panel;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = SDL_PRESSED;
            e.button.clicks = 1;
            e.button.x = 100;
            e.button.y = 64;
            SDL_PushEvent(&e);
            break;
        case 9: PushKey(panel, SDLK_ESCAPE); break;
        case 13: PushKey(panel, SDLK_RETURN); break;
        default: break;
        }
        return 0;
    });
    EXPECT_EQ(RunControlPanel(list_, request_).end, PanelEnd::Ok);
}

// Plays while it is asked two times, then the song has ended.
class ShortSongs final : public MusicDevice {
public:
    bool IsPlaying() const override { return playing_ && ++asked_ <= 2; }
    void Close() override { playing_ = false; }
    bool Open(const std::string&) override { return true; }
    bool Play() override {
        ++started;
        playing_ = true;
        asked_ = 0;
        return true;
    }
    int started = 0;

private:
    bool playing_ = false;
    mutable int asked_ = 0;
};

// Every dialog shows the pointer the game may have hidden, and hides it again
// when it ends; the music goes on to the next song meanwhile.
TEST_F(HeadlessVideo, EveryDialogShowsTheCursorAndKeepsTheMusicGoing) {
    const std::filesystem::path songs = std::filesystem::path(testing::TempDir()) / "dialog_songs";
    std::filesystem::create_directories(songs);
    for (const char* name : {"a.mid", "b.mid", "c.mid"}) std::ofstream(songs / name) << "MThd";

    struct Case {
        const char* dialog;
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"control panel", [this] { RunControlPanel(list_, request_); }},
        {"About", [] { RunAboutDialog(nullptr); }},
        {"warning", [] { RunWarningDialog(nullptr); }},
        {"level dialog", [] {
             LevelRules rules;
             rules.SetBuiltIn(1);
             RunLevelCreationDialog(nullptr, rules, false);
         }},
        {"folder picker", [&songs] { RunOpenFileDialog(nullptr, "Songs", songs.string(), ".mid"); }},
    };
    for (const Case& c : cases) {
        ShortSongs device;
        MusicPlayer player([] { return 0; });
        player.Create(device, songs.string());
        // A quarter of a fake second a reading: the seconds pass quickly. Once
        // the second song has started, or after a minute, the dialog is asked to end.
        bool cursorShown = false;
        ScriptBackground(250, [&player, &device, &cursorShown](int, uint32_t nowMs) {
            cursorShown = SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
            const uint32_t wait = player.TickIfDue(nowMs);
            if (device.started >= 2 || nowMs > 60000) PushQuit();
            return wait;
        });
        SDL_ShowCursor(SDL_DISABLE);
        c.run();
        EXPECT_GE(device.started, 2) << c.dialog;
        EXPECT_TRUE(cursorShown) << c.dialog;
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE) << c.dialog;
        SDL_FlushEvent(SDL_QUIT);
    }
}

}  // namespace
}  // namespace fizzant
