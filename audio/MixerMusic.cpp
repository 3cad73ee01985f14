// The MIDI songs through SDL2_mixer's music stream.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>

#include "audio/Audio.h"
#include "audio/MusicPlayer.h"
#include "base/Diagnostics.h"

namespace fizzant {

void MixerMusicDevice::MusicFree::operator()(Mix_Music* music) const { Mix_FreeMusic(music); }

MixerMusicDevice::MixerMusicDevice(MixerAudio&) {}

MixerMusicDevice::~MixerMusicDevice() { Close(); }

bool MixerMusicDevice::IsPlaying() const { return music_ != nullptr && Mix_PlayingMusic() != 0; }

void MixerMusicDevice::Close() {
    if (music_ == nullptr) return;
    Mix_HaltMusic();
    music_.reset();
}

bool MixerMusicDevice::Open(const std::string& path) {
    Close();
    music_.reset(Mix_LoadMUS(path.c_str()));
    if (music_ == nullptr) {
        Diagnosticf("song %s not opened: %s", path.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

bool MixerMusicDevice::Play() {
    // One pass through the song; the player's tick chooses what follows.
    if (music_ == nullptr) return false;
    if (Mix_PlayMusic(music_.get(), 1) != 0) {
        Diagnosticf("song not played: %s", Mix_GetError());
        return false;
    }
    return true;
}

std::unique_ptr<MusicDevice> MakeMusicDevice(MixerAudio* audio) {
    if (audio == nullptr) return std::make_unique<NullMusicDevice>();
    return std::make_unique<MixerMusicDevice>(*audio);
}

}  // namespace fizzant
