// BMP files of the generator (written by the game's own BMP writer): 24-bit, or
// 8-bit with a palette chosen by a deterministic median cut refined by a few
// rounds of k-means.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "assets/art/ArtKit.h"
#include "graphics/Bitmap.h"

namespace fizzant::art {
namespace {

// Turns an Image into the bytes of a BMP file, ignoring alpha. For 24-bit output each pixel is
// packed as 0xRRGGBB and encoded directly. For 8-bit output the distinct colours are counted and
// sorted, MedianCut reduces them if they exceed 256, and each colour is mapped to its nearest
// palette entry before the indices are encoded. The sorts use complete orderings, so the hash
// map's iteration order cannot leak into the file.
uint32_t Pack(Rgba c) { return (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) | c.b; }

struct Colour {
    std::array<int, 3> c;  // r, g, b
    uint32_t count;        // pixels of this colour
};

// Weighted distance: the eye tells greens apart best and blues least.
int Distance(const std::array<int, 3>& a, const std::array<int, 3>& b) {
    const int dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
    // Left squared, since distances are just compared; the largest value, 9 * 255 * 255 = 585225,
    // fits an int.
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

struct Box {
    size_t begin, end;  // a range of the colour list
    uint64_t weight;
    int axis;   // the axis of the largest spread
    int range;  // that spread

    // Must be run again whenever begin or end changes. The spreads are scaled by 3, 4 and 2 as in
    // Distance: spreads of 100, 80 and 120 give 300, 320 and 240, so green is chosen with range
    // 320.
    void Measure(const std::vector<Colour>& colours) {
        std::array<int, 3> lo{255, 255, 255}, hi{0, 0, 0};
        weight = 0;
        for (size_t i = begin; i < end; ++i) {
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], colours[i].c[k]);
                hi[k] = std::max(hi[k], colours[i].c[k]);
            }
            weight += colours[i].count;
        }
        static constexpr int kAxisWeight[3] = {3, 4, 2};
        axis = 0;
        range = -1;
        for (int k = 0; k < 3; ++k) {
            const int r = (hi[k] - lo[k]) * kAxisWeight[k];
            if (r > range) {
                range = r;
                axis = k;
            }
        }
    }
};

// Takes the list by value because it reorders it. The boxes always split the list into adjoining,
// non-empty ranges, so the list must not be empty. The result can hold fewer than target entries.
std::vector<std::array<int, 3>> MedianCut(std::vector<Colour> colours, size_t target) {
    std::vector<Box> boxes;
    Box all{0, colours.size(), 0, 0, 0};
    all.Measure(colours);
    boxes.push_back(all);
    while (boxes.size() < target) {
        // Split the box whose spread, weighted by its pixel count, is largest.
        size_t best = boxes.size();
        double bestScore = -1;
        for (size_t i = 0; i < boxes.size(); ++i) {
            // A single colour cannot be split; once no box has two, best keeps its starting value
            // and the loop ends early.
            if (boxes[i].end - boxes[i].begin < 2) continue;
            // The root dampens the pixel count: range 300 with 100 pixels scores 3000, range 100
            // with 2500 pixels scores 5000 and is split first.
            const double score = static_cast<double>(boxes[i].range) * std::sqrt(static_cast<double>(boxes[i].weight));
            if (score > bestScore) {
                bestScore = score;
                best = i;
            }
        }
        if (best == boxes.size()) break;
        Box box = boxes[best];
        const int axis = box.axis;
        std::sort(colours.begin() + static_cast<long>(box.begin), colours.begin() + static_cast<long>(box.end),
                  [axis](const Colour& a, const Colour& b) {
                      // Ties on the axis fall back to the whole colour; as the colours are
                      // distinct, the unstable sort has one possible result.
                      if (a.c[axis] != b.c[axis]) return a.c[axis] < b.c[axis];
                      return a.c < b.c;
                  });
        uint64_t half = 0;
        size_t split = box.begin + 1;
        // Stopping before the last colour keeps the right box non-empty. Counts 5, 1, 1, 1 split
        // after the first colour (10 >= 8); counts 1, 1, 1, 5 never reach half in the loop and
        // split after the third.
        for (size_t i = box.begin; i < box.end - 1; ++i) {
            half += colours[i].count;
            split = i + 1;
            if (half * 2 >= box.weight) break;
        }
        Box left{box.begin, split, 0, 0, 0}, right{split, box.end, 0, 0, 0};
        left.Measure(colours);
        right.Measure(colours);
        boxes[best] = left;
        boxes.push_back(right);
    }
    std::vector<std::array<int, 3>> palette;
    for (const Box& box : boxes) {
        std::array<uint64_t, 3> sum{0, 0, 0};
        for (size_t i = box.begin; i < box.end; ++i) {
            for (int k = 0; k < 3; ++k) sum[k] += static_cast<uint64_t>(colours[i].c[k]) * colours[i].count;
        }
        // Adding half the weight rounds the mean to nearest: sum 7 over 2 pixels gives 4.
        palette.push_back({static_cast<int>((sum[0] + box.weight / 2) / box.weight),
                           static_cast<int>((sum[1] + box.weight / 2) / box.weight),
                           static_cast<int>((sum[2] + box.weight / 2) / box.weight)});
    }
    // A few rounds of k-means pull the entries to the colours they stand for.
    for (int round = 0; round < 4; ++round) {
        // Slots 0 to 2 hold the weighted channel sums, slot 3 the pixel count. The palette is not
        // changed until every colour has been assigned.
        std::vector<std::array<uint64_t, 4>> acc(palette.size(), {0, 0, 0, 0});
        for (const Colour& c : colours) {
            size_t nearest = 0;
            int bestD = Distance(c.c, palette[0]);
            for (size_t p = 1; p < palette.size(); ++p) {
                const int d = Distance(c.c, palette[p]);
                if (d < bestD) {
                    bestD = d;
                    nearest = p;
                }
            }
            for (int k = 0; k < 3; ++k) acc[nearest][k] += static_cast<uint64_t>(c.c[k]) * c.count;
            acc[nearest][3] += c.count;
        }
        for (size_t p = 0; p < palette.size(); ++p) {
            const uint64_t n = acc[p][3];
            // An entry that attracted no colour keeps its value, which also avoids dividing by
            // zero.
            if (n == 0) continue;
            for (int k = 0; k < 3; ++k) palette[p][k] = static_cast<int>((acc[p][k] + n / 2) / n);
        }
    }
    // Rounding can bring entries together; std::unique drops only adjacent duplicates, so the sort
    // must come first.
    std::sort(palette.begin(), palette.end());
    palette.erase(std::unique(palette.begin(), palette.end()), palette.end());
    return palette;
}

}  // namespace

