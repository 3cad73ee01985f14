// fizzant-manualart: the manual's pictures from the game's own art.
//   fizzant-manualart creatures DIR   every creature as the game draws it (creature_N.png,
//                                     creature_mN.png for enemy -N), and the special bubbles
//   fizzant-manualart png IN.bmp OUT.png   a screen picture (fizzant-tool render) as a PNG
//   fizzant-manualart codes           the creature codes the game knows, one a line
//   fizzant-manualart options FILE    the rows of the manual's table of settings.json
//   fizzant-manualart colours FILE    the manual's figures on the two bubble palettes
// PNGs are written with cairo; everything is deterministic.
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "rules/GameOptions.h"
#include "tests/assets/fixtures/colour_vision.h"
#include "assets/GameArt.h"
#include "base/Creatures.h"
#include "base/Diagnostics.h"
#include "base/Files.h"
#include "graphics/Bitmap.h"
#include "screen/CreatureLook.h"

namespace fs = std::filesystem;
using namespace fizzant;

namespace {

constexpr int kGsi = 1;         // the 40-pixel art of 1024 by 768
constexpr int kShownFrame = 0;  // the first animation frame
// Rows of the bubble sheet, following rows 0 to 11 that Creatures writes as the numbered bubbles.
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
    // Pixels are appended row by row, the order in which WritePng indexes them with y * w + x. The
    // colour is left unmultiplied, as WritePng does that step itself.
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

// The minus sign is spelled "m", which keeps codes 3 and -3 apart as creature_3.png and
// creature_m3.png.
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

// Text for an HTML page: the characters that mean something there escaped.
std::string Html(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

bool WriteText(const fs::path& file, const std::string& text) {
    std::string error;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    if (WriteFileAtomically(file, std::span<const uint8_t>(bytes, text.size()), &error)) return true;
    fizzant::DiagnosticFromf("manualart", "%s", error.c_str());
    return false;
}

int Options(const fs::path& file) {
    std::string rows;
    for (const OptionEntry& e : OptionEntries()) {
        rows += "      <tr><td><code>" + Html(e.key) + "</code></td><td>" + Html(e.dialog) + "</td><td><code>" +
                Html(e.values) + "</code></td><td>" + Html(e.meaning) + "</td></tr>\n";
    }
    return WriteText(file, rows) ? 0 : 1;
}

// The colour of each plain bubble of a sheet seen from afar.
std::vector<colour::LinearRgb> BubbleColours(const SpriteSet& set) {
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

std::string Figure(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// For each palette: the closest pair of its twelve colours in normal vision,
// for each kind of colour blindness and in grey, and the colour closest to
// the first board background, all as CIEDE2000 differences.
int Colours(const fs::path& file) {
    GameArt art;
    if (!art.Load()) return 1;
    std::vector<uint32_t> boardPixels;
    const Surface& board = art.playfieldTextures[0];
    for (int y = 0; y < board.Height(); ++y) {
        for (int x = 0; x < board.Width(); ++x) boardPixels.push_back(board.At(x, y));
    }
    const colour::Lab boardLab =
        colour::ToLab(colour::MeanColour(boardPixels, std::vector<uint8_t>(boardPixels.size(), 255)));
    std::string rows;
    for (const auto& [palette, name] :
         {std::pair{BubblePalette::Designed, "as designed"}, std::pair{BubblePalette::Apart, "far apart"}}) {
        SpriteSet sheet;
        if (!BuildBubbleSprites(sheet, kBubbleSheets[kGsi], {palette, false})) return 1;
        const std::vector<colour::LinearRgb> colours = BubbleColours(sheet);
        rows += "      <tr><td>" + std::string(name) + "</td>";
        for (const colour::Vision v : colour::kVisions)
            rows += "<td>" + Figure(colour::ClosestPair(colours, v)) + "</td>";
        double nearest = 1e9;
        for (const colour::LinearRgb& c : colours)
            nearest = std::min(nearest, colour::Ciede2000(colour::ToLab(c), boardLab));
        rows += "<td>" + Figure(nearest) + "</td></tr>\n";
    }
    return WriteText(file, rows) ? 0 : 1;
}

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "creatures" && argc == 3) return Creatures(argv[2]);
    if (command == "png" && argc == 4) return Png(argv[2], argv[3]);
    if (command == "codes" && argc == 2) {
        for (const CreatureRow& creature : kCreatures) std::printf("%d\n", creature.code);
        return 0;
    }
    if (command == "options" && argc == 3) return Options(argv[2]);
    if (command == "colours" && argc == 3) return Colours(argv[2]);
    fizzant::DiagnosticFrom("usage",
                            "fizzant-manualart creatures DIR | png IN.bmp OUT.png | codes | options FILE | "
                            "colours FILE");
    return 2;
}
