// The songs' composition rules. A song is a verse, a chorus and a bridge of
// eight bars each, one chord a bar (a four-chord progression played twice),
// in the form verse verse chorus verse bridge chorus verse, then a two-bar
// ending from the dominant to the tonic. Each part's melody is composed once
// and repeats wherever the part comes back, so the tune is easy to remember.
//
// A melody phrase: bar rhythms a b a (half cadence) a b c (full cadence);
// bars 5 and 6 repeat bars 1 and 2. Beats 1 and 3 take a chord tone near the
// point of the phrase's arch, the notes between step through the major scale
// toward where it goes next, and the phrase ends on the tonic.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "assets/songs/MidiFile.h"
#include "assets/songs/Songs.h"

namespace fizzant::songs {
namespace {

constexpr uint32_t kEighth = kTicksPerQuarter / 2;
constexpr uint32_t kSixteenth = kTicksPerQuarter / 4;
constexpr uint32_t kBar = kTicksPerQuarter * 4;
constexpr int kBarsPerPart = 8;

constexpr int kMelodyChannel = 0;
constexpr int kChordChannel = 1;
constexpr int kBassChannel = 2;
constexpr int kDrumChannel = 9;  // channel 10 of General MIDI

// General MIDI percussion keys.
constexpr int kKick = 36;
constexpr int kRim = 37;
constexpr int kSnare = 38;
constexpr int kClap = 39;
constexpr int kLowTom = 45;
constexpr int kClosedHat = 42;
constexpr int kOpenHat = 46;
constexpr int kMidTom = 47;
constexpr int kCrash = 49;
constexpr int kHighTom = 50;
constexpr int kShaker = 82;

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};

// Melody range in scale degrees around the tonic.
constexpr int kLowestDegree = -2;
constexpr int kHighestDegree = 9;

// A repeatable dice (xorshift); one draw per statement, so no compiler's
// argument order changes a song.
class Dice {
public:
    explicit Dice(uint32_t seed) : state_(seed != 0 ? seed : 1) {}
    int Below(int n) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<int>(state_ % static_cast<uint32_t>(n));
    }

private:
    uint32_t state_;
};

enum class ChordStyle { Offbeat, Arpeggio, Pad, Strum };
enum class BassStyle { Octaves, RootFifth, Syncopated };
enum class DrumStyle { FourOnFloor, Backbeat, Light };
enum class Part { Verse, Chorus, Bridge };

using Progression = std::array<int, 4>;  // chord roots as scale degrees, one a bar

struct Recipe {
    const char* fileName;
    const char* title;
    int beatsPerMinute;
    int key;  // pitch class of the tonic, 0 = C
    int melodyProgram;
    int chordProgram;
    int bassProgram;
    ChordStyle chords;
    BassStyle bass;
    DrumStyle drums;
    Progression verse, chorus, bridge;
    uint32_t seed;
};

constexpr std::array kRecipes{
    Recipe{"bubble_parade.mid",
           "Bubble Parade",
           132,
           0,
           114,
           4,
           38,
           ChordStyle::Offbeat,
           BassStyle::Octaves,
           DrumStyle::FourOnFloor,
           {0, 4, 5, 3},
           {3, 4, 0, 5},
           {5, 3, 0, 4},
           0x1B0B},
    Recipe{"floating_along.mid",
           "Floating Along",
           112,
           5,
           73,
           46,
           33,
           ChordStyle::Arpeggio,
           BassStyle::RootFifth,
           DrumStyle::Light,
           {0, 5, 3, 4},
           {3, 0, 1, 4},
           {5, 2, 3, 4},
           0xF10A7},
    Recipe{"crown_chase.mid",
           "Crown Chase",
           144,
           7,
           56,
           27,
           34,
           ChordStyle::Strum,
           BassStyle::Syncopated,
           DrumStyle::Backbeat,
           {0, 3, 4, 3},
           {5, 3, 0, 4},
           {1, 3, 4, 4},
           0xC409},
    Recipe{"sunny_hop.mid",
           "Sunny Hop",
           124,
           2,
           13,
           24,
           32,
           ChordStyle::Strum,
           BassStyle::RootFifth,
           DrumStyle::Backbeat,
           {0, 2, 3, 4},
           {3, 4, 2, 5},
           {1, 4, 0, 5},
           0x5A17},
    Recipe{"glass_garden.mid",
           "Glass Garden",
           120,
           9,
           0,
           48,
           33,
           ChordStyle::Pad,
           BassStyle::Octaves,
           DrumStyle::FourOnFloor,
           {5, 3, 0, 4},
           {3, 4, 5, 0},
           {1, 4, 2, 5},
           0x6A2D},
};

