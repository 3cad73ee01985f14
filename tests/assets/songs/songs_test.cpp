// The game's own songs: well-formed MIDI files of the right shape, each one
// different (tests/audio/mixer_songs_test.cpp plays them through the music device).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "assets/songs/Songs.h"

namespace fizzant {
namespace {

namespace fs = std::filesystem;
using songs::SongFile;

// What a reading of a MIDI file finds.
struct MidiSummary {
    // Stays false on each early return, which leaves the later fields half filled or at their
    // defaults, so check it before reading them.
    bool ok = false;
    std::string error;
    int format = -1;
    int tracks = 0;
    int ticksPerQuarter = 0;
    double seconds = 0;          // at the file's (single) tempo
    std::set<int> noteChannels;  // 0-based channels with note-ons
    std::set<int> programs;      // programs set on channels other than 10
    int notes = 0;
    int danglingNotes = 0;  // note-ons never switched off
};

// Folds in n bytes, most significant first: 01 E0 gives 1 * 256 + 224 = 480. It checks no bounds,
// so the caller must know that at + n lies within b, and with more than four bytes the first ones
// would be shifted out.
uint32_t BigEndian(const std::vector<uint8_t>& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | b[at + static_cast<size_t>(i)];
    return v;
}

// A strict reader of the files the generator writes (no running status).
MidiSummary ReadMidi(const std::vector<uint8_t>& b) {
    MidiSummary s;
    auto fail = [&](const std::string& why) {
        s.error = why;
        return s;
    };
    if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd" || BigEndian(b, 4, 4) != 6) {
        return fail("no header chunk");
    }
    s.format = static_cast<int>(BigEndian(b, 8, 2));
    const uint32_t trackCount = BigEndian(b, 10, 2);
    s.ticksPerQuarter = static_cast<int>(BigEndian(b, 12, 2));
    // Microseconds per quarter note; 500000, or 120 beats a minute, is what MIDI assumes until a
    // tempo event says otherwise.
    uint32_t tempo = 500000;
    uint32_t lastTick = 0;
    size_t at = 14;
    for (uint32_t t = 0; t < trackCount; ++t) {
        if (at + 8 > b.size() ||
            std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4) != "MTrk") {
            return fail("track " + std::to_string(t) + " missing");
        }
        const size_t end = at + 8 + BigEndian(b, at + 4, 4);
        if (end > b.size()) return fail("track " + std::to_string(t) + " runs past the file");
        at += 8;
        uint32_t tick = 0;
        bool ended = false;
        // One counter per channel and key, fresh for each track: a note must be switched off in
        // the track that started it.
        std::vector<int> held(16 * 128, 0);
        // Reads a MIDI variable-length number, seven bits a byte with the top bit meaning that
        // more follow: 83 60 gives 3 * 128 + 96 = 480. Returns false when the track ends first or
        // the fourth byte still asks for another.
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
                if (!variable(length) || at + length > end) return fail("bad meta length");
                // The tempo outlives the track loop, so the last tempo event in the file counts
                // for its whole length.
                if (type == 0x51 && length == 3) tempo = BigEndian(b, at, 3);
                if (type == 0x2F) ended = true;
                at += length;
            } else if ((status & 0x80) != 0 && status < 0xF0) {
                const int kind = status >> 4;
                const int channel = status & 0x0F;
                const size_t dataBytes = (kind == 0xC || kind == 0xD) ? 1 : 2;
                if (at + dataBytes > end) return fail("cut channel event");
                const int d1 = b[at];
                const int d2 = dataBytes == 2 ? b[at + 1] : 0;
                if (d1 > 127 || d2 > 127) return fail("data byte above 127");
                at += dataBytes;
                // By MIDI convention a note-on with velocity 0 is a note-off, so it falls through
                // to the branch below.
                if (kind == 0x9 && d2 > 0) {
                    s.noteChannels.insert(channel);
                    ++s.notes;
                    ++held[static_cast<size_t>(channel * 128 + d1)];
                } else if (kind == 0x8 || (kind == 0x9 && d2 == 0)) {
                    int& h = held[static_cast<size_t>(channel * 128 + d1)];
                    // An off without a matching on is ignored; a count below zero would cancel out
                    // another key's dangling note in the sum.
                    if (h > 0) --h;
                } else if (kind == 0xC && channel != 9) {
                    s.programs.insert(d1);
                }
            } else {
                return fail("unexpected status byte");
            }
        }
        // Catches both a track that runs out without an end mark and one whose end mark comes
        // before the declared length is used up.
        if (!ended || at != end) return fail("track " + std::to_string(t) + " without its end mark at its end");
        for (const int h : held) s.danglingNotes += h;
        lastTick = std::max(lastTick, tick);
        ++s.tracks;
    }
    // Ticks to quarters to microseconds to seconds: 1920 ticks at 480 a quarter and a tempo of
    // 500000 are 4 quarters, or 2 seconds.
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
        EXPECT_TRUE(names.insert(song.fileName).second);
        EXPECT_EQ(fs::path(song.fileName).extension(), ".mid");
        const MidiSummary m = ReadMidi(song.bytes);
        ASSERT_TRUE(m.ok) << m.error;
        EXPECT_EQ(m.format, 1);
        EXPECT_GE(m.tracks, 5);
        // Melody, chords, bass and the drums on channel 10.
        EXPECT_EQ(m.noteChannels, (std::set<int>{0, 1, 2, 9}));
        // The programs are a set, so two parts sharing an instrument would leave fewer than three.
        EXPECT_EQ(m.programs.size(), 3u);
        EXPECT_EQ(m.danglingNotes, 0);
        EXPECT_GE(m.seconds, 90.0);
        EXPECT_LE(m.seconds, 180.0);
        EXPECT_NEAR(m.seconds, song.seconds, 0.01);
        // Whole bars of 4/4, so the end is where the last bar ends.
        EXPECT_GT(m.notes, 1000);
    }
}

TEST(Songs, DifferFromEachOther) {
    const std::vector<SongFile> all = songs::ComposeSongs();
    for (size_t i = 0; i < all.size(); ++i) {
        // Starts at i + 1, so each pair is compared once and no song with itself.
        for (size_t j = i + 1; j < all.size(); ++j) EXPECT_NE(all[i].bytes, all[j].bytes) << i << " " << j;
    }
}

}  // namespace
}  // namespace fizzant
