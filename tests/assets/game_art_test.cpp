// The game screen's art as GameArt builds it: the sets at their cells and
// grids, the bubble sheet's columns, and creatures that move through their frames.
#include <gtest/gtest.h>

#include <cmath>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/GameArt.h"
#include "assets/Pictures.h"
#include "graphics/Bitmap.h"

namespace fizzant {
namespace {

class GameArtTest : public ::testing::Test {
protected:
    // Shared by the cases: loading takes a moment.
    static void SetUpTestSuite() {
        art_ = std::make_unique<GameArt>();
        loaded_ = art_->Load();
    }
    static void TearDownTestSuite() { art_.reset(); }
    static std::unique_ptr<GameArt> art_;
    static bool loaded_;
};

std::unique_ptr<GameArt> GameArtTest::art_;
bool GameArtTest::loaded_ = false;

bool CellsEqual(const SpriteSet& set, int c1, int r1, int c2, int r2) {
    for (int y = 0; y < set.cellHeight; ++y) {
        for (int x = 0; x < set.cellWidth; ++x) {
            const int x1 = c1 * set.cellWidth + x, y1 = r1 * set.cellHeight + y;
            const int x2 = c2 * set.cellWidth + x, y2 = r2 * set.cellHeight + y;
            if (set.mask.At(x1, y1) != set.mask.At(x2, y2)) return false;
            if (set.mask.At(x1, y1) != 0 && set.colour.At(x1, y1) != set.colour.At(x2, y2)) return false;
        }
    }
    return true;
}

int OpaquePixels(const SpriteSet& set, int col, int row) {
    int n = 0;
    for (int y = 0; y < set.cellHeight; ++y) {
        for (int x = 0; x < set.cellWidth; ++x) {
            n += set.mask.At(col * set.cellWidth + x, row * set.cellHeight + y) > 128 ? 1 : 0;
        }
    }
    return n;
}

TEST_F(GameArtTest, EverySetHasItsCellAndGrid) {
    ASSERT_TRUE(loaded_);
    for (const SpriteSetEntry& e : kLoadedSpriteSets) {
        const SpriteSet* set = art_->Find(e.id, e.gsi);
        if (set == nullptr) continue;  // the gauge pieces belong to the gauge control
        SCOPED_TRACE(std::string(e.member) + " gsi " + std::to_string(e.gsi));
        EXPECT_EQ(set->cellWidth, e.cell.width);
        EXPECT_EQ(set->cellHeight, e.cell.height);
        EXPECT_TRUE(set->hasMask);
        EXPECT_EQ(set->colour.Width(), e.cell.width * e.columns);
        EXPECT_EQ(set->colour.Height(), e.cell.height * e.rows);
        EXPECT_EQ(set->mask.Width(), set->colour.Width());
        EXPECT_EQ(set->mask.Height(), set->colour.Height());
    }
    for (const BubbleSheetEntry& e : kBubbleSheets) {
        const SpriteSet& set = art_->bubbleSprites[e.gsi];
        EXPECT_EQ(set.cellWidth, e.cell);
        EXPECT_EQ(set.colour.Width(), 7 * e.cell);
        EXPECT_EQ(set.colour.Height(), 14 * e.cell);
        EXPECT_EQ(set.mask.Height(), 14 * e.cell);
    }
    for (const SurfaceEntry& e : kPlainSurfaces) {
        const Surface& s = art_->Find(e.id, e.index);
        EXPECT_EQ(s.Width(), e.size.width) << e.member << " " << e.index;
        EXPECT_EQ(s.Height(), e.size.height) << e.member << " " << e.index;
    }
}

// Column 1 is column 0 darkened by 0.85, channel by channel with truncation;
// columns 0 and 2 are the strip; alpha comes from the mask row in every row.
TEST_F(GameArtTest, BubbleSheetColumnsComeFromStripAndMaskRow) {
    ASSERT_TRUE(loaded_);
    for (const BubbleSheetEntry& e : kBubbleSheets) {
        SCOPED_TRACE("gsi " + std::to_string(e.gsi));
        const SpriteSet& set = art_->bubbleSprites[e.gsi];
        Surface strip, maskRow, pop;
        ASSERT_TRUE(LoadBitmap(strip, e.strip));
        ASSERT_TRUE(LoadBitmap(maskRow, e.maskRow));
        ASSERT_TRUE(LoadBitmap(pop, e.popSheet));
        const int s = e.cell;
        int mismatches = 0;
        for (int y = 0; y < 14 * s && mismatches < 5; ++y) {
            for (int x = 0; x < s; ++x) {
                const Pixel c0 = set.colour.At(x, y);
                const Pixel c1 = set.colour.At(s + x, y);
                const Pixel darker = (((c0 >> 16 & 255) * 85 / 100) << 16) | (((c0 >> 8 & 255) * 85 / 100) << 8) |
                                     ((c0 & 255) * 85 / 100);
                if (c0 != strip.At(x, y) || set.colour.At(2 * s + x, y) != strip.At(x, y) || c1 != darker) {
                    ++mismatches;
                    ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << c0 << " " << c1;
                }
            }
            for (int x = 0; x < 7 * s; ++x) {
                if (set.mask.At(x, y) != (maskRow.At(x, y % s) & 255)) {
                    ++mismatches;
                    ADD_FAILURE() << "mask at " << x << "," << y;
                }
                if (x >= 3 * s && set.colour.At(x, y) != pop.At(x, y)) {
                    ++mismatches;
                    ADD_FAILURE() << "burst frame at " << x << "," << y;
                }
            }
        }
    }
}

// The pop is a ring that breaks apart inside the round cell: nothing of any
// burst frame outside the bubble's circle or in its middle; on the ring's
// circle, the first frame is whole and the later ones are broken into pieces
// with gaps between them.
TEST_F(GameArtTest, BurstFramesAreARingThatBreaksInsideTheRoundCell) {
    ASSERT_TRUE(loaded_);
    for (const BubbleSheetEntry& e : kBubbleSheets) {
        const SpriteSet& set = art_->bubbleSprites[e.gsi];
        const int s = e.cell;
        const double r = s / 2.0;
        int lastCovered = 0;
        for (int frame = 0; frame < 4; ++frame) {
            SCOPED_TRACE("gsi " + std::to_string(e.gsi) + ", frame " + std::to_string(frame));
            const int left = (3 + frame) * s;
            int outside = 0, middle = 0;
            for (int y = 0; y < s; ++y) {
                for (int x = 0; x < s; ++x) {
                    const double d = std::hypot(x + 0.5 - r, y + 0.5 - r);
                    const uint32_t a = set.mask.At(left + x, y);
                    if (d > r && a > 8) ++outside;
                    if (d < 0.3 * r && a > 8) ++middle;
                }
            }
            EXPECT_EQ(outside, 0) << "pixels outside the bubble's circle";
            EXPECT_EQ(middle, 0) << "pixels in the ring's middle";
            // Walk round the circle where the pieces are thickest: runs of covered and clear.
            int pieces = 0, covered = 0;
            bool was = false, first = false;
            constexpr int kSteps = 360;
            for (int i = 0; i < kSteps; ++i) {
                double best = 0;
                for (double ring = 0.55; ring <= 0.95; ring += 0.02) {
                    const double t = i * 2 * M_PI / kSteps;
                    const int x = static_cast<int>(r + std::cos(t) * ring * r),
                              y = static_cast<int>(r + std::sin(t) * ring * r);
                    best = std::max(best, static_cast<double>(set.mask.At(left + x, y)));
                }
                const bool on = best > 128;
                if (i == 0) first = on;
                if (on && !was && i > 0) ++pieces;
                covered += on ? 1 : 0;
                was = on;
            }
            if (was && !first) ++pieces;
            if (frame == 0) {
                EXPECT_EQ(covered, kSteps) << "the first frame's ring is whole";
            } else {
                EXPECT_GE(pieces, 5) << "the ring has broken into pieces";
                EXPECT_LT(covered, lastCovered * 0.9) << "the gaps between the pieces grow";
            }
            lastCovered = covered;
        }
    }
}

TEST_F(GameArtTest, DoomShellCellComesFromTheStripAndTheShellMask) {
    ASSERT_TRUE(loaded_);
    // Cell (2, 13) of the low sheet: colours from strip 274 rows 416 to 447, alpha from column 2 of mask row 196.
    const SpriteSet& set = art_->bubbleSprites[0];
    Surface strip, maskRow;
    ASSERT_TRUE(LoadBitmap(strip, 274));
    ASSERT_TRUE(LoadBitmap(maskRow, 196));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            ASSERT_EQ(set.colour.At(64 + x, 416 + y), strip.At(x, 416 + y));
            ASSERT_EQ(set.mask.At(64 + x, 416 + y), maskRow.At(64 + x, y) & 255);
        }
    }
    // The shell is see-through in the middle, unlike the bubble itself.
    EXPECT_EQ(set.mask.At(16, 416 + 20), 255u);
    EXPECT_LT(set.mask.At(64 + 16, 416 + 20), 200u);
}

