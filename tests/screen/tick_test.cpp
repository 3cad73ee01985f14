// The tick: dropped ticks, steps only without overlays, the latched action
// key, the summary on the winning tick, the overlays coming and going, the
// full redraw's size rule and the texture keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/screen/fixtures/screen_fixture.h"

namespace fizzant {
namespace {

// One flat colour for the fan lets a single display pixel tell whether the fan was drawn.
constexpr Colour kFanColour{250, 10, 200};

// The two calls stand on either side of the limit: 501 is ignored entirely, 500 runs as a normal
// tick. The clock moves 30 ahead first, so that the last step time can catch up with it only
// through a real step.
TEST(Tick, OverLongTicksAreDroppedWhole) {
    ScreenFixture f(0);
    f.clock.Advance(30);
    const uint32_t lastStep = f.session.lastStepTime;
    const std::vector<Pixel> before = f.Picture();
    f.screen->Update(501);
    EXPECT_EQ(f.session.lastStepTime, lastStep);
    EXPECT_TRUE(f.host.invalidated.empty());
    EXPECT_EQ(f.Picture(), before);

    // The clock is not advanced again. The dropped tick left the 30 milliseconds waiting, and this
    // one steps to the same clock reading.
    f.screen->Update(500);
    EXPECT_EQ(f.session.lastStepTime, f.clock.Milliseconds());  // the engine stepped
    EXPECT_FALSE(f.host.invalidated.empty());
}

TEST(Tick, NothingHappensWithoutAViewOrWithTheControlPanelOpen) {
    ScreenFixture f(0);
    const uint32_t lastStep = f.session.lastStepTime;
    f.clock.Advance(30);
    // Each obstacle is tried alone: the flag is cleared again before the view is narrowed, so
    // neither case can hide a failure of the other.
    f.host.flags.controlPanelOpen = true;
    f.screen->Update(30);
    f.host.flags.controlPanelOpen = false;
    f.host.clientSize = {499, 600};  // a view narrower than 500 stops the game
    f.screen->Update(30);
    EXPECT_EQ(f.session.lastStepTime, lastStep);
    EXPECT_TRUE(f.host.invalidated.empty());
}

// Each round raises exactly one of the three flags on a fresh fixture, so an overlay that fails to
// stop the engine is named by its trace number.
TEST(Tick, OverlaysStopTheEngineAndTheFan) {
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        ScreenFixture f(0);
        f.screen->art.fanSprites[0] = UniformSheet({40, 40}, 4, 3, kFanColour);
        // The pixel tested later, (101, 501), lies one to the right of and one below this pointer,
        // where the fan is drawn once play resumes.
        f.host.cursor = {100, 500};
        f.host.flags.paused = which == 0;
        f.host.flags.helpShown = which == 1;
        f.host.flags.scoresShown = which == 2;
        const uint32_t lastStep = f.session.lastStepTime;
        for (int i = 0; i < 3; ++i) {
            f.clock.Advance(30);
            f.screen->Update(30);
        }
        EXPECT_EQ(f.session.lastStepTime, lastStep);
        const Pixel fanAtPointer = kFanColour.ToPixel();
        EXPECT_NE(f.Display().At(101, 501), fanAtPointer);

        // The same pointer without the overlay: the engine steps and the fan shows.
        f.host.flags = {};
        // Two ticks are needed after the flags are cleared. The clock moves before each, so the
        // final comparison holds only if the second tick itself stepped; a step in the first alone
        // would leave the time 30 behind.
        f.clock.Advance(30);
        f.screen->Update(30);  // the overlay goes
        f.clock.Advance(30);
        f.screen->Update(30);
        EXPECT_EQ(f.session.lastStepTime, f.clock.Milliseconds());
        EXPECT_EQ(f.Display().At(101, 501), fanAtPointer);
    }
}

TEST(Tick, TheActionKeyLatchesTheSecondaryControlForOneStep) {
    {
        // The engine's controls must already start slow motion on the secondary control.
        GameSession probe;
        // A separate session checks the engine by itself first. If it fails, the ASSERT ends the
        // test here, and the screen's latch is not blamed for an engine fault.
        probe.NewGame();
        probe.Step(-100, -100, false, true);
        ASSERT_TRUE(probe.slowOn) << "the engine's controls did not start slow motion";
    }
    ScreenFixture f(0);
    // With the real control up, the latch is the only thing that can ask for slow motion.
    f.host.secondaryDown = false;
    f.session.slowEnergy = 0.5;
    f.screen->ActionCommand();
    EXPECT_TRUE(f.screen->freezeLatch);
    f.clock.Advance(30);
    // The latch set by ActionCommand must survive until this update, reach the engine as the
    // secondary control and be cleared by the same update.
    f.screen->Update(30);
    EXPECT_TRUE(f.session.slowOn);
    EXPECT_FALSE(f.screen->freezeLatch);
    // The next step does not see it again.
    f.session.slowOn = false;
    // Slow motion was switched off by hand just above, so finding it on after this tick would mean
    // that the latch had been passed on twice.
    f.clock.Advance(30);
    f.screen->Update(30);
    EXPECT_FALSE(f.session.slowOn);
}

TEST(Tick, TheWinningTickAlreadyShowsTheSummary) {
    ScreenFixture f(0);
    f.screen->art.fanSprites[0] = UniformSheet({40, 40}, 4, 3, kFanColour);
    f.host.cursor = {100, 560};
    f.clock.Advance(30);
    f.screen->Update(30);
    const std::vector<Pixel> before = f.Picture();

    f.session.crownsCollected = f.session.rules.CrownsPerRound();
    f.clock.Advance(30);
    f.screen->Update(30);
    EXPECT_EQ(f.session.state, SessionState::RoundWon);
    EXPECT_EQ(f.sink.sounds, std::vector<int>{217});
    EXPECT_TRUE(f.screen->endPanelDrawn);
    const std::vector<std::string> lines = f.screen->PanelLines();
    ASSERT_FALSE(lines.empty());
    const int32_t dy = int32_t(lines.size()) * 30 / 2 + 16;
    const Point corner{f.screen->BoardRect().left + 2, 300 - dy + 2};  // inside the box, clear of the text
    const Pixel was = before[corner.y * 800 + corner.x];
    const Pixel darkened = (((was >> 16) & 0xFF) / 2 << 16) | (((was >> 8) & 0xFF) / 2 << 8) | ((was & 0xFF) / 2);
    EXPECT_EQ(f.Display().At(corner.x, corner.y), darkened);
    // Last tick's fan stays on the frozen picture.
    EXPECT_EQ(f.Display().At(101, 561), kFanColour.ToPixel());
    EXPECT_EQ(f.Display().At(101, 561), before[561 * 800 + 101]);

    // The engine rests while the summary is up; only the panel's icons go on
    // blinking, and a box is repainted only when its picture changes: the
    // last crown stops blinking once the round is won.
    const uint32_t lastStep = f.session.lastStepTime;
    f.host.invalidated.clear();
    f.clock.Advance(30);
    f.screen->Update(30);
    EXPECT_EQ(f.session.lastStepTime, lastStep);
    const auto& boxes = f.screen->layout.panelBoxes;
    for (const Rect& r : f.host.invalidated) EXPECT_TRUE(r == boxes[0] || r == boxes[1] || r == boxes[2]);
    f.host.invalidated.clear();
    f.clock.Advance(2000);
    f.screen->Update(30);
    f.screen->Update(30);
    EXPECT_TRUE(f.host.invalidated.empty());
}

// The event loop sleeps while the game rests: an overlay holds it and is
// already drawn, so a tick would change nothing.
TEST(Tick, RestsOnlyUnderAnOverlayAlreadyShown) {
    const struct {
        const char* what;
        bool paused, help, scores;
        bool drawTick;  // a draw tick ran after the flags changed
        bool roundWon;
        bool resting;
    } cases[] = {
        {"playing", false, false, false, true, false, false},
        {"paused, the picture not yet drawn", true, false, false, false, false, false},
        {"paused and shown", true, false, false, true, false, true},
        {"help shown", false, true, false, true, false, true},
        {"high scores shown", false, false, true, true, false, true},
        {"paused under the round summary", true, false, false, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenFixture f(0);
        if (c.roundWon) f.session.state = SessionState::RoundWon;
        f.host.flags.paused = c.paused;
        f.host.flags.helpShown = c.help;
        f.host.flags.scoresShown = c.scores;
        if (c.drawTick) f.screen->DrawTick();
        EXPECT_EQ(f.screen->Resting(), c.resting);
        if (c.resting) {
            // And indeed nothing changes.
            const std::vector<Pixel> before = f.Picture();
            f.host.invalidated.clear();
            f.clock.Advance(30);
            f.screen->Update(30);
            EXPECT_TRUE(f.host.invalidated.empty());
            EXPECT_EQ(f.Picture(), before);
        }
    }
    ScreenFixture f(0);
    f.host.flags.paused = true;
    f.screen->DrawTick();
    f.host.flags.controlPanelOpen = true;
    EXPECT_FALSE(f.screen->Resting());
}

// A second screen on the same session has had no draw tick yet. The redraw flag and the list are
// reset after Resize, so that whatever appears in the list comes from DrawTick: nothing on the
// first call, something on the second.
TEST(Tick, TheFirstDrawTickAfterStartUpDrawsNothing) {
    ScreenFixture f(0);
    GameScreen fresh(f.session);
    fresh.SetHost(&f.host);
    fresh.Resize(800, 600);
    f.session.redrawAll = false;
    f.host.invalidated.clear();
    fresh.DrawTick();
    EXPECT_TRUE(f.host.invalidated.empty());
    fresh.DrawTick();
    EXPECT_FALSE(f.host.invalidated.empty());
}

// The area repainted depends on the session state: the whole board in GameOver, where the summary
// must be rebuilt, and just the picture's own rectangle in Playing.
TEST(Tick, ClosingThePausePicture) {
    // In GameOver the summary comes back on a clean board.
    {
        ScreenFixture f(0);
        f.session.state = SessionState::GameOver;
        // The state was set by hand, so this tick draws the summary that the picture must later
        // match pixel for pixel.
        f.screen->DrawTick();
        const std::vector<Pixel> withSummary = f.Picture();
        f.host.flags.paused = true;
        f.screen->Update(30);
        EXPECT_TRUE(f.screen->pauseDrawn);
        f.host.flags.paused = false;
        f.host.invalidated.clear();
        f.screen->Update(30);
        EXPECT_FALSE(f.screen->pauseDrawn);
        // The summary darkens what lies under it. Drawn again over its own earlier result, it
        // would darken the box twice and this comparison would fail.
        EXPECT_EQ(f.Picture(), withSummary);
        // The panel presents its box; the whole board is repainted.
        ASSERT_FALSE(f.host.invalidated.empty());
        EXPECT_EQ(f.host.invalidated.back(), f.screen->BoardRect());
        // A rectangle equals its intersection with the board only when it lies wholly inside it.
        for (const Rect& r : f.host.invalidated) EXPECT_EQ(r.Intersect(f.screen->BoardRect()), r);
    }
    // In Playing only the picture's 300 by 60 rectangle is repainted.
    {
        ScreenFixture f(0);
        f.clock.Advance(30);
        f.screen->Update(30);
        f.host.flags.paused = true;
        f.screen->Update(30);
        f.host.flags.paused = false;
        f.host.invalidated.clear();
        f.clock.Advance(30);
        f.screen->Update(30);
        // Centred on (342, 300), the rectangle runs from 192 to 492 across and from 270 to 330
        // down.
        const Rect pause{342 - 150, 300 - 30, 342 + 150, 300 + 30};
        EXPECT_EQ(f.screen->PauseRect(), pause);
        EXPECT_EQ(f.host.invalidated, std::vector<Rect>{pause});
        // Every seventh pixel both ways is enough to find remains of the picture: 43 columns by 9
        // rows, 387 points.
        for (int32_t y = pause.top; y < pause.bottom; y += 7) {
            for (int32_t x = pause.left; x < pause.right; x += 7) {
                ASSERT_EQ(f.Display().At(x, y), f.screen->sceneSurface.At(x, y));
            }
        }
    }
}

// The action key has two ways out of GameOver, chosen by whether the total enters the table: 50000
// takes first place and shows the scores, 10 does not enter and starts again at round 1.
TEST(Tick, AfterGameOverTheHighScoreTableReplacesTheSummary) {
    ScreenFixture f(0);
    f.session.state = SessionState::GameOver;
    f.session.totalScore = 50000;
    f.screen->DrawTick();
    f.screen->ActionCommand();
    EXPECT_EQ(f.session.state, SessionState::ShowingScores);
    EXPECT_EQ(f.session.rules.highScores.scores[0], 50000);
    f.host.invalidated.clear();
    f.screen->DrawTick();
    EXPECT_FALSE(f.host.invalidated.empty());
    EXPECT_EQ(f.host.invalidated.back(), f.screen->BoardRect());
    // A total that does not enter starts a new game.
    f.session.state = SessionState::GameOver;
    f.session.totalScore = 10;
    f.screen->ActionCommand();
    EXPECT_EQ(f.session.state, SessionState::Playing);
    EXPECT_EQ(f.session.round, 1);
}

TEST(Tick, SmallWindowsLeaveTheSurfacesAsTheyWere) {
    ScreenFixture f(0);
    const std::vector<Pixel> before = f.Picture();
    // Each size falls short of the present 800 by 600 in one measure only, the first in width and
    // the second in height, so each limit is tested by itself.
    for (const Size s : {Size{599, 800}, Size{800, 499}}) {
        f.screen->Resize(s.width, s.height);
        for (const Surface* surface : {&f.screen->displaySurface, &f.screen->sceneSurface, &f.screen->baseSurface}) {
            EXPECT_EQ(surface->Width(), 800);
            EXPECT_EQ(surface->Height(), 600);
        }
        EXPECT_EQ(f.Picture(), before);
        EXPECT_TRUE(f.host.invalidated.empty());
    }
}

TEST(Tick, TheTextureKeysComeBackToTheFirstPicture) {
    ScreenFixture f(0);
    GameScreen& g = *f.screen;
    for (int i = 0; i < kBackdropTextureCount; ++i) {
        // Every texture differs from the others in width as well as colour, so two of them cannot
        // give the same picture by chance. The cast is needed because braces refuse a narrowing
        // int.
        g.art.backdropTextures[i] = SolidSurface({17 + i, 13}, {uint8_t(40 * i), 20, 90});
    }
    for (int i = 0; i < kPlayfieldTextureCount; ++i) {
        g.art.playfieldTextures[i] = SolidSurface({11, 19 + i}, {30, uint8_t(40 * i), 60});
    }
    // The art was replaced after the fixture had drawn, so the screen is resized before the
    // reference picture is taken.
    g.Resize(800, 600);
    const std::vector<Pixel> first = f.Picture();
    for (int i = 0; i < kBackdropTextureCount; ++i) {
        g.CycleBackdropTexture();
        // Without this check a key that did nothing would pass, since the picture would equal the
        // first one at the end anyway.
        if (i == 0) {
            EXPECT_NE(f.Picture(), first);
        }
    }
    EXPECT_EQ(g.backdropIndex, 0);
    EXPECT_EQ(f.Picture(), first);
    // The backdrop is back at index 0 here, so `first` still serves as the reference for the
    // second key.
    for (int i = 0; i < kPlayfieldTextureCount; ++i) {
        g.CyclePlayfieldTexture();
        if (i == 0) {
            EXPECT_NE(f.Picture(), first);
        }
    }
    EXPECT_EQ(g.playfieldIndex, 0);
    EXPECT_EQ(f.Picture(), first);
}

// B or F under the pause picture or the high-score view: the full redraw brings
// back the creatures, crowns and letters with the bubbles, under the overlay.
TEST(Tick, TheTextureKeysUnderAnOverlayKeepTheCreatures) {
    enum class Overlay { Pause, Scores };
    struct Case {
        const char* name;
        Overlay overlay;
        bool playfieldKey;  // B; otherwise F
        int32_t gsi;
    };
    const Case cases[] = {{"pause, B, low", Overlay::Pause, true, 0},
                          {"pause, F, high", Overlay::Pause, false, 1},
                          {"scores, B, high", Overlay::Scores, true, 1},
                          {"scores, F, low", Overlay::Scores, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenFixture f(c.gsi);
        ScreenFixture reference(c.gsi);  // the same game, the key pressed in play
        const auto press = [&c](GameScreen& g) {
            if (c.playfieldKey) {
                g.CyclePlayfieldTexture();
            } else {
                g.CycleBackdropTexture();
            }
        };
        press(*reference.screen);
        reference.screen->DrawTick();

        f.screen->DrawTick();  // the creatures of the first picture
        f.host.flags.paused = c.overlay == Overlay::Pause;
        f.host.flags.scoresShown = c.overlay == Overlay::Scores;
        f.screen->DrawTick();
        press(*f.screen);
        f.screen->DrawTick();
        f.clock.Advance(30);
        f.screen->Update(30);

        const Rect overlay = c.overlay == Overlay::Pause ? f.screen->PauseRect() : reference.screen->DrawScoresView();
        int shown = 0;
        CellCoord cell{1, 1};
        do {
            if (f.session.CellAt(cell).creature == Creature::None) continue;
            const Rect square = f.screen->layout.CellSquare(cell).Intersect(f.screen->BoardRect());
            if (!square.Intersect(overlay).IsEmpty()) continue;
            ++shown;
            for (int32_t y = square.top; y < square.bottom; ++y) {
                for (int32_t x = square.left; x < square.right; ++x) {
                    ASSERT_EQ(f.Display().At(x, y), reference.screen->sceneSurface.At(x, y))
                        << "cell " << cell.col << "," << cell.row << " at " << x << "," << y;
                }
            }
        } while (f.session.NextCell(cell));
        EXPECT_GT(shown, 3);  // the crowns at least
        // The overlay is still over the board.
        EXPECT_NE(f.Display().At((overlay.left + overlay.right) / 2, (overlay.top + overlay.bottom) / 2),
                  f.screen->sceneSurface.At((overlay.left + overlay.right) / 2, (overlay.top + overlay.bottom) / 2));
    }
}

// The rectangles a tick reports are sent merged: fewer pixels, never one left out.
TEST(ChangedRects, MergedWhereTheirBoxIsNoLarger) {
    struct Case {
        const char* what;
        std::vector<Rect> given;
        std::vector<Rect> merged;
    };
    const Rect a{0, 0, 40, 40};
    const std::vector<Case> cases = {
        {"a repeat", {a, a}, {a}},
        {"one inside another", {{5, 5, 10, 10}, a}, {a}},
        {"a mover's old and new place", {a, {2, 1, 42, 41}}, {{0, 0, 42, 41}}},
        {"far apart", {{0, 0, 10, 10}, {100, 100, 110, 110}}, {{0, 0, 10, 10}, {100, 100, 110, 110}}},
        {"side by side", {{0, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 0, 20, 10}}},
        {"corner to corner", {{0, 0, 10, 10}, {10, 10, 20, 20}}, {{0, 0, 10, 10}, {10, 10, 20, 20}}},
        {"an empty one", {{5, 5, 5, 9}, a}, {a}},
        {"a later one bridging two", {{0, 0, 10, 10}, {20, 0, 30, 10}, {10, 0, 20, 10}}, {{0, 0, 30, 10}}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<Rect> rects = c.given;
        MergeChangedRects(rects);
        EXPECT_EQ(rects, c.merged) << c.what;
    }

    // A game played a while: every pixel reported stays covered.
    ScreenFixture f(1);
    f.host.cursor = Centre(f.screen->BoardRect());
    int64_t reported = 0;
    int64_t sent = 0;
    for (int tick = 0; tick < 200; ++tick) {
        f.clock.Advance(30);
        f.host.primaryDown = tick % 40 == 0;
        f.screen->Update(30);
        std::vector<Rect> rects = f.host.invalidated;
        MergeChangedRects(rects);
        for (const Rect& r : f.host.invalidated) {
            reported += int64_t{r.Width()} * r.Height();
            const bool covered =
                std::any_of(rects.begin(), rects.end(), [&r](const Rect& m) { return m.Intersect(r) == r; });
            ASSERT_TRUE(covered) << "tick " << tick;
        }
        for (const Rect& r : rects) sent += int64_t{r.Width()} * r.Height();
        f.host.invalidated.clear();
    }
    EXPECT_LT(sent, reported);
}

}  // namespace
}  // namespace fizzant
