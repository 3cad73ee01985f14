#pragma once
// The save files that `inspect` and `resave` understand, each recognised by
// the first tag of the file: one table (tools/tool_save_kinds.cpp) of each
// kind's name and functions, which live in tools/tool_save_*.cpp.
#include <cstdint>
#include <filesystem>
#include <span>

namespace fizzant::tool {

struct SaveKind {
    const char* name;                   // "rules", "prefs", "game"
    bool (*accepts)(uint32_t firstTag);
    // Reads the bytes as the game reads the file and prints the JSON object;
    // returns the exit status.
    int (*inspect)(std::span<const uint8_t> bytes);
    // Reads the bytes as the game does at start-up and writes `out` as the
    // game would at exit; returns the exit status.
    int (*resave)(std::span<const uint8_t> bytes, const std::filesystem::path& out);
    uint64_t maxBytes;  // the largest file of this kind the game reads
};

// The largest file of any kind.
uint64_t LargestSaveFile();

// The kind whose tag opens the file, or nullptr.
const SaveKind* FindSaveKind(std::span<const uint8_t> bytes);

// RULES.SAV and PREFS.SAV (tools/tool_save_rules.cpp).
bool AcceptsRulesTag(uint32_t firstTag);
int InspectRules(std::span<const uint8_t> bytes);
int ResaveRules(std::span<const uint8_t> bytes, const std::filesystem::path& out);
bool AcceptsPrefsTag(uint32_t firstTag);
int InspectPrefs(std::span<const uint8_t> bytes);
int ResavePrefs(std::span<const uint8_t> bytes, const std::filesystem::path& out);
// GAME.SAV (tools/tool_save_game.cpp).
bool AcceptsGameTag(uint32_t firstTag);
int InspectGame(std::span<const uint8_t> bytes);
int ResaveGame(std::span<const uint8_t> bytes, const std::filesystem::path& out);

}  // namespace fizzant::tool
