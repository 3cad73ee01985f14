// The built-in WAVE sounds: every effect the game plays is there, as 8-bit
// mono PCM of its rate and about its length, and starts and ends in silence.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <span>

#include "assets/Resources.h"

namespace fizzant {
namespace {

struct ExpectedWave {
    int id;
    uint32_t rate;  // Hz
    double seconds;
};

// The tests below walk this table, and the last one holds the built-in set to exactly these ids,
// so a new sound needs a row here.
constexpr ExpectedWave kWaves[] = {
    {217, 22050, 1.26}, {219, 11025, 1.01}, {220, 11025, 2.49}, {224, 22050, 0.88}, {225, 22050, 0.22},
    {277, 11025, 2.18}, {278, 11025, 2.14}, {279, 8000, 1.83},  {280, 22050, 0.88}, {281, 8000, 0.94},
    {282, 8000, 1.50},  {283, 8000, 1.53},  {284, 11025, 1.39}, {285, 16000, 0.30}, {286, 16000, 0.28},
    {287, 8000, 0.49},  {288, 22050, 0.66}, {289, 22050, 3.76},
};

struct WaveInfo {
    uint16_t format, channels, bits;
    uint32_t rate;
    // A view into the bytes handed to ReadWave, not a copy, so it lasts only as long as they do.
    std::span<const uint8_t> samples;
};

// Little-endian. The top byte is cast before its shift because it would otherwise be an int, and
// 128 or more shifted by 24 does not fit one.
uint32_t U32(std::span<const uint8_t> b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t U16(std::span<const uint8_t> b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

// Walks the RIFF chunks; nothing when the file is not a well-formed WAVE.
std::optional<WaveInfo> ReadWave(std::span<const uint8_t> b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    // The RIFF size leaves out the first 8 bytes: a file of 1000 bytes must store 992.
    if (U32(b, 4) + 8 != b.size()) return std::nullopt;
    WaveInfo info{};
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = U32(b, at + 4);
        // Written as a subtraction, which the loop's condition keeps from going below zero, so a
        // huge size cannot wrap round and pass.
        if (size > b.size() - at - 8) return std::nullopt;
        const auto body = b.subspan(at + 8, size);
        // The bits field ends at byte 15, hence the 16. A shorter chunk is skipped, and the file
        // then fails for want of a format unless another one follows.
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
            info.format = U16(body, 0);
            info.channels = U16(body, 2);
            info.rate = U32(body, 4);
            info.bits = U16(body, 14);
            haveFormat = true;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            info.samples = body;
        }
        // Chunks start at even offsets: a body of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    if (!haveFormat || info.samples.empty()) return std::nullopt;
    return info;
}

TEST(WaveResources, EverySoundIsEightBitMonoPcmOfItsRateAndLength) {
    for (const ExpectedWave& e : kWaves) {
        SCOPED_TRACE(e.id);
        const EmbeddedResource* r = FindWave(e.id);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->number, e.id);
        const auto info = ReadWave(r->Bytes());
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->format, 1);
        EXPECT_EQ(info->channels, 1);
        EXPECT_EQ(info->bits, 8);
        EXPECT_EQ(info->rate, e.rate);
        // Mono at one byte a sample, so bytes over rate is the length: 27783 samples at 22050 Hz
        // last 1.26 seconds.
        const double seconds = static_cast<double>(info->samples.size()) / info->rate;
        EXPECT_NEAR(seconds, e.seconds, 0.05);
    }
}

TEST(WaveResources, SoundsStartAndEndInSilenceAndNeverClip) {
    for (const ExpectedWave& e : kWaves) {
        SCOPED_TRACE(e.id);
        const EmbeddedResource* r = FindWave(e.id);
        ASSERT_NE(r, nullptr);
        const auto info = ReadWave(r->Bytes());
        ASSERT_TRUE(info.has_value());
        const auto s = info->samples;
        // Unsigned 8-bit samples rest at 128. There is a first and a last one because ReadWave
        // returns nothing for empty data.
        EXPECT_EQ(s.front(), 128);
        EXPECT_EQ(s.back(), 128);
        int lo = 255, hi = 0;
        double sum = 0.0;
        for (const uint8_t v : s) {
            lo = std::min<int>(lo, v);
            hi = std::max<int>(hi, v);
            sum += v - 128.0;
        }
        EXPECT_GT(lo, 0);
        EXPECT_LT(hi, 255);
        EXPECT_GT(hi - lo, 128) << "too quiet";
        EXPECT_LT(std::abs(sum / static_cast<double>(s.size())), 0.5) << "DC offset";
    }
}

TEST(WaveResources, OnlyTheGameSoundsAreBuiltIn) {
    std::set<int> expected;
    for (const ExpectedWave& e : kWaves) expected.insert(e.id);
    std::set<int> built;
    for (const EmbeddedResource& r : WaveResources()) {
        EXPECT_TRUE(r.name.empty());
        built.insert(r.number);
    }
    EXPECT_EQ(built, expected);
    // The set drops repeats, so only the list's own size shows a number that occurs twice.
    EXPECT_EQ(WaveResources().size(), expected.size()) << "a sound is built in twice";
    EXPECT_EQ(FindWave(218), nullptr);
}

}  // namespace
}  // namespace fizzant
