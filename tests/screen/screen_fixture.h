#pragma once
// A game screen over a fresh game, with a headless host and a manual clock,
// laid out at one of the two fixed sizes; and synthetic sprite sheets whose
// pixels say which cell and which corner landed where.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "engine/GameSession.h"
#include "rules/Clock.h"
#include "rules/Random.h"
#include "screen/GameScreen.h"
#include "screen/HeadlessHost.h"

namespace fizzant {

inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

struct RecordingSink final : SoundSink {
    std::vector<int> sounds;
    void PlaySound(int id) override { sounds.push_back(id); }
};

// The colour of cell (col, row) in a synthetic sheet.
constexpr Pixel CellColour(int32_t col, int32_t row) { return 0x100000u * (col + 1) + 0x000100u * (row + 1) + 0x10u; }
constexpr Pixel kMarker = 0xFFFFFF;  // the top-left pixel of every synthetic cell

// A sheet of cols x rows cells, each filled with CellColour and its top-left pixel
// the marker, fully opaque (or, with stripe, opaque only in its left column).
inline SpriteSet SyntheticSheet(Size cell, int32_t cols, int32_t rows, bool stripe = false) {
    SpriteSet set;
    set.CreateBlank(cell, cols, rows);
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < cols; ++c) {
            const Rect area{c * cell.width, r * cell.height, (c + 1) * cell.width, (r + 1) * cell.height};
            const Pixel colour = CellColour(c, r);
            set.colour.FillRect(area, {uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour)});
            set.colour.At(area.left, area.top) = kMarker;
            set.mask.FillRect(stripe ? Rect{area.left, area.top, area.left + 1, area.bottom} : area, {0, 0, 255});
        }
    }
    return set;
}

// A sheet whose every cell is one opaque colour.
inline SpriteSet UniformSheet(Size cell, int32_t cols, int32_t rows, Colour colour) {
    SpriteSet set;
    set.CreateBlank(cell, cols, rows);
    set.colour.FillRect({0, 0, cols * cell.width, rows * cell.height}, colour);
    set.mask.FillRect({0, 0, cols * cell.width, rows * cell.height}, {0, 0, 255});
    return set;
}

inline Surface SolidSurface(Size size, Colour colour) {
    Surface s;
    s.Resize(size.width, size.height);
    s.FillRect({0, 0, size.width, size.height}, colour);
    return s;
}

class ScreenFixture {
public:
    explicit ScreenFixture(int32_t gsi = 0, int level = 2) : host(session) {
        SetGameClock(&clock);
        session.SetClock(&clock);
        session.rules.SetBuiltIn(level);
        session.ruleIndex = level;
        SeedSharedRandom(1);
        session.NewGame();
        screen = std::make_unique<GameScreen>(session);
        session.SetEvents(*screen);
        screen->SetHost(&host);
        screen->SetClock(&clock);
        screen->SetSoundSink(&sink);
        host.flags.resolution = gsi;
        host.clientSize = gsi == 0 ? Size{800, 600} : Size{1024, 768};
        screen->Resize(host.clientSize.width, host.clientSize.height);
        session.redrawAll = false;
        host.cursor = Centre(screen->BoardRect());
        screen->DrawTick();  // the first draw tick after start-up draws nothing
        host.invalidated.clear();
    }
    ~ScreenFixture() { SetGameClock(nullptr); }

    Surface& Display() { return screen->displaySurface; }
    // The display's logical pixels, row by row.
    std::vector<Pixel> Picture() {
        std::vector<Pixel> p;
        const Surface& s = screen->displaySurface;
        for (int32_t y = 0; y < s.Height(); ++y) p.insert(p.end(), s.Row(y), s.Row(y) + s.Width());
        return p;
    }

    ManualClock clock{100000};
    GameSession session;
    HeadlessHost host;
    RecordingSink sink;
    std::unique_ptr<GameScreen> screen;
};

}  // namespace fizzant
