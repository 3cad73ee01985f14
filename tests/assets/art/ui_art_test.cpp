// The dialog and UI pictures built into the program: each exists with the size
// and depth its dialog expects, and the pictures fit the controls they serve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "assets/Resources.h"
#include "graphics/Bitmap.h"

namespace fizzant {
namespace {

struct Picture {
    int width = 0;
    int height = 0;
    int bits = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

using Key = std::variant<int, std::string>;

std::string Label(const Key& key) {
    return std::holds_alternative<int>(key) ? std::to_string(std::get<int>(key)) : std::get<std::string>(key);
}

const EmbeddedResource* Find(const Key& key) {
    return std::holds_alternative<int>(key) ? FindBitmap(std::get<int>(key)) : FindBitmap(std::get<std::string>(key));
}

// Decodes a picture as the game does; fails the test (and returns an empty
// one) when it is missing or not a bottom-up BMP.
Picture Load(const Key& key) {
    Picture pic;
    const EmbeddedResource* res = Find(key);
    if (res == nullptr) {
        ADD_FAILURE() << "no bitmap " << Label(key);
        return pic;
    }
    DecodedBitmap decoded;
    const BitmapError error = DecodeBitmap(res->Bytes(), decoded);
    if (error != BitmapError::None) {
        ADD_FAILURE() << Label(key) << ": " << Describe(error);
        return pic;
    }
    EXPECT_FALSE(decoded.info.topDown) << Label(key);
    pic.width = decoded.info.width;
    pic.height = decoded.info.height;
    pic.bits = decoded.info.bitsPerPixel;
    pic.pixels = std::move(decoded.pixels);
    return pic;
}

int R(uint32_t p) { return (p >> 16) & 255; }
int G(uint32_t p) { return (p >> 8) & 255; }
int B(uint32_t p) { return p & 255; }
int Saturation(uint32_t p) { return std::max({R(p), G(p), B(p)}) - std::min({R(p), G(p), B(p)}); }
double Luma(uint32_t p) { return 0.299 * R(p) + 0.587 * G(p) + 0.114 * B(p); }
int Distance(uint32_t a, uint32_t b) {
    return std::max({std::abs(R(a) - R(b)), std::abs(G(a) - G(b)), std::abs(B(a) - B(b))});
}

double MeanLuma(const Picture& pic) {
    double sum = 0;
    for (const uint32_t p : pic.pixels) sum += Luma(p);
    return pic.pixels.empty() ? 0 : sum / pic.pixels.size();
}

struct Button {
    const char* base;
    int width;
    bool disabled;  // has an X picture
};

// Every picture button of the dialogs with the states they use.
const Button kButtons[] = {
    {"BUT80_PLAY", 80, false},       {"BUT80_QUIT", 80, false},          {"BUT80_OKAY", 80, false},
    {"BUT130_NEWGAME", 130, false},  {"BUT130_CONTINUE", 130, true},     {"BUT130_WEBSITE", 130, false},
    {"BUT130_MANUAL", 130, false},   {"BUT130_SETMUSICDIR", 130, false}, {"BUT130_PREFS", 130, false},
    {"BUT130_ADDRULES", 130, false}, {"BUT130_VIEWRULES", 130, false},   {"BUT130_DELETERULES", 130, false},
    {"BUT130_ADD", 130, true},       {"BUT130_CANCEL", 130, false},      {"BUT130_OKAY", 130, false},
    {"BUT130_OPEN", 130, true},      {"BUT130_DEFAULTS", 130, false},
};

TEST(UiArt, EveryPictureExistsWithItsSizeAndDepth) {
    struct Expected {
        Key key;
        int width, height;
    };
    std::vector<Expected> all = {
        {168, 32, 24},
        {169, 32, 24},
        {170, 32, 24},
        {171, 32, 24},    // number box arrows
        {174, 160, 48},   // digit strip
        {263, 600, 400},  // control panel
        {245, 192, 192},  // level creation texture
        {250, 120, 135},
        {249, 120, 135},  // gauge pieces, 1 by 3 cells of 120 x 45
        {std::string("IDB_WARNONCONTINUEU"), 268, 86},
        {128, 32, 32},
        {std::string("ICON128_MASK"), 32, 32},  // program icon and its mask
    };
    for (const Button& b : kButtons) {
        all.push_back({std::string(b.base) + "U", b.width, 24});
        all.push_back({std::string(b.base) + "D", b.width, 24});
        if (b.disabled) all.push_back({std::string(b.base) + "X", b.width, 24});
    }
    for (const Expected& e : all) {
        SCOPED_TRACE(Label(e.key));
        const Picture pic = Load(e.key);
        EXPECT_EQ(pic.bits, 8);
        EXPECT_EQ(pic.width, e.width);
        EXPECT_EQ(pic.height, e.height);
    }
    // Only the buttons that can be disabled have a disabled face: the others
    // fall back to their normal picture.
    EXPECT_EQ(FindBitmap("BUT130_NEWGAMEX"), nullptr);
}

TEST(UiArt, PressedFacesAreDarkerAndTheDisabledFaceIsGrey) {
    for (const Button& b : kButtons) {
        SCOPED_TRACE(b.base);
        const Picture up = Load(std::string(b.base) + "U");
        const Picture down = Load(std::string(b.base) + "D");
        EXPECT_LT(MeanLuma(down), MeanLuma(up) - 5);
        if (!b.disabled) continue;
        const Picture off = Load(std::string(b.base) + "X");
        // The face between its rounded ends (the corners show the dialog's own colour).
        int maxSaturation = 0;
        for (size_t i = 0; i < off.pixels.size(); ++i) {
            const int x = static_cast<int>(i % static_cast<size_t>(off.width));
            if (x >= 8 && x < off.width - 8) maxSaturation = std::max(maxSaturation, Saturation(off.pixels[i]));
        }
        EXPECT_LE(maxSaturation, 40) << "the disabled face should carry no colour";
        int upSaturation = 0;
        for (const uint32_t p : up.pixels) upSaturation = std::max(upSaturation, Saturation(p));
        EXPECT_GT(upSaturation, 100);
    }
}

TEST(UiArt, ControlPanelPlatesLieUnderItsButtons) {
    // Where the dialog places each picture button, its rounded corners must
    // show the same colour as the panel picture around it.
    struct Placed {
        const char* name;
        int x, y, width;
    };
    const Placed placed[] = {
        {"BUT130_ADDRULESU", 42, 96, 130},     {"BUT130_VIEWRULESU", 42, 132, 130},
        {"BUT130_DELETERULESU", 42, 168, 130}, {"BUT130_SETMUSICDIRU", 234, 117, 130},
        {"BUT130_PREFSU", 234, 182, 130},      {"BUT130_NEWGAMEU", 42, 260, 130},
        {"BUT130_CONTINUEU", 42, 304, 130},    {"BUT80_PLAYU", 42, 348, 80},
        {"BUT130_WEBSITEU", 244, 260, 130},    {"BUT130_MANUALU", 434, 304, 130},
        {"BUT80_QUITU", 484, 348, 80},
    };
    const Picture panel = Load(263);
    ASSERT_EQ(panel.width, 600);
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.name);
        const Picture button = Load(std::string(p.name));
        ASSERT_EQ(button.width, p.width);
        const uint32_t corner = button.At(0, 0);
        // Just outside each of the button's four corners.
        const int xs[] = {p.x - 2, p.x + p.width + 1};
        const int ys[] = {p.y - 2, p.y + 24 + 1};
        for (const int x : xs)
            for (const int y : ys) EXPECT_LE(Distance(panel.At(x, y), corner), 8) << "at " << x << ", " << y;
    }
}

TEST(UiArt, GaugeFaceCoversTheNeedleAndTheRimLeavesItVisible) {
    const Picture colour = Load(250);
    const Picture mask = Load(249);
    ASSERT_EQ(mask.width, 120);
    ASSERT_EQ(mask.height, 135);
    for (const uint32_t p : mask.pixels) ASSERT_TRUE(R(p) == G(p) && G(p) == B(p)) << "the mask must be grey";
    // Row 2 is a plain opaque background.
    for (int y = 90; y < 135; ++y)
        for (int x = 0; x < 120; ++x) ASSERT_EQ(B(mask.At(x, y)), 255);
    // The needle turns about (60, 120) from the direction of (8, 20) to its mirror
    // image; along its whole sweep the face is opaque, the rim mostly clear.
    const double start = std::atan2(20.0 - 120.0, 8.0 - 60.0), end = -M_PI - start;
    for (int i = 0; i <= 20; ++i) {
        const double a = start + (end - start) * i / 20.0;
        for (const double r : {94.0, 102.0, 110.0}) {
            const int x = static_cast<int>(60 + r * std::cos(a)), y = static_cast<int>(120 + r * std::sin(a));
            ASSERT_TRUE(x >= 0 && x < 120 && y >= 0 && y < 45);
            EXPECT_GE(B(mask.At(x, y)), 250) << "face open at " << x << ", " << y;
            EXPECT_LE(B(mask.At(x, y + 45)), 160) << "rim hides the needle at " << x << ", " << y;
        }
    }
    // The corners of the face are clear, so the dialog's texture shows through.
    EXPECT_EQ(B(mask.At(0, 0)), 0);
    EXPECT_EQ(B(mask.At(119, 0)), 0);
    // The scale runs from green on the left to red on the right.
    const uint32_t left =
        colour.At(static_cast<int>(60 + 102 * std::cos(start)), static_cast<int>(120 + 102 * std::sin(start)));
    const uint32_t right =
        colour.At(static_cast<int>(60 + 102 * std::cos(end)), static_cast<int>(120 + 102 * std::sin(end)));
    EXPECT_GT(G(left), R(left));
    EXPECT_GT(R(right), G(right));
}

TEST(UiArt, DigitStripCellsMatchTheNumberBox) {
    const Picture strip = Load(174);
    ASSERT_EQ(strip.width, 160);
    // Lit pixels of one 16 x 24 cell, as a pattern.
    auto cell = [&strip](int column, int row) {
        std::vector<bool> lit;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 16; ++x) lit.push_back(G(strip.At(column * 16 + x, row * 24 + y)) > 150);
        return lit;
    };
    auto count = [](const std::vector<bool>& v) { return std::count(v.begin(), v.end(), true); };
    // Ten distinct digits; 8 lights the most, 1 the least.
    std::vector<std::vector<bool>> digits;
    for (int d = 0; d < 10; ++d) digits.push_back(cell(d, 0));
    for (int a = 0; a < 10; ++a)
        for (int b = a + 1; b < 10; ++b) EXPECT_NE(digits[a], digits[b]) << a << " and " << b;
    for (int d = 0; d < 10; ++d) {
        EXPECT_GE(count(digits[8]), count(digits[d]));
        EXPECT_LE(count(digits[1]), count(digits[d]));
    }
    // Bottom row: the padding cell is dark, the minus lights only its middle.
    EXPECT_EQ(count(cell(0, 1)), 0);
    const std::vector<bool> minus = cell(1, 1);
    EXPECT_GT(count(minus), 0);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 16; ++x)
            if (minus[static_cast<size_t>(y) * 16 + x]) {
                EXPECT_TRUE(y >= 8 && y < 16) << "minus lit at row " << y;
            }
}

}  // namespace
}  // namespace fizzant
