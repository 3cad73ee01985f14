// The effects through the real SDL2_mixer path, with SDL's disk audio driver:
// it writes the mixed output (16-bit stereo) to a file at real-time speed, so
// what was requested can be heard, or not, in that file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "assets/Resources.h"
#include "audio/Audio.h"

namespace fizzant {
namespace {

using std::chrono::milliseconds;

constexpr int kAudibleLevel = 1000;  // of 32767; the quietest sound peaks far above

class MixerDevice : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id keep test programs running at the same time from
        // writing into one file.
        file = std::filesystem::path(::testing::TempDir()) /
               ("fizzant-audio-" + std::string(info->name()) + "-" + std::to_string(getpid()) + ".raw");
        // SDL reads both variables when the audio opens, so they have to be set before Record
        // calls MixerAudio::Open. The final 1 replaces a value left by an earlier test.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove(file); }

    // Runs `act` on a freshly opened output, lets it play for `listen`, closes
    // the output and returns every sample written.
    template <typename Act>
    std::vector<int16_t> Record(milliseconds listen, Act act, int effectsVolume = 100) {
        {
            // The inner block closes the output before the file is read. The device and the
            // effects are declared after the audio they depend on, so they are destroyed before
            // it.
            const auto audio = MixerAudio::Open();
            // An ASSERT would not compile here, as it returns without a value; hence the
            // expectation followed by an explicit return of an empty recording.
            EXPECT_NE(audio, nullptr) << "the disk audio driver did not open";
            if (audio == nullptr) return {};
            audio->SetEffectsVolume(effectsVolume);
            MixerEffectDevice device(*audio);
            SoundEffects effects(device);
            act(effects, device);
            std::this_thread::sleep_for(listen);
        }
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Two bytes make a sample, and an odd byte at the end is dropped by the division. The
        // bytes are copied unchanged, so they are taken to be in the machine's own order.
        std::vector<int16_t> samples(bytes.size() / 2);
        std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
        return samples;
    }

    static int Peak(const std::vector<int16_t>& s) {
        int peak = 0;
        // Widened to int first, so that the lowest sample, -32768, has a magnitude that fits.
        for (const int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
        return peak;
    }

    // The samples from the first audible one on: two runs started at
    // different moments line up there.
    static std::vector<int16_t> FromOnset(const std::vector<int16_t>& s) {
        // The onset is the first sample that is not zero, however faint. A silent recording gives
        // an empty result, which the callers' length checks turn into a failure.
        const auto onset = std::find_if(s.begin(), s.end(), [](int16_t v) { return v != 0; });
        return {onset, s.end()};
    }

    std::filesystem::path file;
};

TEST_F(MixerDevice, RequestedEffectIsHeardAndEnds) {
    // Both flags start at the opposite of what is expected, so the test also fails when the output
    // does not open and the lambda never runs.
    bool playingAtOnce = false;
    bool playingAfter = true;
    const auto samples = Record(milliseconds(700), [&](SoundEffects& effects, MixerEffectDevice& device) {
        effects.PlaySound(285);
        EXPECT_EQ(effects.LastSoundId(), 285);
        playingAtOnce = device.IsPlaying();
        // The sound lasts 0.3 s.
        std::this_thread::sleep_for(milliseconds(600));
        playingAfter = device.IsPlaying();
    });
    EXPECT_TRUE(playingAtOnce);
    EXPECT_FALSE(playingAfter);
    EXPECT_GT(Peak(samples), kAudibleLevel);
}

TEST_F(MixerDevice, SoundOffIsSilent) {
    const auto samples = Record(milliseconds(400), [](SoundEffects& effects, MixerEffectDevice&) {
        effects.SetSoundOn(false);
        effects.PlaySound(217);
        // 225 is what LastSoundId gives before anything has started, so here it means that no
        // sound was begun.
        EXPECT_EQ(effects.LastSoundId(), 225);
    });
    // The peak of an empty recording is also 0; without this check a driver that wrote nothing
    // would pass as silence.
    EXPECT_FALSE(samples.empty()) << "the driver wrote nothing at all";
    EXPECT_EQ(Peak(samples), 0);
}

TEST_F(MixerDevice, UnknownSoundIsSilentAndRefused) {
    const auto samples = Record(milliseconds(400), [](SoundEffects& effects, MixerEffectDevice& device) {
        // No WAVE is built in under 218, so the device has nothing to start and the last sound
        // keeps its start-up value.
        effects.PlaySound(218);
        EXPECT_EQ(effects.LastSoundId(), 225);
        EXPECT_FALSE(device.IsPlaying());
    });
    EXPECT_EQ(Peak(samples), 0);
}

TEST_F(MixerDevice, PopRefusedDuringLifeLostAddsNothing) {
    constexpr auto listen = milliseconds(800);
    // The same sound is recorded twice, without and with the refused pop. A pop mixed in after all
    // would change the samples and break the comparison below.
    const auto alone = Record(listen, [](SoundEffects& effects, MixerEffectDevice&) { effects.PlaySound(220); });
    const auto withPop = Record(listen, [](SoundEffects& effects, MixerEffectDevice&) {
        effects.PlaySound(220);
        effects.PlaySound(225);
        EXPECT_EQ(effects.LastSoundId(), 220);
    });
    const auto a = FromOnset(alone);
    const auto b = FromOnset(withPop);
    // 0.3 s of stereo output is well inside both recordings.
    const size_t compared = 44100 * 2 * 3 / 10;
    // Both lengths are asserted first because std::equal reads that many samples from each
    // recording without looking for the end of the second.
    ASSERT_GE(a.size(), compared);
    ASSERT_GE(b.size(), compared);
    EXPECT_TRUE(std::equal(a.begin(), a.begin() + compared, b.begin()));
    EXPECT_GT(Peak(a), kAudibleLevel);
}

// The effects' volume scales what is heard, at once; 0 is silence even with
// sound on, and the Sounds option stays off whatever the volume.
TEST_F(MixerDevice, EffectsVolumeScalesTheSound) {
    // A sound of 0.3 s, recorded well past its end.
    const auto play = [](SoundEffects& effects, MixerEffectDevice&) { effects.PlaySound(285); };
    const int full = Peak(Record(milliseconds(700), play, 100));
    const int half = Peak(Record(milliseconds(700), play, 50));
    const int none = Peak(Record(milliseconds(700), play, 0));
    ASSERT_GT(full, kAudibleLevel);
    // Allows two per cent of the full peak and two steps for rounding: a full peak of 20000
    // accepts a half within 402 of 10000.
    EXPECT_NEAR(half, full / 2, full / 50 + 2);
    EXPECT_EQ(none, 0);
    const auto off = Record(milliseconds(400), [](SoundEffects& effects, MixerEffectDevice&) {
        effects.SetSoundOn(false);
        effects.PlaySound(220);
    });
    EXPECT_EQ(Peak(off), 0);
}

// Threads of this process whose name starts so.
int ThreadsNamed(const std::string& prefix) {
    int n = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name.rfind(prefix, 0) == 0) ++n;
    }
    return n;
}

