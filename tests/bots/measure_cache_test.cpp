// The measured levels' cache file and the background measurement the level
// dialog runs: a damaged or oversized file is ignored and written afresh,
// the cache stays bounded, and dropping a measurement leaves no thread.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "bots/Bots.h"

namespace fizzant {
namespace {

namespace fs = std::filesystem;

// Linux lists one entry in this folder for each thread of the process, so counting entries counts
// threads, the calling one included.
int ThreadCount() {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/task")) ++n;
    return n;
}

// The values differ by band and by `survival`, so bands or entries mixed up on the way through the
// file show: band 2 of Sample(70.0) has a mean survival of 72.
LevelMeasure Sample(double survival) {
    LevelMeasure m;
    m.complete = true;
    for (int k = 0; k < kBotBandCount; ++k) {
        m.bands[k].band = static_cast<BotBand>(k);
        m.bands[k].games = 10 + k;
        m.bands[k].survivalSeconds = {survival + k, survival - 1.0, survival + 1.0};
        m.bands[k].roundsWon = {0.25 * k, 0.0, 0.5};
        m.bands[k].score = {1000.0 * k, 900.0, 1100.0};
        m.bands[k].lostShare = 0.1 * k;
    }
    return m;
}

// Each test works in a folder named after itself, emptied first, so a cache file left by an
// earlier run or by another test is not read.
class MeasureCacheFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::path(::testing::TempDir()) /
                  ("measure_cache_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        file_ = folder_ / kMeasureCacheFileName;
    }
    // Replaces the whole file, so a short case leaves no bytes of a longer one behind. The stream
    // closes on return, before the test loads the file.
    void Write(const std::vector<uint8_t>& bytes) {
        std::ofstream out(file_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    fs::path folder_, file_;
};

TEST_F(MeasureCacheFile, ComesBackAsStored) {
    MeasureCache cache;
    cache.Put(1, Sample(50.0));
    cache.Put(2, Sample(70.0));
    ASSERT_TRUE(cache.Save(file_));
    MeasureCache again;
    again.Load(file_);
    ASSERT_EQ(again.Size(), 2u);
    const auto m = again.Find(2);
    ASSERT_TRUE(m);
    for (int k = 0; k < kBotBandCount; ++k) {
        // Compared exactly, as the doubles must come back unrounded; 0.1 * k has no exact binary
        // form and would show a loss first.
        EXPECT_EQ(m->bands[k].survivalSeconds.mean, 70.0 + k);
        EXPECT_EQ(m->bands[k].games, 10 + k);
        EXPECT_EQ(m->bands[k].lostShare, 0.1 * k);
    }
    EXPECT_FALSE(again.Find(3));
}

TEST_F(MeasureCacheFile, DamagedOrOversizedFilesAreIgnoredAndWrittenAfresh) {
    MeasureCache cache;
    cache.Put(1, Sample(50.0));
    cache.Put(2, Sample(60.0));
    // A valid image of two entries. Each damaged case below starts from a copy and spoils one
    // thing, so a failure points at one check.
    const std::vector<uint8_t> good = cache.Encode();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"cut short", {good.begin(), good.end() - 9}});
    auto flipped = good;
    // One bit changes and the length stays right, so a check of the size alone would let this
    // through.
    flipped[40] ^= 0x10;
    cases.push_back({"a byte changed", flipped});
    auto tag = good;
    tag[0] = 'X';
    cases.push_back({"another tag", tag});
    auto count = good;
    count[8] = 65;  // more entries than the cache keeps
    cases.push_back({"a count beyond the bound", count});
    auto longer = good;
    // One byte past the largest size allowed, with the valid image still at the front.
    longer.resize(MeasureCache::MaxFileBytes() + 1, 0);
    cases.push_back({"larger than the cache can be", longer});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(c.bytes);
        MeasureCache loaded;
        loaded.Load(file_);
        // The whole file has to be dropped: whole entries that can still be read in it do not
        // count.
        EXPECT_EQ(loaded.Size(), 0u);
        // Measuring again writes a good file over it.
        loaded.Put(3, Sample(80.0));
        ASSERT_TRUE(loaded.Save(file_));
        MeasureCache again;
        again.Load(file_);
        // Only key 3 is there. Keys 1 and 2 of the spoiled file must not return with the new save.
        EXPECT_EQ(again.Size(), 1u);
        EXPECT_TRUE(again.Find(3));
    }
}

