// Showing the picture: which way a machine gets, which window rectangles a
// present sends, and the two presenters on SDL's headless video driver, which
// must show the same pixels from the same picture and changes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/Presentation.h"
#include "app/Presenter.h"

namespace fizzant {
namespace {

// The facts are the driver name and two flags, and a forced name is weighed first. "renderer" wins
// even with both flags off, while "surface" under wayland still ends at Renderer. Left to the
// machine, x11 needs both flags for Renderer; either one alone gives Surface.
TEST(PresentPathChoice, FollowsTheVariableThenWhatTheMachineOffers) {
    struct Case {
        const char* forced;
        DisplayFacts facts;
        PresentPath expected;
    };
    // With both flags set this machine picks Renderer by itself, so the row that forces "surface"
    // on it can pass only if the variable really overrides the facts.
    const DisplayFacts gpuX11{"x11", true, true};
    const Case cases[] = {
        {"surface", gpuX11, PresentPath::Surface},
        {"renderer", {"x11", false, false}, PresentPath::Renderer},
        {"renderer", {"dummy", false, false}, PresentPath::Renderer},
        {"", gpuX11, PresentPath::Renderer},
        {nullptr, gpuX11, PresentPath::Renderer},
        {"opengl", gpuX11, PresentPath::Renderer},  // not a path: the machine decides
        {"opengl", {"x11", false, false}, PresentPath::Surface},
        {nullptr, {"x11", true, false}, PresentPath::Surface},   // Xvfb or a remote desktop on a GPU machine
        {nullptr, {"x11", false, false}, PresentPath::Surface},  // no GPU at all
        {nullptr, {"x11", false, true}, PresentPath::Surface},
        {nullptr, {"wayland", true, false}, PresentPath::Renderer},
        {nullptr, {"kmsdrm", true, false}, PresentPath::Renderer},
        {nullptr, {"wayland", false, false}, PresentPath::Renderer},  // no window surface without a renderer
        {"surface", {"wayland", false, false}, PresentPath::Renderer},
        {nullptr, {"offscreen", true, false}, PresentPath::Surface},
        {nullptr, {"dummy", true, true}, PresentPath::Surface},
        {nullptr, {"", false, false}, PresentPath::Surface},
    };
    for (const Case& c : cases) {
        const PresentChoice choice = DecidePresentPath(c.forced, c.facts);
        // The forced name may be null, and streaming a null char pointer is undefined, hence the
        // "(unset)" text.
        EXPECT_EQ(choice.path, c.expected) << (c.forced ? c.forced : "(unset)") << " on " << c.facts.videoDriver
                                           << " node " << c.facts.renderNode << " direct " << c.facts.directRendering;
        EXPECT_FALSE(choice.reason.empty());
    }
    EXPECT_NE(DecidePresentPath("opengl", gpuX11).reason.find("opengl"), std::string::npos)
        << "a value that names no path is mentioned in the diagnostic";
}

// SDL_Rect is a plain C struct without operator==, so the fields are compared one by one. Order
// counts: the same rectangles in another order are unequal.
bool SameRects(const std::vector<SDL_Rect>& a, const std::vector<SDL_Rect>& b) {
    // Must come first, as the loop indexes b by a's size.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].w != b[i].w || a[i].h != b[i].h) return false;
    }
    return true;
}

// Input rectangles hold edges with right and bottom exclusive, expected ones hold position and
// size. Each target here is 100 by 80 like the picture, so only the move is tested, not scaling:
// {5, 6, 15, 16} at target corner (20, 30) becomes x 25, y 36, 10 by 10.
TEST(PresentRects, AreClippedToThePictureMovedToTheTargetAndMergedWhenTheyPileUp) {
    struct Case {
        const char* what;
        std::vector<Rect> changed;
        Rect target;
        std::vector<SDL_Rect> expected;
    };
    const Size picture{100, 80};
    std::vector<Rect> many;
    // Seventy single pixels cover an area of 70 inside bounds of 70 by 10, or 700. Their summed
    // area can't cause a merge, so only their number can.
    for (int i = 0; i < 70; ++i) many.push_back({i, i % 10, i + 1, i % 10 + 1});
    // Merging by area, in numbers: the overlapping pieces sum to 400 + 400 + 100 = 900 against
    // bounds of 400, so they become one rectangle. The pieces "apart" sum to 150 against bounds of
    // 60 by 45 = 2700 and stay two. The unbounded row needs clipping before the move, since
    // INT32_MAX plus the target's 3 would overflow.
    const Case cases[] = {
        {"apart, at the origin",
         {{0, 0, 10, 10}, {50, 40, 60, 45}},
         {0, 0, 100, 80},
         {{0, 0, 10, 10}, {50, 40, 10, 5}}},
        {"moved to the target", {{5, 6, 15, 16}}, {20, 30, 120, 110}, {{25, 36, 10, 10}}},
        {"clipped to the picture",
         {{-5, -5, 10, 10}, {90, 70, 500, 500}},
         {0, 0, 100, 80},
         {{0, 0, 10, 10}, {90, 70, 10, 10}}},
        {"the whole picture marked as unbounded", {{0, 0, INT32_MAX, INT32_MAX}}, {3, 4, 103, 84}, {{3, 4, 100, 80}}},
        {"empty and outside pieces left out",
         {{5, 5, 5, 9}, {200, 0, 210, 10}, {1, 1, 2, 2}},
         {0, 0, 100, 80},
         {{1, 1, 1, 1}}},
        {"nothing changed", {}, {0, 0, 100, 80}, {}},
        {"overlapping more than their bounds",
         {{0, 0, 20, 20}, {0, 0, 20, 20}, {10, 10, 20, 20}},
         {0, 0, 100, 80},
         {{0, 0, 20, 20}}},
        {"too many", many, {0, 0, 100, 80}, {{0, 0, 70, 10}}},
    };
    for (const Case& c : cases) EXPECT_TRUE(SameRects(WindowRects(c.changed, picture, c.target), c.expected)) << c.what;
}

class HeadlessPresent : public ::testing::TestWithParam<PresentPath> {
protected:
    void SetUp() override {
        // Set before the video subsystem starts, because SDL picks its driver then. The 1 replaces
        // a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("present", 0, 0, kWindow.width, kWindow.height, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        presenter_ = MakePresenter(window_, GetParam());
        ASSERT_NE(presenter_, nullptr);
        ASSERT_TRUE(picture_.Resize(kPicture.width, kPicture.height));
        // Each pixel gets its own colour: y stays below 256, so x * 256 + y never repeats. Red
        // stays 0x10, so no picture pixel can pass for the black border.
        for (int32_t y = 0; y < kPicture.height; ++y)
            for (int32_t x = 0; x < kPicture.width; ++x)
                picture_.At(x, y) = 0x102030u + static_cast<Pixel>(x * 256 + y);
    }
    // Runs even when an ASSERT in SetUp failed, so the window may still be null. The presenter was
    // made from the window and goes before it.
    void TearDown() override {
        presenter_.reset();
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // What the window shows at a client pixel, as 0x00RRGGBB.
    Pixel Shown(int32_t x, int32_t y) const {
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        // The pitch counts bytes, so the row is found through a byte pointer and only then read as
        // 32-bit pixels. This expects a window surface of four bytes per pixel.
        const auto* row = reinterpret_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        Uint8 r = 0, g = 0, b = 0;
        // Going through the surface's own format makes the result independent of its channel
        // order.
        SDL_GetRGB(reinterpret_cast<const uint32_t*>(row)[x], s->format, &r, &g, &b);
        return (Pixel{r} << 16) | (Pixel{g} << 8) | b;
    }

    // The window shows the picture at `target` and black around it.
    ::testing::AssertionResult ShowsPicture(const Rect& target) const {
        for (int32_t y = 0; y < kWindow.height; ++y) {
            for (int32_t x = 0; x < kWindow.width; ++x) {
                const bool inside = x >= target.left && x < target.right && y >= target.top && y < target.bottom;
                // Only the target's corner is subtracted, so this check holds just for targets of
                // the picture's own size; scaled ones go through WindowToPicture instead.
                const Pixel expected = inside ? picture_.At(x - target.left, y - target.top) : 0;
                if (Shown(x, y) != expected) {
                    return ::testing::AssertionFailure()
                           << "at (" << x << ", " << y << ") " << std::hex << Shown(x, y) << " instead of " << expected;
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    // The window is 1.5 times the picture each way. That leaves room to move the picture about at
    // 1:1, and makes the filtered fit a true in-between factor.
    static constexpr Size kWindow{96, 72};
    static constexpr Size kPicture{64, 48};
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Presenter> presenter_;
    Surface picture_;
};

TEST_P(HeadlessPresent, ShowsThePictureAtTheTargetAndOnlyTheChangesItIsTold) {
    const Rect target{10, 5, 10 + kPicture.width, 5 + kPicture.height};
    ASSERT_TRUE(presenter_->Present(picture_, {}, target));
    EXPECT_TRUE(ShowsPicture(target)) << "the first present sends everything";

    // Two changes, one of them reported: only that one shows.
    const Rect told{4, 4, 20, 12};
    picture_.FillRect(told, {255, 0, 0});
    // Painted into the picture but left out of the list, so the window must keep the old colour
    // there until a later present names it.
    picture_.FillRect({40, 30, 50, 40}, {0, 255, 0});
    const std::vector<Rect> changed{told};
    ASSERT_TRUE(presenter_->Present(picture_, changed, target));
    EXPECT_EQ(Shown(target.left + 4, target.top + 4), 0xFF0000u);
    // The last pixel of the told rectangle: its edges 20 and 12 are exclusive.
    EXPECT_EQ(Shown(target.left + 19, target.top + 11), 0xFF0000u);
    EXPECT_NE(Shown(target.left + 45, target.top + 35), 0x00FF00u) << "an unreported change was sent";

    // Reported later, it shows too; then the window is the picture again.
    const std::vector<Rect> later{{40, 30, 50, 40}};
    ASSERT_TRUE(presenter_->Present(picture_, later, target));
    EXPECT_TRUE(ShowsPicture(target));

    // A new target moves the whole picture and blackens the old place.
    const Rect moved{0, 0, kPicture.width, kPicture.height};
    // The list is empty, so the new target alone must cause the full send. Columns 64 to 73 and
    // rows 48 to 52 of the old place lie outside the new one and have to turn black.
    ASSERT_TRUE(presenter_->Present(picture_, {}, moved));
    EXPECT_TRUE(ShowsPicture(moved));
}

TEST_P(HeadlessPresent, AfterForgetTheWholeWindowIsSentAgain) {
    const Rect target{0, 0, kPicture.width, kPicture.height};
    ASSERT_TRUE(presenter_->Present(picture_, {}, target));
    // The window lost its contents (here: overwritten behind the presenter's back).
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    // This grey is neither black nor a colour of the picture, so any pixel left unsent shows up,
    // in the border as well.
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 9, 9, 9));
    presenter_->Forget();
    picture_.FillRect({0, 0, 8, 8}, {1, 2, 3});
    // Only an 8 by 8 corner is reported; the rest can come back only because of Forget.
    const std::vector<Rect> changed{{0, 0, 8, 8}};
    ASSERT_TRUE(presenter_->Present(picture_, changed, target));
    EXPECT_TRUE(ShowsPicture(target));
}

// A picture four times its size fills the window's middle, every picture
// pixel a sharp square, also where only a change was sent.
TEST_P(HeadlessPresent, AWholeFactorShowsSharpSquares) {
    picture_.Resize(24, 16);
    for (int32_t y = 0; y < 16; ++y) {
        // The count starts at 1 and the multiplier is odd, so the 384 colours stay distinct and
        // none is black, even after the mask cuts them to 24 bits.
        for (int32_t x = 0; x < 24; ++x)
            picture_.At(x, y) = static_cast<Pixel>(0x010203u * (x + 24 * y + 1)) & 0xFFFFFFu;
    }
    const Presentation p = PresentPicture(kWindow, {24, 16}, false);
    // 96 / 24 is 4 and 72 / 16 is 4.5, so 4 is the largest whole factor. The picture becomes 96 by
    // 64, with four black rows above and below.
    ASSERT_EQ(p.factor, 4);
    ASSERT_TRUE(presenter_->Present(picture_, {}, p.target));
    picture_.FillRect({5, 6, 9, 8}, {250, 10, 20});
    const std::vector<Rect> changed{{5, 6, 9, 8}};
    ASSERT_TRUE(presenter_->Present(picture_, changed, p.target));
    for (int32_t y = 0; y < kWindow.height; ++y) {
        for (int32_t x = 0; x < kWindow.width; ++x) {
            // Window pixels in the black rows map outside the picture's range, which is how they
            // are told apart here.
            const Point q = WindowToPicture(p, {x, y});
            const bool inside = q.x >= 0 && q.x < 24 && q.y >= 0 && q.y < 16;
            ASSERT_EQ(Shown(x, y), inside ? picture_.At(q.x, q.y) : 0u) << x << "," << y;
        }
    }
}

// A fitted picture: the surface path's changed rectangles give the pixels a
// whole redraw gives; on both the corners show the picture's corners.
TEST_P(HeadlessPresent, AFittedPictureIsFilteredAndSentByItsChanges) {
    const Presentation p = PresentPicture(kWindow, kPicture, true);
    ASSERT_EQ(p.factor, 0);
    ASSERT_TRUE(presenter_->Present(picture_, {}, p.target));
    // At 1.5 times this covers window pixels 30 to 45 across and 15 to 30 down. Filtering can mix
    // a changed pixel into its neighbours' edges, so a sent area cut too tight would differ from
    // the full redraw below.
    picture_.FillRect({20, 10, 30, 20}, {250, 10, 20});
    const std::vector<Rect> changed{{20, 10, 30, 20}};
    ASSERT_TRUE(presenter_->Present(picture_, changed, p.target));
    const Rect& t = p.target;
    EXPECT_EQ(Shown(t.left, t.top), picture_.At(0, 0));
    EXPECT_EQ(Shown(t.right - 1, t.bottom - 1), picture_.At(kPicture.width - 1, kPicture.height - 1));
    // The pixel-for-pixel comparison with DrawPresented is made for the surface path alone; the
    // renderer is held only to the corners.
    if (GetParam() != PresentPath::Surface) return;
    // Starts as zeros, the black a presenter leaves around the picture.
    std::vector<Pixel> redraw(static_cast<size_t>(kWindow.width) * kWindow.height, 0);
    DrawPresented(picture_, p, {0, 0, kPicture.width, kPicture.height}, {redraw.data(), kWindow.width, kWindow, {}});
    for (int32_t y = 0; y < kWindow.height; ++y) {
        for (int32_t x = 0; x < kWindow.width; ++x) {
            ASSERT_EQ(Shown(x, y), redraw[static_cast<size_t>(y) * kWindow.width + x]) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothPaths, HeadlessPresent, ::testing::Values(PresentPath::Surface, PresentPath::Renderer),
                         [](const ::testing::TestParamInfo<PresentPath>& param) {
                             // Test names may hold only ASCII letters, digits and underscores and
                             // must differ within the suite, so PresentPathName has to return such
                             // names.
                             return std::string(PresentPathName(param.param));
                         });

}  // namespace
}  // namespace fizzant
