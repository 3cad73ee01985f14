// The mixer's functions the game calls, each forwarded to the mixer library,
// which is opened at the first of them rather than with the program: it
// brings some forty libraries of decoders and synthesisers with it, and
// loading them all at the exec would hold the control panel back. A mixer
// function the game starts to call is added here; the link names any that
// is missing.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include "base/Diagnostics.h"

namespace {

constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

void* Library() {
    static void* const library = [] {
        void* opened = dlopen(kMixerLibrary, RTLD_LAZY | RTLD_LOCAL);
        if (opened == nullptr) fizzant::Diagnosticf("no sound mixer: %s", dlerror());
        return opened;
    }();
    return library;
}

// The library's own function of that name, or nullptr.
template <typename F>
F Find(const char* name) {
    void* library = Library();
    return library != nullptr ? reinterpret_cast<F>(dlsym(library, name)) : nullptr;
}

// What a call answers without the library, as the mixer answers a failure.
template <typename R>
R Missing(R failure) {
    SDL_SetError("the sound mixer library could not be opened");
    return failure;
}

}  // namespace

// Each forwarder looks its function up once.
#define FIZZANT_MIXER_FUNCTION(name) static const auto real = Find<decltype(&name)>(#name)

int SDLCALL Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
    FIZZANT_MIXER_FUNCTION(Mix_OpenAudio);
    return real ? real(frequency, format, channels, chunksize) : Missing(-1);
}

int SDLCALL Mix_OpenAudioDevice(int frequency, Uint16 format, int channels, int chunksize, const char* device,
                                int allowed_changes) {
    FIZZANT_MIXER_FUNCTION(Mix_OpenAudioDevice);
    return real ? real(frequency, format, channels, chunksize, device, allowed_changes) : Missing(-1);
}

void SDLCALL Mix_CloseAudio(void) {
    FIZZANT_MIXER_FUNCTION(Mix_CloseAudio);
    if (real) real();
}

int SDLCALL Mix_QuerySpec(int* frequency, Uint16* format, int* channels) {
    FIZZANT_MIXER_FUNCTION(Mix_QuerySpec);
    return real ? real(frequency, format, channels) : Missing(0);
}

int SDLCALL Mix_Init(int flags) {
    FIZZANT_MIXER_FUNCTION(Mix_Init);
    return real ? real(flags) : Missing(0);
}

int SDLCALL Mix_ReserveChannels(int num) {
    FIZZANT_MIXER_FUNCTION(Mix_ReserveChannels);
    return real ? real(num) : Missing(0);
}

int SDLCALL Mix_Volume(int channel, int volume) {
    FIZZANT_MIXER_FUNCTION(Mix_Volume);
    return real ? real(channel, volume) : Missing(0);
}

int SDLCALL Mix_VolumeMusic(int volume) {
    FIZZANT_MIXER_FUNCTION(Mix_VolumeMusic);
    return real ? real(volume) : Missing(0);
}

int SDLCALL Mix_GetNumMusicDecoders(void) {
    FIZZANT_MIXER_FUNCTION(Mix_GetNumMusicDecoders);
    return real ? real() : Missing(0);
}

const char* SDLCALL Mix_GetMusicDecoder(int index) {
    FIZZANT_MIXER_FUNCTION(Mix_GetMusicDecoder);
    return real ? real(index) : Missing<const char*>(nullptr);
}

const char* SDLCALL Mix_GetTimidityCfg(void) {
    FIZZANT_MIXER_FUNCTION(Mix_GetTimidityCfg);
    return real ? real() : Missing<const char*>(nullptr);
}

Mix_Chunk* SDLCALL Mix_LoadWAV_RW(SDL_RWops* src, int freesrc) {
    FIZZANT_MIXER_FUNCTION(Mix_LoadWAV_RW);
    if (real) return real(src, freesrc);
    if (freesrc != 0 && src != nullptr) SDL_RWclose(src);
    return Missing<Mix_Chunk*>(nullptr);
}

Mix_Chunk* SDLCALL Mix_QuickLoad_RAW(Uint8* mem, Uint32 len) {
    FIZZANT_MIXER_FUNCTION(Mix_QuickLoad_RAW);
    return real ? real(mem, len) : Missing<Mix_Chunk*>(nullptr);
}

void SDLCALL Mix_FreeChunk(Mix_Chunk* chunk) {
    FIZZANT_MIXER_FUNCTION(Mix_FreeChunk);
    if (real) real(chunk);
}

int SDLCALL Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
    FIZZANT_MIXER_FUNCTION(Mix_PlayChannel);
    return real ? real(channel, chunk, loops) : Missing(-1);
}

int SDLCALL Mix_Playing(int channel) {
    FIZZANT_MIXER_FUNCTION(Mix_Playing);
    return real ? real(channel) : Missing(0);
}

int SDLCALL Mix_HaltChannel(int channel) {
    FIZZANT_MIXER_FUNCTION(Mix_HaltChannel);
    return real ? real(channel) : Missing(0);
}

Mix_Music* SDLCALL Mix_LoadMUS(const char* file) {
    FIZZANT_MIXER_FUNCTION(Mix_LoadMUS);
    return real ? real(file) : Missing<Mix_Music*>(nullptr);
}

void SDLCALL Mix_FreeMusic(Mix_Music* music) {
    FIZZANT_MIXER_FUNCTION(Mix_FreeMusic);
    if (real) real(music);
}

int SDLCALL Mix_PlayMusic(Mix_Music* music, int loops) {
    FIZZANT_MIXER_FUNCTION(Mix_PlayMusic);
    return real ? real(music, loops) : Missing(-1);
}

int SDLCALL Mix_PlayingMusic(void) {
    FIZZANT_MIXER_FUNCTION(Mix_PlayingMusic);
    return real ? real() : Missing(0);
}

int SDLCALL Mix_HaltMusic(void) {
    FIZZANT_MIXER_FUNCTION(Mix_HaltMusic);
    return real ? real() : Missing(0);
}
