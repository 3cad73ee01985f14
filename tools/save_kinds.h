#pragma once
// The save files that `inspect` and `resave` understand, each recognised by
// the first tag of the file: one table (tools/tool_save_kinds.cpp) of each
// kind's name and functions, which live in tools/tool_save_*.cpp.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "rules/SaveFile.h"

namespace fizzant::tool {

struct SaveKind {
    const char* name;  // "rules", "prefs", "game"
    bool (*accepts)(uint32_t firstTag);
    // Reads the bytes as the game reads the file and prints the JSON object;
    // returns how the reading went (`problem` says what was wrong).
    FileLoad (*inspect)(std::span<const uint8_t> bytes, std::string& problem);
    // Reads the bytes as the game does at start-up; returns the file the game
    // would write at exit, and how the reading went in `result`.
    std::vector<uint8_t> (*resave)(std::span<const uint8_t> bytes, FileLoad& result, std::string& problem);
    uint64_t maxBytes;  // the largest file of this kind the game reads
};

// The largest file of any kind.
uint64_t LargestSaveFile();

// The kind whose tag opens the file, or nullptr.
const SaveKind* FindSaveKind(std::span<const uint8_t> bytes);

// RULES.SAV and PREFS.SAV (tools/tool_save_rules.cpp).
bool AcceptsRulesTag(uint32_t firstTag);
FileLoad InspectRules(std::span<const uint8_t> bytes, std::string& problem);
std::vector<uint8_t> ResaveRules(std::span<const uint8_t> bytes, FileLoad& result, std::string& problem);
bool AcceptsPrefsTag(uint32_t firstTag);
FileLoad InspectPrefs(std::span<const uint8_t> bytes, std::string& problem);
std::vector<uint8_t> ResavePrefs(std::span<const uint8_t> bytes, FileLoad& result, std::string& problem);
// GAME.SAV (tools/tool_save_game.cpp).
bool AcceptsGameTag(uint32_t firstTag);
FileLoad InspectGame(std::span<const uint8_t> bytes, std::string& problem);
std::vector<uint8_t> ResaveGame(std::span<const uint8_t> bytes, FileLoad& result, std::string& problem);

}  // namespace fizzant::tool
