#include "audio/Audio.h"

namespace fizzant {

void SoundEffects::PlaySound(int id) {
    if (!soundOn) return;
    // The pop never cuts anything off; nothing but the two long event sounds
    // cuts off the two long event sounds.
    const bool longEvent = id == kRoundWon || id == kLifeLost;
    const bool noStop = id == kPop || (!longEvent && (lastSoundId == kRoundWon || lastSoundId == kLifeLost));
    if (noStop && device.IsPlaying()) return;
    if (device.Play(id)) lastSoundId = id;
}

}  // namespace fizzant
