#pragma once
// Where the game screen sends the sound effects the engine asks for. The
// window connects it to the audio device; without one the sounds are dropped.
namespace fizzant {

class SoundSink {
public:
    virtual ~SoundSink() = default;
    virtual void PlaySound(int id) = 0;  // a built-in WAVE sound's number
};

}  // namespace fizzant