// Every animated creature changes from frame to frame, and every drawn cell has a body.
TEST_F(GameArtTest, CreaturesMoveThroughTheirFrames) {
    ASSERT_TRUE(loaded_);
    struct Sheet {
        const char* name;
        const std::array<SpriteSet, 2>* sets;
        int rows;
    };
    const Sheet sheets[] = {{"enemies", &art_->enemySprites, 6},
                            {"friends", &art_->friendSprites, 4},
                            {"letters", &art_->letterSprites, 5},
                            {"creatures", &art_->creatureSprites, 10}};
    for (const Sheet& sheet : sheets) {
        for (int gsi = 0; gsi < 2; ++gsi) {
            const SpriteSet& set = (*sheet.sets)[static_cast<size_t>(gsi)];
            for (int row = 0; row < sheet.rows; ++row) {
                SCOPED_TRACE(std::string(sheet.name) + " gsi " + std::to_string(gsi) + " row " + std::to_string(row));
                for (int col = 0; col < 4; ++col) {
                    EXPECT_GT(OpaquePixels(set, col, row), set.cellWidth * set.cellHeight / 12);
                    EXPECT_FALSE(CellsEqual(set, col, row, (col + 1) % 4, row)) << "frames " << col << " and next";
                }
            }
        }
    }
    // The friends' rows 4 and 5 stay empty.
    for (int row = 4; row < 6; ++row) {
        for (int col = 0; col < 4; ++col) EXPECT_EQ(OpaquePixels(art_->friendSprites[0], col, row), 0);
    }
}

