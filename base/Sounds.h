#pragma once
// The game's sound effects by name. Each is the number of a built-in WAVE
// sound; the engine asks for them, the screen passes them on and the audio
// plays them, and the sound generator (assets/sounds/) makes them. Which
// creature plays which is its row of the creature table
// (base/Creatures.h).
#include <array>

namespace fizzant {

namespace Sound {
inline constexpr int None = 0;  // no sound
// Game events.
inline constexpr int RoundWon = 217;
inline constexpr int Letter = 219;  // a letter landed; the word is not yet complete
inline constexpr int LifeLost = 220;
inline constexpr int WordComplete = 224;  // a letter landed and completed the word: an extra life
inline constexpr int Pop = 225;           // at least one group popped in a step
// Creatures that land.
inline constexpr int Drainer = 277;
inline constexpr int BigSpawner = 278;
inline constexpr int Spawner = 279;
inline constexpr int WildShower = 280;
inline constexpr int DoomBringer = 281;
inline constexpr int Reverser = 282;
inline constexpr int Culler = 283;
inline constexpr int Crown = 284;
inline constexpr int PushFriend = 285;
inline constexpr int SlowFriend = 286;
inline constexpr int SmallSpawner = 287;
inline constexpr int WildFriend = 288;
inline constexpr int Flyer = 289;
}  // namespace Sound

// Every sound effect the game plays, in number order.
inline constexpr std::array<int, 18> kSoundCodes = {
    Sound::RoundWon,   Sound::Letter,     Sound::LifeLost,   Sound::WordComplete, Sound::Pop,        Sound::Drainer,
    Sound::BigSpawner, Sound::Spawner,    Sound::WildShower, Sound::DoomBringer,  Sound::Reverser,   Sound::Culler,
    Sound::Crown,      Sound::PushFriend, Sound::SlowFriend, Sound::SmallSpawner, Sound::WildFriend, Sound::Flyer,
};

}  // namespace fizzant
