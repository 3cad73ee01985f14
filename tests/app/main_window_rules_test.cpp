// The main window's rules without a window: tick delivery, the cursor rule,
// the commands' flags, placement and sizing figures, display checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainWindowRules.h"

namespace fizzant {
namespace {

//-----------------------------------------------------------------------------
// Tick driver
//-----------------------------------------------------------------------------

struct TickRecord {
    std::vector<uint32_t> delivered;  // elapsed ms of each delivered update
    // The returned callable holds a pointer to this record, so the record has to outlive every
    // Tick it is passed to. Each delivery appends one entry, which lets a test check both how many
    // updates came and what time each carried.
    auto Update() {
        return [this](uint32_t ms) { delivered.push_back(ms); };
    }
};

// The clock moves on 30 ms between the two calls, yet both return false: until NoteIdle has been
// called once, passing time alone delivers nothing. LastTickTime stays at 0 because a refused tick
// does not touch it.
TEST(TickDriver, NothingBeforeTheFirstIdlePass) {
    ManualClock clock(5000);
    TickDriver driver(clock);
    TickRecord r;
    EXPECT_FALSE(driver.Tick(r.Update()));
    clock.Advance(30);
    EXPECT_FALSE(driver.Tick(r.Update()));
    EXPECT_TRUE(r.delivered.empty());
    EXPECT_EQ(driver.LastTickTime(), 0u);
}

// The last tick time starts at 0, not at the clock's reading when the driver was built. The first
// update therefore carries 5000 + 30 - 0 = 5030 ms, and whatever receives it has to cope with such
// a large first step.
TEST(TickDriver, TheFirstUpdateCarriesTheTimeSinceTheClocksStart) {
    ManualClock clock(5000);
    TickDriver driver(clock);
    TickRecord r;
    driver.NoteIdle();
    clock.Advance(30);
    EXPECT_TRUE(driver.Tick(r.Update()));
    ASSERT_EQ(r.delivered.size(), 1u);
    EXPECT_EQ(r.delivered[0], 5030u);
    EXPECT_EQ(driver.LastTickTime(), 5030u);
}

// Two separate times matter here: the last idle pass decides whether an update may run, and the
// last delivered update decides how much time it carries.
TEST(TickDriver, IdleWindowAndWholeIntervalAfterABusyStretch) {
    ManualClock clock(1000);
    TickDriver driver(clock);
    TickRecord r;
    driver.NoteIdle();
    driver.Tick(r.Update());  // lastTickTime = 1000
    // Drops the first update of 1000 ms, so that the size check further down counts only what came
    // after it.
    r.delivered.clear();

    // Idle 99 ms ago: delivered.
    clock.Set(1010);
    // The idle pass is at 1010 and the tick at 1109, 99 ms later and just inside the window. The
    // update carries 1109 - 1000 = 109 ms, measured from the last delivered tick and not from the
    // idle pass.
    driver.NoteIdle();
    clock.Set(1109);
    EXPECT_TRUE(driver.Tick(r.Update()));
    EXPECT_EQ(r.delivered.back(), 109u);

    // Idle exactly 100 ms ago: nothing, and lastTickTime stays.
    clock.Set(1209);
    driver.NoteIdle();
    // 1309 - 1209 is exactly 100 ms, so the limit itself already counts as busy.
    clock.Set(1309);
    EXPECT_FALSE(driver.Tick(r.Update()));
    clock.Set(1400);
    EXPECT_FALSE(driver.Tick(r.Update()));
    // Neither refused tick moved the last tick time. If one had, the time of the busy stretch
    // would be lost from the next update.
    EXPECT_EQ(driver.LastTickTime(), 1109u);
    EXPECT_EQ(r.delivered.size(), 1u);

    // Free again: the next update carries the whole interval since 1109.
    driver.NoteIdle();
    // The idle pass just noted was at 1400, so the tick comes 30 ms after it and is delivered. It
    // carries 1430 - 1109 = 321 ms, the busy stretch included.
    clock.Set(1430);
    EXPECT_TRUE(driver.Tick(r.Update()));
    EXPECT_EQ(r.delivered.back(), 1430u - 1109u);
}

// Both differences have to be taken in unsigned 32-bit arithmetic. From 0xFFFFFFF0 to 0x18 that
// gives 40, for the idle window as well as for the elapsed time; comparing the raw readings would
// put the later one first.
TEST(TickDriver, RulesHoldAcrossTheClocksWrap) {
    ManualClock clock(0xFFFFFFF0u);
    TickDriver driver(clock);
    TickRecord r;
    driver.NoteIdle();
    driver.Tick(r.Update());
    clock.Advance(40);  // wraps to 0x18
    EXPECT_TRUE(driver.Tick(r.Update()));
    EXPECT_EQ(r.delivered.back(), 40u);
    // The only idle pass was before the wrap, now 40 + 100 = 140 ms ago, so the window has closed.
    clock.Advance(100);
    EXPECT_FALSE(driver.Tick(r.Update()));
}

// An update may run code that pumps the loop again and so reaches Tick a second time. The driver
// marks itself busy for the length of the update, refuses the inner call without running its
// callback, and clears the mark when the outer one returns.
TEST(TickDriver, ATickInsideATickDoesNothing) {
    ManualClock clock(100);
    TickDriver driver(clock);
    driver.NoteIdle();
    int outer = 0, inner = 0;
    // Starts as true so that the final check can pass only if the inner Tick really ran and
    // returned false.
    bool innerDelivered = true;
    driver.Tick([&](uint32_t) {
        ++outer;
        EXPECT_TRUE(driver.TickBusy());
        innerDelivered = driver.Tick([&](uint32_t) { ++inner; });
    });
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 0);
    EXPECT_FALSE(innerDelivered);
    EXPECT_FALSE(driver.TickBusy());
}

// The loop's own period: each step of a walk along the clock says whether the
// work was due there and how long the loop may then sleep.
TEST(Deadline, FollowsOnWithoutDriftAndStartsAgainAfterAHold) {
    // One reading of the clock with the answers expected there. The remaining time is the one left
    // after Due has been asked, so on a due step it already counts towards the following beat.
    struct Step {
        uint32_t now;
        bool due;
        uint32_t remaining;  // after the step
    };
    struct Walk {
        const char* what;
        uint32_t start;
        std::vector<Step> steps;
    };
    // With a period of 30 and a start at 1000 the first beat is at 1030. Asked late at 1034, the
    // next beat is still 1060, leaving 26. Asked at 1500, more than a whole period late, the next
    // is 1530. Across the wrap, 0xFFFFFFF0 + 30 comes to 14, so 15 ms remain at 0xFFFFFFFF.
    const Walk walks[] = {
        {"on time", 1000, {{1010, false, 20}, {1029, false, 1}, {1030, true, 30}, {1030, false, 30}, {1060, true, 30}}},
        // Woken a little late, the next one is still due on the old beat.
        {"a little late", 1000, {{1034, true, 26}, {1059, false, 1}, {1060, true, 30}, {1095, true, 25}}},
        // Held for longer than a period (a dialog), it does the work once and
        // starts again from the present, not with a burst of missed beats.
        {"held by a dialog", 1000, {{1500, true, 30}, {1520, false, 10}, {1530, true, 30}}},
        {"across the clock's wrap", 0xFFFFFFF0u, {{0xFFFFFFFFu, false, 15}, {14, true, 30}, {44, true, 30}}},
    };
    for (const Walk& w : walks) {
        // One Deadline serves a whole walk, as each step depends on the beat the earlier steps
        // left behind.
        Deadline d(30, w.start);
        for (const Step& s : w.steps) {
            // Due comes before Remaining because it moves the deadline on when it returns true. In
            // the other order a due step would not report the time to the next beat.
            EXPECT_EQ(d.Due(s.now), s.due) << w.what << " at " << s.now;
            EXPECT_EQ(d.Remaining(s.now), s.remaining) << w.what << " at " << s.now;
        }
    }
}

//-----------------------------------------------------------------------------
// Cursor rule
//-----------------------------------------------------------------------------

// Records every move of the count and checks that no two in a row go the same way.
class RecordingCounter final : public CursorCounter {
public:
    // The first move may go either way, since there is nothing to compare it with. A repeated
    // direction fails the test but is still recorded and passed on, so the list and the count stay
    // in step with what the rule asked for.
    int Move(bool show) override {
        if (!moves.empty()) {
            EXPECT_NE(moves.back(), show) << "the counter moved twice the same way";
        }
        moves.push_back(show);
        return count.Move(show);
    }
    DisplayCount count;
    std::vector<bool> moves;
};

// Meets every condition for hiding except, perhaps, the pointer's place. A test can then change
// one field and know that this field alone brought the cursor back.
CursorSituation Hiding(Point pointer) {
    CursorSituation s;
    s.hasView = true;
    s.cursorVisible = false;
    s.playing = true;
    s.pointer = pointer;
    s.board = {100, 50, 600, 550};
    return s;
}

// The board spans 100 to 600 across and 50 to 550 down, with its left and top edges inside and its
// right and bottom edges outside. So (100, 50) hides the cursor, while (600, 300) and (300, 550)
// show it.
TEST(CursorRule, HiddenOnlyOverTheBoardWhilePlayingWithTheOptionOff) {
    struct Case {
        const char* what;
        CursorSituation situation;
        bool shown;
    };
    CursorSituation visibleOption = Hiding({300, 300});
    visibleOption.cursorVisible = true;
    CursorSituation panel = Hiding({300, 300});
    panel.controlPanelOpen = true;
    CursorSituation notPlaying = Hiding({300, 300});
    notPlaying.playing = false;
    const Case cases[] = {
        {"over the board", Hiding({300, 300}), false},
        {"board's top-left pixel", Hiding({100, 50}), false},
        {"just right of the board", Hiding({600, 300}), true},
        {"just below the board", Hiding({300, 550}), true},
        {"outside the view", Hiding({-5, -5}), true},
        {"cursor option on", visibleOption, true},
        {"control panel open", panel, true},
        {"round won or game over", notPlaying, true},
    };
    for (const Case& c : cases) {
        // A fresh rule and counter for each case, because the rule remembers its last answer and
        // moves the counter only on a change.
        CursorRule rule;
        RecordingCounter counter;
        rule.Run(c.situation, counter);
        EXPECT_EQ(rule.CursorShown(), c.shown) << c.what;
        EXPECT_EQ(counter.count.Visible(), c.shown) << c.what;
    }
}

// A display count goes up and down with each call, as the platform's cursor counter would, so a
// second hide in a row would need a second show to undo it. The rule has to act on changes of side
// only, however often it runs.
TEST(CursorRule, TheCounterNeverMovesTwiceTheSameWay) {
    CursorRule rule;
    RecordingCounter counter;
    // The points lie on, on, off, off, on, on and off the board: seven runs, but only four changes
    // of side.
    const Point path[] = {{300, 300}, {310, 300}, {700, 300}, {701, 300}, {300, 300}, {300, 300}, {20, 20}};
    for (const Point p : path) rule.Run(Hiding(p), counter);
    // Hide, show, hide, show: one move per change of side.
    EXPECT_EQ(counter.moves, (std::vector<bool>{false, true, false, true}));
    // Two hides and two shows cancel out, so the count is back where it began.
    EXPECT_EQ(counter.count.Count(), 0);

    // No view: nothing at all, even over the board.
    CursorSituation noView = Hiding({300, 300});
    // With a view this pointer would hide the cursor and add a fifth move.
    noView.hasView = false;
    rule.Run(noView, counter);
    EXPECT_EQ(counter.moves.size(), 4u);
}

//-----------------------------------------------------------------------------
// Commands
//-----------------------------------------------------------------------------

class RecordingTarget final : public CommandTarget {
public:
    // Each call adds its key's name and a space to one string, so a single comparison checks which
    // calls came, how often and in what order.
    void ToggleFullScreen() override { calls += "F4 "; }
    void ActionCommand() override { calls += "Space "; }
    void ReturnToControlPanel() override { calls += "Esc "; }
    void CyclePlayfieldTexture() override { calls += "B "; }
    void CycleBackdropTexture() override { calls += "F "; }
    std::string calls;
};

// The three flags stand in the order paused, help, scores. Help and scores, when they open, clear
// the pause, while P does nothing under either of them. S depends on the session state: in play it
// toggles the scores unless help is up, outside play it can only clear them.
TEST(Commands, OverlayFlags) {
    struct Case {
        const char* what;
        Command command;
        OverlayFlags before;
        SessionState state;
        OverlayFlags after;
    };
    using S = SessionState;
    const Case cases[] = {
        {"P pauses", Command::Pause, {}, S::Playing, {true, false, false}},
        {"P resumes", Command::Pause, {true, false, false}, S::Playing, {}},
        {"P under help does nothing", Command::Pause, {false, true, false}, S::Playing, {false, true, false}},
        {"P under scores does nothing", Command::Pause, {false, false, true}, S::Playing, {false, false, true}},
        {"H shows help and clears the pause", Command::Help, {true, false, false}, S::Playing, {false, true, false}},
        {"H clears scores", Command::Help, {false, false, true}, S::GameOver, {false, true, false}},
        {"H hides help", Command::Help, {false, true, false}, S::Playing, {}},
        {"S shows scores and clears the pause",
         Command::Scores,
         {true, false, false},
         S::Playing,
         {false, false, true}},
        {"S hides scores", Command::Scores, {false, false, true}, S::Playing, {}},
        {"S under help does nothing in play", Command::Scores, {false, true, false}, S::Playing, {false, true, false}},
        {"S outside play only clears scores", Command::Scores, {true, false, true}, S::RoundWon, {true, false, false}},
        {"S outside play shows nothing", Command::Scores, {}, S::GameOver, {}},
        {"S with help outside play", Command::Scores, {false, true, true}, S::ShowingScores, {false, true, false}},
    };
    for (const Case& c : cases) {
        OverlayFlags flags = c.before;
        RecordingTarget target;
        RunCommand(c.command, flags, c.state, target);
        EXPECT_EQ(flags, c.after) << c.what;
        // These three commands work on the flags alone and must not reach the target.
        EXPECT_EQ(target.calls, "") << c.what;
    }
}

TEST(Commands, TheOthersGoToTheTargetAndLeaveTheFlags) {
    // Starts paused, so that a command which cleared or toggled the pause by mistake would show up
    // in the comparison at the end.
    const OverlayFlags start{true, false, false};
    OverlayFlags flags = start;
    RecordingTarget target;
    for (const Command c : {Command::ToggleFullScreen, Command::Action, Command::ControlPanel, Command::CyclePlayfield,
                            Command::CycleBackdrop}) {
        RunCommand(c, flags, SessionState::Playing, target);
    }
    EXPECT_EQ(target.calls, "F4 Space Esc B F ");
    EXPECT_EQ(flags, start);
}

//-----------------------------------------------------------------------------
// Placement and sizing
//-----------------------------------------------------------------------------

constexpr Size kFixed[] = {{800, 600}, {1024, 768}};

TEST(Placement, Figures) {
    // Only the left and top of the stored rectangle count; right and bottom come from the fixed
    // size, so {50, 60, 100, 100} with 800 x 600 gives {50, 60, 850, 660}. A window needs its
    // width plus 20 on the desktop, so 1024 fits on 1044 but not on 1043, where it moves to (0, 0)
    // and is marked oversized. The far corner is held to 2^20 either way, which keeps adding the
    // size from overflowing.
    struct Case {
        const char* what;
        PlacementInput in;
        Rect windowRect;
        bool oversized;
    };
    const Case cases[] = {
        {"window keeps its corner", {false, {800, 600}, {50, 60, 100, 100}, 1280, {}}, {50, 60, 850, 660}, false},
        {"1024 window on a 1024 desktop", {false, {1024, 768}, {50, 60, 100, 100}, 1024, {}}, {0, 0, 1024, 768}, true},
        {"800 window on a 1024 desktop", {false, {800, 600}, {50, 60, 100, 100}, 1024, {}}, {50, 60, 850, 660}, false},
        {"window just fits: W + 20", {false, {1024, 768}, {5, 5, 0, 0}, 1044, {}}, {5, 5, 1029, 773}, false},
        {"window one short", {false, {1024, 768}, {5, 5, 0, 0}, 1043, {}}, {0, 0, 1024, 768}, true},
        {"full screen waits at (10, 10)", {true, {1024, 768}, {300, 200, 0, 0}, 1280, {}}, {10, 10, 1034, 778}, false},
        {"full screen just fits: W + 10", {true, {1024, 768}, {300, 200, 0, 0}, 1034, {}}, {10, 10, 1034, 778}, false},
        {"full screen one short", {true, {1024, 768}, {300, 200, 0, 0}, 1033, {}}, {0, 0, 1024, 768}, true},
        {"a corner far off from PREFS.SAV",
         {false, {800, 600}, {INT32_MAX, INT32_MIN, 0, 0}, 1280, {}},
         {1 << 20, -(1 << 20), (1 << 20) + 800, -(1 << 20) + 600},
         false},
    };
    for (const Case& c : cases) {
        const Placement p = PlaceWindow(c.in);
        EXPECT_EQ(p.windowRect, c.windowRect) << c.what;
        EXPECT_EQ(p.oversized, c.oversized) << c.what;
        EXPECT_EQ(p.modeSize, c.in.fixedSize) << c.what;
    }
}

// The frame is added to the size only, 800 + 8 by 600 + 31, and the corner stays where it was
// stored.
TEST(Placement, OuterSizeAddsTheFrame) {
    const Placement p = PlaceWindow({false, {800, 600}, {40, 30, 0, 0}, 1920, {8, 31}});
    EXPECT_EQ(p.outerTopLeft, (Point{40, 30}));
    EXPECT_EQ(p.outerSize, (Size{808, 631}));
}

// The proposed left and top are kept and the other two edges are worked out from them, whatever
// was proposed. The 200 x 120 minimum has no say while there is a list of fixed sizes.
TEST(Sizing, DraggingNeverChangesTheFixedClientSize) {
    const Size frame{8, 31};
    const Rect proposals[] = {{0, 0, 200, 100}, {10, 20, 3000, 2000}, {-50, -50, -40, -40}, {5, 5, 813, 636}};
    for (const int32_t resolution : {0, 1}) {
        for (const Rect& proposal : proposals) {
            const Rect r = SizingRect(proposal, kFixed, resolution, {200, 120}, frame);
            EXPECT_EQ(r.left, proposal.left);
            EXPECT_EQ(r.top, proposal.top);
            EXPECT_EQ(r.Width() - frame.width, kFixed[resolution].width);
            EXPECT_EQ(r.Height() - frame.height, kFixed[resolution].height);
        }
    }
}

// With no fixed sizes each direction is raised to the minimum on its own: 90 wide becomes 200
// while the height of 390 stays, and 40 high becomes 120 while the width of 890 stays. The minimum
// applies to the outer rectangle, so the frame is not added to it.
TEST(Sizing, AnySizeScreenIsOnlyEnlargedToItsMinimum) {
    EXPECT_EQ(SizingRect({10, 10, 100, 400}, {}, 0, {200, 120}, {8, 31}), (Rect{10, 10, 210, 400}));
    EXPECT_EQ(SizingRect({10, 10, 900, 50}, {}, 0, {200, 120}, {8, 31}), (Rect{10, 10, 900, 130}));
}

// An index past either end takes the nearest entry, so a bad stored resolution still gives a
// usable size. Only an empty list has no answer.
TEST(Placement, FixedSizeOfAnIndexOutsideTheList) {
    EXPECT_EQ(FixedSize(kFixed, 0), (Size{800, 600}));
    EXPECT_EQ(FixedSize(kFixed, 1), (Size{1024, 768}));
    EXPECT_EQ(FixedSize(kFixed, 7), (Size{1024, 768}));
    EXPECT_EQ(FixedSize(kFixed, -3), (Size{800, 600}));
    EXPECT_FALSE(FixedSize({}, 0).has_value());
}

//-----------------------------------------------------------------------------
// Display modes
//-----------------------------------------------------------------------------

TEST(DisplayModes, DescribedForTroubleshooting) {
    // The repeated entries are there on purpose: each size is to be listed once, in the order of
    // its first appearance.
    const Size modes[] = {{1920, 1080}, {1920, 1080}, {1024, 768}, {800, 600}, {1024, 768}};
    EXPECT_EQ(DescribeDisplay("x11", {1920, 1080}, modes),
              "Display: x11, desktop 1920 x 1080; modes: 1920 x 1080, 1024 x 768, 800 x 600");
    EXPECT_EQ(DescribeDisplay("", {1280, 1024}, {}),
              "Display: unknown driver, desktop 1280 x 1024; modes: none reported");
}

// The colour depth is tested before the sizes. A desktop of 1280 x 1024 that lists neither game
// mode can still run, with both modes marked unavailable, while a 640 x 480 one is refused.
TEST(DisplayModes, StartUpChecks) {
    const Size both[] = {{1280, 1024}, {1024, 768}, {800, 600}};
    const Size desktopOnly[] = {{1280, 1024}};
    const Size small[] = {{640, 480}};

    const DisplayCheck colours = CheckDisplay(8, both, {1280, 1024});
    EXPECT_FALSE(colours.canRun);
    EXPECT_EQ(colours.message, "Sorry, this program requires at least a 16-bit colour display.");
    EXPECT_FALSE(colours.missing.mode800Unavailable);  // refused before any mode test

    const DisplayCheck ok = CheckDisplay(24, both, {1280, 1024});
    EXPECT_TRUE(ok.canRun);
    EXPECT_FALSE(ok.missing.mode800Unavailable);
    EXPECT_FALSE(ok.missing.mode1024Unavailable);

    const DisplayCheck xvfb = CheckDisplay(24, desktopOnly, {1280, 1024});
    EXPECT_TRUE(xvfb.canRun);
    EXPECT_TRUE(xvfb.missing.mode800Unavailable);
    EXPECT_TRUE(xvfb.missing.mode1024Unavailable);

    // A depth of 16 is just enough, so this refusal comes from the size and not from the colours.
    const DisplayCheck tiny = CheckDisplay(16, small, {640, 480});
    EXPECT_FALSE(tiny.canRun);
    EXPECT_EQ(tiny.message, "Sorry, this program needs at least 800 x 600 screen resolution");
}

// The result is an index into the offered list. 800 x 768 takes its width from one mode and its
// height from another, and must match neither.
TEST(DisplayModes, FullScreenTakesOnlyAnExactMode) {
    const Size offered[] = {{1280, 1024}, {1024, 768}, {800, 600}};
    EXPECT_EQ(FindDisplayMode(offered, {800, 600}), 2u);
    EXPECT_FALSE(FindDisplayMode(offered, {800, 768}).has_value());
    EXPECT_FALSE(FindDisplayMode({}, {800, 600}).has_value());
}

// The override has to be exactly "1"; "0", an empty value and "yes" leave the dummy and offscreen
// drivers refused. No driver at all, a null name, is refused as well.
TEST(DisplayModes, OnlyADriverThatShowsAWindowUnlessTheTestsAskForAnother) {
    const struct {
        const char* driver;
        const char* allow;
        bool usable;
    } cases[] = {
        {"x11", nullptr, true},    {"wayland", nullptr, true}, {"kmsdrm", nullptr, true}, {"offscreen", nullptr, false},
        {"dummy", nullptr, false}, {nullptr, nullptr, false},  {"dummy", "1", true},      {"offscreen", "1", true},
        {"dummy", "0", false},     {"offscreen", "", false},   {"dummy", "yes", false},
    };
    for (const auto& c : cases) {
        // The null checks are needed because building a std::string from a null pointer is
        // undefined.
        const std::string context = std::string(c.driver ? c.driver : "none") + " / " + (c.allow ? c.allow : "unset");
        EXPECT_EQ(VideoDriverUsable(c.driver, c.allow), c.usable) << context;
        const auto refusal = CheckVideoDriver(c.driver, c.allow);
        EXPECT_EQ(refusal.has_value(), !c.usable) << context;
        if (refusal) {
            // The refusal names the driver, or says "none", so that the player can tell what was
            // picked.
            EXPECT_NE(refusal->message.find(c.driver ? c.driver : "none"), std::string::npos) << refusal->message;
            EXPECT_FALSE(refusal->box) << context;  // there is nothing to show a box on
        }
    }
    EXPECT_TRUE(SecondInstanceRefusal().box);
}

// A null result leaves the choice to SDL. The list with wayland before x11 comes back only when
// the Wayland display has a name and the player's own setting is missing or empty.
TEST(DisplayModes, AWaylandSessionRunsNativelyUnlessThePlayerNamedADriver) {
    const struct {
        const char* playerChoice;
        const char* waylandDisplay;
        const char* drivers;  // null: SDL's own choice
    } cases[] = {
        {nullptr, "wayland-0", "wayland,x11"},
        {"", "wayland-0", "wayland,x11"},  // an empty SDL_VIDEODRIVER names nothing
        {"x11", "wayland-0", nullptr},
        {"wayland", "wayland-0", nullptr},
        {nullptr, nullptr, nullptr},  // an X11 session
        {nullptr, "", nullptr},
        {"x11", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const char* drivers = PreferredVideoDrivers(c.playerChoice, c.waylandDisplay);
        const std::string context = std::string(c.playerChoice ? c.playerChoice : "unset") + " / " +
                                    (c.waylandDisplay ? c.waylandDisplay : "unset");
        // Compared as strings, since EXPECT_EQ on two char pointers would compare addresses. Null
        // becomes "SDL's" on both sides, so it can match only another null.
        EXPECT_EQ(std::string(drivers ? drivers : "SDL's"), std::string(c.drivers ? c.drivers : "SDL's")) << context;
    }
}

//-----------------------------------------------------------------------------
// Start of play
//-----------------------------------------------------------------------------

TEST(StartOfPlay, OnlyAWholeGameNotLostContinues) {
    GameSession session;
    EXPECT_FALSE(CanContinue(session, FileLoad::Read));  // constructed: no lives
    session.lives = 2;
    session.state = SessionState::Playing;
    EXPECT_TRUE(CanContinue(session, FileLoad::Read));
    // The session itself could go on, so it is the load result alone that refuses here. A file
    // that was not read whole must not be continued, even if the session looks playable.
    for (const FileLoad f :
         {FileLoad::Missing, FileLoad::Unopenable, FileLoad::UnknownTag, FileLoad::Damaged, FileLoad::Refused}) {
        EXPECT_FALSE(CanContinue(session, f)) << FileLoadName(f);
    }
}

}  // namespace
}  // namespace fizzant

