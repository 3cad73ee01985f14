#pragma once
// The recipes of the game's sound effects, one function per sound, and the
// table the generator walks. Each recipe fills a track of the sound's rate and
// length; the generator finishes and writes it.
#include <span>

#include "assets/sounds/Synth.h"

namespace fizzant::soundgen {

struct SoundSpec {
    int id;                // the WAVE resource number the game plays
    int rate;              // samples per second
    int fileBytes;         // size of the whole WAVE file (44-byte header + samples)
    void (*make)(Track&);  // the recipe
    const char* what;      // for the generator's listing
};

std::span<const SoundSpec> SoundTable();

// A note of the given timbre; the fields the recipes tune most.
Note Tone(double start, double length, double hz, std::vector<Partial> partials, Envelope env, double amp);

// Game events.
void MakeRoundWon(Track& t);      // 217
void MakeLetter(Track& t);        // 219
void MakeLifeLost(Track& t);      // 220
void MakeWordComplete(Track& t);  // 224
void MakePop(Track& t);           // 225
void MakeCrown(Track& t);         // 284

// Friends.
void MakePushFriend(Track& t);  // 285, creature 10
void MakeSlowFriend(Track& t);  // 286, creature 11
void MakeWildFriend(Track& t);  // 288, creature 12
void MakeRiser(Track& t);       // 289, creature 18
void MakeWildShower(Track& t);  // 280, creature 19

// Enemies.
void MakeDrainer(Track& t);       // 277, creatures -8 and -7
void MakeBigSpawner(Track& t);    // 278, creatures -16 and -15
void MakeSpawner(Track& t);       // 279, creatures -18 and -17
void MakeDoomBringer(Track& t);   // 281, creatures -14 and -13
void MakeReverser(Track& t);      // 282, creatures -12 and -11
void MakeCuller(Track& t);        // 283, creatures -10 and -9
void MakeSmallSpawner(Track& t);  // 287, creatures -20 and -19

}  // namespace fizzant::soundgen
