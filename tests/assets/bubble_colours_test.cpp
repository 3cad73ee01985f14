// The twelve bubble colours as the built sheets show them: a level of n
// colours uses the first n, so every prefix must stay apart in normal vision,
// for dichromats and in grey; and the colour science that measures it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "assets/GameArt.h"
#include "tests/assets/fixtures/colour_vision.h"

namespace fizzant {
namespace {

using colour::Vision;

// Published CIEDE2000 test pairs (Sharma, Wu and Dalal 2005).
TEST(ColourScience, Ciede2000MatchesThePublishedPairs) {
    struct Pair {
        colour::Lab x, y;
        double expected;
    };
    const Pair pairs[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},
        {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{50, 2.5, 0}, {61, -5, 29}, 22.8977},
        {{50, 2.5, 0}, {56, -27, -3}, 31.9030},
        {{50, 2.5, 0}, {58, 24, 15}, 19.4535},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const Pair& p : pairs) {
        EXPECT_NEAR(colour::Ciede2000(p.x, p.y), p.expected, 1e-4) << p.x.L << "," << p.x.a << "," << p.x.b;
        EXPECT_NEAR(colour::Ciede2000(p.y, p.x), p.expected, 1e-4) << "symmetric";
    }
}

TEST(ColourScience, LabAndTheSimulationsKeepTheirReferencePoints) {
    struct Case {
        colour::Rgb8 rgb;
        colour::Lab lab;
    };
    const Case cases[] = {
        {{255, 255, 255}, {100, 0, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        {{255, 0, 0}, {53.24, 80.09, 67.20}},
        {{0, 0, 255}, {32.30, 79.19, -107.86}},
    };
    for (const Case& c : cases) {
        const colour::Lab lab = colour::ToLab(c.rgb);
        EXPECT_NEAR(lab.L, c.lab.L, 0.02);
        EXPECT_NEAR(lab.a, c.lab.a, 0.02);
        EXPECT_NEAR(lab.b, c.lab.b, 0.02);
    }
    // Every simulation leaves greys grey; the dichromats lose the red-green
    // difference and tritanopes the blue-yellow one.
    const colour::Lab red = colour::ToLab(colour::Rgb8{228, 30, 36});
    const colour::Lab green = colour::ToLab(colour::Rgb8{150, 150, 40});
    const colour::Lab blue = colour::ToLab(colour::Rgb8{40, 90, 240});
    const colour::Lab teal = colour::ToLab(colour::Rgb8{40, 170, 160});
    for (const Vision v : colour::kVisions) {
        SCOPED_TRACE(std::string(colour::Name(v)));
        for (const uint8_t g : {0, 128, 255}) {
            EXPECT_LT(colour::Ciede2000(colour::SeenAs(v, {g, g, g}), colour::ToLab(colour::Rgb8{g, g, g})), 0.5);
        }
    }
    auto seen = [](Vision v, colour::Rgb8 a, colour::Rgb8 b) {
        return colour::Ciede2000(colour::SeenAs(v, a), colour::SeenAs(v, b));
    };
    const double redGreen = colour::Ciede2000(red, green);
    EXPECT_LT(seen(Vision::Protanopia, {228, 30, 36}, {150, 150, 40}), redGreen / 2);
    EXPECT_LT(seen(Vision::Deuteranopia, {228, 30, 36}, {150, 150, 40}), redGreen / 2);
    EXPECT_LT(seen(Vision::Tritanopia, {40, 90, 240}, {40, 170, 160}), colour::Ciede2000(blue, teal) / 2);
}

constexpr BubbleLook kDesignedPlain{BubblePalette::Designed, false};
constexpr BubbleLook kApartPlain{BubblePalette::Apart, false};

// Both palettes' sheets, plain and marked, at both sizes.
class BubbleColoursTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        art_ = std::make_unique<GameArt>();
        loaded_ = art_->Load();
        for (int look = 0; look < 4; ++look) {
            for (const BubbleSheetEntry& e : kBubbleSheets) {
                auto& sheet = sheets_[static_cast<size_t>(look)][static_cast<size_t>(e.gsi)];
                sheet = std::make_unique<SpriteSet>();
                loaded_ = BuildBubbleSprites(*sheet, e, LookOf(look)) && loaded_;
            }
        }
    }
    static void TearDownTestSuite() {
        art_.reset();
        for (auto& look : sheets_)
            for (auto& s : look) s.reset();
    }
    // 0 designed, 1 far apart, 2 and 3 the same with the marks.
    static BubbleLook LookOf(int i) { return {i % 2 ? BubblePalette::Apart : BubblePalette::Designed, i >= 2}; }
    static const SpriteSet& Sheet(BubbleLook look, int gsi) {
        const int i = (look.palette == BubblePalette::Apart ? 1 : 0) + (look.colourMarks ? 2 : 0);
        return *sheets_[static_cast<size_t>(i)][static_cast<size_t>(gsi)];
    }
    static std::unique_ptr<GameArt> art_;
    static std::array<std::array<std::unique_ptr<SpriteSet>, 2>, 4> sheets_;
    static bool loaded_;
};

std::unique_ptr<GameArt> BubbleColoursTest::art_;
std::array<std::array<std::unique_ptr<SpriteSet>, 2>, 4> BubbleColoursTest::sheets_;
bool BubbleColoursTest::loaded_ = false;

// The colour of each plain bubble seen from afar: its cell in column 0, weighted by the mask.
std::vector<colour::LinearRgb> SheetColours(const SpriteSet& set) {
    std::vector<colour::LinearRgb> colours;
    for (int kind = 0; kind < 12; ++kind) {
        std::vector<uint32_t> pixels;
        std::vector<uint8_t> alpha;
        for (int y = 0; y < set.cellHeight; ++y) {
            for (int x = 0; x < set.cellWidth; ++x) {
                pixels.push_back(set.colour.At(x, kind * set.cellHeight + y));
                alpha.push_back(static_cast<uint8_t>(set.mask.At(x, kind * set.cellHeight + y)));
            }
        }
        colours.push_back(colour::MeanColour(pixels, alpha));
    }
    return colours;
}

// The mean colour of a whole surface.
colour::LinearRgb SurfaceColour(const Surface& s) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) pixels.push_back(s.At(x, y));
    }
    const std::vector<uint8_t> alpha(pixels.size(), 255);
    return colour::MeanColour(pixels, alpha);
}

