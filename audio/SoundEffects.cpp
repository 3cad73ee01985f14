#include "audio/Audio.h"

namespace fizzant {

void SoundEffects::PlaySound(int id) {
    if (!soundOn_) return;
    // The pop never cuts anything off; nothing but the two long event sounds
    // cuts off the two long event sounds.
    const bool longEvent = id == kRoundWon || id == kLifeLost;
    const bool noStop = id == kPop || (!longEvent && (lastSoundId_ == kRoundWon || lastSoundId_ == kLifeLost));
    if (noStop && device_.IsPlaying()) return;
    if (device_.Play(id)) lastSoundId_ = id;
}

}  // namespace fizzant
