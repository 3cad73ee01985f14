#include "audio/Audio.h"

namespace fizzant {

void SoundEffects::PlaySound(int id) {
    if (!soundOn_) return;
    // The pop never cuts anything off; nothing but the two long event sounds
    // cuts off the two long event sounds.
    const bool longEvent = id == Sound::RoundWon || id == Sound::LifeLost;
    const bool noStop =
        id == Sound::Pop || (!longEvent && (lastSoundId_ == Sound::RoundWon || lastSoundId_ == Sound::LifeLost));
    if (noStop && device_.IsPlaying()) return;
    if (device_.Play(id)) lastSoundId_ = id;
}

}  // namespace fizzant