std::vector<uint8_t> EncodeBmp(const Image& image, Depth depth) {
    const int w = image.width, h = image.height;
    if (depth == Depth::Rgb24) {
        std::vector<uint32_t> pixels;
        pixels.reserve(image.pixels.size());
        for (const Rgba& c : image.pixels) pixels.push_back(Pack(c));
        return EncodeBitmap24(pixels.data(), w, h, w);
    }

    // Gather the distinct colours in a fixed order.
    std::unordered_map<uint32_t, uint32_t> counts;
    for (const Rgba& c : image.pixels) ++counts[Pack(c)];
    std::vector<Colour> colours;
    colours.reserve(counts.size());
    for (const auto& [packed, n] : counts) {
        colours.push_back(
            {{static_cast<int>(packed >> 16), static_cast<int>((packed >> 8) & 255), static_cast<int>(packed & 255)},
             n});
    }
    std::sort(colours.begin(), colours.end(), [](const Colour& a, const Colour& b) { return a.c < b.c; });

    std::vector<std::array<int, 3>> palette;
    // With up to 256 colours each has its own entry at distance 0, so the picture is kept exactly.
    if (colours.size() <= 256) {
        for (const Colour& c : colours) palette.push_back(c.c);
    } else {
        palette = MedianCut(colours, 256);
    }

    // The nearest entry is searched once per distinct colour, not once per pixel.
    std::unordered_map<uint32_t, uint8_t> index;
    for (const Colour& c : colours) {
        size_t nearest = 0;
        int bestD = Distance(c.c, palette[0]);
        for (size_t p = 1; p < palette.size(); ++p) {
            const int d = Distance(c.c, palette[p]);
            if (d < bestD) {
                bestD = d;
                nearest = p;
            }
        }
        // The key must have the same layout as Pack, which the pixel loop below uses to look it
        // up. The palette never exceeds 256 entries, so the position fits a byte.
        index[(static_cast<uint32_t>(c.c[0]) << 16) | (static_cast<uint32_t>(c.c[1]) << 8) |
              static_cast<uint32_t>(c.c[2])] = static_cast<uint8_t>(nearest);
    }

    // Entries beyond the palette's size stay zero.
    std::array<uint32_t, 256> words{};
    for (size_t p = 0; p < palette.size(); ++p) {
        words[p] = (static_cast<uint32_t>(palette[p][0]) << 16) | (static_cast<uint32_t>(palette[p][1]) << 8) |
                   static_cast<uint32_t>(palette[p][2]);
    }
    std::vector<uint8_t> indices;
    indices.reserve(image.pixels.size());
    for (const Rgba& c : image.pixels) indices.push_back(index.at(Pack(c)));
    return EncodeBitmap8(indices.data(), w, h, w, words);
}

}  // namespace fizzant::art