double Hue(colour::LinearRgb c) {
    const colour::Lab lab = colour::ToLab(colour::ToSrgb(c));
    const double h = std::atan2(lab.b, lab.a) * 180 / M_PI;
    return h < 0 ? h + 360 : h;
}

// With no settings, each row holds the colour the levels and the help card
// name it by: the CIELAB hue angle of each plain bubble in its band, the
// white one light and grey, the dark red one darker than the red.
TEST_F(BubbleColoursTest, TheGamesOwnColoursAreWhatTheRowsAreCalled) {
    ASSERT_TRUE(loaded_);
    struct Row {
        int kind;
        const char* name;
        double hueLow, hueHigh;  // degrees; hueLow > hueHigh wraps through 0
    };
    constexpr Row kRows[] = {
        {0, "red", 15, 50},           {1, "orange", 50, 75},    {2, "yellow", 80, 105},
        {3, "green", 120, 150},       {4, "cyan", 190, 230},    {5, "blue", 270, 305},
        {6, "purple", 305, 330},      {8, "red (net)", 15, 65}, {9, "purple (net)", 290, 345},
        {10, "blue (net)", 250, 310}, {11, "dark red", 0, 40},
    };
    for (int gsi = 0; gsi < 2; ++gsi) {
        const std::vector<colour::LinearRgb> colours = SheetColours(Sheet(kDesignedPlain, gsi));
        for (const Row& r : kRows) {
            const double h = Hue(colours[static_cast<size_t>(r.kind)]);
            EXPECT_TRUE(h >= r.hueLow && h <= r.hueHigh) << "gsi " << gsi << ": " << r.name << " has hue " << h;
        }
        const colour::Lab white = colour::ToLab(colour::ToSrgb(colours[7]));
        EXPECT_GT(white.L, 75) << "gsi " << gsi;
        EXPECT_LT(std::hypot(white.a, white.b), 8) << "gsi " << gsi;
        EXPECT_LT(colour::ToLab(colour::ToSrgb(colours[11])).L, colour::ToLab(colour::ToSrgb(colours[0])).L - 10);
    }
    // The game screen's own sheets are these, with no settings.
    for (int gsi = 0; gsi < 2; ++gsi) {
        const SpriteSet& built = art_->bubbleSprites[static_cast<size_t>(gsi)];
        const SpriteSet& designed = Sheet(kDesignedPlain, gsi);
        ASSERT_EQ(built.colour.Width(), designed.colour.Width());
        for (int y = 0; y < built.colour.Height(); y += 5) {
            for (int x = 0; x < built.colour.Width(); x += 3)
                ASSERT_EQ(built.colour.At(x, y), designed.colour.At(x, y));
        }
    }
}

TEST_F(BubbleColoursTest, EveryPrefixOfTheFarApartColoursStaysApart) {
    ASSERT_TRUE(loaded_);
    // The smallest CIEDE2000 difference allowed among the first n colours:
    // in normal vision and under each simulated dichromacy, and in grey.
    struct Floor {
        int n;
        double colourFloor, greyFloor;
    };
    constexpr Floor kFloors[] = {{3, 20, 10}, {4, 20, 6}, {5, 18, 5},  {6, 15, 5}, {7, 12, 4},
                                 {8, 12, 2},  {9, 10, 2}, {10, 10, 2}, {11, 8, 2}, {12, 8, 2}};
    for (int gsi = 0; gsi < 2; ++gsi) {
        const std::vector<colour::LinearRgb> colours = SheetColours(Sheet(kApartPlain, gsi));
        for (const Floor& f : kFloors) {
            for (const Vision v : colour::kVisions) {
                int a = -1, b = -1;
                const double closest =
                    colour::ClosestPair(std::span(colours.data(), static_cast<size_t>(f.n)), v, &a, &b);
                EXPECT_GE(closest, v == Vision::Grey ? f.greyFloor : f.colourFloor)
                    << "gsi " << gsi << ", first " << f.n << ", " << colour::Name(v) << ": colours " << a << " and "
                    << b;
            }
        }
    }
}