TEST_F(MeasureCacheFile, KeepsTheMostRecentLevelsOnly) {
    MeasureCache cache;
    // Six keys too many, 0 to kMeasureCacheEntries + 5, so 0 to 5 drop out and 6 is the oldest one
    // left.
    for (uint64_t k = 0; k < kMeasureCacheEntries + 6; ++k) cache.Put(k, Sample(static_cast<double>(k)));
    EXPECT_EQ(cache.Size(), static_cast<size_t>(kMeasureCacheEntries));
    EXPECT_FALSE(cache.Find(5));  // the oldest went first
    EXPECT_TRUE(cache.Find(6));
    cache.Put(6, Sample(6.0));  // stored again: the most recent now
    // A new key in a full cache pushes out one entry. Key 6 was just renewed, so 7 is the oldest
    // and goes.
    cache.Put(100, Sample(100.0));
    EXPECT_EQ(cache.Size(), static_cast<size_t>(kMeasureCacheEntries));
    EXPECT_TRUE(cache.Find(6));
    EXPECT_FALSE(cache.Find(7));
    ASSERT_TRUE(cache.Save(file_));
    EXPECT_LE(fs::file_size(file_), MeasureCache::MaxFileBytes());
}

TEST(MeasureKeys, FollowTheRulesAndTheOptionsNotTheName) {
    LevelRules a;
    a.SetBuiltIn(2);
    LevelRules b = a;
    // The name and the high scores do not change how a level plays, so a renamed level or one with
    // a new score still finds its stored measurement.
    b.name = "Another name";
    b.highScores.scores[0] = 1;
    const MeasureOptions options;
    EXPECT_EQ(MeasureKey(a, options), MeasureKey(b, options));
    b.wildRate += 0.01;
    EXPECT_NE(MeasureKey(a, options), MeasureKey(b, options));
    // The number of games shapes the result too, so a measurement made with other options must not
    // be taken for this one.
    MeasureOptions fewer = options;
    fewer.games -= 1;
    EXPECT_NE(MeasureKey(a, options), MeasureKey(a, fewer));
}

TEST(BackgroundMeasures, FinishWithTheSameResultAsMeasuringAtOnce) {
    LevelRules level;
    level.SetBuiltIn(4);
    MeasureOptions options;
    options.games = 3;
    options.capSeconds = 10.0;
    options.threads = 2;
    BackgroundMeasure background(level, options);
    std::optional<LevelMeasure> result;
    // Up to 2000 polls, 5 ms apart, give the measurement at least ten seconds. The loop ends at
    // the first result, and a hang fails at the ASSERT below instead of blocking the run.
    for (int i = 0; i < 2000 && !result; ++i) {
        result = background.Poll().result;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(result);
    // Three games for each of the three bands. The count can still be read after the result has
    // been handed out.
    EXPECT_EQ(background.Poll().done, 9);
    const LevelMeasure direct = MeasureLevel(level, options);
    for (int k = 0; k < kBotBandCount; ++k)
        EXPECT_EQ(result->bands[k].survivalSeconds.mean, direct.bands[k].survivalSeconds.mean);
}

TEST(BackgroundMeasures, DroppedMidWayLeaveNoThreadRunning) {
    const int before = ThreadCount();
    LevelRules level;
    level.SetBuiltIn(4);
    MeasureOptions options;
    options.games = 500;
    options.capSeconds = 3600.0;
    options.threads = 4;
    const auto start = std::chrono::steady_clock::now();
    {
        // Leaving this block destroys the measurement while its games are still being played. The
        // destructor has to stop and join the workers, which is why the time and the thread count
        // are read after the block.
        BackgroundMeasure background(level, options);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Shows that workers really were running; without it the final count could match because
        // none had started.
        EXPECT_GT(ThreadCount(), before);
        EXPECT_FALSE(background.Poll().result);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(ThreadCount(), before);
}

}  // namespace
}  // namespace fizzant
