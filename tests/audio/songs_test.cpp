// The game's own songs: well-formed MIDI files of the right shape, which the
// music device (SDL2_mixer's synthesiser) loads and plays audibly, heard
// through SDL's disk audio driver, which writes the mixed output to a file at
// real-time speed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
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

// What a reading of a MIDI file finds.
struct MidiSummary {
    // Stays false on each early failure return, with error saying why. It turns true only when the
    // last track ends exactly at the file's last byte.
    bool ok = false;
    std::string error;
    int format = -1;
    int tracks = 0;
    int ticksPerQuarter = 0;
    double seconds = 0;             // at the file's (single) tempo
    std::set<int> noteChannels;     // 0-based channels with note-ons
    std::set<int> programs;         // programs set on channels other than 10
    int notes = 0;
    int danglingNotes = 0;          // note-ons never switched off
};

// Reads n bytes, at most 4, most significant first: 07 A1 20 gives 0x07A120 = 500000. The caller
// must already have checked that at + n lies within b.
uint32_t BigEndian(const std::vector<uint8_t>& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | b[at + static_cast<size_t>(i)];
    return v;
}

// A strict reader of the files the generator writes (no running status).
MidiSummary ReadMidi(const std::vector<uint8_t>& b) {
    MidiSummary s;
    // Hands back a copy of s as it stands, so the counts gathered before the failure are still in
    // it while ok is false.
    auto fail = [&](const std::string& why) {
        s.error = why;
        return s;
    };
    // The size test has to come first: it guarantees the 14 bytes (4 of id, 4 of length, 6 of
    // data) which this condition and the three reads after it use.
    if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd" || BigEndian(b, 4, 4) != 6) {
        return fail("no header chunk");
    }
    s.format = static_cast<int>(BigEndian(b, 8, 2));
    const uint32_t trackCount = BigEndian(b, 10, 2);
    s.ticksPerQuarter = static_cast<int>(BigEndian(b, 12, 2));
    // Microseconds per quarter note. MIDI's default of 120 beats a minute holds unless a tempo
    // event replaces it.
    uint32_t tempo = 500000;
    // The tracks sound together, so the song is as long as its longest track, not as the sum of
    // them.
    uint32_t lastTick = 0;
    // The single read position for the whole file. It starts behind the header and must stand at
    // the file's size when the last track is done.
    size_t at = 14;
    for (uint32_t t = 0; t < trackCount; ++t) {
        if (at + 8 > b.size() || std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4) != "MTrk") {
            return fail("track " + std::to_string(t) + " missing");
        }
        // One past the track's last byte: a track at 14 with a length of 20 ends at 14 + 8 + 20 =
        // 42. The limit checks inside the track use it instead of the file's size, so an event
        // can't run into the next track.
        const size_t end = at + 8 + BigEndian(b, at + 4, 4);
        if (end > b.size()) return fail("track " + std::to_string(t) + " runs past the file");
        at += 8;
        uint32_t tick = 0;
        bool ended = false;
        // A count of sounding notes for each channel and key, at channel * 128 + key: key 36 on
        // channel 9 is 1188. It is new for each track, so a note must be switched off in the track
        // that started it.
        std::vector<int> held(16 * 128, 0);
        // Reads a variable-length number: seven bits a byte, the top bit saying that more follow.
        // 83 60 gives (3 << 7) | 0x60 = 480. It fails when the track ends first or a fourth byte
        // still asks for more.
        auto variable = [&](uint32_t& v) {
            v = 0;
            for (int i = 0; i < 4 && at < end; ++i) {
                const uint8_t byte = b[at++];
                v = (v << 7) | (byte & 0x7F);
                if ((byte & 0x80) == 0) return true;
            }
            return false;
        };
        while (at < end && !ended) {
            uint32_t delta = 0;
            if (!variable(delta)) return fail("bad delta time");
            tick += delta;
            const uint8_t status = b[at++];
            if (status == 0xFF) {
                if (at >= end) return fail("cut meta event");
                const uint8_t type = b[at++];
                uint32_t length = 0;
                // The length must be read before the second half of the test, since reading it
                // moves at to the first data byte.
                if (!variable(length) || at + length > end) return fail("bad meta length");
                // The last tempo read applies to the whole file, including the ticks before it, so
                // the seconds are right only for a file with one tempo.
                if (type == 0x51 && length == 3) tempo = BigEndian(b, at, 3);
                if (type == 0x2F) ended = true;
                at += length;
            } else if ((status & 0x80) != 0 && status < 0xF0) {
                // 0x99 splits into kind 9, a note-on, and channel 9, which musicians count as 10.
                // A byte below 0x80 (running status) or from 0xF0 to 0xFE doesn't get here and
                // fails the reading.
                const int kind = status >> 4;
                const int channel = status & 0x0F;
                // Program change and channel pressure carry one data byte, the other channel
                // events two.
                const size_t dataBytes = (kind == 0xC || kind == 0xD) ? 1 : 2;
                if (at + dataBytes > end) return fail("cut channel event");
                const int d1 = b[at];
                const int d2 = dataBytes == 2 ? b[at + 1] : 0;
                if (d1 > 127 || d2 > 127) return fail("data byte above 127");
                at += dataBytes;
                // A note-on with velocity 0 is MIDI's other way to write a note-off, so it is
                // handled in the next branch and not counted as a note.
                if (kind == 0x9 && d2 > 0) {
                    s.noteChannels.insert(channel);
                    ++s.notes;
                    ++held[static_cast<size_t>(channel * 128 + d1)];
                } else if (kind == 0x8 || (kind == 0x9 && d2 == 0)) {
                    int& h = held[static_cast<size_t>(channel * 128 + d1)];
                    // A note-off for a key that isn't sounding is ignored. Below zero, the count
                    // would hide a later note that is never switched off.
                    if (h > 0) --h;
                } else if (kind == 0xC && channel != 9) {
                    s.programs.insert(d1);
                }
            } else {
                return fail("unexpected status byte");
            }
        }
        // Both halves matter: the first catches a track without an end mark, the second an end
        // mark with bytes still behind it.
        if (!ended || at != end) return fail("track " + std::to_string(t) + " without its end mark at its end");
        for (const int h : held) s.danglingNotes += h;
        lastTick = std::max(lastTick, tick);
        ++s.tracks;
    }
    // Ticks to quarters to microseconds to seconds: 96000 ticks at 480 a quarter are 200 quarters,
    // which at 500000 microseconds each last 100 seconds.
    s.seconds = static_cast<double>(lastTick) / s.ticksPerQuarter * tempo / 1e6;
    s.ok = at == b.size();
    if (!s.ok) s.error = "bytes after the last track";
    return s;
}

