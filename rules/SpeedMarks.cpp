/*
 * Keeps the speeds of slowed-down high scores as a flat list of marks, stored as JSON. Load
 * replaces the list, Add appends to it, SpeedsOf looks entries up and Save prunes the list before
 * writing. A mark is tied to its entry by value, not by position, so an entry that moves down its
 * table keeps its speed. Text is Windows-1252 in memory and UTF-8 in the file.
 */
#include "rules/SpeedMarks.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/CodePage.h"
#include "base/Diagnostics.h"
#include "base/Files.h"
#include "rules/AccessOptions.h"

namespace fizzant {

namespace {

constexpr size_t kMostMarks = 1000;  // far more than the tables can hold at once

// The speed is not compared, so two marks differing only in speed fit the same entry.
bool Matches(const SpeedMark& m, const LevelRules& level, int entry) {
    const HighScoreTable& t = level.highScores;
    return m.level == level.name && m.name == t.names[entry] && m.score == t.scores[entry] &&
           m.round == t.rounds[entry];
}

}  // namespace

std::vector<SpeedMark> ParseSpeedMarks(std::string_view text) {
    std::vector<SpeedMark> marks;
    // The final false makes a syntax error yield a discarded value instead of an exception;
    // is_object then rejects it.
    const nlohmann::json json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (!json.is_object() || !json.contains("marks") || !json["marks"].is_array()) return marks;
    for (const nlohmann::json& m : json["marks"]) {
        if (marks.size() >= kMostMarks) break;
        if (!m.is_object()) continue;
        const auto text_of = [&](const char* key) { return m.contains(key) && m[key].is_string(); };
        // Bounds are compared in 64 bits, so a score of 3000000000 is left out rather than cut
        // down to int32_t.
        const auto int_of = [&](const char* key, int64_t lo, int64_t hi) {
            return m.contains(key) && m[key].is_number_integer() && m[key].get<int64_t>() >= lo &&
                   m[key].get<int64_t>() <= hi;
        };
        if (!text_of("level") || !text_of("name") || !int_of("score", INT32_MIN, INT32_MAX) ||
            !int_of("round", 0, INT32_MAX) ||
            !int_of("speed", AccessOptions::kSlowestSpeed, AccessOptions::kFullSpeed - 1)) {
            continue;
        }
        marks.push_back({Utf8ToWindows1252(m["level"].get<std::string>()),
                         Utf8ToWindows1252(m["name"].get<std::string>()), m["score"].get<int32_t>(),
                         m["round"].get<int32_t>(), m["speed"].get<int32_t>()});
    }
    return marks;
}

std::string FormatSpeedMarks(const std::vector<SpeedMark>& marks) {
    // Ordered JSON writes the keys as listed here; the plain type would sort them.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const SpeedMark& m : marks) {
        list.push_back({{"level", Windows1252ToUtf8(m.level)},
                        {"name", Windows1252ToUtf8(m.name)},
                        {"score", m.score},
                        {"round", m.round},
                        {"speed", m.speed}});
    }
    return nlohmann::ordered_json{{"marks", list}}.dump(2) + "\n";
}

void SpeedMarks::Load() {
    marks_.clear();
    FileLoad result = FileLoad::Missing;
    std::string problem;
    const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(file_, result, kMaxSpeedMarksFileBytes, &problem);
    if (bytes) {
        const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        // Broken text and a file without marks both parse to an empty list, so the syntax is
        // checked separately; valid JSON of another shape is not marked damaged here.
        if (nlohmann::json::accept(text.begin(), text.end())) {
            marks_ = ParseSpeedMarks(text);
        } else {
            result = FileLoad::Damaged;
            problem = "not JSON; the high scores are shown without their speeds";
        }
    }
    KeepUnusableFile(file_, result, problem, bytes);
}

bool SpeedMarks::Save(const std::vector<const LevelRules*>& levels, std::string* error) {
    // With no levels to compare against, no mark would match and the whole list would be erased.
    if (!levels.empty()) {
        std::erase_if(marks_, [&](const SpeedMark& m) {
            return std::none_of(levels.begin(), levels.end(), [&](const LevelRules* level) {
                for (int e = 0; e < HighScoreTable::kEntries; ++e) {
                    if (level != nullptr && Matches(m, *level, e)) return true;
                }
                return false;
            });
        });
    }
    const std::string text = FormatSpeedMarks(marks_);
    return WriteFileAtomically(file_, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, error);
}

void SpeedMarks::Add(SpeedMark mark) {
    if (mark.speed >= AccessOptions::kFullSpeed) return;
    // Marks added here go to the end, so a full list gives up its front one.
    if (marks_.size() >= kMostMarks) marks_.erase(marks_.begin());
    marks_.push_back(std::move(mark));
}

std::array<int32_t, HighScoreTable::kEntries> SpeedMarks::SpeedsOf(const LevelRules& level) const {
    std::array<int32_t, HighScoreTable::kEntries> speeds{};
    for (int e = 0; e < HighScoreTable::kEntries; ++e) {
        for (const SpeedMark& m : marks_) {
            // No break: the last matching mark wins. Marks of 70 and then 50 for one entry give
            // 50.
            if (Matches(m, level, e)) speeds[e] = m.speed;
        }
    }
    return speeds;
}

}  // namespace fizzant
