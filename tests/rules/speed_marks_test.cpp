// The speeds of high scores made below full speed, in their own file beside
// RULES.SAV: matched to their entries, shown in the tables, the stale ones
// dropped, the damaged ones left out.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "rules/RuleList.h"
#include "rules/SpeedMarks.h"

namespace fizzant {
namespace {

namespace fs = std::filesystem;

LevelRules LevelWith(const char* name, std::initializer_list<std::tuple<int32_t, const char*, int32_t>> entries) {
    LevelRules level;
    level.name = name;
    for (const auto& [score, player, round] : entries) level.highScores.Insert(score, player, round);
    return level;
}

TEST(SpeedMarks, EntriesAreMarkedShownAndTheStaleOnesDroppedAtAWrite) {
    char pattern[] = "/tmp/fizzant-marks-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path file = fs::path(pattern) / kSpeedMarksFileName;
    LevelRules normal = LevelWith("Normal", {{50000, "Anna", 4}, {30000, "Bo\xe9", 3}});
    {
        SpeedMarks marks(file);
        marks.Add({"Normal", "Anna", 50000, 4, 70});
        marks.Add({"Normal", "Bo\xe9", 30000, 3, 50});
        marks.Add({"Normal", "Anna", 50000, 2, 60});  // another round: not this entry
        marks.Add({"Hard", "Anna", 50000, 4, 80});    // another level
        marks.Add({"Normal", "Cy", 1, 1, 100});       // full speed is never marked
        EXPECT_EQ(marks.Marks().size(), 4u);
        ASSERT_TRUE(marks.Save({&normal}));
    }
    SpeedMarks read(file);
    read.Load();
    EXPECT_EQ(read.Marks().size(), 2u);  // the two that match an entry
    const auto speeds = read.SpeedsOf(normal);
    EXPECT_EQ(speeds[0], 70);
    EXPECT_EQ(speeds[1], 0);  // the table's own 40000
    EXPECT_EQ(speeds[2], 50);
    const auto lines = BuildHighScoreLines(normal.highScores, normal.name, speeds);
    EXPECT_NE(lines[2].find("50000(4) 70%"), std::string::npos) << lines[2];
    EXPECT_EQ(lines[3].find('%'), std::string::npos) << lines[3];
    EXPECT_NE(lines[4].find("30000(3) 50%"), std::string::npos) << lines[4];
    EXPECT_EQ(BuildHighScoreLines(normal.highScores, normal.name),
              BuildHighScoreLines(normal.highScores, normal.name, {}));
    // The entry beaten off its table: its mark goes at the next write.
    for (int i = 0; i < 5; ++i) normal.highScores.Insert(90000 + i, "Dee", 9);
    ASSERT_TRUE(read.Save({&normal}));
    read.Load();
    EXPECT_TRUE(read.Marks().empty());
    fs::remove_all(pattern);
}

TEST(SpeedMarks, MarksNotWellFormedAreLeftOut) {
    const auto marks = ParseSpeedMarks(R"({"marks": [
        {"level": "Easy", "name": "Anna", "score": 100, "round": 1, "speed": 50},
        {"level": "Easy", "name": "Anna", "score": 100, "round": 1, "speed": 40},
        {"level": "Easy", "name": "Anna", "score": 100, "round": 1, "speed": 100},
        {"level": "Easy", "name": 7, "score": 100, "round": 1, "speed": 50},
        {"level": "Easy", "name": "Anna", "score": "100", "round": 1, "speed": 50},
        {"level": "Easy", "name": "Anna", "score": 100, "round": -1, "speed": 50},
        {"level": "Easy", "name": "Anna", "score": 100, "speed": 50},
        "Anna"
    ]})");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0], (SpeedMark{"Easy", "Anna", 100, 1, 50}));
    EXPECT_TRUE(ParseSpeedMarks("[1, 2]").empty());
    EXPECT_TRUE(ParseSpeedMarks("not json").empty());
    // Names go out as UTF-8 and come back as they were.
    const std::vector<SpeedMark> accented{{"L\xe9vel", "Zo\xeb", 5, 2, 90}};
    EXPECT_EQ(ParseSpeedMarks(FormatSpeedMarks(accented)), accented);
}

}  // namespace
}  // namespace fizzant
