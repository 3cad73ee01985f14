// BMP files of the generator: 24-bit, or 8-bit with a palette chosen by a
// deterministic median cut refined by a few rounds of k-means.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "assets/art/ArtKit.h"

namespace fizzant::art {
namespace {

uint32_t Pack(Rgba c) { return (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) | c.b; }

struct Colour {
    std::array<int, 3> c;  // r, g, b
    uint32_t count;        // pixels of this colour
};

// Weighted distance: the eye tells greens apart best and blues least.
int Distance(const std::array<int, 3>& a, const std::array<int, 3>& b) {
    const int dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

struct Box {
    size_t begin, end;  // a range of the colour list
    uint64_t weight;
    int axis;   // the axis of the largest spread
    int range;  // that spread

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
            if (boxes[i].end - boxes[i].begin < 2) continue;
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
                      if (a.c[axis] != b.c[axis]) return a.c[axis] < b.c[axis];
                      return a.c < b.c;
                  });
        uint64_t half = 0;
        size_t split = box.begin + 1;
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
        palette.push_back({static_cast<int>((sum[0] + box.weight / 2) / box.weight),
                           static_cast<int>((sum[1] + box.weight / 2) / box.weight),
                           static_cast<int>((sum[2] + box.weight / 2) / box.weight)});
    }
    // A few rounds of k-means pull the entries to the colours they stand for.
    for (int round = 0; round < 4; ++round) {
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
            if (n == 0) continue;
            for (int k = 0; k < 3; ++k) palette[p][k] = static_cast<int>((acc[p][k] + n / 2) / n);
        }
    }
    std::sort(palette.begin(), palette.end());
    palette.erase(std::unique(palette.begin(), palette.end()), palette.end());
    return palette;
}

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutHeaders(std::vector<uint8_t>& out, int width, int height, int bits, uint32_t paletteSize, uint32_t imageSize) {
    const uint32_t offset = 14 + 40 + paletteSize * 4;
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + imageSize);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));  // positive: bottom row first
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(bits));
    Put32(out, 0);  // no compression
    Put32(out, imageSize);
    Put32(out, 2835);  // 72 dots per inch
    Put32(out, 2835);
    Put32(out, paletteSize);
    Put32(out, 0);
}

}  // namespace

std::vector<uint8_t> EncodeBmp(const Image& image, Depth depth) {
    std::vector<uint8_t> out;
    const int w = image.width, h = image.height;
    if (depth == Depth::Rgb24) {
        const int rowBytes = (w * 3 + 3) & ~3;
        PutHeaders(out, w, h, 24, 0, static_cast<uint32_t>(rowBytes * h));
        for (int y = h - 1; y >= 0; --y) {
            for (int x = 0; x < w; ++x) {
                const Rgba c = image.At(x, y);
                out.push_back(c.b);
                out.push_back(c.g);
                out.push_back(c.r);
            }
            for (int pad = w * 3; pad < rowBytes; ++pad) out.push_back(0);
        }
        return out;
    }

    // Gather the distinct colours in a fixed order.
    std::unordered_map<uint32_t, uint32_t> counts;
    for (const Rgba& c : image.pixels) ++counts[Pack(c)];
    std::vector<Colour> colours;
    colours.reserve(counts.size());
    for (const auto& [packed, n] : counts) {
        colours.push_back({{static_cast<int>(packed >> 16), static_cast<int>((packed >> 8) & 255),
                            static_cast<int>(packed & 255)},
                           n});
    }
    std::sort(colours.begin(), colours.end(), [](const Colour& a, const Colour& b) { return a.c < b.c; });

    std::vector<std::array<int, 3>> palette;
    if (colours.size() <= 256) {
        for (const Colour& c : colours) palette.push_back(c.c);
    } else {
        palette = MedianCut(colours, 256);
    }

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
        index[(static_cast<uint32_t>(c.c[0]) << 16) | (static_cast<uint32_t>(c.c[1]) << 8) |
              static_cast<uint32_t>(c.c[2])] = static_cast<uint8_t>(nearest);
    }

    const int rowBytes = (w + 3) & ~3;
    PutHeaders(out, w, h, 8, 256, static_cast<uint32_t>(rowBytes * h));
    for (size_t p = 0; p < 256; ++p) {
        const std::array<int, 3> c = p < palette.size() ? palette[p] : std::array<int, 3>{0, 0, 0};
        out.push_back(static_cast<uint8_t>(c[2]));
        out.push_back(static_cast<uint8_t>(c[1]));
        out.push_back(static_cast<uint8_t>(c[0]));
        out.push_back(0);
    }
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) out.push_back(index.at(Pack(image.At(x, y))));
        for (int pad = w; pad < rowBytes; ++pad) out.push_back(0);
    }
    return out;
}

}  // namespace fizzant::art