// Every frame of a creature, enemy, friend, letter or the bird keeps clear of
// its cell's edges, so nothing is cut off where the blitter stops: the
// outermost rows and columns of every cell carry no opaque mask pixel.
TEST_F(GameArtTest, CreatureFramesKeepAMarginInsideTheirCells) {
    ASSERT_TRUE(loaded_);
    struct Sheet {
        const char* name;
        const SpriteSet* set;
        int rows;  // the rows that hold pictures
    };
    const Sheet sheets[] = {{"enemies low", &art_->enemySprites[0], 6},
                            {"enemies high", &art_->enemySprites[1], 6},
                            {"friends low", &art_->friendSprites[0], 4},
                            {"friends high", &art_->friendSprites[1], 4},
                            {"letters low", &art_->letterSprites[0], 5},
                            {"letters high", &art_->letterSprites[1], 5},
                            {"creatures low", &art_->creatureSprites[0], 10},
                            {"creatures high", &art_->creatureSprites[1], 10},
                            {"bird", &art_->birdSprites, 1}};
    for (const Sheet& sheet : sheets) {
        const SpriteSet& set = *sheet.set;
        const int columns = set.colour.Width() / set.cellWidth;
        for (int row = 0; row < sheet.rows; ++row) {
            for (int col = 0; col < columns; ++col) {
                const int x0 = col * set.cellWidth, y0 = row * set.cellHeight;
                const int x1 = x0 + set.cellWidth - 1, y1 = y0 + set.cellHeight - 1;
                int left = 0, right = 0, top = 0, bottom = 0;
                for (int y = y0; y <= y1; ++y) {
                    left += set.mask.At(x0, y) != 0;
                    right += set.mask.At(x1, y) != 0;
                }
                for (int x = x0; x <= x1; ++x) {
                    top += set.mask.At(x, y0) != 0;
                    bottom += set.mask.At(x, y1) != 0;
                }
                EXPECT_EQ(left + right + top + bottom, 0)
                    << sheet.name << " cell " << col << "," << row << ": left " << left << ", right " << right
                    << ", top " << top << ", bottom " << bottom;
            }
        }
    }
}