// Bar rhythms on the eighth-note grid: 1 where a note starts.
using Rhythm = std::array<uint8_t, 8>;
constexpr std::array<Rhythm, 6> kBusyRhythms{{
    {1, 0, 1, 0, 1, 0, 1, 1},
    {1, 0, 0, 1, 0, 0, 1, 0},
    {1, 1, 1, 0, 1, 0, 0, 0},
    {1, 0, 1, 1, 0, 1, 1, 0},
    {1, 0, 1, 0, 1, 1, 1, 0},
    {1, 1, 0, 1, 1, 0, 1, 0},
}};
constexpr std::array<Rhythm, 4> kCalmRhythms{{
    {1, 0, 0, 0, 1, 0, 0, 0},
    {1, 0, 0, 1, 0, 0, 1, 0},
    {1, 0, 0, 0, 1, 0, 1, 0},
    {1, 0, 1, 0, 1, 0, 0, 0},
}};
constexpr Rhythm kHalfCadence{1, 0, 1, 0, 1, 0, 0, 0};
constexpr Rhythm kFullCadence{1, 0, 1, 0, 1, 0, 0, 0};

struct MelodyNote {
    uint32_t tick;  // from the start of the phrase
    uint32_t length;
    int degree;  // scale degree from the tonic
    int velocity;
};
using Phrase = std::vector<MelodyNote>;

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The MIDI key of a scale degree above (or below) the given tonic key.
int Pitch(int tonicKey, int degree) {
    const int octave = FloorDiv(degree, 7);
    return tonicKey + 12 * octave + kMajor[static_cast<size_t>(degree - 7 * octave)];
}

// A key of the pitch class of `degree` folded into [low, low + 12).
int Folded(int key, int degree, int low) {
    int p = Pitch(key, degree);
    while (p < low) p += 12;
    while (p >= low + 12) p -= 12;
    return p;
}

bool IsChordTone(int degree, int chordRoot) {
    const int d = ((degree - chordRoot) % 7 + 7) % 7;
    return d == 0 || d == 2 || d == 4;
}

int NearestChordTone(int target, int chordRoot, bool upFirst) {
    for (int distance = 0; distance < 7; ++distance) {
        const int first = upFirst ? target + distance : target - distance;
        const int second = upFirst ? target - distance : target + distance;
        if (IsChordTone(first, chordRoot) && first >= kLowestDegree && first <= kHighestDegree) return first;
        if (IsChordTone(second, chordRoot) && second >= kLowestDegree && second <= kHighestDegree) return second;
    }
    return chordRoot;
}

// The shape of a phrase: the degree each bar's downbeat aims at, rising to a
// peak in the question and again in the answer, which comes back down home.
using Arch = std::array<int, kBarsPerPart + 1>;  // the last entry is the next phrase's start
constexpr Arch kVerseArch{2, 4, 5, 4, 2, 4, 3, 1, 2};
constexpr Arch kChorusArch{5, 7, 8, 6, 5, 7, 6, 4, 5};
constexpr Arch kBridgeArch{4, 3, 2, 4, 5, 4, 2, 1, 2};

int Sign(int v) { return (v > 0) - (v < 0); }

