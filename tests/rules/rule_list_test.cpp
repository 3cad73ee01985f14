#include <gtest/gtest.h>

#include <functional>

#include "rules/RuleList.h"
#include "tests/rules/fixtures/fixture_bytes.h"

namespace fizzant {
namespace {

using testing::Bytes;
using testing::Hex;
using testing::LevelRecord;
using testing::RulesFile;

// A player level: the rates of "Normal" with twelve colours.
const std::string kMineBody = std::string(testing::kHalf) + testing::kHalf + testing::kPoint4 + testing::kPoint4 +
                              "0C 00 00 00 07 00 00 00 03 00 00 00" + testing::kHalf + testing::kHalf + testing::kHalf +
                              testing::kHalf + "01 00 00 00";

// High scores 50000 "Pat" round 6, then the rest of the default table.
const char* const kNewScores =
    "50 C3 00 00 03 50 61 74 06 00 00 00 | 40 9C 00 00 00 00 00 00 00 | 20 4E 00 00 00 00 00 00 00 |"
    "10 27 00 00 00 00 00 00 00 | 88 13 00 00 00 00 00 00 00";

std::vector<std::string> NamesOf(const RuleList& list) { return list.Names(); }

const std::vector<std::string> kBuiltInNames = {"Easy", "Medium", "Normal", "Hard", "Insane"};

TEST(RuleList, NoFileGivesTheBuiltInsAndSavesThem) {
    testing::TempFolder dir;
    RuleList list;
    EXPECT_EQ(list.Load(dir / "RULES.SAV"), FileLoad::Missing);
    EXPECT_EQ(NamesOf(list), kBuiltInNames);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(list.EntryAt(i)->highScores, HighScoreTable{});

    ASSERT_TRUE(list.Save(dir / "RULES.SAV"));
    const Bytes saved = testing::ReadFile(dir / "RULES.SAV");
    // Tag, count 5, then the records; "Hard" is the fourth.
    EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 8), Hex("52 5F DF 01 05 00 00 00"));
    EXPECT_EQ(Bytes(saved.end() - 4, saved.end()), Hex("51 5F DF 01"));
    const Bytes hard = testing::HardRecord();
    EXPECT_NE(std::search(saved.begin(), saved.end(), hard.begin(), hard.end()), saved.end());
    EXPECT_EQ(dir.FileCount(), 1u);  // no temporary file, no backup

    RuleList again;
    EXPECT_EQ(again.Load(dir / "RULES.SAV"), FileLoad::Read);
    EXPECT_EQ(NamesOf(again), kBuiltInNames);
}

TEST(RuleList, MissingBuiltInsGoToTheFront) {
    const Bytes file = RulesFile("02 00 00 00", {testing::HardRecord(), LevelRecord("Mine", kMineBody, kNewScores)});
    RuleList list;
    EXPECT_EQ(list.Read(file), FileLoad::Read);
    EXPECT_EQ(NamesOf(list), (std::vector<std::string>{"Easy", "Medium", "Normal", "Insane", "Hard", "Mine"}));
    EXPECT_EQ(list.EntryAt(5)->colourCount, 12);
    EXPECT_EQ(list.EntryAt(5)->highScores.names[0], "Pat");
    EXPECT_EQ(list.EntryAt(5)->highScores.rounds[0], 6);

    // The fifth entry ("Hard" here) is refused by its position; the sixth goes.
    EXPECT_FALSE(list.DeleteAt(4));
    EXPECT_FALSE(list.DeleteAt(6));
    EXPECT_FALSE(list.DeleteAt(-1));
    EXPECT_TRUE(list.DeleteAt(5));
    EXPECT_EQ(list.Count(), 5);
}

TEST(RuleList, BuiltInsThatArePresentStayWithTheirScores) {
    // "Normal" with new high scores, and a player level named "Easy" with other rules.
    const Bytes file = RulesFile(
        "02 00 00 00", {LevelRecord("Normal", testing::kNormalBody, kNewScores), LevelRecord("Easy", kMineBody)});
    RuleList list;
    EXPECT_EQ(list.Read(file), FileLoad::Read);
    EXPECT_EQ(NamesOf(list), (std::vector<std::string>{"Easy", "Medium", "Hard", "Insane", "Normal", "Easy"}));
    EXPECT_EQ(list.EntryAt(4)->highScores.scores[0], 50000);
    LevelRules easy;
    easy.SetBuiltIn(0);
    EXPECT_TRUE(list.EntryAt(0)->SameRules(easy));
    EXPECT_FALSE(list.EntryAt(5)->SameRules(easy));

    // A hand-made "Easy" record is the built-in.
    RuleList withEasy;
    withEasy.Read(RulesFile("01 00 00 00", {LevelRecord("Easy", testing::kEasyBody)}));
    EXPECT_EQ(NamesOf(withEasy), (std::vector<std::string>{"Medium", "Normal", "Hard", "Insane", "Easy"}));
}

