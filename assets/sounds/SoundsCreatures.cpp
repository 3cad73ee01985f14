// The voices of the creatures as they land: friends bright and quick, enemies
// low, buzzing and a little comic.
#include <cmath>

#include "assets/sounds/Sounds.h"

namespace fizzant::soundgen {
namespace {

// A bubble blip: a sine that rises as it dies.
Note Blip(double start, double hz, double rise, double decay, double amp) {
    Note n = Tone(start, decay * 2.0, hz, {{1.0, 1.0}, {2.0, 0.15, 2.0}}, {0.0015, decay, 0.0, decay}, amp);
    n.hzEnd = hz * rise;
    n.glideTime = decay * 1.5;
    return n;
}

// Vowel resonances of the enemies' voices.
const std::vector<Formant> kVowelO{{450.0, 70.0, 1.0}, {800.0, 90.0, 0.6}, {2800.0, 200.0, 0.08}};
const std::vector<Formant> kVowelE{{550.0, 80.0, 1.0}, {1800.0, 120.0, 0.5}, {2500.0, 150.0, 0.2}};
const std::vector<Formant> kVowelU{{300.0, 60.0, 1.0}, {870.0, 90.0, 0.35}};

Note Voice(double start, double length, double hz, double hzEnd, const std::vector<Formant>& vowel, double amp) {
    Note n = Tone(start, length, hz, Buzz(40), {0.018, 0.2, 0.65, 0.05}, amp);
    n.formants = vowel;
    n.hzEnd = hzEnd;
    n.glideTime = length;
    return n;
}

}  // namespace

// Creature 10 (push energy): a perky two-note "bip-bip!" jumping up a fifth.
void MakePushFriend(Track& t) {
    Note a = Tone(0.0, 0.055, NoteHz(81), Reed(7), {0.003, 0.08, 0.35, 0.035}, 0.5);
    a.hzEnd = a.hz * 1.05;
    a.glideTime = 0.05;
    t.Add(a);
    Note b = Tone(0.075, 0.1, NoteHz(88), Reed(7), {0.003, 0.09, 0.3, 0.045}, 0.5);
    b.hzEnd = b.hz * 1.06;
    b.glideTime = 0.04;
    t.Add(b);
    t.Add(Tone(0.075, 0.12, NoteHz(100), Glock(), {0.0015, 0.08, 0.0, 0.04}, 0.16));
    t.Reverb(0.14, 0.02, 0.6);
    t.Filter(FilterKind::LowPass, 6000.0);
}

// Creature 11 (slow motion energy): a soft, lazy "whooo" sliding down, two
// voices a hair apart so it swims.
void MakeSlowFriend(Track& t) {
    for (const double detune : {1.0, 1.006}) {
        Note n =
            Tone(0.0, 0.17, 1150.0 * detune, {{1.0, 1.0}, {2.0, 0.25}, {3.0, 0.06}}, {0.012, 0.16, 0.35, 0.07}, 0.4);
        n.hzEnd = 640.0 * detune;
        n.glideTime = 0.2;
        n.vibratoHz = 7.0;
        n.vibratoDepth = 0.008;
        t.Add(n);
    }
    t.Add(Tone(0.0, 0.05, NoteHz(84), Marimba(), {0.001, 0.05, 0.0, 0.03}, 0.25));
    t.Reverb(0.16, 0.025, 0.6);
    t.Filter(FilterKind::LowPass, 5000.0);
}

// Creature 12 (three wild bubbles): three shimmering bubbles rising a major
// chord, the last one with a sparkle.
void MakeWildFriend(Track& t) {
    const double base[] = {600.0, 760.0, 900.0};
    const double bell[] = {84, 88, 91};
    for (int k = 0; k < 3; ++k) {
        t.Add(Blip(0.1 * k, base[k], 1.85, 0.05, 0.6));
        t.Add(Tone(0.1 * k + 0.01, 0.2, NoteHz(bell[k]), Glock(), {0.0015, 0.15, 0.0, 0.06}, 0.22));
    }
    t.Add(Tone(0.31, 0.25, NoteHz(96), Glock(), {0.0015, 0.18, 0.0, 0.08}, 0.2));
    t.Add(Tone(0.36, 0.22, NoteHz(103), Glock(), {0.0015, 0.14, 0.0, 0.08}, 0.12));
    t.Reverb(0.25, 0.035, 0.7);
    t.Filter(FilterKind::LowPass, 8000.0);
}

// Creature 19 (ten wild bubbles): a harp glissando two octaves up a pentatonic
// scale with a breath of air rising under it.
void MakeWildShower(Track& t) {
    const double steps[] = {0, 2, 4, 7, 9};
    for (int k = 0; k < 12; ++k) {
        const double note = 72 + 12 * (k / 5) + steps[k % 5];
        t.Add(Tone(0.028 * k, 0.4, NoteHz(note), Pluck(9), {0.002, 0.35, 0.0, 0.1}, 0.3));
    }
    Noise air{0.0, 0.35, 0.12, {0.05, 0.0, 1.0, 0.15}, FilterKind::BandPass, 1000.0, 6000.0, 2.0};
    t.Add(air, 280);
    for (const double n : {96.0, 100.0, 103.0}) {
        t.Add(Tone(0.34, 0.35, NoteHz(n), Glock(), {0.002, 0.25, 0.0, 0.1}, 0.14));
    }
    t.Reverb(0.3, 0.04, 0.72);
    t.Filter(FilterKind::LowPass, 8500.0);
}

// Creature 18 (flies up through the board): a long rising rush of air, a
// climbing chord and sparkles that come faster and higher, ending in bells.
void MakeRiser(Track& t) {
    Noise rush{0.0, 2.9, 0.3, {0.4, 0.0, 1.0, 0.5}, FilterKind::BandPass, 300.0, 5000.0, 2.0};
    t.Add(rush, 289);
    for (const double interval : {0.0, 7.0, 12.0}) {
        Note n = Tone(0.0, 2.9, NoteHz(60 + interval), Brass(6), {0.35, 0.0, 1.0, 0.4}, 0.11);
        n.hzEnd = NoteHz(84 + interval);
        n.glideTime = 2.9;
        n.tremoloHz = 6.0;
        n.tremoloDepth = 0.3;
        t.Add(n);
    }
    const double steps[] = {0, 2, 4, 7, 9};
    Dice dice(18);
    double when = 0.3;
    while (when < 2.85) {
        const double progress = when / 2.85;
        const double note = 84 + 12 * progress + steps[dice.Below(5)];
        t.Add(Tone(when, 0.12, NoteHz(note), Glock(), {0.0015, 0.09, 0.0, 0.05}, 0.1 + 0.08 * progress));
        when += 0.22 - 0.16 * progress + dice.Range(0.0, 0.03);
    }
    for (const double n : {84.0, 88.0, 91.0, 96.0}) {
        t.Add(Tone(2.85, 0.45, NoteHz(n), TubularBell(), {0.002, 0.3, 0.0, 0.2}, 0.22));
    }
    t.Reverb(0.25, 0.045, 0.72);
    t.Filter(FilterKind::LowPass, 8000.0);
}

// Creatures -20 and -19 (three more bubbles): a cheeky nasal "nyeh-nyeh".
void MakeSmallSpawner(Track& t) {
    t.Add(Voice(0.0, 0.11, NoteHz(64), NoteHz(63), kVowelE, 0.6));
    t.Add(Voice(0.2, 0.15, NoteHz(60), NoteHz(58.5), kVowelE, 0.6));
    t.Reverb(0.12, 0.025, 0.6);
    t.Filter(FilterKind::LowPass, 3000.0);
}

// Creatures -18 and -17 (seven more bubbles): a grumpy "hrrm" and seven low
// bubbles gurgling up.
void MakeSpawner(Track& t) {
    Note grumble = Voice(0.0, 0.3, 110.0, 98.0, kVowelU, 0.7);
    grumble.tremoloHz = 18.0;
    grumble.tremoloDepth = 0.5;
    t.Add(grumble);
    Dice dice(279);
    double when = 0.3;
    for (int k = 0; k < 7; ++k) {
        // One draw per statement: the order of a call's arguments is the compiler's.
        const double hz = dice.Range(140.0, 190.0);
        const double rise = dice.Range(2.2, 2.8);
        const double amp = dice.Range(0.45, 0.65);
        t.Add(Blip(when, hz, rise, 0.05, amp));
        when += dice.Range(0.13, 0.2);
    }
    t.Reverb(0.22, 0.05, 0.7);
    t.Filter(FilterKind::LowPass, 2500.0);
}

// Creatures -16 and -15 (twelve more bubbles): a deep villain's "ho-ho-ho-hooo"
// and a rumble of bubbles welling up after it.
void MakeBigSpawner(Track& t) {
    const double pitch[] = {130.0, 123.0, 116.0};
    for (int k = 0; k < 3; ++k) {
        Note n = Voice(0.3 * k, 0.17, pitch[k], pitch[k] * 0.96, kVowelO, 0.7);
        n.tremoloHz = 25.0;
        n.tremoloDepth = 0.25;
        t.Add(n);
    }
    Note last = Voice(0.9, 0.5, 110.0, 82.0, kVowelO, 0.75);
    last.tremoloHz = 25.0;
    last.tremoloDepth = 0.3;
    t.Add(last);
    Noise rumble{1.35, 0.45, 0.35, {0.25, 0.0, 1.0, 0.2}, FilterKind::LowPass, 380.0, 0.0, 0.8};
    t.Add(rumble, 278);
    Dice dice(278);
    for (int k = 0; k < 6; ++k) {
        const double when = 1.4 + 0.09 * k + dice.Range(0.0, 0.03);
        const double hz = dice.Range(120.0, 170.0);
        t.Add(Blip(when, hz, 2.4, 0.045, 0.35));
    }
    t.Reverb(0.25, 0.07, 0.72);
    t.Filter(FilterKind::LowPass, 3000.0);
}

// Creatures -14 and -13 (doom bubbles): a dark bell tolling, its minor third
// and tritone beating against each other.
void MakeDoomBringer(Track& t) {
    const std::vector<Partial> toll{{0.5, 0.35, 0.5},  {1.0, 1.0, 1.0},  {1.006, 0.5, 1.0}, {1.19, 0.55, 1.3},
                                    {1.414, 0.4, 1.6}, {2.0, 0.5, 2.0},  {2.51, 0.3, 2.6},  {3.01, 0.25, 3.2},
                                    {4.1, 0.18, 4.5},  {5.3, 0.12, 6.0}, {6.9, 0.08, 8.0}};
    t.Add(Tone(0.0, 0.72, NoteHz(55), toll, {0.003, 0.32, 0.0, 0.14}, 0.6));
    Noise thump{0.0, 0.03, 0.7, {0.001, 0.03, 0.0, 0.02}, FilterKind::LowPass, 220.0, 0.0, 0.9};
    t.Add(thump, 281);
    Noise strike{0.0, 0.012, 0.3, {0.0008, 0.01, 0.0, 0.01}, FilterKind::BandPass, 1400.0, 0.0, 1.5};
    t.Add(strike, 2810);
    t.Reverb(0.2, 0.06, 0.7);
    t.Filter(FilterKind::LowPass, 2600.0);
}

// Creatures -12 and -11 (the pointer pulls): a woozy chord swelling as if
// played backwards, cut off into a wobbling "bwoing" downward.
void MakeReverser(Track& t) {
    for (const double n : {67.0, 73.0}) {
        Note swell = Tone(0.0, 0.9, NoteHz(n), Reed(9), {0.9, 0.0, 1.0, 0.05}, 0.3);
        swell.vibratoHz = 5.0;
        swell.vibratoDepth = 0.03;
        t.Add(swell);
    }
    Noise hiss{0.0, 0.9, 0.25, {0.9, 0.0, 1.0, 0.05}, FilterKind::BandPass, 2500.0, 0.0, 0.8};
    t.Add(hiss, 282);
    Note bwoing = Tone(0.95, 0.25, 900.0, Reed(5), {0.004, 0.22, 0.0, 0.15}, 0.6);
    bwoing.hzEnd = 250.0;
    bwoing.glideTime = 0.35;
    bwoing.vibratoHz = 9.0;
    bwoing.vibratoDepth = 0.04;
    t.Add(bwoing);
    t.Reverb(0.15, 0.03, 0.65);
    t.Filter(FilterKind::LowPass, 3000.0);
}

// Creatures -10 and -9 (friends are killed): two hungry chomps and a sinister
// falling tritone.
void MakeCuller(Track& t) {
    for (const double when : {0.0, 0.22}) {
        Note chomp = Tone(when, 0.05, 260.0, {{1.0, 1.0}, {2.0, 0.3, 2.0}}, {0.002, 0.06, 0.0, 0.04}, 0.8);
        chomp.hzEnd = 70.0;
        chomp.glideTime = 0.06;
        t.Add(chomp);
        Noise crunch{when, 0.03, 0.45, {0.001, 0.03, 0.0, 0.02}, FilterKind::LowPass, 1200.0, 0.0, 0.8};
        t.Add(crunch, 283 + static_cast<uint32_t>(when * 100));
    }
    Note high = Tone(0.45, 0.3, NoteHz(62), Reed(9), {0.02, 0.3, 0.7, 0.06}, 0.45);
    t.Add(high);
    Note low = Tone(0.8, 0.5, NoteHz(56), Reed(9), {0.03, 0.4, 0.7, 0.12}, 0.5);
    low.vibratoHz = 5.0;
    low.vibratoDepth = 0.01;
    low.vibratoDelay = 0.15;
    t.Add(low);
    t.Reverb(0.18, 0.05, 0.7);
    t.Filter(FilterKind::LowPass, 2200.0);
}

// Creatures -8 and -7 (both energies drain): a wobbling power-down sliding
// three octaves while the air is sucked out after it.
void MakeDrainer(Track& t) {
    for (const double n : {81.0, 88.0}) {
        Note down = Tone(0.0, 1.7, NoteHz(n), Brass(6), {0.02, 1.2, 0.2, 0.3}, 0.3);
        down.hzEnd = NoteHz(n - 36);
        down.glideTime = 1.8;
        down.tremoloHz = 9.0;
        down.tremoloDepth = 0.5;
        t.Add(down);
    }
    Noise suck{0.0, 1.6, 0.3, {0.05, 0.8, 0.0, 0.2}, FilterKind::LowPass, 4000.0, 200.0, 1.2};
    t.Add(suck, 277);
    t.Reverb(0.15, 0.04, 0.65);
    t.Filter(FilterKind::LowPass, 3500.0);
}

}  // namespace fizzant::soundgen
