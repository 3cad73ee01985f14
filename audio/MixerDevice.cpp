// The effects and the shared mixer output through SDL2_mixer.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

#include "assets/Resources.h"
#include "audio/Audio.h"

namespace fizzant {
namespace {

// The effects' own channel, kept out of the mixer's pick of free channels.
constexpr int kEffectChannel = 0;

// Output format: what every WAVE sound is converted to when it is decoded.
constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kOutputBufferFrames = 1024;  // about 23 ms

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::Open() {
    // The music plays MIDI through the mixer's built-in synthesiser, which
    // reports a song's end exactly; the hint must be set before opening.
    SDL_SetHint("SDL_MIXER_DISABLE_FLUIDSYNTH", "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "fizzant: no audio: %s\n", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(kOutputRate, AUDIO_S16SYS, kOutputChannels, kOutputBufferFrames) != 0) {
        std::fprintf(stderr, "fizzant: no audio: %s\n", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_ReserveChannels(kEffectChannel + 1);
    return std::make_unique<MixerAudio>(OpenKey{});
}

MixerAudio::~MixerAudio() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerEffectDevice::ChunkFree::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

MixerEffectDevice::MixerEffectDevice(MixerAudio&) {}

void MixerEffectDevice::Prepare() {
    if (prepared_) return;
    prepared_ = true;
    for (const EmbeddedResource& wave : WaveResources()) {
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wave.data, static_cast<int>(wave.size)), 1);
        if (chunk == nullptr) {
            std::fprintf(stderr, "fizzant: sound %d not loaded: %s\n", wave.number, Mix_GetError());
            continue;
        }
        sounds_.push_back({wave.number, std::unique_ptr<Mix_Chunk, ChunkFree>(chunk)});
    }
}

MixerEffectDevice::~MixerEffectDevice() { Mix_HaltChannel(kEffectChannel); }

bool MixerEffectDevice::IsPlaying() const { return Mix_Playing(kEffectChannel) != 0; }

bool MixerEffectDevice::Play(int id) {
    Prepare();
    for (const Loaded& s : sounds_) {
        if (s.id == id) return Mix_PlayChannel(kEffectChannel, s.chunk.get(), 0) == kEffectChannel;
    }
    return false;
}

std::unique_ptr<EffectDevice> MakeEffectDevice(MixerAudio* audio) {
    if (audio == nullptr) return std::make_unique<NullEffectDevice>();
    return std::make_unique<MixerEffectDevice>(*audio);
}

}  // namespace fizzant
