// Recorded games play again to the same end; damaged replays are refused
// with a reason, and a replay from another engine is not played.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/EngineVersion.h"
#include "engine/GameSave.h"
#include "replay/ReplayEvents_local.h"
#include "replay/Recording.h"
#include "tests/replay/fixtures/recorded_games.h"

namespace fizzant {
namespace {

using testing::HandOptions;
using testing::PlayRecordedGame;

// Passes a replay through its encoded bytes in memory, without touching the disk. Tests that go on
// with the result therefore also notice a field the format loses. A failed decode is recorded as a
// test failure but does not stop the caller, which then gets whatever was left in the replay.
Replay ThroughFile(const Replay& r) {
    Replay back;
    std::string problem;
    EXPECT_EQ(DecodeReplay(EncodeReplay(r), back, &problem), ReplayRead::Read) << problem;
    return back;
}

TEST(Replay, RecordedGamesPlayToTheSameEnd) {
    struct Case {
        const char* what;
        HandOptions hand;
    };
    const Case cases[] = {
        {"easy, to game over", {.level = 0, .seed = 11, .maxSteps = 30000}},
        {"insane, to game over", {.level = 4, .seed = 12, .maxSteps = 30000}},
        {"normal, cut off in play", {.level = 2, .seed = 13, .maxSteps = 1500}},
        {"aim off the pixel grid", {.level = 3, .seed = 14, .maxSteps = 2500, .rawAim = true}},
        {"the music draws between steps", {.level = 1, .seed = 15, .maxSteps = 3000, .outsideDraws = true}},
        {"the resolution changes", {.level = 2, .seed = 16, .maxSteps = 3000, .switchGrid = true}},
        {"steady 30 ms ticks, slow pops", {.level = 4, .seed = 17, .maxSteps = 3000, .jitter = false, .creep = 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameSession s;
        GameRecorder recorder({{40, 34}, {32, 28}});
        recorder.SetPlayerName("Anna");
        const Replay recorded = PlayRecordedGame(c.hand, s, recorder);
        // A recording without steps could match its own replay trivially, so it ends the test
        // here.
        ASSERT_GT(recorded.steps, 0u);
        EXPECT_EQ(recorded.finalScore, s.totalScore);
        // Holds in both directions: a game stopped by maxSteps while still in play must not be
        // marked as over, and a finished one must be.
        EXPECT_EQ(recorded.end == ReplayEnd::GameOver, s.state == SessionState::GameOver);
        const Replay r = ThroughFile(recorded);
        EXPECT_EQ(r.playerName, "Anna");
        const ReplayCheck check = CheckReplay(r);
        EXPECT_FALSE(check.refused) << check.refusal;
        // Compared with the recording from before encoding, not with the decoded copy, so a number
        // changed by the format cannot agree with itself.
        EXPECT_EQ(check.steps, recorded.steps);
        EXPECT_EQ(check.playedMs, recorded.playedMs);
        EXPECT_TRUE(check.digestMatches);
        EXPECT_TRUE(check.scoreMatches);
        EXPECT_EQ(check.score, s.totalScore);
    }
}

TEST(Replay, AContinuedGameReplaysFromItsSavedGame) {
    // The first part of a game, saved as the program saves at exit.
    GameSession first;
    // This recording is thrown away; the first part of the game matters only for the saved bytes
    // it leads to.
    GameRecorder ignored;
    PlayRecordedGame({.level = 3, .seed = 21, .maxSteps = 1200}, first, ignored);
    // The save has to come from a game still in play, so this run must not reach game over within
    // its 1200 steps.
    ASSERT_EQ(first.state, SessionState::Playing);
    const std::vector<uint8_t> saved = WriteGameSave(first);

    // The next start reads it into a fresh session and plays on.
    GameSession s;
    ASSERT_EQ(ReadGameSave(s, saved), FileLoad::Read);
    GameRecorder recorder;
    // Comes after the save has been read into the session and before any further step, so that the
    // recording starts at the restored state. The same bytes are handed over because the replay
    // carries them as its starting point, which is checked below.
    recorder.BeginFromSave(s, saved);
    const Replay recorded = PlayRecordedGame({.level = 3, .seed = 22, .maxSteps = 2500}, s, recorder);
    ASSERT_EQ(recorded.start, ReplayStart::SavedGame);
    const Replay r = ThroughFile(recorded);
    EXPECT_EQ(r.gameSave, saved);
    const ReplayCheck check = CheckReplay(r);
    EXPECT_TRUE(check.digestMatches);
    EXPECT_TRUE(check.scoreMatches);
    EXPECT_EQ(check.steps, recorded.steps);
}

TEST(Replay, ANewGameEndsTheRecordingOfTheOldOne) {
    GameSession s;
    GameRecorder recorder;
    // The recorder must be attached before NewGame to see the game begin.
    s.SetObserver(&recorder);
    s.NewGame();
    ManualClock clock(0);
    s.SetClock(&clock);
    for (int k = 0; k < 50; ++k) {
        // The manual clock moves only here, so the 50 steps cover exactly 1500 ms however fast the
        // test runs.
        clock.Advance(30);
        s.Step(5.0, 5.0, false, false);
    }
    // The player chose a new game on another level from the control panel.
    recorder.Abandon(s);
    s.rules.SetBuiltIn(4);
    s.NewGame();
    const std::vector<Replay> done = recorder.TakeFinished();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].end, ReplayEnd::Unfinished);
    EXPECT_EQ(done[0].steps, 50u);
    EXPECT_TRUE(CheckReplay(done[0]).digestMatches);
    EXPECT_TRUE(recorder.Recording());
    // The recorder and the clock are declared after the session, so they are destroyed before it.
    // Detaching them keeps the session from holding pointers to dead objects.
    s.SetObserver(nullptr);
    s.SetClock(nullptr);
}

TEST(Replay, AReplayThatEndsElsewhereIsAMismatch) {
    GameSession s;
    GameRecorder recorder;
    Replay r = PlayRecordedGame({.level = 2, .seed = 31, .maxSteps = 800}, s, recorder);
    // Score and digest are judged separately: changing the score by 10 must leave the digest
    // matching, and flipping one digest bit must be noticed by itself.
    Replay otherScore = r;
    otherScore.finalScore += 10;
    Replay otherDigest = r;
    otherDigest.digest ^= 1;
    EXPECT_FALSE(CheckReplay(otherScore).scoreMatches);
    EXPECT_TRUE(CheckReplay(otherScore).digestMatches);
    EXPECT_FALSE(CheckReplay(otherDigest).digestMatches);
}

TEST(Replay, AnotherEnginesReplayIsRefused) {
    GameSession s;
    GameRecorder recorder;
    Replay r = PlayRecordedGame({.level = 2, .seed = 41, .maxSteps = 300}, s, recorder);
    r.engineVersion = kEngineVersion + 1;
    // The version is changed before encoding, and ThroughFile expects the decode to succeed.
    // Another engine's file is thus readable, and the refusal comes from CheckReplay.
    const ReplayCheck check = CheckReplay(ThroughFile(r));
    EXPECT_TRUE(check.refused);
    EXPECT_NE(check.refusal.find("another version"), std::string::npos) << check.refusal;
}

TEST(Replay, PlayingAReplayLeavesTheSharedGeneratorAlone) {
    GameSession s;
    GameRecorder recorder;
    const Replay r = PlayRecordedGame({.level = 2, .seed = 51, .maxSteps = 600}, s, recorder);
    // Seeded after the recording, so that CheckReplay is the only thing run between the two
    // readings of the state.
    SharedRandom().Seed(777);
    const uint32_t before = SharedRandom().State();
    CheckReplay(r);
    EXPECT_EQ(SharedRandom().State(), before);
}

// Damaged files: each refused, with the reason named.
TEST(Replay, DamagedFilesAreRefusedWithAReason) {
    GameSession s;
    GameRecorder recorder;
    const Replay good = PlayRecordedGame({.level = 2, .seed = 61, .maxSteps = 600}, s, recorder);
    // Two kinds of damage follow. Changes to these bytes break the file itself, while changes to a
    // copy of the replay are encoded afresh, pass the checksum and must be caught by the checks on
    // the contents.
    const std::vector<uint8_t> bytes = EncodeReplay(good);

    // A replay whose play holds a record no recorder writes.
    Replay badRecord = good;
    badRecord.play.records.push_back(0x7F);
    // A step count that disagrees with the play.
    Replay badCount = good;
    badCount.steps += 1;
    // An aim grid of no width.
    Replay badGrid = good;
    // The record and its data both go to the front of their columns so that they belong together:
    // width 0, height 34.
    badGrid.play.records.insert(badGrid.play.records.begin(), replay_detail::kAimGrid);
    badGrid.play.extra.insert(badGrid.play.extra.begin(), {0, 34});
    // An aim off the grid that is not a number.
    Replay badAim = good;
    badAim.play.records.insert(badAim.play.records.begin(), replay_detail::kAimRaw);
    {
        std::vector<uint8_t> nan;
        // Only the first of the two numbers is bad; the 1.0 after it is an ordinary value, so the
        // refusal must come from the NaN.
        replay_detail::PutDouble(nan, std::numeric_limits<double>::quiet_NaN());
        replay_detail::PutDouble(nan, 1.0);
        badAim.play.extra.insert(badAim.play.extra.begin(), nan.begin(), nan.end());
    }
    // A column longer than its records ask for.
    Replay leftOver = good;
    leftOver.play.aimX.push_back(0);
    // A saved start whose GAME.SAV is not one.
    Replay badSave = good;
    badSave.start = ReplayStart::SavedGame;
    badSave.gameSave = {1, 2, 3};

    std::vector<uint8_t> flipped = bytes;
    flipped[bytes.size() / 2] ^= 0x10;
    std::vector<uint8_t> wrongMagic = bytes;
    wrongMagic[0] = 'X';
    std::vector<uint8_t> laterFormat = bytes;
    // Byte 4 follows the four bytes of the magic and holds the format number. The checksum is not
    // renewed, yet the expected answer is the other format, so the format must be looked at before
    // the checksum.
    laterFormat[4] = 2;

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        ReplayRead expected;
        const char* reason;
    };
    // The expected reasons also fix the order of the checks: magic, format, length, checksum, then
    // contents. Six bytes are too few to get as far as the checksum and count as cut short, while
    // half a file is long enough to reach it and fails there.
    const Case cases[] = {
        {"empty", {}, ReplayRead::NotAReplay, "not a replay"},
        {"wrong magic", wrongMagic, ReplayRead::NotAReplay, "not a replay"},
        {"a later format", laterFormat, ReplayRead::OtherFormat, "format 2"},
        {"cut after the magic", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 6), ReplayRead::Damaged,
         "cut short"},
        {"cut in half", std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2), ReplayRead::Damaged,
         "checksum"},
        {"one bit flipped", flipped, ReplayRead::Damaged, "checksum"},
        {"an unknown record", EncodeReplay(badRecord), ReplayRead::Damaged, "malformed record"},
        {"a wrong step count", EncodeReplay(badCount), ReplayRead::Damaged, "steps"},
        {"an aim grid of no width", EncodeReplay(badGrid), ReplayRead::Damaged, "malformed record"},
        {"an aim that is not a number", EncodeReplay(badAim), ReplayRead::Damaged, "malformed record"},
        {"a column with bytes left over", EncodeReplay(leftOver), ReplayRead::Damaged, "left over"},
        {"a saved start that is no GAME.SAV", EncodeReplay(badSave), ReplayRead::Damaged, "saved game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Replay out;
        // A marker that must survive: a refused decode may not leave a half-filled replay in the
        // caller's hands.
        out.playerName = "untouched";
        std::string problem;
        EXPECT_EQ(DecodeReplay(c.bytes, out, &problem), c.expected);
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
        EXPECT_EQ(out.playerName, "untouched");
    }
}

TEST(Replay, FilesAreWrittenWholeAndReadBack) {
    GameSession s;
    GameRecorder recorder;
    const Replay r = PlayRecordedGame({.level = 1, .seed = 71, .maxSteps = 400}, s, recorder);
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::string dir = ::testing::TempDir() + "replay_files_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/game.fzr";
    ASSERT_TRUE(SaveReplayFile(path, r));
    Replay back;
    std::string problem;
    ASSERT_TRUE(LoadReplayFile(path, back, problem)) << problem;
    EXPECT_EQ(back.play, r.play);
    // A missing file gives a fixed text of its own. For the folder below, only the refusal is
    // checked, not the wording.
    EXPECT_FALSE(LoadReplayFile(dir + "/none.fzr", back, problem));
    EXPECT_EQ(problem, "no such file");
    EXPECT_FALSE(LoadReplayFile(dir, back, problem));  // a folder
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fizzant