// A silent output closes after its grace time and SDL's audio thread goes
// with it; an effect or a song held keeps it open; the next effect reopens
// it, is heard at the volume set before, and the output closes again once
// that effect is over.
TEST_F(MixerDevice, SilentOutputSuspendsAndTheNextEffectReopensIt) {
    const auto play = [](SoundEffects& effects, MixerEffectDevice&) { effects.PlaySound(285); };
    const int full = Peak(Record(milliseconds(700), play, 100));
    ASSERT_GT(full, kAudibleLevel);

    const uint32_t grace = MixerAudio::kSilenceBeforeSuspendMs;
    int heard = 0;
    {
        const auto audio = MixerAudio::Open();
        ASSERT_NE(audio, nullptr);
        audio->SetEffectsVolume(50);
        MixerEffectDevice device(*audio);
        SoundEffects effects(device);
        device.Prepare();
        EXPECT_EQ(ThreadsNamed("SDLAudio"), 1);

        // A song held: however long the silence, the output stays.
        audio->HoldForMusic(true);
        for (const uint32_t t : {0u, grace, 10 * grace}) audio->SuspendWhenSilent(t);
        EXPECT_FALSE(audio->Suspended());
        audio->HoldForMusic(false);

        // The silence counts from the first look that finds nothing playing.
        audio->SuspendWhenSilent(20 * grace);
        audio->SuspendWhenSilent(21 * grace - 1);
        EXPECT_FALSE(audio->Suspended());
        audio->SuspendWhenSilent(21 * grace);
        ASSERT_TRUE(audio->Suspended());
        EXPECT_FALSE(device.IsPlaying());
        EXPECT_EQ(ThreadsNamed("SDLAudio"), 0);
        const AudioFacts first = QueryAudioFacts(audio.get());
        EXPECT_EQ(first.rate, 44100) << "the facts stay known";
        audio->SuspendWhenSilent(0);
        audio->SuspendWhenSilent(grace);
        ASSERT_TRUE(audio->Suspended());
        // Asked again (Options shows them each time it opens), the facts come
        // without opening the output.
        EXPECT_EQ(QueryAudioFacts(audio.get()).musicDecoders, first.musicDecoders);
        EXPECT_TRUE(audio->Suspended());

        // The driver's file starts again with the reopened output.
        effects.PlaySound(285);
        EXPECT_FALSE(audio->Suspended());
        EXPECT_TRUE(device.IsPlaying());
        audio->SuspendWhenSilent(0);
        audio->SuspendWhenSilent(2 * grace);
        EXPECT_FALSE(audio->Suspended()) << "closed under a playing effect";
        std::this_thread::sleep_for(milliseconds(600));
        audio->SuspendWhenSilent(3 * grace);
        audio->SuspendWhenSilent(4 * grace);
        EXPECT_TRUE(audio->Suspended());
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<int16_t> samples(bytes.size() / 2);
        std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
        heard = Peak(samples);
    }
    EXPECT_NEAR(heard, full / 2, full / 50 + 2) << "the volume is set again on reopening";
}

