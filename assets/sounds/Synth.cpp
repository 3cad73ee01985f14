/*
 * Renders sound effects into a buffer of doubles, sample by sample, and turns the result into
 * 8-bit PCM. Notes and noise bursts are summed into the track at their own start times, while the
 * filter, reverb and echo rework whatever the buffer holds when they are called, so the order of
 * calls shapes the sound. Finish belongs after all of these, because it scales by the loudest
 * sample it finds, and ToPcm8 comes last. The functions at the end build partial lists for a note
 * to carry.
 */
#include "assets/sounds/Synth.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <numbers>

namespace fizzant::soundgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Partials fade out between these fractions of the sample rate, so a gliding
// note loses its highs smoothly instead of folding them back as noise.
constexpr double kNyquistFadeFrom = 0.38;
constexpr double kNyquistFadeTo = 0.45;

// Eases from 0 to 1 as u goes from 0 to 1, with level ends; the clamp lets callers pass any u.
double RaisedCosine(double u) { return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(u, 0.0, 1.0)); }

// The release multiplies the level the attack and decay give at t, so a note let go during its
// attack fades without a jump. With no attack or no release the matching branch is skipped or
// returns first, so neither division meets a zero.
double EnvelopeAt(const Envelope& env, double t, double length, double attackLag, double decayRate) {
    if (t < 0.0) return 0.0;
    const double attack = env.attack + attackLag;
    double level;
    if (t < attack) {
        level = RaisedCosine(t / attack);
    } else if (env.decay > 0.0) {
        // A decay of 0.25 s at decayRate 2.5 has a time constant of 0.1 s.
        level = env.sustain + (1.0 - env.sustain) * std::exp(-(t - attack) * decayRate / env.decay);
    } else {
        // Without a decay the note holds full level and sustain is not used.
        level = 1.0;
    }
    if (t > length) {
        const double r = t - length;
        if (r >= env.release) return 0.0;
        level *= 1.0 - RaisedCosine(r / env.release);
    }
    return level;
}

// At 22050 Hz partials are whole up to 8379 Hz and silent from 9922.5 Hz.
double NyquistFade(double hz, int rate) {
    const double from = kNyquistFadeFrom * rate;
    const double to = kNyquistFadeTo * rate;
    if (hz <= from) return 1.0;
    if (hz >= to) return 0.0;
    return 1.0 - RaisedCosine((hz - from) / (to - from));
}

// Sums one resonance curve per formant over a floor of 0.02, which keeps partials far from them
// faintly audible. For a single formant of gain 1, a partial one width away gets 0.02 + 0.5 =
// 0.52.
double FormantGain(const std::vector<Formant>& formants, double hz) {
    if (formants.empty()) return 1.0;
    double g = 0.02;
    for (const Formant& f : formants) {
        const double d = (hz - f.hz) / f.width;
        g += f.gain / (1.0 + d * d);
    }
    return g;
}

// The cookbook biquad; its coefficients can be recomputed while it runs.
struct Biquad {
    // These defaults pass the input through unchanged until Set is called.
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    // Set leaves this history alone, so a sweep can retune without restarting the filter.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    void Set(FilterKind kind, double hz, double q, int rate) {
        // Staying below half the sample rate keeps sin(w0), and with it alpha, positive for a
        // positive q; the filter's stability depends on that.
        hz = std::clamp(hz, 10.0, 0.45 * rate);
        const double w0 = kTwoPi * hz / rate;
        const double c = std::cos(w0);
        const double alpha = std::sin(w0) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        switch (kind) {
        case FilterKind::LowPass:
            b0 = (1.0 - c) / 2.0;
            b1 = 1.0 - c;
            b2 = (1.0 - c) / 2.0;
            break;
        case FilterKind::HighPass:
            b0 = (1.0 + c) / 2.0;
            b1 = -(1.0 + c);
            b2 = (1.0 + c) / 2.0;
            break;
        case FilterKind::BandPass:
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
        }
        // Dividing by a0 here spares Run a division per sample.
        b0 /= a0;
        b1 /= a0;
        b2 /= a0;
        a1 = -2.0 * c / a0;
        a2 = (1.0 - alpha) / a0;
    }

    double Run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

}  // namespace

