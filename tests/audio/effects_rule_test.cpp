// The effects' priority rule against a fake device that remembers what it plays.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "audio/Audio.h"

namespace fizzant {
namespace {

class FakeDevice final : public EffectDevice {
public:
    bool IsPlaying() const override { return audible; }
    bool Play(int id) override {
        requests.push_back(id);
        if (broken) return false;
        playing = id;
        audible = true;
        return true;
    }

    int playing = 0;       // the last sound started
    bool audible = false;  // whether it is still heard
    bool broken = false;   // every Play fails, as without a WAVE or an output
    std::vector<int> requests;
};

struct RuleCase {
    int before;    // the sound that started last (0: none since start-up)
    bool audible;  // whether it is still heard when the request comes
    int requested;
    bool starts;
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << "after " << c.before << (c.audible ? " (audible)" : " (ended)") << " request " << c.requested;
}

class PriorityRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(PriorityRule, StartsOrRefuses) {
    const RuleCase c = GetParam();
    FakeDevice device;
    SoundEffects effects(device);
    if (c.before != 0) {
        effects.PlaySound(c.before);
        ASSERT_EQ(effects.LastSoundId(), c.before);
    }
    device.audible = c.audible;
    device.requests.clear();
    const int lastBefore = effects.LastSoundId();

    effects.PlaySound(c.requested);

    if (c.starts) {
        EXPECT_EQ(device.requests, std::vector<int>{c.requested});
        EXPECT_EQ(device.playing, c.requested);
        EXPECT_EQ(effects.LastSoundId(), c.requested);
    } else {
        EXPECT_TRUE(device.requests.empty()) << "a refused request must not reach the device";
        EXPECT_EQ(effects.LastSoundId(), lastBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PriorityRule,
                         ::testing::Values(
                             // The very first pop carries the no-stop flag, which changes nothing in silence.
                             RuleCase{0, false, 225, true}, RuleCase{0, false, 284, true},
                             // The life-lost sound is cut off only by itself and the round-won sound.
                             RuleCase{220, true, 225, false}, RuleCase{220, true, 284, false},
                             RuleCase{220, true, 289, false}, RuleCase{220, true, 217, true},
                             RuleCase{220, true, 220, true}, RuleCase{217, true, 219, false},
                             RuleCase{217, true, 220, true},
                             // Once the long sound has finished, the others play normally.
                             RuleCase{217, false, 219, true}, RuleCase{220, false, 225, true},
                             // The pop starts only into silence and never holds anything off.
                             RuleCase{225, true, 225, false}, RuleCase{225, true, 217, true},
                             RuleCase{225, true, 288, true}, RuleCase{284, true, 225, false},
                             RuleCase{284, false, 225, true},
                             // Lesser sounds cut each other off.
                             RuleCase{284, true, 285, true}, RuleCase{277, true, 277, true}),
                         [](const ::testing::TestParamInfo<RuleCase>& param) {
                             const RuleCase& c = param.param;
                             return (c.before == 0 ? std::string("Fresh") : "After" + std::to_string(c.before)) +
                                    (c.audible ? "Audible" : "Ended") + "_Request" + std::to_string(c.requested);
                         });

TEST(SoundEffects, SoundOffAsksNothingAndKeepsTheLastSound) {
    FakeDevice device;
    SoundEffects effects(device);
    effects.PlaySound(220);
    device.audible = false;
    effects.SetSoundOn(false);
    for (const int id : {217, 225, 284}) effects.PlaySound(id);
    EXPECT_EQ(device.requests, std::vector<int>{220});
    EXPECT_EQ(effects.LastSoundId(), 220);

    // Back on, the remembered 220 still holds lesser sounds off while audible.
    effects.SetSoundOn(true);
    device.audible = true;
    effects.PlaySound(284);
    EXPECT_EQ(effects.LastSoundId(), 220);
    effects.PlaySound(217);
    EXPECT_EQ(effects.LastSoundId(), 217);
}

TEST(SoundEffects, SoundThatFailsToStartLeavesTheLastSound) {
    FakeDevice device;
    SoundEffects effects(device);
    effects.PlaySound(220);
    device.broken = true;
    effects.PlaySound(217);
    EXPECT_EQ(device.requests, (std::vector<int>{220, 217}));
    EXPECT_EQ(effects.LastSoundId(), 220);
    // So the still-playing 220 keeps its protection.
    effects.PlaySound(284);
    EXPECT_EQ(device.requests.size(), 2u);
}

TEST(SoundEffects, WithoutAnOutputNothingStarts) {
    NullEffectDevice device;
    SoundEffects effects(device);
    effects.PlaySound(217);
    EXPECT_EQ(effects.LastSoundId(), 225);
}

}  // namespace
}  // namespace fizzant