Phrase ComposePhrase(Dice& dice, const Progression& chords, const Arch& arch, bool calm) {
    const std::span<const Rhythm> pool =
        calm ? std::span<const Rhythm>(kCalmRhythms) : std::span<const Rhythm>(kBusyRhythms);
    const int n = static_cast<int>(pool.size());
    const Rhythm& a = pool[static_cast<size_t>(dice.Below(n))];
    const Rhythm& b = pool[static_cast<size_t>(dice.Below(n))];
    const Rhythm& c = pool[static_cast<size_t>(dice.Below(n))];
    const std::array<const Rhythm*, kBarsPerPart> bars{&a, &b, &a, &kHalfCadence, &a, &b, &c, &kFullCadence};

    Phrase phrase;
    int previous = arch[0];
    for (int bar = 0; bar < kBarsPerPart; ++bar) {
        if (bar == 4 || bar == 5) {
            // The answer opens with the question's first two bars.
            const uint32_t from = static_cast<uint32_t>(bar - 4) * kBar;
            for (const MelodyNote& note : Phrase(phrase)) {
                if (note.tick >= from && note.tick < from + kBar) {
                    phrase.push_back({note.tick + 4 * kBar, note.length, note.degree, note.velocity});
                    previous = note.degree;
                }
            }
            continue;
        }
        const int chord = chords[static_cast<size_t>(bar % 4)];
        const int here = arch[static_cast<size_t>(bar)];
        const int next = arch[static_cast<size_t>(bar + 1)];
        const Rhythm& rhythm = *bars[static_cast<size_t>(bar)];
        std::vector<int> onsets;
        for (int slot = 0; slot < 8; ++slot) {
            if (rhythm[static_cast<size_t>(slot)] != 0) onsets.push_back(slot);
        }
        for (size_t k = 0; k < onsets.size(); ++k) {
            const int slot = onsets[k];
            const bool last = k + 1 == onsets.size();
            int degree = previous;
            if (bar == 7 && last) {
                degree = std::abs(previous - 7) < std::abs(previous) ? 7 : 0;  // home
            } else if (bar == 3 && last) {
                degree = NearestChordTone(previous, chord, false);
            } else if (slot % 4 == 0) {
                // Beats 1 and 3: a chord tone near the arch (halfway to the next bar on beat 3).
                const int aim = slot == 0 ? here : (here + next) / 2;
                const int wobble = dice.Below(3) - 1;
                const bool upFirst = dice.Below(2) == 0;
                degree = NearestChordTone(aim + wobble, chord, upFirst);
            } else {
                // Between: a step (sometimes a repeat or a skip), mostly toward where the tune goes next.
                const int aim = slot < 4 ? (here + next) / 2 : next;
                const int kind = dice.Below(12);
                const int size = kind < 2 ? 0 : (kind < 9 ? 1 : 2);
                int direction = dice.Below(2) == 0 ? 1 : -1;
                const bool follow = dice.Below(3) != 0;
                if (Sign(aim - previous) != 0 && follow) direction = Sign(aim - previous);
                degree = previous + size * direction;
                if (degree > kHighestDegree) degree -= 2 * size;
                if (degree < kLowestDegree) degree += 2 * size;
            }
            const int following = last ? 8 : onsets[k + 1];
            const bool held = last && (bar == 3 || bar == 7);
            const uint32_t length =
                static_cast<uint32_t>(held ? 8 - slot : following - slot) * kEighth - kSixteenth / 2;
            const int accent = slot % 4 == 0 ? 100 : (slot % 2 == 0 ? 90 : 84);
            const int jitter = dice.Below(9) - 4;
            phrase.push_back({static_cast<uint32_t>(bar) * kBar + static_cast<uint32_t>(slot) * kEighth, length, degree,
                              accent + jitter});
            previous = degree;
        }
    }
    return phrase;
}

struct Song {
    const Recipe& recipe;
    MidiTrack melody, chords, bass, drums;
    int melodyTonic;  // MIDI key of the melody's tonic
};

void PlayChords(Song& song, uint32_t start, int root, bool lastBar) {
    const Recipe& r = song.recipe;
    std::array<int, 3> triad{};
    for (int i = 0; i < 3; ++i) triad[static_cast<size_t>(i)] = Folded(r.key, root + 2 * i, 55);
    std::sort(triad.begin(), triad.end());
    auto all = [&](uint32_t at, uint32_t length, int velocity, uint32_t stagger) {
        for (size_t i = 0; i < triad.size(); ++i) {
            song.chords.Note(at + static_cast<uint32_t>(i) * stagger, length - static_cast<uint32_t>(i) * stagger,
                             kChordChannel, triad[i], velocity);
        }
    };
    if (lastBar) {
        all(start, kBar, 60, 0);
        return;
    }
    switch (r.chords) {
    case ChordStyle::Offbeat:
        for (uint32_t slot = 1; slot < 8; slot += 2) all(start + slot * kEighth, kEighth * 6 / 10, 64, 0);
        break;
    case ChordStyle::Arpeggio: {
        const std::array<int, 8> order{0, 1, 2, 3, 2, 1, 0, 1};
        for (uint32_t slot = 0; slot < 8; ++slot) {
            const int i = order[slot];
            const int key = i == 3 ? triad[0] + 12 : triad[static_cast<size_t>(i)];
            song.chords.Note(start + slot * kEighth, kEighth * 9 / 10, kChordChannel, key, slot % 4 == 0 ? 66 : 56);
        }
        break;
    }
    case ChordStyle::Pad: all(start, kBar - kSixteenth / 2, 50, 0); break;
    case ChordStyle::Strum: {
        const std::array<uint32_t, 5> slots{0, 2, 3, 5, 6};
        for (size_t k = 0; k < slots.size(); ++k) {
            const uint32_t end = k + 1 < slots.size() ? slots[k + 1] : 8;
            all(start + slots[k] * kEighth, (end - slots[k]) * kEighth - kSixteenth / 2, k == 0 ? 70 : 58, 12);
        }
        break;
    }
    }
}

