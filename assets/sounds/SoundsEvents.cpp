// The sounds of the game's own events: the pop, letters, the word, the crown,
// a won round and a lost life.
#include <cmath>

#include "assets/sounds/Sounds.h"

namespace fizzant::soundgen {

// A bright bubbly plop: a sine whose pitch shoots up as it dies (the way a real
// bubble rings), two smaller bubbles after it and a tiny wet click in front.
void MakePop(Track& t) {
    Note big = Tone(0.002, 0.07, 480.0, {{1.0, 1.0}, {2.0, 0.16, 1.8}}, {0.0015, 0.03, 0.0, 0.03}, 0.9);
    big.hzEnd = 1450.0;
    big.glideTime = 0.05;
    t.Add(big);
    Note second = Tone(0.032, 0.05, 820.0, {{1.0, 1.0}, {2.0, 0.12, 2.0}}, {0.001, 0.02, 0.0, 0.025}, 0.42);
    second.hzEnd = 2300.0;
    second.glideTime = 0.035;
    t.Add(second);
    Note third = Tone(0.064, 0.04, 1250.0, SineTone(), {0.001, 0.014, 0.0, 0.02}, 0.2);
    third.hzEnd = 3100.0;
    third.glideTime = 0.025;
    t.Add(third);
    Noise click{0.0, 0.004, 0.55, {0.0005, 0.0025, 0.0, 0.003}, FilterKind::BandPass, 2600.0, 0.0, 1.4};
    t.Add(click, 225);
    t.Reverb(0.1, 0.018, 0.55);
    t.Filter(FilterKind::LowPass, 7500.0);
}

// A sparkle: four glockenspiel notes running up an E major chord, then a few
// twinkles falling around them, quieter and quieter.
void MakeLetter(Track& t) {
    const double run[] = {88, 92, 95, 100};
    for (int k = 0; k < 4; ++k) {
        t.Add(Tone(0.055 * k, 0.45, NoteHz(run[k]), Glock(), {0.002, 0.32, 0.0, 0.1}, 0.5));
    }
    const double twinkle[] = {95, 97, 99, 100, 102, 104, 107};
    Dice dice(219);
    double when = 0.23;
    double amp = 0.3;
    for (int k = 0; k < 9; ++k) {
        const double note = twinkle[dice.Below(7)];
        t.Add(Tone(when, 0.2, NoteHz(note), Glock(), {0.0015, 0.1, 0.0, 0.06}, amp));
        when += dice.Range(0.045, 0.075);
        amp *= 0.82;
    }
    t.Reverb(0.3, 0.045, 0.72);
    t.Filter(FilterKind::LowPass, 4300.0);
}

// A short trumpet fanfare: three pick-up notes and a held major chord on top.
void MakeWordComplete(Track& t) {
    const Envelope shortNote{0.01, 0.2, 0.6, 0.04};
    const double pickup[] = {67, 72, 76};
    for (int k = 0; k < 3; ++k) t.Add(Tone(0.1 * k, 0.065, NoteHz(pickup[k]), Brass(12), shortNote, 0.42));
    const Envelope held{0.014, 0.3, 0.72, 0.14};
    Note top = Tone(0.3, 0.38, NoteHz(79), Brass(12), held, 0.42);
    top.vibratoHz = 5.5;
    top.vibratoDepth = 0.007;
    top.vibratoDelay = 0.12;
    t.Add(top);
    t.Add(Tone(0.3, 0.38, NoteHz(76), Brass(10), held, 0.24));
    t.Add(Tone(0.3, 0.38, NoteHz(72), Brass(10), held, 0.22));
    t.Add(Tone(0.3, 0.38, NoteHz(60), Brass(8), held, 0.2));
    Noise shimmer{0.3, 0.02, 0.14, {0.002, 0.22, 0.0, 0.2}, FilterKind::HighPass, 6500.0, 0.0, 0.7};
    t.Add(shimmer, 224);
    t.Reverb(0.2, 0.04, 0.7);
    t.Filter(FilterKind::LowPass, 8000.0);
}

// A won round: a plucked run up the C major chord into a warm brass chord,
// with glockenspiel sparkles over it.
void MakeRoundWon(Track& t) {
    const double run[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k) t.Add(Tone(0.085 * k, 0.3, NoteHz(run[k]), Pluck(10), {0.002, 0.3, 0.0, 0.08}, 0.5));
    const Envelope chord{0.03, 0.45, 0.62, 0.3};
    const double notes[] = {72, 76, 79, 60};
    const double amps[] = {0.26, 0.22, 0.22, 0.2};
    for (int k = 0; k < 4; ++k) {
        Note n = Tone(0.34, 0.55, NoteHz(notes[k]), Brass(10), chord, amps[k]);
        n.vibratoHz = 5.2;
        n.vibratoDepth = 0.005;
        n.vibratoDelay = 0.15;
        t.Add(n);
    }
    const double sparkle[] = {91, 96, 100, 103};
    for (int k = 0; k < 4; ++k) {
        t.Add(Tone(0.34 + 0.08 * k, 0.3, NoteHz(sparkle[k]), Glock(), {0.0015, 0.22, 0.0, 0.1}, 0.2));
    }
    t.Reverb(0.22, 0.04, 0.72);
    t.Filter(FilterKind::LowPass, 8000.0);
}

// A regal chime: tubular bells rung up a C major chord over a soft brass pad.
void MakeCrown(Track& t) {
    const double bells[] = {72, 79, 84, 88};
    for (int k = 0; k < 4; ++k) {
        t.Add(Tone(0.08 * k, 1.05 - 0.08 * k, NoteHz(bells[k]), TubularBell(), {0.002, 0.42, 0.0, 0.15}, 0.36));
    }
    t.Add(Tone(0.0, 0.8, NoteHz(48), Brass(8), {0.09, 0.0, 1.0, 0.35}, 0.14));
    t.Add(Tone(0.0, 0.8, NoteHz(55), Brass(8), {0.09, 0.0, 1.0, 0.35}, 0.11));
    t.Reverb(0.3, 0.06, 0.72);
    t.Filter(FilterKind::LowPass, 4000.0);
}

// A sad descending phrase: a muted trombone sighing down four semitones, the
// last note long and wavering, over a soft A minor chord.
void MakeLifeLost(Track& t) {
    const double notes[] = {55, 54, 53};
    const Envelope wah{0.05, 0.3, 0.55, 0.07};
    for (int k = 0; k < 3; ++k) {
        Note n = Tone(0.42 * k, 0.32, NoteHz(notes[k]), Brass(14), wah, 0.55);
        n.hzEnd = n.hz * 0.985;
        n.glideTime = 0.3;
        t.Add(n);
    }
    Note last = Tone(1.26, 0.86, NoteHz(52), Brass(14), {0.06, 0.6, 0.5, 0.26}, 0.6);
    last.vibratoHz = 5.0;
    last.vibratoDepth = 0.014;
    last.vibratoDelay = 0.2;
    last.hzEnd = last.hz * 0.94;
    last.glideStart = 0.6;
    last.glideTime = 0.5;
    t.Add(last);
    const double pad[] = {45, 48, 52};
    for (const double p : pad) t.Add(Tone(1.26, 0.8, NoteHz(p), Reed(7), {0.25, 0.0, 1.0, 0.3}, 0.1));
    t.Filter(FilterKind::LowPass, 2400.0);
    t.Reverb(0.2, 0.05, 0.7);
}

}  // namespace fizzant::soundgen
