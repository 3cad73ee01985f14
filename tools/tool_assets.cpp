// fizzant-tool assets --list | --out DIR
#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "assets/GameArt.h"
#include "assets/Resources.h"
#include "base/Files.h"
#include "graphics/Bitmap.h"
#include "rules/SaveFile.h"
#include "tools/tool.h"

namespace fizzant::tool {
namespace {

// A number of 0 or more becomes a JSON integer; a negative one means the resource goes by its
// name, which becomes a string, so readers of the list meet both types.
nlohmann::ordered_json ResourceId(const EmbeddedResource& r) {
    return r.number >= 0 ? nlohmann::ordered_json(r.number) : nlohmann::ordered_json(std::string(r.name));
}

// Makes the same choice as ResourceId, so an id in the --list output is also the stem of the file
// that --out writes.
std::string FileStem(const EmbeddedResource& r) {
    return r.number >= 0 ? std::to_string(r.number) : std::string(r.name);
}

struct WaveFormat {
    uint32_t rate = 0;
    uint16_t bits = 0;
    uint16_t channels = 0;
    uint32_t dataBytes = 0;
};

// The bytes 44 AC 00 00 (hex) give 0x44 + 0xAC * 256 = 44100. The top byte is widened first
// because as a plain int a value of 128 or more, shifted by 24, would run into the sign bit.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The format and data chunks of a RIFF WAVE file; false when they are not both there.
bool ReadWaveFormat(std::span<const uint8_t> file, WaveFormat& out) {
    // The size test comes first so that the two comparisons stay inside a short file.
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 || std::memcmp(file.data() + 8, "WAVE", 4) != 0) {
        return false;
    }
    bool haveFormat = false, haveData = false;
    size_t at = 12;
    while (at + 8 <= file.size()) {
        const uint8_t* chunk = file.data() + at;
        const uint32_t size = Le32(chunk + 4);
        // The loop condition keeps at + 8 within the file, so the subtraction can't wrap. A chunk
        // claiming more bytes than remain fails the whole file, even when both wanted chunks were
        // already found.
        if (size > file.size() - at - 8) return false;
        // Offsets count from the chunk's 8-byte header, and the last field read ends at byte 24,
        // hence the minimum of 16. A shorter chunk is stepped over like an unknown one.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            out.channels = Le16(chunk + 10);
            out.rate = Le32(chunk + 12);
            out.bits = Le16(chunk + 22);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            out.dataBytes = size;
            haveData = true;
        }
        // Chunks are padded to an even length which their size leaves out: a size of 5 moves on by
        // 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return haveFormat && haveData;
}

nlohmann::ordered_json List() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const EmbeddedResource& r : BitmapResources()) {
        nlohmann::ordered_json item;
        item["id"] = ResourceId(r);
        item["kind"] = "bitmap";
        BitmapInfo info;
        // A bitmap whose header can't be read stays in the list with just its id and kind; waves
        // below are treated alike.
        if (ReadBitmapInfo(r.Bytes(), info) == BitmapError::None) {
            item["width"] = info.width;
            item["height"] = info.height;
            item["bitsPerPixel"] = info.bitsPerPixel;
        }
        list.push_back(item);
    }
    for (const EmbeddedResource& r : WaveResources()) {
        nlohmann::ordered_json item;
        item["id"] = ResourceId(r);
        item["kind"] = "wave";
        WaveFormat format;
        if (ReadWaveFormat(r.Bytes(), format)) {
            item["rate"] = format.rate;
            item["bits"] = format.bits;
            item["channels"] = format.channels;
            // 22050 Hz, 1 channel and 8 bits make 22050 bytes a second, so 44100 data bytes last 2
            // seconds. A zero field makes this 0, which the next line must not divide by.
            const double bytesPerSecond = static_cast<double>(format.rate) * format.channels * format.bits / 8.0;
            item["seconds"] = bytesPerSecond > 0 ? format.dataBytes / bytesPerSecond : 0.0;
        }
        list.push_back(item);
    }
    return list;
}

// The mask of a sheet as a grey picture: white opaque, black transparent.
Surface GreyMask(const Surface& mask) {
    Surface grey;
    grey.Resize(mask.Width(), mask.Height());
    for (int32_t y = 0; y < mask.Height(); ++y) {
        for (int32_t x = 0; x < mask.Width(); ++x) {
            // The low byte is the opacity; repeating it in all three channels makes 128 into the
            // grey 0x808080.
            const Pixel a = mask.At(x, y) & 255;
            grey.At(x, y) = (a << 16) | (a << 8) | a;
        }
    }
    return grey;
}

// Returns the exit status: 0, or Fail's 2 at the first error, with the files written up to then
// left in place.
int WriteAll(const std::filesystem::path& dir, BubbleLook look) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return Fail("cannot create " + dir.string() + ": " + ec.message());
    std::string error;
    auto write = [&](const std::string& name, std::span<const uint8_t> bytes) {
        return WriteOutputFile(dir / name, bytes, &error);
    };
    for (const EmbeddedResource& r : BitmapResources()) {
        if (!write(FileStem(r) + ".bmp", r.Bytes())) return Fail(error);
    }
    for (const EmbeddedResource& r : WaveResources()) {
        if (!write(FileStem(r) + ".wav", r.Bytes())) return Fail(error);
    }
    // The bubble sheets as the game screen builds them.
    static constexpr const char* kNames[2] = {"bubbles-low", "bubbles-high"};
    for (const BubbleSheetEntry& entry : kBubbleSheets) {
        SpriteSet sheet;
        if (!BuildBubbleSprites(sheet, entry, look)) return Fail("the bubble sheet could not be built");
        // gsi picks the name, so it must be 0 or 1.
        const std::string stem = kNames[entry.gsi];
        if (!write(stem + ".bmp", EncodeBitmap24(sheet.colour))) return Fail(error);
        if (!write(stem + "-mask.bmp", EncodeBitmap24(GreyMask(sheet.mask)))) return Fail(error);
    }
    return 0;
}

}  // namespace

void SetUpAssets(CLI::App& command) {
    // CLI11 keeps references to these values and fills them during parsing, after this function
    // has returned. The callback's copies of the pointers keep them alive until then.
    auto list = std::make_shared<bool>(false);
    auto out = std::make_shared<std::string>();
    auto* listOption = command.add_flag("--list", *list, "print every built-in bitmap and wave as JSON");
    auto marks = std::make_shared<bool>(false);
    auto* outOption = command.add_option("--out", *out, "write each resource and the built bubble sheets into DIR");
    command.add_flag("--marks", *marks, "build the bubble sheets with the colour marks")->needs(outOption);
    auto apart = std::make_shared<bool>(false);
    command.add_flag("--far-apart", *apart, "build the bubble sheets in the far-apart colours")->needs(outOption);
    listOption->excludes(outOption);
    command.callback([list, out, marks, apart] {
        if (*list) {
            std::cout << List().dump(2) << "\n";
        } else if (!out->empty()) {
            SetExitStatus(WriteAll(*out, {*apart ? BubblePalette::Apart : BubblePalette::Designed, *marks}));
        } else {
            Fail("assets: give --list or --out DIR");
        }
    });
}

}  // namespace fizzant::tool
