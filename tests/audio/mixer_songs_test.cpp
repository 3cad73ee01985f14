// The game's own songs through the music device: SDL2_mixer's synthesiser loads
// and plays them audibly, heard through SDL's disk audio driver, which writes
// the mixed output to a file at real-time speed.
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

#include "assets/songs/MidiFile.h"
#include "assets/songs/Songs.h"
#include "audio/Audio.h"
#include "audio/MusicPlayer.h"

namespace fizzant {
namespace {

namespace fs = std::filesystem;
using songs::SongFile;
using std::chrono::milliseconds;

class MixerSongs : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        base = fs::path(::testing::TempDir()) /
               ("fizzant-songs-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        fs::create_directories(base);
        output = base / "out.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(base); }

    fs::path WriteSong(const SongFile& song) const {
        const fs::path file = base / song.fileName;
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(song.bytes.data()), static_cast<std::streamsize>(song.bytes.size()));
        return file;
    }
    std::vector<int16_t> Recorded() const {
        std::ifstream in(output, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<int16_t> samples(bytes.size() / 2);
        std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
        return samples;
    }
    static int Peak(const std::vector<int16_t>& s) {
        int peak = 0;
        for (const int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
        return peak;
    }

    fs::path base;
    fs::path output;
};

constexpr int kAudibleLevel = 1000;  // of 32767

TEST_F(MixerSongs, EverySongLoadsAndSoundsWithinItsFirstSecond) {
    for (const SongFile& song : songs::ComposeSongs()) {
        SCOPED_TRACE(song.fileName);
        const fs::path file = WriteSong(song);
        {
            const auto audio = MixerAudio::Open();
            ASSERT_NE(audio, nullptr) << "the disk audio driver did not open";
            MixerMusicDevice device(*audio);
            ASSERT_TRUE(device.Open(file.string()));
            ASSERT_TRUE(device.Play());
            device.WaitForLoad();
            std::this_thread::sleep_for(milliseconds(900));
            EXPECT_TRUE(device.IsPlaying());
        }
        const std::vector<int16_t> samples = Recorded();
        EXPECT_GT(samples.size(), 44100u);  // over half a second of stereo
        EXPECT_GT(Peak(samples), kAudibleLevel);
    }
}

TEST_F(MixerSongs, DevicePlaysASongFileAndStopsWhenClosed) {
    const fs::path file = WriteSong(songs::ComposeSongs().front());
    const fs::path junk = base / "junk.mid";
    std::ofstream(junk) << "not a song";
    size_t whilePlaying = 0;
    {
        const auto audio = MixerAudio::Open();
        ASSERT_NE(audio, nullptr);
        MixerMusicDevice device(*audio);
        // A file that is no song loads in the background and is never heard.
        ASSERT_TRUE(device.Open(junk.string()));
        ASSERT_TRUE(device.Play());
        device.WaitForLoad();
        EXPECT_FALSE(device.IsPlaying());
        EXPECT_FALSE(device.Play());
        EXPECT_FALSE(device.Open((base / "missing.mid").string()));
        ASSERT_TRUE(device.Open(file.string()));
        EXPECT_FALSE(device.IsPlaying());
        ASSERT_TRUE(device.Play());
        device.WaitForLoad();
        std::this_thread::sleep_for(milliseconds(800));
        EXPECT_TRUE(device.IsPlaying());
        device.Close();
        EXPECT_FALSE(device.IsPlaying());
        whilePlaying = Recorded().size();
        std::this_thread::sleep_for(milliseconds(400));
    }
    const std::vector<int16_t> samples = Recorded();
    ASSERT_GT(whilePlaying, 0u);
    ASSERT_GT(samples.size(), whilePlaying);
    EXPECT_GT(Peak({samples.begin(), samples.begin() + static_cast<long>(whilePlaying)}), kAudibleLevel);
    // A little after the halt, the output is silent (the synthesiser's tail
    // and the driver's buffer may still be in flight at the halt).
    const size_t settled = whilePlaying + 44100 / 5 * 2;
    if (samples.size() > settled) {
        EXPECT_LT(Peak({samples.begin() + static_cast<long>(settled), samples.end()}), kAudibleLevel / 10);
    }
}

// A song of one short note: its end comes within the test's patience.
std::vector<uint8_t> ShortSong(int pitch) {
    songs::MidiTrack t;
    t.Tempo(0, 120);
    t.Program(0, 0, 0);
    t.Note(0, songs::kTicksPerQuarter / 2, 0, pitch, 100);  // a quarter of a second
    return songs::WriteMidiFile({t});
}

TEST_F(MixerSongs, PlayerStartsTheNextSongTwoTicksAfterARealSongEnds) {
    const fs::path folder = base / "songs";
    fs::create_directories(folder);
    for (const int pitch : {60, 67}) {
        const std::vector<uint8_t> bytes = ShortSong(pitch);
        std::ofstream(folder / ("note" + std::to_string(pitch) + ".mid"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const auto audio = MixerAudio::Open();
    ASSERT_NE(audio, nullptr);
    MixerMusicDevice device(*audio);
    MusicPlayer player;
    player.Create(device, folder.string());
    ASSERT_EQ(player.Songs().size(), 2u);
    for (int t = 0; t < 3; ++t) player.Tick();
    EXPECT_TRUE(device.IsPlaying());  // loading, to be played
    device.WaitForLoad();
    EXPECT_TRUE(device.IsPlaying());
    player.Tick();  // heard playing: the silent count starts again
    EXPECT_EQ(player.IdleSeconds(), 0);
    ASSERT_EQ(player.Recent().size(), 1u);
    const int32_t first = player.Recent().front();
    // The note and the synthesiser's release are over well within a second.
    std::this_thread::sleep_for(milliseconds(1000));
    const uint32_t grace = MixerAudio::kSilenceBeforeSuspendMs;
    audio->SuspendWhenSilent(0);
    audio->SuspendWhenSilent(grace);
    EXPECT_FALSE(audio->Suspended()) << "the song over is still held";
    EXPECT_FALSE(device.IsPlaying());
    player.Tick();
    EXPECT_FALSE(device.IsPlaying());
    // Between the songs the silent output may close; the next song opens it again.
    audio->SuspendWhenSilent(2 * grace);
    audio->SuspendWhenSilent(3 * grace);
    EXPECT_TRUE(audio->Suspended());
    player.Tick();
    EXPECT_FALSE(audio->Suspended());
    audio->SuspendWhenSilent(4 * grace);
    audio->SuspendWhenSilent(5 * grace);
    EXPECT_FALSE(audio->Suspended()) << "closed under a loading song";
    device.WaitForLoad();
    EXPECT_TRUE(device.IsPlaying());
    std::this_thread::sleep_for(milliseconds(100));
    EXPECT_TRUE(device.IsPlaying()) << "the song does not play on the reopened output";
    // With two songs the one just heard is not chosen again.
    EXPECT_EQ(player.Recent(), (std::vector<int32_t>{1 - first}));
    player.Close();
    EXPECT_FALSE(device.IsPlaying());
}

TEST_F(MixerSongs, SongsLoadOffTheUiThreadAndOnlyWithinTheirSize) {
    const fs::path good = WriteSong(songs::ComposeSongs().front());
    const fs::path huge = base / "huge.mid";
    std::ofstream(huge) << "MThd";
    fs::resize_file(huge, 100ull << 20);  // sparse: nothing is written
    const fs::path odd = base / "two\nlines.mid";
    fs::copy_file(good, odd);
    const fs::path folder = base / "folder.mid";
    fs::create_directory(folder);
    const auto audio = MixerAudio::Open();
    ASSERT_NE(audio, nullptr);
    MixerMusicDevice device(*audio);
    // Refused at once, before any load: the UI thread never waits on them.
    for (const fs::path& refused : {huge, folder, base / "missing.mid", base / "song.txt"}) {
        EXPECT_FALSE(device.Open(refused.string())) << refused;
        EXPECT_FALSE(device.Loading()) << refused;
        EXPECT_NE(SongRefusal(refused.string()), "") << refused;
    }
    EXPECT_NE(SongRefusal(huge.string()).find("larger than such a song can be"), std::string::npos);
    // A song is loading until the UI thread's poll takes it over.
    for (const fs::path& song : {good, odd}) {
        ASSERT_TRUE(device.Open(song.string())) << song;
        EXPECT_TRUE(device.Loading()) << song;
        ASSERT_TRUE(device.Play());
        device.WaitForLoad();
        std::this_thread::sleep_for(milliseconds(300));
        EXPECT_TRUE(device.IsPlaying()) << song;
        device.Close();
    }
    // Closed while loading: let go, and nothing plays when it ends.
    ASSERT_TRUE(device.Open(good.string()));
    ASSERT_TRUE(device.Play());
    device.Close();
    EXPECT_FALSE(device.Loading());
    std::this_thread::sleep_for(milliseconds(300));
    device.Poll();
    EXPECT_FALSE(device.IsPlaying());
}

TEST(SongNames, DiagnosticsQuoteThemOnOneLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"songs/a.mid", "\"songs/a.mid\""},
        {"two\nlines.mid", "\"two\\x0Alines.mid\""},
        {"say \"hi\".mid", "\"say \\\"hi\\\".mid\""},
    };
    for (const auto& [name, quoted] : cases) EXPECT_EQ(QuotedSongName(name), quoted) << name;
}

}  // namespace
}  // namespace fizzant
