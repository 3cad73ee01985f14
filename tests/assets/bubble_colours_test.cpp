// The twelve bubble colours as the built sheets show them: a level of n
// colours uses the first n, so every prefix must stay apart in normal vision,
// for dichromats and in grey; and the colour science that measures it.
#include <gtest/gtest.h>

#include <algorithm>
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

class BubbleColoursTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        art_ = std::make_unique<GameArt>();
        loaded_ = art_->Load();
        for (const BubbleSheetEntry& e : kBubbleSheets) {
            marked_[static_cast<size_t>(e.gsi)] = std::make_unique<SpriteSet>();
            loaded_ = BuildBubbleSprites(*marked_[static_cast<size_t>(e.gsi)], e, true) && loaded_;
        }
    }
    static void TearDownTestSuite() {
        art_.reset();
        for (auto& m : marked_) m.reset();
    }
    static std::unique_ptr<GameArt> art_;
    static std::array<std::unique_ptr<SpriteSet>, 2> marked_;  // the bubble sheets with the colour marks
    static bool loaded_;
};

std::unique_ptr<GameArt> BubbleColoursTest::art_;
std::array<std::unique_ptr<SpriteSet>, 2> BubbleColoursTest::marked_;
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

// Where a marked cell differs visibly from the plain one: the mark's shape.
std::vector<bool> MarkShape(const SpriteSet& plain, const SpriteSet& marked, int col, int row) {
    std::vector<bool> shape;
    for (int y = 0; y < plain.cellHeight; ++y) {
        for (int x = 0; x < plain.cellWidth; ++x) {
            const int px = col * plain.cellWidth + x, py = row * plain.cellHeight + y;
            const Pixel a = plain.colour.At(px, py), b = marked.colour.At(px, py);
            int diff = std::abs(static_cast<int>(plain.mask.At(px, py)) - static_cast<int>(marked.mask.At(px, py)));
            for (const int shift : {16, 8, 0}) {
                diff = std::max(diff, std::abs(static_cast<int>(a >> shift & 255) - static_cast<int>(b >> shift & 255)));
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
    for (int gsi = 0; gsi < 2; ++gsi) {
        SCOPED_TRACE("gsi " + std::to_string(gsi));
        const SpriteSet& plain = art_->bubbleSprites[static_cast<size_t>(gsi)];
        const SpriteSet& marked = *marked_[static_cast<size_t>(gsi)];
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
