// fizzant-artgen OUTDIR: draws every registered picture, writes each as a BMP
// file into OUTDIR and writes OUTDIR/art_embed.cpp, which embeds those files
// into the program (the assembler's .incbin, so the compile stays fast).
#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "assets/art/ArtKit.h"
#include "assets/art/GamePictures.h"
#include "base/Diagnostics.h"
#include "base/Files.h"

namespace fs = std::filesystem;
using namespace fizzant::art;

namespace {

// FNV-1a over every file: written into the embedding source so that it
// changes (and is recompiled) whenever any picture changes.
uint64_t Fnv(uint64_t h, const std::vector<uint8_t>& bytes) {
    for (const uint8_t b : bytes) {
        h ^= b;
        h *= 0x100000001b3ULL;
    }
    return h;
}

bool WriteIfChanged(const fs::path& path, const std::vector<uint8_t>& bytes) {
    // A file larger than the new bytes cannot be the same: it is not read.
    fizzant::FileLoad result;
    const auto old = fizzant::ReadFileBytes(path, result, bytes.size());
    if (old && *old == bytes) return true;
    return fizzant::WriteFileAtomically(path, bytes);
}

std::string EscapeForAsm(const std::string& path) {
    std::string s;
    for (const char c : path) {
        if (c == '"' || c == '\\') s += '\\';
        s += c;
    }
    return s;
}

}  // namespace

// --icons DIR N...: the desktop icon at each size N as DIR/fizzant-N.png.
int WriteIcons(int argc, char** argv) {
    const fs::path outDir = fs::absolute(argv[2]);
    fs::create_directories(outDir);
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > 1024) {
            fizzant::DiagnosticFromf("art", "no icon size %s", argv[i]);
            return 2;
        }
        const Canvas icon = DrawAppIcon(size);
        const fs::path file = outDir / ("fizzant-" + std::to_string(size) + ".png");
        if (cairo_surface_write_to_png(icon.CairoSurface(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
            fizzant::DiagnosticFromf("art", "cannot write %s", file.c_str());
            return 1;
        }
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--icons") return WriteIcons(argc, argv);
    if (argc != 2) {
        fizzant::DiagnosticFrom("usage", "fizzant-artgen OUTDIR | --icons DIR SIZE...");
        return 2;
    }
    const fs::path outDir = fs::absolute(argv[1]);
    fs::create_directories(outDir);

    Registry reg;
    RegisterGameArt(reg);
    RegisterUiArt(reg);
    std::vector<const PictureEntry*> entries;
    for (const PictureEntry& e : reg.Entries()) entries.push_back(&e);
    // Numbered pictures first in number order, then the named ones by name.
    std::sort(entries.begin(), entries.end(), [](const PictureEntry* a, const PictureEntry* b) {
        if ((a->key.number < 0) != (b->key.number < 0)) return a->key.number >= 0;
        if (a->key.number != b->key.number) return a->key.number < b->key.number;
        return a->key.name < b->key.name;
    });
    for (size_t i = 1; i < entries.size(); ++i) {
        if (entries[i]->key.number == entries[i - 1]->key.number && entries[i]->key.name == entries[i - 1]->key.name) {
            fizzant::DiagnosticFromf("art", "picture %s registered twice", entries[i]->key.Label().c_str());
            return 1;
        }
    }

    // Draw in parallel; each picture is independent and deterministic.
    const Fonts fonts;
    std::vector<std::vector<uint8_t>> files(entries.size());
    std::vector<std::string> errors(entries.size());
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < entries.size(); i = next++) {
            const PictureEntry& e = *entries[i];
            const Image image = e.draw(fonts);
            if (image.width != e.width || image.height != e.height) {
                errors[i] = "picture " + e.key.Label() + " is " + std::to_string(image.width) + " by " +
                            std::to_string(image.height) + ", should be " + std::to_string(e.width) + " by " +
                            std::to_string(e.height);
                continue;
            }
            files[i] = EncodeBmp(image, e.depth);
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1U, 6U);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();
    for (const std::string& err : errors) {
        if (!err.empty()) {
            fizzant::DiagnosticFrom("art", err);
            return 1;
        }
    }

    // The picture files, and nothing stale beside them.
    std::set<std::string> wanted;
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string name = entries[i]->key.FileName();
        wanted.insert(name);
        hash = Fnv(hash, files[i]);
        if (!WriteIfChanged(outDir / name, files[i])) {
            fizzant::DiagnosticFromf("art", "cannot write %s", (outDir / name).c_str());
            return 1;
        }
    }
    for (const auto& item : fs::directory_iterator(outDir)) {
        if (item.path().extension() == ".bmp" && !wanted.contains(item.path().filename().string())) {
            fs::remove(item.path());
        }
    }

    std::string src;
    src += "// Made by fizzant-artgen: the bitmaps built into the program. Do not edit.\n";
    char hashLine[64];
    std::snprintf(hashLine, sizeof hashLine, "// content hash %016llx\n", static_cast<unsigned long long>(hash));
    src += hashLine;
    src += "#include <cstdint>\n#include <span>\n\n#include \"assets/Resources.h\"\n\n";
    src += "__asm__(\".section .rodata\\n\"\n";
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string sym = "fizzant_art_" + std::to_string(i);
        src += "        \".balign 16\\n.global " + sym + "\\n.hidden " + sym + "\\n" + sym + ":\\n\"\n";
        src += "        \".incbin \\\"" + EscapeForAsm(EscapeForAsm((outDir / entries[i]->key.FileName()).string())) +
               "\\\"\\n\"\n";
    }
    src += "        \".previous\\n\");\n\n";
    for (size_t i = 0; i < entries.size(); ++i) {
        src += "extern \"C\" const uint8_t fizzant_art_" + std::to_string(i) + "[];\n";
    }
    src += "\nnamespace fizzant {\nnamespace {\n\nconst EmbeddedResource kBitmaps[] = {\n";
    for (size_t i = 0; i < entries.size(); ++i) {
        const PictureEntry& e = *entries[i];
        src += "    {" + std::to_string(e.key.number) + ", \"" + e.key.name + "\", fizzant_art_" + std::to_string(i) +
               ", " + std::to_string(files[i].size()) + "},\n";
    }
    src +=
        "};\n\n}  // namespace\n\nstd::span<const EmbeddedResource> BitmapResources() { return kBitmaps; }\n\n"
        "}  // namespace fizzant\n";
    if (!WriteIfChanged(outDir / "art_embed.cpp", std::vector<uint8_t>(src.begin(), src.end()))) {
        fizzant::DiagnosticFrom("art", "cannot write the embedding source");
        return 1;
    }
    return 0;
}