void PlayBass(Song& song, uint32_t start, int root, bool lastBar) {
    const Recipe& r = song.recipe;
    const int low = Folded(r.key, root, 36);
    const int fifth = low + 7;
    const int octave = low + 12;
    struct Hit {
        uint32_t slot, eighths;
        int key;
    };
    std::vector<Hit> hits;
    if (lastBar) {
        hits = {{0, 8, low}};
    } else {
        switch (r.bass) {
        case BassStyle::Octaves:
            for (uint32_t slot = 0; slot < 8; ++slot) hits.push_back({slot, 1, slot % 2 == 0 ? low : octave});
            break;
        case BassStyle::RootFifth:
            hits = {{0, 3, low}, {3, 1, low}, {4, 2, fifth}, {6, 1, octave}, {7, 1, fifth}};
            break;
        case BassStyle::Syncopated:
            hits = {{0, 3, low}, {3, 1, octave}, {4, 1, low}, {5, 1, low}, {6, 2, fifth}};
            break;
        }
    }
    for (const Hit& h : hits) {
        song.bass.Note(start + h.slot * kEighth, h.eighths * kEighth - kSixteenth / 2, kBassChannel, h.key,
                       h.slot == 0 ? 100 : 88);
    }
}

void PlayDrums(Song& song, uint32_t start, int barOfPart, Part part, bool lastBar) {
    MidiTrack& t = song.drums;
    auto hit = [&](uint32_t sixteenth, int key, int velocity) {
        t.Note(start + sixteenth * kSixteenth, kSixteenth, kDrumChannel, key, velocity);
    };
    if (barOfPart == 0 || lastBar) hit(0, kCrash, 96);
    if (lastBar) {
        hit(0, kKick, 110);
        return;
    }
    const bool fill = barOfPart == kBarsPerPart - 1;
    const uint32_t grooveEnd = fill ? 12 : 16;
    if (part == Part::Bridge) {
        // Half time: room for the calmer tune.
        hit(0, kKick, 100);
        if (grooveEnd > 8) hit(8, kSnare, 90);
        for (uint32_t s = 2; s < grooveEnd; s += 4) hit(s, kClosedHat, 54);
    } else {
        switch (song.recipe.drums) {
        case DrumStyle::FourOnFloor:
            for (uint32_t s = 0; s < grooveEnd; s += 4) hit(s, kKick, 104);
            for (uint32_t s = 4; s < grooveEnd; s += 8) hit(s, kClap, 88);
            for (uint32_t s = 2; s < grooveEnd; s += 4) hit(s, s == 14 ? kOpenHat : kClosedHat, 66);
            break;
        case DrumStyle::Backbeat:
            for (const uint32_t s : {0u, 6u, 8u, 10u}) {
                if (s < grooveEnd && (s != 10 || barOfPart % 2 == 0)) hit(s, kKick, 102);
            }
            for (uint32_t s = 4; s < grooveEnd; s += 8) hit(s, kSnare, 96);
            for (uint32_t s = 0; s < grooveEnd; s += 2) hit(s, kClosedHat, s % 4 == 0 ? 72 : 52);
            break;
        case DrumStyle::Light:
            for (const uint32_t s : {0u, 8u, 11u}) {
                if (s < grooveEnd) hit(s, kKick, 90);
            }
            for (uint32_t s = 4; s < grooveEnd; s += 8) hit(s, kRim, 80);
            for (uint32_t s = 0; s < grooveEnd; ++s) hit(s, kShaker, s % 2 == 0 ? 58 : 40);
            break;
        }
    }
    if (fill) {
        const std::array<int, 4> toms{kSnare, kHighTom, kMidTom, kLowTom};
        for (uint32_t s = 12; s < 16; ++s) hit(s, toms[s - 12], 80 + static_cast<int>(s - 12) * 8);
    }
}

