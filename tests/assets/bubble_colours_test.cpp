// The twelve bubble colours as the built sheets show them: a level of n
// colours uses the first n, so every prefix must stay apart in normal vision,
// for dichromats and in grey; and the colour science that measures it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/colour_vision.h"
#include "graphics/GameArt.h"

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

class BubbleColoursTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        art_ = std::make_unique<GameArt>();
        loaded_ = art_->Load();
    }
    static void TearDownTestSuite() { art_.reset(); }
    static std::unique_ptr<GameArt> art_;
    static bool loaded_;
};

std::unique_ptr<GameArt> BubbleColoursTest::art_;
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

TEST_F(BubbleColoursTest, EveryPrefixOfTheColoursStaysApart) {
    ASSERT_TRUE(loaded_);
    // The smallest CIEDE2000 difference allowed among the first n colours:
    // in normal vision and under each simulated dichromacy, and in grey.
    struct Floor {
        int n;
        double colourFloor, greyFloor;
    };
    constexpr Floor kFloors[] = {{3, 20, 10}, {4, 20, 6}, {5, 18, 5}, {6, 15, 5}, {7, 12, 4},
                                 {8, 12, 2},  {9, 10, 2}, {10, 10, 2}, {11, 8, 2}, {12, 8, 2}};
    for (int gsi = 0; gsi < 2; ++gsi) {
        const std::vector<colour::LinearRgb> colours = SheetColours(art_->bubbleSprites[static_cast<size_t>(gsi)]);
        for (const Floor& f : kFloors) {
            for (const Vision v : colour::kVisions) {
                int a = -1, b = -1;
                const double closest = colour::ClosestPair(std::span(colours.data(), static_cast<size_t>(f.n)), v, &a, &b);
                EXPECT_GE(closest, v == Vision::Grey ? f.greyFloor : f.colourFloor)
                    << "gsi " << gsi << ", first " << f.n << ", " << colour::Name(v) << ": colours " << a << " and "
                    << b;
            }
        }
    }
}

}  // namespace
}  // namespace fizzant