double NoteHz(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

// The state wraps modulo 2^32. The low 8 bits are dropped because they repeat soonest in such a
// generator; the 24 kept, over 2^24, stay below 1.
double Dice::Uniform() {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<double>((state_ >> 8) & 0xFFFFFFu) / 16777216.0;
}

// Adds the note to what the track already holds, clipped to the track's ends. Rounding the first
// sample up keeps t from starting below zero. A start of 0.5 s with length and release of 0.25 s
// each at 8000 Hz covers samples 4000 to 8000.
void Track::Add(const Note& note) {
    const int first = std::max(0, static_cast<int>(std::ceil(note.start * rate_)));
    const int last = std::min(static_cast<int>(s_.size()),
                              static_cast<int>((note.start + note.length + note.env.release) * rate_) + 1);
    // Each partial accumulates its own phase, so glides and vibrato bend the pitch without a jump
    // in the wave.
    std::vector<double> phase(note.partials.size(), 0.0);
    for (int i = first; i < last; ++i) {
        const double t = static_cast<double>(i) / rate_ - note.start;
        double hz = note.hz;
        if (note.hzEnd > 0.0) {
            const double u = note.glideTime > 0.0 ? std::clamp((t - note.glideStart) / note.glideTime, 0.0, 1.0)
                                                  : (t >= note.glideStart ? 1.0 : 0.0);
            // Interpolates by ratio, so equal times cover equal musical intervals: halfway from
            // 440 to 880 Hz is about 622 Hz. A glideTime of 0 jumps at glideStart.
            hz *= std::pow(note.hzEnd / note.hz, u);
        }
        if (note.vibratoDepth > 0.0) {
            const double fade =
                note.vibratoDelay > 0.0 ? std::clamp((t - note.vibratoDelay) / note.vibratoDelay, 0.0, 1.0) : 1.0;
            hz *= 1.0 + note.vibratoDepth * fade * std::sin(kTwoPi * note.vibratoHz * t);
        }
        double gain = note.amp;
        if (note.tremoloDepth > 0.0) {
            // Tremolo only lowers the gain: a depth of 0.4 swings it between amp and 0.6 amp,
            // starting at amp.
            gain *= 1.0 - note.tremoloDepth * (0.5 - 0.5 * std::cos(kTwoPi * note.tremoloHz * t));
        }
        double sum = 0.0;
        for (size_t k = 0; k < note.partials.size(); ++k) {
            const Partial& p = note.partials[k];
            const double f = hz * p.ratio;
            phase[k] += kTwoPi * f / rate_;
            // One subtraction is enough for any audible partial, whose step is under half a turn.
            if (phase[k] > kTwoPi) phase[k] -= kTwoPi;
            // Fade and formants follow the moving frequency f, so a glide changes the timbre as
            // well as the pitch.
            const double a = p.amp * NyquistFade(f, rate_) * FormantGain(note.formants, f) *
                             EnvelopeAt(note.env, t, note.length, p.attackLag, p.decayRate);
            sum += a * std::sin(phase[k]);
        }
        s_[static_cast<size_t>(i)] += gain * sum;
    }
}

// Generator and filter are local, so a burst depends on its seed and settings and not on earlier
// calls.
void Track::Add(const Noise& noise, uint32_t seed) {
    Dice dice(seed);
    Biquad filter;
    const int first = std::max(0, static_cast<int>(std::ceil(noise.start * rate_)));
    const int last = std::min(static_cast<int>(s_.size()),
                              static_cast<int>((noise.start + noise.length + noise.env.release) * rate_) + 1);
    for (int i = first; i < last; ++i) {
        const double t = static_cast<double>(i) / rate_ - noise.start;
        // Retune every few samples: cheap, and smooth enough for a sweep.
        if ((i - first) % 16 == 0) {
            double hz = noise.hz;
            // The clamp holds hzEnd through the release.
            if (noise.hzEnd > 0.0) hz *= std::pow(noise.hzEnd / noise.hz, std::clamp(t / noise.length, 0.0, 1.0));
            filter.Set(noise.kind, hz, noise.q, rate_);
        }
        const double white = 2.0 * dice.Uniform() - 1.0;
        s_[static_cast<size_t>(i)] += noise.amp * EnvelopeAt(noise.env, t, noise.length, 0.0, 1.0) * filter.Run(white);
    }
}

// Lines both tracks up at sample 0 without resampling; whatever of other lies past this track's
// end is dropped.
void Track::Mix(const Track& other, double gain) {
    assert(other.rate_ == rate_ && "mix tracks of one rate");
    const size_t n = std::min(s_.size(), other.s_.size());
    for (size_t i = 0; i < n; ++i) s_[i] += gain * other.s_[i];
}

void Track::Filter(FilterKind kind, double hz, double q) {
    Biquad f;
    f.Set(kind, hz, q, rate_);
    for (double& x : s_) x = f.Run(x);
}

// Four combs run side by side on the dry signal, then two allpasses in series smear their sum. The
// uneven scales keep the combs' echoes from coinciding: 0.05 s at 22050 Hz gives delays of 1102,
// 1253, 1414 and 1564 samples. The track does not grow, so a tail needs room left at its end.
void Track::Reverb(double wet, double roomSeconds, double feedback) {
    constexpr std::array<double, 4> kCombScale{1.0, 1.137, 1.283, 1.419};
    constexpr std::array<double, 2> kAllpassSeconds{0.0051, 0.0017};
    std::vector<double> out(s_.size(), 0.0);
    for (const double scale : kCombScale) {
        const size_t d = static_cast<size_t>(roomSeconds * scale * rate_);
        std::vector<double> line(d, 0.0);
        double damp = 0.0;
        for (size_t i = 0; i < s_.size(); ++i) {
            // The slot still holds what was written d samples ago, so it must be read before it is
            // overwritten.
            const double y = line[i % d];
            // The comb's feedback is softened so the tail darkens as it dies.
            damp = 0.6 * y + 0.4 * damp;
            line[i % d] = s_[i] + feedback * damp;
            out[i] += y / kCombScale.size();
        }
    }
    for (const double seconds : kAllpassSeconds) {
        const size_t d = std::max<size_t>(1, static_cast<size_t>(seconds * rate_));
        std::vector<double> line(d, 0.0);
        for (size_t i = 0; i < out.size(); ++i) {
            const double delayed = line[i % d];
            const double x = out[i];
            line[i % d] = x + 0.6 * delayed;
            // Uses the value just stored, not the old one; this pairing is what leaves the
            // spectrum flat.
            out[i] = delayed - 0.6 * line[i % d];
        }
    }
    for (size_t i = 0; i < s_.size(); ++i) s_[i] += wet * out[i];
}

// Repeats build up in a separate buffer, so s_ stays dry until the end. With feedback 0.5 and wet
// 0.4 a click returns at 0.4, 0.2, 0.1. A delay longer than the track changes nothing.
void Track::Echo(double delaySeconds, double feedback, double wet) {
    const size_t d = static_cast<size_t>(delaySeconds * rate_);
    std::vector<double> echo(s_.size(), 0.0);
    for (size_t i = d; i < s_.size(); ++i) echo[i] = s_[i - d] + feedback * echo[i - d];
    for (size_t i = 0; i < s_.size(); ++i) s_[i] += wet * echo[i];
}

// The order matters: filtering would disturb faded edges, and both steps change the peak, so it is
// measured last.
void Track::Finish(double peak) {
    // Two passes of a gentle high-pass take out any DC and sub-bass thump.
    Filter(FilterKind::HighPass, 35.0, 0.6);
    Filter(FilterKind::HighPass, 35.0, 0.6);
    const size_t fadeIn = static_cast<size_t>(0.0015 * rate_);
    const size_t fadeOut = static_cast<size_t>(0.02 * rate_);
    const size_t n = s_.size();
    // The outermost sample at each end is multiplied by 0, so the sound starts and stops without a
    // click.
    for (size_t i = 0; i < fadeIn && i < n; ++i) s_[i] *= RaisedCosine(static_cast<double>(i) / fadeIn);
    for (size_t i = 0; i < fadeOut && i < n; ++i) s_[n - 1 - i] *= RaisedCosine(static_cast<double>(i) / fadeOut);
    double top = 0.0;
    for (const double x : s_) top = std::max(top, std::abs(x));
    // A silent track stays as it is, which avoids dividing by zero.
    if (top > 0.0) {
        for (double& x : s_) x *= peak / top;
    }
}

std::vector<uint8_t> Track::ToPcm8() const {
    std::vector<uint8_t> pcm;
    pcm.reserve(s_.size());
    for (const double x : s_) {
        // Codes run from 1 to 255, symmetric about 128: a peak of 0.89 becomes 241, and -0.89
        // becomes 15.
        const long v = 128 + std::lround(std::clamp(x, -1.0, 1.0) * 127.0);
        pcm.push_back(static_cast<uint8_t>(std::clamp(v, 1L, 255L)));
    }
    return pcm;
}

std::vector<Partial> SineTone() { return {{1.0, 1.0}}; }

std::vector<Partial> Glock() { return {{1.0, 1.0, 1.0}, {2.756, 0.32, 2.5}, {5.404, 0.14, 4.0}, {8.933, 0.06, 6.0}}; }

// The last partial, an octave below the pitch, decays slowest and outlasts the rest.
std::vector<Partial> TubularBell() {
    return {{1.0, 1.0, 1.0},   {2.0, 0.55, 1.3},  {3.0, 0.35, 1.7}, {4.16, 0.22, 2.3},
            {5.43, 0.12, 3.0}, {6.79, 0.06, 4.0}, {0.5, 0.12, 0.7}};
}

std::vector<Partial> Marimba() { return {{1.0, 1.0, 1.0}, {3.93, 0.22, 3.5}, {9.2, 0.05, 7.0}}; }

// Each harmonic's attack is 7 ms longer than the one before, so the fifth lags by 28 ms. A count
// of 0 gives an empty list, which makes a silent note.
std::vector<Partial> Brass(int harmonics) {
    std::vector<Partial> p;
    for (int k = 1; k <= harmonics; ++k) {
        p.push_back({static_cast<double>(k), 1.0 / std::pow(k, 0.85), 1.0, 0.007 * (k - 1)});
    }
    return p;
}

std::vector<Partial> Reed(int harmonics) {
    std::vector<Partial> p;
    for (int k = 1; k <= harmonics; ++k) {
        // Even harmonics are kept but faint: the second has 0.03, the third 0.33.
        p.push_back({static_cast<double>(k), k % 2 == 1 ? 1.0 / k : 0.06 / k, 1.0, 0.0});
    }
    return p;
}

std::vector<Partial> Pluck(int harmonics) {
    std::vector<Partial> p;
    for (int k = 1; k <= harmonics; ++k) {
        // The fourth harmonic has amplitude 0.125 and decays 2.8 times as fast as the first.
        p.push_back({static_cast<double>(k), 1.0 / (k * std::sqrt(k)), 1.0 + 0.6 * (k - 1), 0.0});
    }
    return p;
}

std::vector<Partial> Buzz(int harmonics) {
    std::vector<Partial> p;
    for (int k = 1; k <= harmonics; ++k) p.push_back({static_cast<double>(k), 1.0 / k, 1.0, 0.0});
    return p;
}

}  // namespace fizzant::soundgen