TEST(RuleList, TagsAndDamage) {
    struct Case {
        const char* why;
        Bytes file;
        FileLoad result;
        std::vector<std::string> names;
    };
    const std::vector<std::string> hardLast = {"Easy", "Medium", "Normal", "Insane", "Hard"};
    Bytes cutBeforeEnd = RulesFile("01 00 00 00", {testing::HardRecord()});
    cutBeforeEnd.resize(cutBeforeEnd.size() - 2);
    Bytes cutInRecord = RulesFile("02 00 00 00", {testing::HardRecord(), LevelRecord("Mine", kMineBody)});
    cutInRecord.resize(cutInRecord.size() - 30);
    const Case cases[] = {
        {"older tag", RulesFile("01 00 00 00", {testing::HardRecord()}, "51 5F DF 01"), FileLoad::Read, hardLast},
        {"tag not accepted",
         RulesFile("01 00 00 00", {testing::HardRecord()}, "53 5F DF 01"),
         FileLoad::UnknownTag,
         {}},
        {"first value 0", Hex("00 00 00 00 05 00 00 00"), FileLoad::UnknownTag, {}},
        {"end mark cut short", cutBeforeEnd, FileLoad::Damaged, hardLast},
        {"second record cut short", cutInRecord, FileLoad::Damaged, hardLast},
        // The end mark is taken for the tag of a second record, which joins
        // with its defaults; the third finds the end of the file.
        {"count beyond the records",
         RulesFile("03 00 00 00", {testing::HardRecord()}),
         FileLoad::Damaged,
         {"Easy", "Medium", "Normal", "Insane", "Hard", "Default"}},
        // A count far beyond the file still keeps the records read before the data ran out.
        {"count of 2^31 - 1",
         RulesFile("FF FF FF 7F", {testing::HardRecord()}),
         FileLoad::Damaged,
         {"Easy", "Medium", "Normal", "Insane", "Hard", "Default"}},
        {"count of 1000 for two records",
         RulesFile("E8 03 00 00", {testing::HardRecord(), LevelRecord("Mine", kMineBody)}),
         FileLoad::Damaged,
         {"Easy", "Medium", "Normal", "Insane", "Hard", "Mine", "Default"}},
        {"negative count", RulesFile("FF FF FF FF", {testing::HardRecord()}), FileLoad::Damaged, kBuiltInNames},
        {"shorter than a tag", Hex("52 5F"), FileLoad::Damaged, kBuiltInNames},
        {"empty file", Bytes{}, FileLoad::Damaged, kBuiltInNames},
        {"end mark not checked", Hex("52 5F DF 01 00 00 00 00 AA BB CC DD"), FileLoad::Read, kBuiltInNames},
    };
    for (const Case& c : cases) {
        RuleList list;
        EXPECT_EQ(list.Read(c.file), c.result) << c.why;
        EXPECT_EQ(NamesOf(list), c.names) << c.why;
    }
}

TEST(RuleList, RecordWithUnknownTagJoinsWithItsDefaults) {
    // The second record's tag is not accepted: it joins as "Default" and the
    // reading goes on from right after its tag, out of step with the file:
    // the next four bytes are taken for the end mark, the rest is ignored.
    // What was read stays, but the file counts as damaged.
    Bytes odd = testing::HardRecord();
    odd[0] = 0x99;
    RuleList list;
    std::string problem;
    const FileLoad result = list.Read(RulesFile("02 00 00 00", {testing::HardRecord(), odd}), &problem);
    EXPECT_EQ(result, FileLoad::Damaged);
    EXPECT_EQ(problem, "level 2 has a tag that is not a level's");
    const auto names = NamesOf(list);
    ASSERT_EQ(names.size(), 6u);
    EXPECT_EQ(names[4], "Hard");
    EXPECT_EQ(names[5], "Default");
}

TEST(RuleList, AFileThatEndedInAnErrorIsKeptAsItsBackup) {
    // What was read stays (the exit writes it), so the file as it was must be
    // kept first, whatever the damage.
    RuleList builtIns;
    builtIns.RestoreBuiltIns();
    const Bytes good = builtIns.Write();
    // The offset of the second record: after the tag, the count and "Easy".
    RuleList easyOnly;
    easyOnly.Add(*builtIns.EntryAt(0));
    const size_t second = easyOnly.Write().size() - 4;

    const struct {
        const char* name;
        std::function<Bytes(Bytes)> damage;
        const char* problem;
        size_t entries;
    } cases[] = {
        {"the second record's tag",
         [second](Bytes b) {
             b[second] ^= 0xFF;
             return b;
         },
         "level 2 has a tag that is not a level's", 9},
        {"a count smaller than the records",
         [](Bytes b) {
             b[4] = 2;
             return b;
         },
         "bytes after its end mark", 5},
        {"cut inside the third record",
         [second](Bytes b) {
             b.resize(second + 200);
             return b;
         },
         "the data ends or fails inside level 3", 5},
    };
    for (const auto& c : cases) {
        testing::TempFolder dir;
        const Bytes bytes = c.damage(good);
        testing::WriteFile(dir / "RULES.SAV", bytes);
        RuleList list;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(list.Load(dir / "RULES.SAV"), FileLoad::Damaged) << c.name;
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.problem), std::string::npos) << c.name << ": " << said;
        EXPECT_EQ(testing::ReadFile(dir / "RULES.SAV.bak"), bytes) << c.name;
        EXPECT_EQ(list.Count(), static_cast<int32_t>(c.entries)) << c.name;
    }
}