// Every far-apart colour stays clear of every board background, so that no
// bubble melts into the board; the default background (the first) most of all.
TEST_F(BubbleColoursTest, FarApartColoursStayClearOfTheBoard) {
    ASSERT_TRUE(loaded_);
    for (int gsi = 0; gsi < 2; ++gsi) {
        const std::vector<colour::LinearRgb> colours = SheetColours(Sheet(kApartPlain, gsi));
        for (size_t t = 0; t < art_->playfieldTextures.size(); ++t) {
            const colour::Lab board = colour::ToLab(SurfaceColour(art_->playfieldTextures[t]));
            for (size_t k = 0; k < colours.size(); ++k) {
                const double d = colour::Ciede2000(colour::ToLab(colours[k]), board);
                EXPECT_GE(d, t == 0 ? 18.0 : 12.0) << "gsi " << gsi << ", colour " << k << " on board texture " << t;
                if (std::getenv("SHOWCOLOURS") && t == 0) std::printf("gsi %d colour %zu board %.1f\n", gsi, k, d);
            }
        }
    }
}

// Where a marked cell differs visibly from the plain one: the mark's shape.
std::vector<bool> MarkShape(const SpriteSet& plain, const SpriteSet& marked, int col, int row) {
    std::vector<bool> shape;
    for (int y = 0; y < plain.cellHeight; ++y) {
        for (int x = 0; x < plain.cellWidth; ++x) {
            const int px = col * plain.cellWidth + x, py = row * plain.cellHeight + y;
            const Pixel a = plain.colour.At(px, py), b = marked.colour.At(px, py);
            int diff = std::abs(static_cast<int>(plain.mask.At(px, py)) - static_cast<int>(marked.mask.At(px, py)));
            for (const int shift : {16, 8, 0}) {
                diff =
                    std::max(diff, std::abs(static_cast<int>(a >> shift & 255) - static_cast<int>(b >> shift & 255)));
            }
            shape.push_back(diff > 48);
        }
    }
    return shape;
}

int Count(const std::vector<bool>& v) { return static_cast<int>(std::count(v.begin(), v.end(), true)); }

// With the marks on, every plain colour shows a mark of its own in every state
// that shows the colour, and nothing else changes.
TEST_F(BubbleColoursTest, MarksSetEveryColourApartAndLeaveTheRestAlone) {
    ASSERT_TRUE(loaded_);
    for (int look_gsi = 0; look_gsi < 4; ++look_gsi) {
        const BubbleLook look = LookOf(look_gsi / 2);
        const int gsi = look_gsi % 2;
        SCOPED_TRACE("gsi " + std::to_string(gsi) + (look.palette == BubblePalette::Apart ? ", far apart" : ""));
        const SpriteSet& plain = Sheet(look, gsi);
        const SpriteSet& marked = Sheet({look.palette, true}, gsi);
        const int cellArea = plain.cellWidth * plain.cellHeight;
        std::vector<std::vector<bool>> shapes;
        for (int row = 0; row < 14; ++row) {
            const bool plainColour = row < 12;
            for (int col = 0; col < 7; ++col) {
                const int changed = Count(MarkShape(plain, marked, col, row));
                // The glass shell goes over a creature, and the wild and doom bubbles keep their look.
                if (plainColour && col != 2) {
                    EXPECT_GT(changed, cellArea / 30) << "no mark in cell " << col << "," << row;
                } else {
                    EXPECT_EQ(changed, 0) << "cell " << col << "," << row << " changed";
                }
            }
            if (plainColour) shapes.push_back(MarkShape(plain, marked, 0, row));
        }
        // Each pair of marks differs in a good part of what either covers.
        for (size_t a = 0; a < shapes.size(); ++a) {
            for (size_t b = a + 1; b < shapes.size(); ++b) {
                int both = 0, either = 0;
                for (size_t i = 0; i < shapes[a].size(); ++i) {
                    both += shapes[a][i] && shapes[b][i] ? 1 : 0;
                    either += shapes[a][i] || shapes[b][i] ? 1 : 0;
                }
                EXPECT_GT(either - both, either / 5) << "marks of colours " << a << " and " << b << " look alike";
                if (std::getenv("SHOWMARKS")) std::printf("%zu %zu %.2f\n", a, b, double(either - both) / either);
            }
        }
        // The blink still is the bubble darkened, mark and all.
        for (int y = 0; y < 12 * plain.cellHeight; y += 3) {
            for (int x = 0; x < plain.cellWidth; ++x) {
                const Pixel c0 = marked.colour.At(x, y), c1 = marked.colour.At(plain.cellWidth + x, y);
                const Pixel darker = (((c0 >> 16 & 255) * 85 / 100) << 16) | (((c0 >> 8 & 255) * 85 / 100) << 8) |
                                     ((c0 & 255) * 85 / 100);
                ASSERT_EQ(c1, darker) << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace fizzant
