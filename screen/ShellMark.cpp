// The small colour mark beside a creature in its bubble.
#include "screen/ShellMark.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace fizzant {

namespace {

// Zero-based, so a marks sheet must be at least three cells wide; both functions below check that
// before reading it.
constexpr int32_t kMarkColumn = 2;

// Turns a cell and a pixel inside it into a sheet position and keeps the mask's lowest byte. With
// 40-pixel cells, pixel (3, 5) of cell {2, 1} is read at (83, 45). It checks no range itself, so
// callers must first make sure that the sheet holds the cell.
uint32_t AlphaAt(const SpriteSet& set, Point cell, int32_t x, int32_t y) {
    return set.mask.At(cell.x * set.cellWidth + x, cell.y * set.cellHeight + y) & 255;
}

}  // namespace

Point ShellMarkSpot(const SpriteSet& marks, const SpriteSet& creatures, int32_t row) {
    const int32_t s = marks.cellWidth;
    // The two sheets must share one cell size, because s indexes both of them and the coverage
    // map.
    if (s <= 0 || creatures.cellWidth != s || marks.mask.Height() < s || marks.mask.Width() < (kMarkColumn + 1) * s) {
        return {0, 0};
    }
    // Every pixel any frame of the creature covers, facing either way.
    std::vector<uint8_t> covered(static_cast<size_t>(s * s), 0);
    const int32_t frames = creatures.mask.Width() / s;
    // A row below the end of the sheet leaves the map empty, and then only the bubble's edge
    // decides the spot.
    if ((row + 1) * s <= creatures.mask.Height()) {
        for (int32_t f = 0; f < frames; ++f) {
            for (int32_t y = 0; y < s; ++y) {
                for (int32_t x = 0; x < s; ++x) {
                    if (AlphaAt(creatures, {f, row}, x, y) == 0) continue;
                    covered[static_cast<size_t>(y * s + x)] = 1;
                    // The mirrored pixel: in a 40-pixel cell, column 3 also marks column 36.
                    covered[static_cast<size_t>(y * s + (s - 1 - x))] = 1;
                }
            }
        }
    }
    // The mark's own pixels (every colour's mark lies inside this footprint).
    std::vector<Point> footprint;
    const int32_t rows = marks.mask.Height() / s;
    for (int32_t y = 0; y < s; ++y) {
        for (int32_t x = 0; x < s; ++x) {
            for (int32_t r = 0; r < rows; ++r) {
                if (AlphaAt(marks, {kMarkColumn, r}, x, y) != 0) {
                    footprint.push_back({x, y});
                    // One colour is enough; going on would enter the pixel again for each further
                    // colour and count its overlap several times.
                    break;
                }
            }
        }
    }
    // Spots on rings inside the rim, from the bottom right round; the first
    // with the least overlap wins, the outer ring before the inner ones.
    const double radius = s / 2.0;
    Point best{0, 0};
    int64_t bestCost = std::numeric_limits<int64_t>::max();
    for (const double ring : {0.74, 0.68, 0.62, 0.56}) {
        for (int32_t step = 0; step < 36; ++step) {
            // Screen y grows downwards, so 45 degrees points to the bottom right and larger angles
            // run clockwise; 36 steps of 10 degrees close the circle.
            const double angle = (45.0 + step * 10.0) * M_PI / 180.0;
            // An offset of the whole mark cell, not of its visible pixels. For s = 40 the first
            // try is 0.74 * 20 * cos 45 = 10.47, rounded to {10, 10}.
            const Point spot{static_cast<int32_t>(std::lround(std::cos(angle) * ring * radius)),
                             static_cast<int32_t>(std::lround(std::sin(angle) * ring * radius))};
            int64_t cost = 0;
            for (const Point& p : footprint) {
                const int32_t x = p.x + spot.x, y = p.y + spot.y;
                const double d = std::hypot(x + 0.5 - radius, y + 0.5 - radius);
                // Measured from the pixel's centre, leaving one pixel free at the rim. The range
                // tests must also come before the lookup in covered.
                if (x < 0 || y < 0 || x >= s || y >= s || d > radius - 1.0) {
                    // One pixel outside weighs as much as 1000 covered ones, so a smaller mark
                    // overlaps the creature rather than leave the bubble.
                    cost += 1000;  // outside the bubble
                } else if (covered[static_cast<size_t>(y * s + x)] != 0) {
                    cost += 1;
                }
            }
            // Strictly less, so that equal costs keep the earlier spot.
            if (cost < bestCost) {
                bestCost = cost;
                best = spot;
            }
        }
    }
    return best;
}

Rect DrawShellMark(const SpriteSet& marks, int32_t colourRow, Point spot, const CreatureCell& creature, Surface& dst,
                   Point at, const Rect& clip) {
    const int32_t s = marks.cellWidth;
    if (s <= 0 || colourRow < 0 || (colourRow + 1) * s > marks.mask.Height() ||
        marks.mask.Width() < (kMarkColumn + 1) * s) {
        return {0, 0, 0, 0};
    }
    // Limiting the clip to the surface keeps every later dst.At in range.
    const Rect area = clip.Intersect({0, 0, dst.Width(), dst.Height()});
    // Without a creature cell that fits its sheet and the mark's size, the mark is drawn with no
    // pixels left out.
    const bool checkCreature = creature.set != nullptr && creature.set->cellWidth == s &&
                               (creature.cell.x + 1) * s <= creature.set->mask.Width() &&
                               (creature.cell.y + 1) * s <= creature.set->mask.Height();
    bool drawn = false;
    for (int32_t y = 0; y < s; ++y) {
        for (int32_t x = 0; x < s; ++x) {
            const uint32_t ma = AlphaAt(marks, {kMarkColumn, colourRow}, x, y);
            if (ma == 0) continue;
            const int32_t cx = x + spot.x, cy = y + spot.y;
            if (cx < 0 || cy < 0 || cx >= s || cy >= s) continue;
            // A mirrored creature is looked up from the other side, since its sheet holds only the
            // unmirrored picture.
            if (checkCreature && AlphaAt(*creature.set, creature.cell, creature.mirrored ? s - 1 - cx : cx, cy) != 0) {
                continue;
            }
            const int32_t dx = at.x + cx, dy = at.y + cy;
            if (dx < area.left || dy < area.top || dx >= area.right || dy >= area.bottom) continue;
            const Pixel m = marks.colour.At(kMarkColumn * s + x, colourRow * s + y);
            Pixel& d = dst.At(dx, dy);
            Pixel out = 0;
            // Blends each colour channel by the mask, with 127 added to round to nearest: 200 over
            // 100 at alpha 128 gives (25600 + 12700 + 127) / 255 = 150.
            for (const int shift : {16, 8, 0}) {
                const uint32_t mc = m >> shift & 255, dc = d >> shift & 255;
                out |= ((mc * ma + dc * (255 - ma) + 127) / 255) << shift;
            }
            d = out;
            drawn = true;
        }
    }
    // The whole clipped square is reported, not just the pixels that changed.
    return drawn ? Rect{at.x, at.y, at.x + s, at.y + s}.Intersect(area) : Rect{0, 0, 0, 0};
}

}  // namespace fizzant
