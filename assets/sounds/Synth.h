#pragma once
// A tiny deterministic synthesiser for the game's sound effects. Every sound is
// a mix of notes (additive partials, so nothing aliases at low sample rates)
// and filtered noise bursts, rendered in doubles at the sound's own rate, then
// finished (DC removed, edges faded, peak normalised) and quantised to 8 bits.
// The same program always writes the same bytes: the only randomness is our
// own fixed-seed generator.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fizzant::soundgen {

// Frequency of a MIDI note number (69 is A4, 440 Hz).
double NoteHz(double midiNote);

// Attack, exponential decay toward a sustain level, and a release after note off.
struct Envelope {
    double attack = 0.004;  // s, raised-cosine rise from silence
    double decay = 0.25;    // s, time constant of the fall after the attack
    double sustain = 0.0;   // level the decay settles to, 0..1
    double release = 0.04;  // s, raised-cosine fall after the note's length
};

// One sine component of a note.
struct Partial {
    double ratio = 1.0;      // frequency as a multiple of the note's pitch
    double amp = 1.0;        // relative amplitude
    double decayRate = 1.0;  // multiplies how fast this partial decays (bright attacks)
    double attackLag = 0.0;  // s added to the envelope's attack (brass: highs come late)
};

// A resonance of the vocal-like voices: partials near it are louder.
struct Formant {
    double hz;
    double width;  // Hz, half width at half height
    double gain;
};

struct Note {
    double start = 0.0;   // s
    double length = 0.2;  // s until note off; the release follows
    double hz = 440.0;
    double hzEnd = 0.0;       // glide target, 0 for none
    double glideStart = 0.0;  // s after start when the glide begins
    double glideTime = 0.0;   // s the exponential glide takes
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0;  // fraction of the pitch
    double vibratoDelay = 0.0;  // s before the vibrato fades in (over the same time)
    double tremoloHz = 0.0;
    double tremoloDepth = 0.0;  // 0..1
    double amp = 1.0;
    Envelope env;
    std::vector<Partial> partials{{1.0, 1.0}};
    std::vector<Formant> formants;  // empty: partial amplitudes as given
};

enum class FilterKind { LowPass, HighPass, BandPass };

struct Noise {
    double start = 0.0;
    double length = 0.1;
    double amp = 0.5;
    Envelope env;
    FilterKind kind = FilterKind::BandPass;
    double hz = 2000.0;  // filter frequency at the start
    double hzEnd = 0.0;  // at the end of the length, 0 for fixed
    double q = 1.0;
};

// The fixed-seed generator the recipes draw their small irregularities from.
class Dice {
public:
    explicit Dice(uint32_t seed) : state_(seed) {}
    double Uniform();  // 0 <= x < 1
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    int Below(int n) { return static_cast<int>(Uniform() * n); }

private:
    uint32_t state_;
};

// A mono track of a fixed number of samples at one rate.
class Track {
public:
    Track(int rate, int samples) : rate_(rate), s_(static_cast<size_t>(samples), 0.0) {}

    int Rate() const { return rate_; }

    void Add(const Note& note);
    void Add(const Noise& noise, uint32_t seed);
    void Mix(const Track& other, double gain);

    void Filter(FilterKind kind, double hz, double q = 0.7071);
    // A small room: a few combs and allpasses, mixed under the dry sound.
    void Reverb(double wet, double roomSeconds = 0.05, double feedback = 0.7);
    // A short feedback delay (echo), mixed in.
    void Echo(double delaySeconds, double feedback, double wet);

    // Removes DC and rumble, fades both edges, scales the peak to `peak`.
    void Finish(double peak = 0.89);
    // 8-bit unsigned PCM (128 is silence).
    std::vector<uint8_t> ToPcm8() const;

private:
    int rate_;
    std::vector<double> s_;
};

// Partial sets of the timbres the recipes share.
std::vector<Partial> SineTone();
std::vector<Partial> Glock();        // bright metal bar: inharmonic, highs die fast
std::vector<Partial> TubularBell();  // long-ringing chime
std::vector<Partial> Marimba();      // woody, soft
std::vector<Partial> Brass(int harmonics);
std::vector<Partial> Reed(int harmonics);   // odd harmonics: clarinet-like
std::vector<Partial> Pluck(int harmonics);  // harp string: highs die first
std::vector<Partial> Buzz(int harmonics);   // full saw series, for the formant voices

}  // namespace fizzant::soundgen