void PlayMelody(Song& song, uint32_t start, const Phrase& phrase) {
    for (const MelodyNote& n : phrase) {
        song.melody.Note(start + n.tick, n.length, kMelodyChannel, Pitch(song.melodyTonic, n.degree), n.velocity);
    }
}

void SetUpPart(MidiTrack& t, const char* name, int channel, int program, int volume, int pan) {
    t.Name(name);
    if (program >= 0) t.Program(0, channel, program);
    t.Controller(0, channel, 7, volume);  // channel volume
    t.Controller(0, channel, 10, pan);    // pan
    t.Controller(0, channel, 91, 40);     // reverb send
}

SongFile Compose(const Recipe& r) {
    Song song{r, {}, {}, {}, {}, 0};
    song.melodyTonic = 72 + r.key - (r.key >= 6 ? 12 : 0);
    SetUpPart(song.melody, "Melody", kMelodyChannel, r.melodyProgram, 84, 64);
    SetUpPart(song.chords, "Chords", kChordChannel, r.chordProgram, 66, 44);
    SetUpPart(song.bass, "Bass", kBassChannel, r.bassProgram, 80, 70);
    SetUpPart(song.drums, "Drums", kDrumChannel, -1, 76, 64);

    Dice dice(r.seed);
    const Phrase verse = ComposePhrase(dice, r.verse, kVerseArch, false);
    const Phrase chorus = ComposePhrase(dice, r.chorus, kChorusArch, false);
    const Phrase bridge = ComposePhrase(dice, r.bridge, kBridgeArch, true);

    constexpr std::array form{Part::Verse,  Part::Verse,  Part::Chorus, Part::Verse,
                              Part::Bridge, Part::Chorus, Part::Verse};
    uint32_t tick = 0;
    for (const Part part : form) {
        const Progression& chords = part == Part::Verse ? r.verse : (part == Part::Chorus ? r.chorus : r.bridge);
        PlayMelody(song, tick, part == Part::Verse ? verse : (part == Part::Chorus ? chorus : bridge));
        for (int bar = 0; bar < kBarsPerPart; ++bar) {
            const int root = chords[static_cast<size_t>(bar % 4)];
            PlayChords(song, tick, root, false);
            PlayBass(song, tick, root, false);
            PlayDrums(song, tick, bar, part, false);
            tick += kBar;
        }
    }
    // The ending: a walk down over the dominant, then the tonic held.
    const std::array<int, 4> walk{4, 3, 2, 1};
    for (uint32_t i = 0; i < walk.size(); ++i) {
        song.melody.Note(tick + 2 * i * kEighth, 2 * kEighth - kSixteenth / 2, kMelodyChannel,
                         Pitch(song.melodyTonic, walk[i]), 92);
    }
    PlayChords(song, tick, 4, false);
    PlayBass(song, tick, 4, false);
    PlayDrums(song, tick, kBarsPerPart - 1, Part::Verse, false);
    tick += kBar;
    song.melody.Note(tick, kBar, kMelodyChannel, Pitch(song.melodyTonic, 0), 96);
    PlayChords(song, tick, 0, true);
    PlayBass(song, tick, 0, true);
    PlayDrums(song, tick, 0, Part::Verse, true);
    tick += kBar;

    MidiTrack conductor;
    conductor.Name(r.title);
    conductor.Tempo(0, r.beatsPerMinute);
    conductor.TimeSignature(0, 4, 2);
    // Every track ends where the held tonic does, at the end of the last bar.
    const std::vector<MidiTrack> tracks{conductor, song.melody, song.chords, song.bass, song.drums};
    const double seconds = static_cast<double>(tick) / kTicksPerQuarter * 60.0 / r.beatsPerMinute;
    return {r.fileName, r.title, WriteMidiFile(tracks), seconds};
}

}  // namespace

std::vector<SongFile> ComposeSongs() {
    std::vector<SongFile> out;
    for (const Recipe& r : kRecipes) out.push_back(Compose(r));
    return out;
}

}  // namespace fizzant::songs
