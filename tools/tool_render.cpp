// fizzant-tool render [options] --out FILE.bmp
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "base/Clock.h"
#include "base/Random.h"
#include "engine/GameSession.h"
#include "engine/StateChanges.h"
#include "graphics/Surface.h"
#include "rules/LevelRules.h"
#include "rules/RuleList.h"
#include "rules/SaveFile.h"
#include "screen/ScreenLibrary.h"
#include "tools/tool.h"
#include "tools/tool_simulate.h"

namespace fizzant::tool {
namespace {

// Draws one picture of the game screen and writes it as a BMP, without a window. Render checks the
// options first, then takes its session from a saved game or a new built-in level, steps it on a
// hand-driven clock, and only then builds the screen that draws it. Session, game clock and screen
// share that one clock, so the same clock reading serves the rules while stepping and the drawing
// afterwards.
struct RenderOptions {
    std::string out;
    int resolution = 1;
    // When empty, the resolution picks the size; when given, it replaces the size but leaves the
    // resolution flag alone.
    std::string size;  // WxH
    std::string load;  // GAME.SAV
    // Read only when no saved game is loaded.
    int level = 2;
    uint32_t seed = 1;
    int steps = 0;
    std::string aim = "-100,-100";
    std::string overlay;  // pause, help or scores
    std::string cursor;   // X,Y view pixels
    uint32_t clock = 100000;
    bool marks = false;     // the colour marks on the bubbles
    bool farApart = false;  // the far-apart bubble colours
};

template <typename T>
bool ParsePair(const std::string& text, const char* format, T& a, T& b) {
    // The formats end in %c to catch trailing text: "800x600" fills two values and passes, while
    // "800x600a" fills three and is refused.
    char tail = 0;
    return std::sscanf(text.c_str(), format, &a, &b, &tail) == 2;
}

void Render(const RenderOptions& o) {
    Size size = o.resolution == 0 ? Size{800, 600} : Size{1024, 768};
    // The parse must come first in this chain, as the range tests read the numbers it has just
    // stored in size.
    if (!o.size.empty() && (!ParsePair(o.size, "%dx%d%c", size.width, size.height) || size.width < 600 ||
                            size.height < 500 || size.width > 8192 || size.height > 8192)) {
        Fail("--size must be WxH, at least 600x500 and at most 8192x8192");
        return;
    }
    double aimX = 0, aimY = 0;
    if (!ParsePair(o.aim, "%lf,%lf%c", aimX, aimY)) {
        Fail("--aim must be X,Y");
        return;
    }
    if (!o.overlay.empty() && o.overlay != "pause" && o.overlay != "help" && o.overlay != "scores") {
        Fail("--overlay must be pause, help or scores");
        return;
    }
    std::optional<Point> cursor;
    if (!o.cursor.empty()) {
        Point p;
        if (!ParsePair(o.cursor, "%d,%d%c", p.x, p.y)) {
            Fail("--cursor must be X,Y");
            return;
        }
        cursor = p;
    }
    auto session = std::make_unique<GameSession>();
    if (!o.load.empty()) {
        std::string error;
        if (!LoadGameForSimulation(o.load, *session, error)) {
            Fail(error);
            return;
        }
        // As simulate continues a saved game: the seed, then this round's letter slots afresh.
        SeedSharedRandom(o.seed);
        session->rules.PickLetterSlots(session->letterMarks);
    } else {
        RuleList list;
        list.RestoreBuiltIns();
        if (o.level < 0 || o.level >= LevelRules::BuiltInCount() || !list.IsValidIndex(o.level)) {
            Fail("--level must be 0 to " + std::to_string(LevelRules::BuiltInCount() - 1));
            return;
        }
        // As the main window starts a game: the level copied in, then the seed, then NewGame.
        list.CopyForNewGame(o.level, session->rules, session->ruleIndex);
        SeedSharedRandom(o.seed);
        session->NewGame();
    }

    // Time starts at 0 and moves only by the 30 ms added before each step, so ten steps end at 300
    // whatever the real time.
    ManualClock clock(0);
    SetGameClock(&clock);
    NullSessionEvents quiet;
    session->SetClock(&clock);
    // The step count is an upper limit: the loop also ends as soon as the session leaves the
    // Playing state.
    for (int k = 0; k < o.steps && session->state == SessionState::Playing; ++k) {
        clock.Advance(30);
        session->Step(aimX, aimY, false, false);
        AfterStep(*session, quiet);  // what the game screen does after each step
    }

    HeadlessHost host(*session);
    host.clientSize = size;
    host.flags.resolution = o.resolution;
    auto screen = std::make_unique<GameScreen>(*session);
    // While stepping, AfterStep was handed the null events; from here the session reports to the
    // screen.
    session->SetEvents(*screen);
    screen->SetHost(&host);
    screen->SetClock(&clock);
    screen->SetDesktopSize(size);
    screen->SetBubbleLook({o.farApart ? BubblePalette::Apart : BubblePalette::Designed, o.marks});
    // Set after the stepping, so the time the drawing reads is the option's value and does not
    // depend on how many steps were played.
    clock.Set(o.clock);
    screen->Resize(size.width, size.height);
    session->redrawAll = false;  // the full redraw has just been done

    host.cursor = cursor.value_or(Centre(screen->BoardRect()));
    // As the keys switch them: P pauses and H shows the help in any state, while
    // S shows the high scores only during play.
    host.flags.paused = o.overlay == "pause";
    host.flags.helpShown = o.overlay == "help";
    host.flags.scoresShown = o.overlay == "scores" && session->state == SessionState::Playing;
    screen->DrawTick();
    screen->DrawTick();

    // The clock is a local of this function, so the global pointer to it must be cleared before
    // returning. No return lies between the two SetGameClock calls; a new early exit there would
    // have to clear it too.
    SetGameClock(nullptr);
    std::string error;
    if (!WriteOutputFile(o.out, EncodeBitmap24(screen->GetSurface()), &error)) Fail(error);
}

}  // namespace

void SetUpRender(CLI::App& command) {
    // The options are bound to this struct's fields and filled while parsing, after this function
    // has returned; the callback's copy of the pointer keeps them alive.
    auto o = std::make_shared<RenderOptions>();
    command.add_option("--out", o->out, "the BMP file to write")->required();
    // With other values refused here, Render can treat anything but 0 as the larger size.
    command.add_option("--resolution", o->resolution, "0: 800 x 600, 1: 1024 x 768")->check(CLI::Range(0, 1));
    command.add_option("--size", o->size, "the window size WxH");
    command.add_option("--load", o->load, "a GAME.SAV to show");
    command.add_option("--level", o->level, "the built-in level of a new game");
    command.add_option("--seed", o->seed, "the random seed of a new game");
    command.add_option("--steps", o->steps, "steps to play before drawing")->check(NotNegative());
    command.add_option("--aim", o->aim, "the aim point X,Y in board units while stepping");
    command.add_option("--overlay", o->overlay, "pause, help or scores");
    command.add_option("--cursor", o->cursor, "the fan cursor's view pixel X,Y");
    command.add_option("--clock", o->clock, "the millisecond clock the drawing reads");
    command.add_flag("--marks", o->marks, "draw the colour marks on the bubbles");
    command.add_flag("--far-apart", o->farApart, "draw the bubbles in the far-apart colours");
    command.callback([o] { Render(*o); });
}

}  // namespace fizzant::tool