TEST(Songs, AreWellFormedTunesOfTheRightShape) {
    const std::vector<SongFile> all = songs::ComposeSongs();
    ASSERT_GE(all.size(), 4u);
    std::set<std::string> names;
    for (const SongFile& song : all) {
        SCOPED_TRACE(song.fileName);
        // The insertion reports false for a name already seen. WriteSong uses the name as the
        // path, so two songs of one name would share a file.
        EXPECT_TRUE(names.insert(song.fileName).second);
        EXPECT_EQ(fs::path(song.fileName).extension(), ".mid");
        const MidiSummary m = ReadMidi(song.bytes);
        // An assertion, because the fields checked below are incomplete after a failed reading.
        ASSERT_TRUE(m.ok) << m.error;
        EXPECT_EQ(m.format, 1);
        EXPECT_GE(m.tracks, 5);
        // Melody, chords, bass and the drums on channel 10.
        EXPECT_EQ(m.noteChannels, (std::set<int>{0, 1, 2, 9}));
        // A set, so melody, chords and bass must each have an instrument of their own. ReadMidi
        // leaves out programs on the drum channel.
        EXPECT_EQ(m.programs.size(), 3u);
        EXPECT_EQ(m.danglingNotes, 0);
        EXPECT_GE(m.seconds, 90.0);
        EXPECT_LE(m.seconds, 180.0);
        // Checks the length the composer states against the one worked out from the written bytes.
        EXPECT_NEAR(m.seconds, song.seconds, 0.01);
        // Whole bars of 4/4, so the end is where the last bar ends.
        EXPECT_GT(m.notes, 1000);
    }
}

TEST(Songs, DifferFromEachOther) {
    const std::vector<SongFile> all = songs::ComposeSongs();
    for (size_t i = 0; i < all.size(); ++i) {
        // Starting at i + 1 compares each pair once and no song with itself.
        for (size_t j = i + 1; j < all.size(); ++j) EXPECT_NE(all[i].bytes, all[j].bytes) << i << " " << j;
    }
}

