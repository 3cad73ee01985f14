#pragma once
// The save files that `inspect` and `resave` understand, each recognised by
// the first tag of the file. Each kind registers itself from its own
// tools/tool_save_*.cpp with a static SaveKindRegistration, so a new kind is
// one new file:
//   static SaveKindRegistration game{{"game", AcceptsGameTag, InspectGame, ResaveGame}};
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

namespace fizzant::tool {

struct SaveKind {
    const char* name;                                // "rules", "prefs", "game"
    std::function<bool(uint32_t firstTag)> accepts;
    // Reads the bytes as the game reads the file and prints the JSON object;
    // returns the exit status.
    std::function<int(std::span<const uint8_t> bytes)> inspect;
    // Reads the bytes as the game does at start-up and writes `out` as the
    // game would at exit; returns the exit status.
    std::function<int(std::span<const uint8_t> bytes, const std::filesystem::path& out)> resave;
    uint64_t maxBytes;  // the largest file of this kind the game reads
};

struct SaveKindRegistration {
    explicit SaveKindRegistration(SaveKind kind);
};

// The largest file of any kind.
uint64_t LargestSaveFile();

// The kind whose tag opens the file, or nullptr.
const SaveKind* FindSaveKind(std::span<const uint8_t> bytes);

}  // namespace fizzant::tool
