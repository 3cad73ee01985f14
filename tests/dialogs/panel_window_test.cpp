// The dialogs' windows on SDL's headless video driver: the control panel
// opens with the real pictures and ImGui, takes Enter as Play, and ends at
// once when the program is asked to quit, passing that request on; an open
// drop-down takes Esc; the level dialog takes a name typed fast and refuses a
// blank one; the resolution options show which one is in use, and
// greyed when refused; while any dialog is open the pointer shows and the
// music goes on to the next song; a dialog drawn larger takes a click
// where its button shows; and at every text size every dialog holds what it
// lays out.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "audio/MusicPlayer.h"
#include "dialogs/ControlsDialog.h"
#include "dialogs/DialogHost_local.h"
#include "dialogs/Dialogs.h"
#include "dialogs/FilePicker.h"
#include "dialogs/OptionsDialog.h"

namespace fizzant {
namespace {

class HeadlessVideo : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER), 0) << SDL_GetError();
        // Should a key miss its window, a quit request ends the dialog anyway
        // (and the test fails) instead of hanging.
        guard_ = SDL_AddTimer(
            10000,
            [](uint32_t, void*) -> uint32_t {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
                return 0;
            },
            nullptr);
        list_.RestoreBuiltIns();
        request_.settings.prefs.selectedRuleSet = 2;
        request_.settings.prefs.playerName = "Ann";
        request_.canContinue = true;
    }
    void TearDown() override {
        SetDialogBackground({});
        SetDialogUncovered({});
        SetDialogScale({});
        SetDialogTextSize(100);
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

    static void PushKey(uint32_t windowId, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = windowId;
        e.key.repeat = repeat ? 1 : 0;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_PushEvent(&e);
    }

    static void PushKeyUp(uint32_t windowId, SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.windowID = windowId;
        e.key.state = SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        SDL_PushEvent(&e);
    }

    static void PushText(uint32_t windowId, const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = windowId;
        std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
        SDL_PushEvent(&e);
    }

    static void PushClick(uint32_t windowId, int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = windowId;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
        e = {};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = windowId;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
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

// OK is the About box's default button: Enter closes it as OK, Esc as cancel.
TEST_F(HeadlessVideo, TheAboutBoxClosesOnEnter) {
    const struct {
        SDL_Keycode key;
        int result;
    } cases[] = {{SDLK_RETURN, 1}, {SDLK_KP_ENTER, 1}, {SDLK_ESCAPE, 2}};
    for (const auto& c : cases) {
        PushKey(NextWindowId(), c.key);
        EXPECT_EQ(RunAboutDialog(nullptr), c.result) << SDL_GetKeyName(c.key);
    }
}

// A dialog drawn larger comes in a window that many times its size and takes
// a click on its Okay button where the button shows, not where it would be
// at its own size.
TEST_F(HeadlessVideo, AScaledDialogIsLargerAndTakesClicksWhereItsButtonsShow) {
    // The About box is 336 x 159 with its 80 x 24 Okay button at (128, 110).
    for (const int32_t k : {1, 2, 3}) {
        SetDialogScale([k] { return k; });
        const uint32_t id = NextWindowId();
        auto size = std::make_shared<std::pair<int, int>>(0, 0);
        ScriptBackground(10, [id, size, k](int pass, uint32_t) -> uint32_t {
            if (SDL_Window* w = SDL_GetWindowFromID(id)) SDL_GetWindowSize(w, &size->first, &size->second);
            if (pass == 3) PushClick(id, (128 + 40) * k, (110 + 12) * k);
            if (pass == 200) PushKey(id, SDLK_ESCAPE);  // the click was missed: end it anyway
            return 10;
        });
        EXPECT_EQ(RunAboutDialog(nullptr), 1) << "x" << k;
        EXPECT_EQ(*size, std::make_pair(336 * k, 159 * k)) << "x" << k;
    }
    SetDialogScale({});
}

// At every text size every dialog holds all it lays out: nothing reaches past
// its window's edge, where it would be cut off. The Options dialog is drawn
// at each size by its own choice too, as the player meets it.
TEST_F(HeadlessVideo, EveryDialogHoldsItsItemsAtEveryTextSize) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "fizzant-text-size-songs";
    std::filesystem::create_directories(folder / "a folder with a rather long name for the list");
    std::ofstream(folder / "a song whose name is far too long to be shown whole in the list.mid") << "x";
    struct Dialog {
        const char* name;
        uint32_t windowsBefore;  // windows the dialog opens before its own
        std::function<void(int32_t textSize)> run;
    };
    const Dialog dialogs[] = {
        {"control panel", 0, [this](int32_t) { RunControlPanel(list_, request_); }},
        {"options", 0,
         [](int32_t textSize) {
             // Opened at the usual size with the size chosen: it takes it at once.
             SetDialogTextSize(100);
             GameOptions options;
             options.textSize = textSize;
             OptionsContext context;
             context.troubleshooting = {"Sound: a device with a long name that wraps inside the box",
                                        "Display: x11, desktop 3840 x 2160; modes: 3840 x 2160, 1920 x 1080"};
             RunOptionsDialog(nullptr, options, context);
         }},
        {"controls", 0, [](int32_t) { RunControlsDialog(nullptr, AccessOptions{}); }},
        {"level", 0,
         [this](int32_t) {
             LevelRules level = *list_.EntryAt(2);
             RunLevelCreationDialog(nullptr, level, false);
         }},
        {"about", 0, [](int32_t) { RunAboutDialog(nullptr); }},
        {"message", 1,
         [](int32_t) { RunMessageDialog(nullptr, "Level not added", "A level of that name is already there."); }},
        {"music folder", 0,
         [&folder](int32_t) { RunOpenFileDialog(nullptr, "Set Music Folder", folder.string(), ".mid"); }},
    };
    for (const int32_t textSize : GameOptions::kTextSizes) {
        for (const Dialog& d : dialogs) {
            SCOPED_TRACE(std::string(d.name) + " at " + std::to_string(textSize) + " %");
            SetDialogTextSize(textSize);
            const uint32_t id = NextWindowId() + d.windowsBefore;
            ScriptBackground(10, [id](int pass, uint32_t) -> uint32_t {
                if (pass % 20 == 5) PushKey(id, SDLK_ESCAPE);
                return 10;
            });
            d.run(textSize);
            const FrameReach last = LastFrameReach();
            EXPECT_GT(last.reach.width, 0);
            EXPECT_LE(last.reach.width, last.client.width);
            EXPECT_LE(last.reach.height, last.client.height);
            // The dialog grew with its text.
            EXPECT_EQ(DialogTextSize(), textSize);
        }
    }
    std::filesystem::remove_all(folder);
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

// The level dialog hands back the name as typed, however fast: each case
// clicks into the name box, then everything typed arrives in one batch of
// events. Characters beyond Windows-1252 are refused as they are typed, and a
// blank name keeps the dialog open with Add refused.
TEST_F(HeadlessVideo, TheLevelNameIsWhatWasTypedInOneBatch) {
    struct Key {
        SDL_Keycode key;  // 0: the text instead
        const char* text;
    };
    struct Case {
        const char* what;
        std::vector<Key> typed;  // each key is pressed and released
        bool added;
        std::string name;  // Windows-1252
        // X reports a key typed again at once as one press, repeats, one release.
        bool asRepeats = false;
    };
    const std::vector<Key> clearBox(12, Key{SDLK_BACKSPACE, nullptr});  // "Copy of Easy"
    auto then = [](std::vector<Key> keys, std::initializer_list<Key> more) {
        keys.insert(keys.end(), more);
        return keys;
    };
    const Case cases[] = {
        {"text, then Enter", {{0, "Fast6"}, {SDLK_RETURN, nullptr}}, true, "Copy of EasyFast6"},
        {"Backspaces, text and Enter", then(clearBox, {{0, "Fast7"}, {SDLK_RETURN, nullptr}}), true, "Fast7"},
        {"a character beyond the code page",
         {{0, "Fa\u2713st\u20AC"}, {SDLK_RETURN, nullptr}},
         true,
         "Copy of EasyFast\x80"},
        {"Backspaces typed as repeats", then(clearBox, {{0, "Fast8"}, {SDLK_RETURN, nullptr}}), true, "Fast8", true},
        {"a blank name", then(clearBox, {{0, "  "}, {SDLK_RETURN, nullptr}}), false, "  "},
        {"no name at all", then(clearBox, {{SDLK_RETURN, nullptr}}), false, ""},
        {"no name at all, typed as repeats", then(clearBox, {{SDLK_RETURN, nullptr}}), false, "", true},
    };
    constexpr int kNameBoxX = 170, kNameBoxY = 55;  // right of the text in the box
    for (const Case& c : cases) {
        const uint32_t dialog = NextWindowId();
        ScriptBackground(10, [&c, dialog](int pass, uint32_t) -> uint32_t {
            if (pass == 3) PushClick(dialog, kNameBoxX, kNameBoxY);
            if (pass == 6) {
                for (size_t i = 0; i < c.typed.size(); ++i) {
                    const Key& k = c.typed[i];
                    if (k.key == 0) {
                        PushText(dialog, k.text);
                        continue;
                    }
                    const bool again = c.asRepeats && i > 0 && c.typed[i - 1].key == k.key;
                    const bool more = c.asRepeats && i + 1 < c.typed.size() && c.typed[i + 1].key == k.key;
                    PushKey(dialog, k.key, again);
                    if (!more) PushKeyUp(dialog, k.key);
                }
            }
            if (pass == 200) PushQuit();  // still open: the name was refused
            return 0;
        });
        LevelRules rules;
        rules.SetBuiltIn(0);
        EXPECT_EQ(RunLevelCreationDialog(nullptr, rules, false), c.added) << c.what;
        EXPECT_EQ(rules.name, c.name) << c.what;
        SDL_FlushEvent(SDL_QUIT);
    }
}

// The panel's picture as the dummy driver's window surface holds it.
struct PanelPixels {
    SDL_Surface* surface;
    int Luminance(int x, int y) const {
        uint8_t r = 0, g = 0, b = 0;
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        SDL_GetRGB(*reinterpret_cast<const uint32_t*>(row + x * 4), surface->format, &r, &g, &b);
        return (r * 3 + g * 6 + b) / 10;
    }
    // The darkest pixel of an area: a label's ink, or a check mark.
    int Darkest(SDL_Rect a) const {
        int darkest = 255;
        for (int y = a.y; y < a.y + a.h; ++y) {
            for (int x = a.x; x < a.x + a.w; ++x) darkest = std::min(darkest, Luminance(x, y));
        }
        return darkest;
    }
};

// The resolution in use is always shown checked, also when the display
// offers neither mode; a disabled option, and the full-screen box, read
// greyed: their labels in the picture are washed out.
TEST_F(HeadlessVideo, RefusedResolutionsStayCheckedAndLookDisabled) {
    struct Case {
        const char* what;
        DisplayModes modes;
        int32_t resolution;
        bool checked800, greyed800, greyed1024, greyedFullScreen;
    };
    const Case cases[] = {
        {"both offered", {false, false}, 1, false, false, false, false},
        {"neither, 1024 x 768 in use", {true, true}, 1, false, true, true, true},
        {"neither, 800 x 600 in use", {true, true}, 0, true, true, true, true},
        {"only 1024 x 768", {true, false}, 0, false, true, false, false},
        {"only 800 x 600", {false, true}, 1, true, false, true, false},
    };
    // The options at (419, 59) and (419, 90), the full-screen box at (419, 152),
    // each 13 pixels square; their labels start at x 443.
    constexpr SDL_Rect kDot800{424, 64, 3, 3}, kDot1024{424, 95, 3, 3};
    constexpr SDL_Rect kLabel800{443, 60, 70, 15}, kLabel1024{443, 91, 70, 15}, kLabelFull{443, 153, 70, 15};
    constexpr int kMark = 160;  // a dot darker than this: the option is checked
    constexpr int kInk = 100;   // a label darker than this: in full ink
    for (const Case& c : cases) {
        request_.modes = c.modes;
        request_.settings.prefs.resolution = c.resolution;
        const uint32_t panel = NextWindowId();
        std::optional<PanelPixels> seen;
        int dot800 = 0, dot1024 = 0, label800 = 0, label1024 = 0, labelFull = 0;
        ScriptBackground(10, [&](int pass, uint32_t) -> uint32_t {
            if (pass == 4) {
                SDL_Window* w = SDL_GetWindowFromID(panel);
                SDL_Surface* surface = w != nullptr ? SDL_GetWindowSurface(w) : nullptr;
                if (surface != nullptr && surface->w >= 600 && surface->h >= 400 &&
                    surface->format->BytesPerPixel == 4) {
                    SDL_LockSurface(surface);
                    const PanelPixels px{surface};
                    dot800 = px.Darkest(kDot800);
                    dot1024 = px.Darkest(kDot1024);
                    label800 = px.Darkest(kLabel800);
                    label1024 = px.Darkest(kLabel1024);
                    labelFull = px.Darkest(kLabelFull);
                    SDL_UnlockSurface(surface);
                    seen = px;
                }
                PushQuit();
            }
            return 0;
        });
        RunControlPanel(list_, request_);
        SDL_FlushEvent(SDL_QUIT);
        ASSERT_TRUE(seen.has_value()) << c.what << ": no picture of the panel";
        EXPECT_EQ(dot800 < kMark, c.checked800) << c.what << ": 800 x 600 mark " << dot800;
        EXPECT_EQ(dot1024 < kMark, !c.checked800) << c.what << ": 1024 x 768 mark " << dot1024;
        EXPECT_EQ(label800 >= kInk, c.greyed800) << c.what << ": 800 x 600 label " << label800;
        EXPECT_EQ(label1024 >= kInk, c.greyed1024) << c.what << ": 1024 x 768 label " << label1024;
        EXPECT_EQ(labelFull >= kInk, c.greyedFullScreen) << c.what << ": Full Screen label " << labelFull;
    }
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
// A game window uncovered behind the panel (the window manager took away a
// window over it) is painted at once, while the panel is still open, and
// hears of it again when the panel ends; the panel's own exposures are not
// passed on.
TEST_F(HeadlessVideo, AWindowUncoveredBehindThePanelIsPaintedAtOnce) {
    SDL_Window* behind = SDL_CreateWindow("game", 0, 0, 64, 48, 0);
    ASSERT_NE(behind, nullptr) << SDL_GetError();
    const uint32_t behindId = SDL_GetWindowID(behind);
    const uint32_t panelId = NextWindowId();
    std::vector<uint32_t> painted;
    SetDialogUncovered([&painted](uint32_t id) { painted.push_back(id); });
    ScriptBackground(10, [&painted, behindId](int pass, uint32_t) -> uint32_t {
        // Uncovered on the panel's first pass, ended on a later one.
        if (pass == 1) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_EXPOSED;
            e.window.windowID = behindId;
            SDL_PushEvent(&e);
        } else if (!painted.empty()) {
            PushQuit();
        } else if (pass > 50) {
            PushQuit();  // never painted: the test fails below
        }
        return 10;
    });
    // The panel's own window, uncovered too.
    SDL_Event own{};
    own.type = SDL_WINDOWEVENT;
    own.window.event = SDL_WINDOWEVENT_EXPOSED;
    own.window.windowID = panelId;
    SDL_PushEvent(&own);
    RunControlPanel(list_, request_);
    SetDialogUncovered({});
    EXPECT_EQ(painted, std::vector<uint32_t>{behindId});
    SDL_Event e{};
    bool handedBack = false;
    while (SDL_PollEvent(&e) != 0) {
        handedBack = handedBack || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED &&
                                    e.window.windowID == behindId);
    }
    EXPECT_TRUE(handedBack);
    SDL_DestroyWindow(behind);
}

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
        {"level dialog",
         [] {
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
            // The player's wait is in fake milliseconds: the next pass comes at once.
            return std::min<uint32_t>(wait, 10);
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