TEST(RuleList, UnknownTagLeavesTheListEmptyUntilTheNextStart) {
    testing::TempFolder dir;
    const Bytes foreign = RulesFile("01 00 00 00", {testing::HardRecord()}, "00 00 00 01");
    testing::WriteFile(dir / "RULES.SAV", foreign);

    RuleList list;
    EXPECT_EQ(list.Load(dir / "RULES.SAV"), FileLoad::UnknownTag);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.TemplateFor(0), nullptr);
    // The file the game could not use is kept beside itself before the exit writes over it.
    EXPECT_EQ(testing::ReadFile(dir / "RULES.SAV.bak"), foreign);
    EXPECT_EQ(testing::ReadFile(dir / "RULES.SAV"), foreign);

    ASSERT_TRUE(list.Save(dir / "RULES.SAV"));
    EXPECT_EQ(testing::ReadFile(dir / "RULES.SAV"), Hex("52 5F DF 01 00 00 00 00 51 5F DF 01"));
    EXPECT_EQ(testing::ReadFile(dir / "RULES.SAV.bak"), foreign);

    RuleList next;
    EXPECT_EQ(next.Load(dir / "RULES.SAV"), FileLoad::Read);
    EXPECT_EQ(NamesOf(next), kBuiltInNames);
}

TEST(RuleList, DamagedFileIsKeptBesideItself) {
    testing::TempFolder dir;
    Bytes damaged = RulesFile("01 00 00 00", {testing::HardRecord()});
    damaged.resize(damaged.size() - 9);
    testing::WriteFile(dir / "RULES.SAV", damaged);
    RuleList list;
    EXPECT_EQ(list.Load(dir / "RULES.SAV"), FileLoad::Damaged);
    EXPECT_EQ(testing::ReadFile(dir / "RULES.SAV.bak"), damaged);

    // A folder in the file's place cannot be opened; it is left alone, and
    // a save cannot replace it.
    testing::TempFolder other;
    std::filesystem::create_directory(other / "RULES.SAV");
    RuleList fromFolder;
    EXPECT_EQ(fromFolder.Load(other / "RULES.SAV"), FileLoad::Refused);
    EXPECT_EQ(NamesOf(fromFolder), kBuiltInNames);
    EXPECT_FALSE(fromFolder.Save(other / "RULES.SAV"));
    EXPECT_TRUE(std::filesystem::is_directory(other / "RULES.SAV"));
    EXPECT_EQ(other.FileCount(), 1u);
}

TEST(RuleList, SelectionNewGameAndHighScores) {
    RuleList list;
    list.RestoreBuiltIns();
    LevelRules mine;
    mine.name = "Mine";
    EXPECT_EQ(list.Add(mine), 5);
    EXPECT_EQ(list.Count(), 6);

    EXPECT_EQ(list.SelectableIndex(40), 0);
    EXPECT_EQ(list.SelectableIndex(-1), 0);
    EXPECT_EQ(list.SelectableIndex(5), 5);
    EXPECT_EQ(list.TemplateFor(40), list.EntryAt(0));
    EXPECT_EQ(list.TemplateFor(5), list.EntryAt(5));

    // A stored index of 40: a new game keeps the session's previous rules.
    LevelRules session;
    session.SetBuiltIn(4);
    int32_t sessionIndex = 4;
    EXPECT_FALSE(list.CopyForNewGame(40, session, sessionIndex));
    EXPECT_EQ(session.name, "Insane");
    EXPECT_EQ(sessionIndex, 4);

    EXPECT_TRUE(list.CopyForNewGame(2, session, sessionIndex));
    EXPECT_EQ(session.name, "Normal");
    EXPECT_EQ(sessionIndex, 2);

    // A new high score goes back into the entry of the same level only.
    session.highScores.Insert(99999, "Kim", 3);
    EXPECT_FALSE(list.WriteBackHighScores(3, session));
    EXPECT_EQ(list.EntryAt(3)->highScores, HighScoreTable{});
    EXPECT_FALSE(list.WriteBackHighScores(40, session));
    EXPECT_TRUE(list.WriteBackHighScores(2, session));
    EXPECT_EQ(list.EntryAt(2)->highScores.names[0], "Kim");

    // A level made from one with scores starts with the default table, and
    // the level it was made from keeps its own.
    LevelRules copy = *list.TemplateFor(2);
    copy.name = "Copy of Normal";
    const int32_t added = list.Add(copy);
    EXPECT_EQ(list.EntryAt(added)->highScores, HighScoreTable{});
    EXPECT_TRUE(list.EntryAt(added)->SameRules(copy));
    EXPECT_EQ(list.EntryAt(2)->highScores.names[0], "Kim");
    EXPECT_TRUE(list.DeleteAt(added));

    // Deleting the first player level leaves five.
    EXPECT_TRUE(list.DeleteAt(5));
    EXPECT_EQ(NamesOf(list), kBuiltInNames);
}

}  // namespace
}  // namespace fizzant
