// fizzant-manualart: the manual's pictures from the game's own art.
//   fizzant-manualart creatures DIR   every creature as the game draws it (creature_N.png,
//                                     creature_mN.png for enemy -N), and the special bubbles
//   fizzant-manualart png IN.bmp OUT.png   a screen picture (fizzant-tool render) as a PNG
//   fizzant-manualart codes           the creature codes the game knows, one a line
// PNGs are written with cairo; everything is deterministic.
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "assets/GameArt.h"
#include "base/Creatures.h"
#include "base/Diagnostics.h"
#include "base/Files.h"
#include "graphics/Bitmap.h"
#include "screen/CreatureLook.h"

namespace fs = std::filesystem;
using namespace fizzant;

namespace {

constexpr int kGsi = 1;          // the 40-pixel art of 1024 by 768
constexpr int kShownFrame = 0;   // the first animation frame
constexpr int kWildRow = 12, kDoomRow = 13;

// Writes w by h pixels 0xAARRGGBB (straight alpha) as a PNG.
bool WritePng(const fs::path& file, int w, int h, const std::vector<uint32_t>& argb) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = argb[static_cast<size_t>(y) * w + x];
            const uint32_t a = p >> 24;
            auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (pre((p >> 16) & 255) << 16) | (pre((p >> 8) & 255) << 8) | pre(p & 255);
        }
    }
    cairo_surface_mark_dirty(s);
    const bool ok = cairo_surface_write_to_png(s, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    if (!ok) fizzant::DiagnosticFromf("manualart", "cannot write %s", file.c_str());
    return ok;
}

// One cell of a sprite set with its mask as alpha.
std::vector<uint32_t> CellPixels(const SpriteSet& set, int column, int row) {
    std::vector<uint32_t> out;
    for (int y = 0; y < set.cellHeight; ++y) {
        for (int x = 0; x < set.cellWidth; ++x) {
            const int sx = column * set.cellWidth + x, sy = row * set.cellHeight + y;
            const uint32_t colour = set.colour.Row(sy)[sx] & 0xFFFFFF;
            const uint32_t alpha = set.mask.Row(sy)[sx] & 0xFF;
            out.push_back((alpha << 24) | colour);
        }
    }
    return out;
}

std::string CreatureFile(int32_t code) {
    return code < 0 ? "creature_m" + std::to_string(-code) + ".png" : "creature_" + std::to_string(code) + ".png";
}

int Creatures(const fs::path& dir) {
    GameArt art;
    if (!art.Load()) return 1;
    fs::create_directories(dir);
    for (const CreatureRow& creature : kCreatures) {
        const int32_t code = creature.code;
        const CreatureLook look = LookOf(code);
        const SpriteSet* set = nullptr;
        switch (look.sheet) {
            case CreatureSheet::Enemy: set = &art.enemySprites[kGsi]; break;
            case CreatureSheet::Creature: set = &art.creatureSprites[kGsi]; break;
            case CreatureSheet::Friend: set = &art.friendSprites[kGsi]; break;
            case CreatureSheet::Letter: set = &art.letterSprites[kGsi]; break;
            case CreatureSheet::None: break;
        }
        if (set == nullptr) {
            fizzant::DiagnosticFromf("manualart", "no picture for creature %d", code);
            return 1;
        }
        if (!WritePng(dir / CreatureFile(code), set->cellWidth, set->cellHeight,
                      CellPixels(*set, kShownFrame, look.row))) {
            return 1;
        }
    }
    // The hatched bird of the egg, and the special bubbles.
    const SpriteSet& bird = art.birdSprites;
    if (!WritePng(dir / "bird.png", bird.cellWidth, bird.cellHeight, CellPixels(bird, kGsi, 0))) return 1;
    const SpriteSet& bubbles = art.bubbleSprites[kGsi];
    if (!WritePng(dir / "bubble_wild.png", bubbles.cellWidth, bubbles.cellHeight, CellPixels(bubbles, 0, kWildRow)) ||
        !WritePng(dir / "bubble_doom.png", bubbles.cellWidth, bubbles.cellHeight, CellPixels(bubbles, 0, kDoomRow))) {
        return 1;
    }
    for (int colour = 0; colour < 12; ++colour) {
        if (!WritePng(dir / ("bubble_" + std::to_string(colour) + ".png"), bubbles.cellWidth, bubbles.cellHeight,
                      CellPixels(bubbles, 0, colour))) {
            return 1;
        }
    }
    return 0;
}

int Png(const fs::path& in, const fs::path& out) {
    constexpr uint64_t kLargestPicture = 256ull << 20;
    FileLoad result;
    std::string problem;
    const auto bytes = ReadFileBytes(in, result, kLargestPicture, &problem);
    if (!bytes) {
        fizzant::DiagnosticFromf("manualart", "%s: %s", in.c_str(), problem.c_str());
        return 1;
    }
    DecodedBitmap bitmap;
    const BitmapError error = DecodeBitmap(*bytes, bitmap);
    if (error != BitmapError::None) {
        fizzant::DiagnosticFromf("manualart", "%s: %s", in.c_str(), Describe(error));
        return 1;
    }
    std::vector<uint32_t> argb(bitmap.pixels.size());
    for (size_t i = 0; i < argb.size(); ++i) argb[i] = 0xFF000000u | bitmap.pixels[i];
    return WritePng(out, bitmap.info.width, bitmap.info.height, argb) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "creatures" && argc == 3) return Creatures(argv[2]);
    if (command == "png" && argc == 4) return Png(argv[2], argv[3]);
    if (command == "codes" && argc == 2) {
        for (const CreatureRow& creature : kCreatures) std::printf("%d\n", creature.code);
        return 0;
    }
    fizzant::DiagnosticFrom("usage", "fizzant-manualart creatures DIR | png IN.bmp OUT.png | codes");
    return 2;
}