TEST(MixerVolume, PerCentToTheMixersScale) {
    // The mixer's scale ends at 128 and the result is rounded to the nearest step: 99 per cent is
    // 126.72 and gives 127. Values outside 0 to 100 are held to the ends.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {50, 64}, {99, 127}, {100, 128}, {-5, 0}, {250, 128}};
    for (const auto& [percent, volume] : cases) EXPECT_EQ(MixerVolume(percent), volume) << percent;
}

// The first file that exists wins, in this order: the one the program set, the one the environment
// names, /etc/timidity.cfg, then the freepats file. A named file that is missing is passed over,
// and with none present the answer is empty.
TEST(AudioFacts, MidiConfigIsLookedForInTheSynthesisersOrder) {
    struct Case {
        const char* program;
        const char* environment;
        std::vector<std::string> present;
        std::string found;
    };
    const std::vector<Case> cases = {
        {nullptr, nullptr, {"/etc/timidity/freepats.cfg"}, "/etc/timidity/freepats.cfg"},
        {nullptr, nullptr, {"/etc/timidity/freepats.cfg", "/etc/timidity.cfg"}, "/etc/timidity.cfg"},
        {nullptr, "/home/k/my.cfg", {"/home/k/my.cfg", "/etc/timidity.cfg"}, "/home/k/my.cfg"},
        {nullptr, "/home/k/gone.cfg", {"/etc/timidity.cfg"}, "/etc/timidity.cfg"},
        {"/opt/set.cfg", "/home/k/my.cfg", {"/opt/set.cfg", "/home/k/my.cfg"}, "/opt/set.cfg"},
        {nullptr, "", {}, ""},
    };
    for (const Case& c : cases) {
        // Stands in for the disk, so the result does not depend on what is installed on the
        // machine.
        const auto exists = [&c](const std::string& path) {
            return std::find(c.present.begin(), c.present.end(), path) != c.present.end();
        };
        EXPECT_EQ(FindMidiConfig(c.program, c.environment, exists), c.found);
    }
}

TEST(AudioFacts, DescribedInOneLine) {
    AudioFacts f;
    f.driver = "pulseaudio";
    EXPECT_EQ(DescribeAudio(f), "Sound: no audio output (driver pulseaudio)");
    f.open = true;
    f.rate = 44100;
    f.channels = 2;
    f.musicDecoders = {"WAVE", "MIDI"};
    f.midiConfig = "/etc/timidity/freepats.cfg";
    EXPECT_EQ(DescribeAudio(f),
              "Sound: pulseaudio, 44100 Hz stereo; music: MIDI by the built-in synthesiser with "
              "/etc/timidity/freepats.cfg");
    f.midiConfig.clear();
    EXPECT_EQ(DescribeAudio(f),
              "Sound: pulseaudio, 44100 Hz stereo; music: MIDI by the built-in synthesiser, but no "
              "instrument set (sound font) found");
    f.musicDecoders = {"WAVE"};
    EXPECT_EQ(DescribeAudio(f),
              "Sound: pulseaudio, 44100 Hz stereo; music: no MIDI synthesiser, no instrument set (sound font) found");
    // The real output the tests open.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto audio = MixerAudio::Open();
    ASSERT_NE(audio, nullptr);
    const AudioFacts real = QueryAudioFacts(audio.get());
    EXPECT_EQ(real.driver, "dummy");
    EXPECT_EQ(real.rate, 44100);
    EXPECT_EQ(real.channels, 2);
}

// Every built-in sound is converted exactly as the mixer's own loader converts
// a WAVE, and keeps only the converted samples, whatever the conversion
// needed as scratch space.
TEST(EffectSamples, ConvertedAsTheMixerLoadsThemAtTheirExactSize) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto audio = MixerAudio::Open();
    ASSERT_NE(audio, nullptr);
    ASSERT_FALSE(WaveResources().empty());
    std::vector<uint8_t> work;
    for (const EmbeddedResource& wave : WaveResources()) {
        SCOPED_TRACE(wave.number);
        Mix_Chunk* loaded = Mix_LoadWAV_RW(SDL_RWFromConstMem(wave.data, static_cast<int>(wave.size)), 1);
        ASSERT_NE(loaded, nullptr) << Mix_GetError();
        const std::vector<uint8_t> mixers(loaded->abuf, loaded->abuf + loaded->alen);
        Mix_FreeChunk(loaded);
        const std::vector<uint8_t> ours = ConvertWave(wave.data, wave.size, work);
        EXPECT_EQ(ours.size(), mixers.size());
        EXPECT_TRUE(ours == mixers);
        EXPECT_EQ(ours.capacity(), ours.size());
    }
    // A file that is not a WAVE gives nothing.
    const uint8_t junk[] = {'R', 'I', 'F', 'F', 1, 0, 0, 0, 'J', 'U', 'N', 'K'};
    EXPECT_TRUE(ConvertWave(junk, sizeof junk, work).empty());
}

}  // namespace
}  // namespace fizzant