namespace fizzant {
namespace {

// The troubleshooting line about full screen says where the picture goes.
TEST(Troubleshooting, FullScreenSaysWhereThePictureGoes) {
    // For a picture of 1024 x 768 on 1920 x 1080 the height limits the scale to 1080 / 768 =
    // 1.40625, which gives 1440 x 1080. On 3840 x 2160 the limit is 2.8125, so the sharp picture
    // is enlarged 2 times and the filtered one fills the height at 2880 x 2160. The percentage is
    // a share of the area, rounded down: 2048 x 1536 is 37.9 % of the screen and is given as 37.
    struct Case {
        bool kept;
        Size desktop;
        bool linear;
        const char* line;
    };
    const Case cases[] = {
        {false, {1920, 1080}, false, "Full screen: the display switches to 1024 x 768"},
        {true,
         {1920, 1080},
         false,
         "Full screen: the desktop's own mode, the picture at 1440 x 1080, filtered (75 % of the screen)"},
        {true,
         {3840, 2160},
         false,
         "Full screen: the desktop's own mode, the picture enlarged 2 times, every pixel sharp (37 % of the screen)"},
        {true,
         {3840, 2160},
         true,
         "Full screen: the desktop's own mode, the picture at 2880 x 2160, filtered (75 % of the screen)"},
        {true,
         {1024, 768},
         false,
         "Full screen: the desktop's own mode, the picture at its own size (100 % of the screen)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DescribeFullScreen(c.kept, c.desktop, {1024, 768}, c.linear), c.line);
    }
}

}  // namespace
}  // namespace fizzant
