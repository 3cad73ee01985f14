#pragma once
// The speed of the high scores made below full speed. RULES.SAV keeps its
// layout, so the marks live in a small JSON file of their own beside it:
//
//   { "marks": [ { "level": "Normal", "name": "Anna", "score": 5120, "round": 3, "speed": 70 } ] }
//
// An entry of a table is marked when a mark names its level, player, score
// and round. A mark whose entry has left its table (beaten, its level
// deleted, RULES.SAV replaced) matches nothing and is dropped at the next
// write; a file that cannot be used leaves the tables unmarked and is kept
// as a backup. Plain C++.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "rules/LevelRules.h"

namespace fizzant {

inline constexpr const char* kSpeedMarksFileName = "speedmarks.json";
inline constexpr uint64_t kMaxSpeedMarksFileBytes = 256 * 1024;

struct SpeedMark {
    std::string level;  // the level's name, Windows-1252
    std::string name;   // the player's name, Windows-1252
    int32_t score = 0;
    int32_t round = 0;
    int32_t speed = 100;  // per cent, below 100
    friend bool operator==(const SpeedMark&, const SpeedMark&) = default;
};

class SpeedMarks {
public:
    explicit SpeedMarks(std::filesystem::path file = kSpeedMarksFileName) : file_(std::move(file)) {}

    // Reads the file (missing: no marks, silently).
    void Load();
    // Writes the marks that still match an entry of `levels` (all when empty).
    bool Save(const std::vector<const LevelRules*>& levels, std::string* error = nullptr);

    void Add(SpeedMark mark);
    // The speed of each entry of a level's table: 0 where it was made at full speed.
    std::array<int32_t, HighScoreTable::kEntries> SpeedsOf(const LevelRules& level) const;
    const std::vector<SpeedMark>& Marks() const { return marks_; }

private:
    std::filesystem::path file_;
    std::vector<SpeedMark> marks_;
};

// The marks of a file's text; the ones not well formed are left out.
std::vector<SpeedMark> ParseSpeedMarks(std::string_view text);
std::string FormatSpeedMarks(const std::vector<SpeedMark>& marks);

}  // namespace fizzant
