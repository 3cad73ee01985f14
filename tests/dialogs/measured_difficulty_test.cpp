// "Measured:" in the level dialog: rules measured before show at once from
// the cache file, new rules are measured only once they stand still, a
// change drops a running measurement at once, and what is measured is kept
// in the cache file, also over a damaged one.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "dialogs/MeasuredDifficulty.h"

namespace fizzant {
namespace {

namespace fs = std::filesystem;

int ThreadCount() {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/task")) ++n;
    return n;
}

MeasureOptions Quick() {
    MeasureOptions o;
    o.games = 2;
    o.capSeconds = 5.0;
    o.threads = 2;
    return o;
}

LevelRules Level(int index) {
    LevelRules r;
    r.SetBuiltIn(index);
    return r;
}

class MeasuredDifficultyTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::path(::testing::TempDir()) /
                  ("measured_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        file_ = folder_ / kMeasureCacheFileName;
    }
    // Ticks every 40 ms of a pretend clock until the measurement is done.
    static void TickUntilMeasured(MeasuredDifficulty& m, const LevelRules& rules, uint64_t& now) {
        for (int i = 0; i < 5000 && !m.Result(); ++i) {
            m.Tick(rules, now += 40);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    fs::path folder_, file_;
};

TEST_F(MeasuredDifficultyTest, MeasuresOnceTheRulesStandStillAndKeepsTheResult) {
    const LevelRules hard = Level(3);
    uint64_t now = 1000;
    {
        MeasuredDifficulty m(file_, Quick());
        EXPECT_EQ(m.Text(), "Measured: ...");
        m.Tick(hard, now);
        m.Tick(hard, now + MeasuredDifficulty::kSettleMs - 1);
        EXPECT_FALSE(m.Measuring());
        EXPECT_TRUE(m.Tick(hard, now += MeasuredDifficulty::kSettleMs));
        EXPECT_TRUE(m.Measuring());
        EXPECT_EQ(m.Text(), "Measured: ...");
        TickUntilMeasured(m, hard, now);
        ASSERT_TRUE(m.Result());
        EXPECT_FALSE(m.Measuring());
        EXPECT_EQ(m.Text().rfind("Measured: 0.0 rounds, ", 0), 0u) << m.Text();
        EXPECT_NE(m.Tooltip().find("\nexpert: "), std::string::npos) << m.Tooltip();
    }
    // The next dialog shows it at the first tick, measuring nothing.
    MeasuredDifficulty again(file_, Quick());
    EXPECT_TRUE(again.Tick(hard, 5));
    EXPECT_TRUE(again.Result());
    again.Tick(hard, 5 + 10 * MeasuredDifficulty::kSettleMs);
    EXPECT_FALSE(again.Measuring());
}

TEST_F(MeasuredDifficultyTest, ChangedRulesDropTheMeasurementAtOnce) {
    const int before = ThreadCount();
    MeasureOptions slow = Quick();
    slow.games = 400;
    slow.capSeconds = 3600.0;
    MeasuredDifficulty m(file_, slow);
    LevelRules rules = Level(4);
    m.Tick(rules, 0);
    m.Tick(rules, MeasuredDifficulty::kSettleMs);
    ASSERT_TRUE(m.Measuring());
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    rules.wildRate = 0.41;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(m.Tick(rules, MeasuredDifficulty::kSettleMs + 40));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(m.Measuring());
    EXPECT_EQ(m.Text(), "Measured: ...");
    EXPECT_FALSE(m.Result());
    EXPECT_EQ(ThreadCount(), before);
    // A new name is not a new level.
    rules.name = "Renamed";
    EXPECT_FALSE(m.Tick(rules, MeasuredDifficulty::kSettleMs + 80));
}

TEST_F(MeasuredDifficultyTest, ADamagedCacheIsIgnoredAndWrittenAfresh) {
    {
        std::ofstream out(file_, std::ios::binary);
        out << "not a cache of measured levels";
    }
    const LevelRules easy = Level(0);
    uint64_t now = 0;
    MeasuredDifficulty m(file_, Quick());
    m.Tick(easy, now);
    EXPECT_FALSE(m.Result());
    TickUntilMeasured(m, easy, now);
    ASSERT_TRUE(m.Result());
    MeasureCache cache;
    cache.Load(file_);
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_TRUE(cache.Find(MeasureKey(easy, Quick())));
}

TEST(MinutesSecondsText, RoundsToTheSecond) {
    struct Case {
        double seconds;
        const char* text;
    };
    const Case cases[] = {{0.0, "0:00"}, {59.5, "1:00"}, {245.2, "4:05"}, {-3.0, "0:00"}, {3600.0, "60:00"}};
    for (const Case& c : cases) EXPECT_EQ(MinutesSeconds(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace fizzant