class MixerSongs : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name and process id keep tests that run at the same time out of each other's
        // folders.
        base = fs::path(::testing::TempDir()) /
               ("fizzant-songs-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        fs::create_directories(base);
        output = base / "out.raw";
        // SDL reads both variables when the audio opens, so they must be set before a test calls
        // MixerAudio::Open. The final 1 replaces a value already in the environment.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(base); }

    fs::path WriteSong(const SongFile& song) const {
        const fs::path file = base / song.fileName;
        // The stream is a temporary, destroyed at the end of the statement, so the file is flushed
        // and closed before its path is returned.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(song.bytes.data()), static_cast<std::streamsize>(song.bytes.size()));
        return file;
    }
    std::vector<int16_t> Recorded() const {
        std::ifstream in(output, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Two bytes a sample, left and right in turn. An odd last byte is dropped, which can
        // happen when the file is read while still being written.
        std::vector<int16_t> samples(bytes.size() / 2);
        std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
        return samples;
    }
    static int Peak(const std::vector<int16_t>& s) {
        int peak = 0;
        // Widened to int first: -32768 becomes 32768, which int16_t can't hold. An empty recording
        // has a peak of 0.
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
            // The block ends both objects before the recording is read. The device is declared
            // second and so goes first, while the audio it was built on still exists.
            const auto audio = MixerAudio::Open();
            ASSERT_NE(audio, nullptr) << "the disk audio driver did not open";
            MixerMusicDevice device(*audio);
            ASSERT_TRUE(device.Open(file.string()));
            ASSERT_TRUE(device.Play());
            std::this_thread::sleep_for(milliseconds(900));
            EXPECT_TRUE(device.IsPlaying());
        }
        const std::vector<int16_t> samples = Recorded();
        // At 44100 frames a second, 900 ms would give about 79000 samples, so there is room for a
        // slow start.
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
        // A refused file leaves nothing to play, and two refusals in a row must not keep the same
        // device from opening a good file afterwards.
        EXPECT_FALSE(device.Open(junk.string()));
        EXPECT_FALSE(device.Play());
        EXPECT_FALSE(device.Open((base / "missing.mid").string()));
        ASSERT_TRUE(device.Open(file.string()));
        EXPECT_FALSE(device.IsPlaying());
        ASSERT_TRUE(device.Play());
        std::this_thread::sleep_for(milliseconds(800));
        EXPECT_TRUE(device.IsPlaying());
        device.Close();
        EXPECT_FALSE(device.IsPlaying());
        // Taken straight after the close, with the audio still open, so the driver goes on writing
        // during the wait that follows.
        whilePlaying = Recorded().size();
        std::this_thread::sleep_for(milliseconds(400));
    }
    const std::vector<int16_t> samples = Recorded();
    ASSERT_GT(whilePlaying, 0u);
    // The output must have grown after the close. Otherwise there would be no later stretch in
    // which to look for silence.
    ASSERT_GT(samples.size(), whilePlaying);
    EXPECT_GT(Peak({samples.begin(), samples.begin() + static_cast<long>(whilePlaying)}), kAudibleLevel);
    // A little after the halt, the output is silent (the synthesiser's tail
    // and the driver's buffer may still be in flight at the halt).
    const size_t settled = whilePlaying + 44100 / 5 * 2;
    // settled lies 8820 frames, or 17640 samples, past the close: a fifth of a second. A shorter
    // recording would turn the range around, so it is not checked.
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
    // Exactly two songs, so that excluding the one just heard leaves a single possible choice.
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
    // Tick is called by hand with no wait between, so the idle seconds are a count of calls and
    // not time from a clock.
    for (int t = 0; t < 3; ++t) player.Tick();
    EXPECT_TRUE(device.IsPlaying());
    player.Tick();  // heard playing: the silent count starts again
    EXPECT_EQ(player.IdleSeconds(), 0);
    ASSERT_EQ(player.Recent().size(), 1u);
    // An index into the player's two songs, 0 or 1, which is why 1 - first below names the other
    // one.
    const int32_t first = player.Recent().front();
    // The note and the synthesiser's release are over well within a second.
    std::this_thread::sleep_for(milliseconds(1000));
    EXPECT_FALSE(device.IsPlaying());
    // The first silent tick only counts, the second starts a song.
    player.Tick();
    EXPECT_FALSE(device.IsPlaying());
    player.Tick();
    EXPECT_TRUE(device.IsPlaying());
    // With two songs the one just heard is not chosen again.
    EXPECT_EQ(player.Recent(), (std::vector<int32_t>{1 - first}));
    // The new song has barely begun, so the silence after this comes from Close and not from the
    // song's own end.
    player.Close();
    EXPECT_FALSE(device.IsPlaying());
}

}  // namespace
}  // namespace fizzant