TEST_F(GameArtTest, FanFramesTurnAndPanelIconsAreDrawn) {
    ASSERT_TRUE(loaded_);
    for (int gsi = 0; gsi < 2; ++gsi) {
        const SpriteSet& fan = art_->fanSprites[static_cast<size_t>(gsi)];
        for (int frame = 0; frame < 12; ++frame) {
            const int next = frame + 1;
            EXPECT_GT(OpaquePixels(fan, frame % 4, frame / 4), fan.cellWidth * fan.cellHeight / 4);
            if (next < 12) {
                EXPECT_FALSE(CellsEqual(fan, frame % 4, frame / 4, next % 4, next / 4));
            }
        }
        const SpriteSet& icons = art_->panelIconSprites[static_cast<size_t>(gsi)];
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 5; ++col) EXPECT_GT(OpaquePixels(icons, col, row), 8) << col << "," << row;
        }
    }
}

// Every character of the font has a glyph; the space cell and the unused cells are empty.
TEST_F(GameArtTest, FontGlyphsFillTheirCells) {
    ASSERT_TRUE(loaded_);
    const SpriteSet& glyphs = art_->fontGlyphs;
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) {
            const bool unused = (row == 2 || row == 5) && col >= 6;
            const int opaque = OpaquePixels(glyphs, col, row);
            if (unused) {
                EXPECT_EQ(opaque, 0) << col << "," << row;
            } else {
                EXPECT_GT(opaque, 6) << col << "," << row;
            }
        }
    }
}

// The columns of a cell that carry ink (mask over half), as a span.
struct InkSpan {
    int first = -1, last = -2;
    int Width() const { return last - first + 1; }
};

InkSpan InkColumns(const SpriteSet& set, int col, int row) {
    InkSpan span;
    for (int x = 0; x < set.cellWidth; ++x) {
        for (int y = 0; y < set.cellHeight; ++y) {
            if (set.mask.At(col * set.cellWidth + x, row * set.cellHeight + y) > 128) {
                if (span.first < 0) span.first = x;
                span.last = x;
                break;
            }
        }
    }
    return span;
}

// The separate marks of a cell as the eye sees them: groups of touching
// pixels of the bright fill inside the dark outline.
int Marks(const SpriteSet& set, int col, int row) {
    const int w = set.cellWidth, h = set.cellHeight;
    std::vector<int> seen(static_cast<size_t>(w * h), 0);
    const auto ink = [&](int x, int y) {
        const Pixel p = set.colour.At(col * w + x, row * h + y);
        return set.mask.At(col * w + x, row * h + y) > 128 && (p >> 16 & 255) > 160 && (p >> 8 & 255) > 100;
    };
    int marks = 0;
    for (int start = 0; start < w * h; ++start) {
        if (seen[start] || !ink(start % w, start / w)) continue;
        ++marks;
        std::vector<int> todo{start};
        seen[start] = 1;
        while (!todo.empty()) {
            const int p = todo.back();
            todo.pop_back();
            const int x = p % w, y = p / w;
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[ny * w + nx] || !ink(nx, ny)) continue;
                seen[ny * w + nx] = 1;
                todo.push_back(ny * w + nx);
            }
        }
    }
    return marks;
}

// Set at the font's fixed advance of 20 pixels, words read as words: every
// letter and digit, the narrow ones too, fills most of the advance, and none
// is so wide that it runs into the letter after the next; the marks that are
// two (the double quote, the colon) stay two.
TEST_F(GameArtTest, FontGlyphsFillTheAdvanceLikeAFixedWidthFace) {
    ASSERT_TRUE(loaded_);
    const SpriteSet& glyphs = art_->fontGlyphs;
    constexpr int kAdvance = 20;
    for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 10; ++col) {
            if ((row == 2 || row == 5) && col >= 6) continue;
            const InkSpan span = InkColumns(glyphs, col, row);
            EXPECT_GE(span.Width(), kAdvance - 4) << "glyph " << col << "," << row;
            EXPECT_LE(span.Width(), kAdvance + 6) << "glyph " << col << "," << row;
            // Centred on the pen point, the middle of the cell.
            EXPECT_NEAR(span.first + span.last, glyphs.cellWidth - 1, 4) << "glyph " << col << "," << row;
        }
    }
    const struct {
        const char* name;
        int col, row, marks;
    } twoMarks[] = {{"double quote", 9, 7, 2}, {"colon", 7, 8, 2}, {"equals", 4, 7, 2}, {"i", 8, 3, 2}};
    for (const auto& m : twoMarks) EXPECT_EQ(Marks(glyphs, m.col, m.row), m.marks) << m.name;
}

}  // namespace
}  // namespace fizzant
