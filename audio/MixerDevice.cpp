// The effects and the shared mixer output through SDL2_mixer.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "assets/Resources.h"
#include "audio/Audio.h"
#include "base/Diagnostics.h"

namespace fizzant {
namespace {

// The effects' own channel, kept out of the mixer's pick of free channels.
constexpr int kEffectChannel = 0;

// Output format: what every WAVE sound is converted to when it is decoded.
constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;
// The output's buffer: an effect is heard at most this long after it is asked
// for, about 46 ms, and the audio thread wakes about 22 times a second.
constexpr int kOutputBufferFrames = 2048;

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::Open() {
    // The music plays MIDI through the mixer's built-in synthesiser, which
    // reports a song's end exactly; the hint must be set before opening.
    SDL_SetHint("SDL_MIXER_DISABLE_FLUIDSYNTH", "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Diagnosticf("no audio: %s", SDL_GetError());
        return nullptr;
    }
    auto audio = std::make_unique<MixerAudio>(OpenKey{});
    if (!audio->OpenDevice()) {
        Diagnosticf("no audio: %s", Mix_GetError());
        return nullptr;  // the subsystem goes with the object
    }
    // Songs of a player's folder may be recordings too; a decoder that is
    // missing only means those songs do not open.
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
    return audio;
}

bool MixerAudio::OpenDevice() {
    // Reopened, the output takes the format it first had, whatever the
    // system offers now: the effects were converted to it.
    const bool first = rate_ == 0;
    const int opened = first ? Mix_OpenAudio(kOutputRate, AUDIO_S16SYS, kOutputChannels, kOutputBufferFrames)
                             : Mix_OpenAudioDevice(rate_, AUDIO_S16SYS, channels_, kOutputBufferFrames, nullptr, 0);
    if (opened != 0) return false;
    open_ = true;
    silenceStarted_ = false;
    Uint16 format = 0;
    Mix_QuerySpec(&rate_, &format, &channels_);
    Mix_ReserveChannels(kEffectChannel + 1);
    Mix_Volume(kEffectChannel, MixerVolume(effectsVolume_));
    Mix_VolumeMusic(MixerVolume(musicVolume_));
    return true;
}

MixerAudio::~MixerAudio() {
    if (open_) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::Resume() {
    if (open_) return true;
    if (OpenDevice()) {
        resumeFailed_ = false;
        return true;
    }
    if (!resumeFailed_) Diagnosticf("no audio: %s", Mix_GetError());
    resumeFailed_ = true;
    return false;
}

void MixerAudio::SuspendWhenSilent(uint32_t nowMs) {
    if (!open_) return;
    if (musicHeld_ || Mix_Playing(-1) != 0 || Mix_PlayingMusic() != 0) {
        silenceStarted_ = false;
        return;
    }
    if (!silenceStarted_) {
        silenceStarted_ = true;
        lastAudibleMs_ = nowMs;
        return;
    }
    if (nowMs - lastAudibleMs_ < kSilenceBeforeSuspendMs) return;
    Mix_CloseAudio();
    open_ = false;
}

// Adding 50 rounds to the nearest step instead of down: 99 per cent gives 127, where plain
// division would give 126.
int MixerVolume(int percent) { return (std::clamp(percent, 0, 100) * MIX_MAX_VOLUME + 50) / 100; }

void MixerAudio::SetEffectsVolume(int percent) {
    effectsVolume_ = percent;
    if (open_) Mix_Volume(kEffectChannel, MixerVolume(percent));
}

void MixerAudio::SetMusicVolume(int percent) {
    musicVolume_ = percent;
    if (open_) Mix_VolumeMusic(MixerVolume(percent));
}

std::string FindMidiConfig(const char* setByProgram, const char* environment,
                           const std::function<bool(const std::string&)>& exists) {
    // The order the mixer's synthesiser tries them in.
    for (const char* candidate : {setByProgram, environment}) {
        // Null and empty candidates are skipped, and a path that doesn't exist falls through to
        // the next one rather than ending the search.
        if (candidate != nullptr && *candidate != '\0' && exists(candidate)) return candidate;
    }
    for (const char* system : {"/etc/timidity.cfg", "/etc/timidity/freepats.cfg"}) {
        if (exists(system)) return system;
    }
    return {};
}

AudioFacts QueryAudioFacts(MixerAudio* audio) {
    AudioFacts f;
    f.open = audio != nullptr;
    if (const char* driver = SDL_GetCurrentAudioDriver()) f.driver = driver;
    if (!f.open) return f;
    f.rate = audio->Rate();
    f.channels = audio->Channels();
    if (!audio->MusicDecodersKnown()) {
        // The decoders are the open output's: a suspended one opens to be
        // asked, the first time only.
        if (!audio->Resume()) return f;
        // The MIDI synthesiser starts with the first song; asked for now, it
        // says whether it can start at all.
        Mix_Init(MIX_INIT_MID);
        std::vector<std::string> decoders;
        for (int i = 0; i < Mix_GetNumMusicDecoders(); ++i) {
            if (const char* name = Mix_GetMusicDecoder(i)) decoders.emplace_back(name);
        }
        audio->KeepMusicDecoders(std::move(decoders));
    }
    f.musicDecoders = audio->MusicDecoders();
    f.midiConfig = FindMidiConfig(Mix_GetTimidityCfg(), SDL_getenv("TIMIDITY_CFG"), [](const std::string& path) {
        std::error_code ec;
        return std::filesystem::is_regular_file(path, ec);
    });
    return f;
}

std::string DescribeAudio(const AudioFacts& f) {
    if (!f.open) return "Sound: no audio output" + (f.driver.empty() ? std::string() : " (driver " + f.driver + ")");
    std::string line = "Sound: " + (f.driver.empty() ? std::string("unknown driver") : f.driver) + ", " +
                       std::to_string(f.rate) + " Hz " +
                       (f.channels == 1   ? "mono"
                        : f.channels == 2 ? "stereo"
                                          : std::to_string(f.channels) + " channels");
    const bool midi = std::find(f.musicDecoders.begin(), f.musicDecoders.end(), "MIDI") != f.musicDecoders.end();
    if (!midi) {
        line += f.midiConfig.empty() ? "; music: no MIDI synthesiser, no instrument set (sound font) found"
                                     : "; music: no MIDI synthesiser";
    } else if (f.midiConfig.empty()) {
        line += "; music: MIDI by the built-in synthesiser, but no instrument set (sound font) found";
    } else {
        line += "; music: MIDI by the built-in synthesiser with " + f.midiConfig;
    }
    return line;
}

void MixerEffectDevice::ChunkFree::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

MixerEffectDevice::MixerEffectDevice(MixerAudio& audio) : audio_(audio) {}

std::vector<uint8_t> ConvertWave(const uint8_t* data, size_t size, std::vector<uint8_t>& work) {
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (!Mix_QuerySpec(&rate, &format, &channels)) {
        SDL_SetError("the audio output is not open");
        return {};
    }
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1, &spec, &samples, &length) == nullptr)
        return {};
    const std::unique_ptr<Uint8, decltype(&SDL_free)> owned(samples, &SDL_free);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, static_cast<int>(spec.freq), format,
                          static_cast<Uint8>(channels), rate) < 0)
        return {};
    const Uint32 frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    cvt.len = static_cast<int>(length - length % std::max<Uint32>(frameBytes, 1));
    // The conversion works in place in a buffer len_mult times the input,
    // shared by all the sounds; each keeps only what it converted to.
    const size_t workBytes = static_cast<size_t>(cvt.len) * static_cast<size_t>(cvt.len_mult);
    if (work.size() < workBytes) work.resize(workBytes);
    std::copy_n(samples, cvt.len, work.data());
    cvt.buf = work.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return {};
    const size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : static_cast<size_t>(cvt.len);
    return {work.data(), work.data() + converted};
}

void MixerEffectDevice::Prepare() {
    // The sounds are converted to the output's format, which only an open output tells.
    if (prepared_ || !audio_.Resume()) return;
    prepared_ = true;
    std::vector<uint8_t> work;
    sounds_.reserve(WaveResources().size());
    for (const EmbeddedResource& wave : WaveResources()) {
        std::vector<uint8_t> samples = ConvertWave(wave.data, wave.size, work);
        Mix_Chunk* chunk =
            samples.empty() ? nullptr : Mix_QuickLoad_RAW(samples.data(), static_cast<Uint32>(samples.size()));
        if (chunk == nullptr) {
            Diagnosticf("sound %d not loaded: %s", wave.number, Mix_GetError());
            continue;
        }
        sounds_.push_back({wave.number, std::move(samples), std::unique_ptr<Mix_Chunk, ChunkFree>(chunk)});
    }
}

// A suspended output has no channels to ask or halt.
MixerEffectDevice::~MixerEffectDevice() {
    if (!audio_.Suspended()) Mix_HaltChannel(kEffectChannel);
}

bool MixerEffectDevice::IsPlaying() const { return !audio_.Suspended() && Mix_Playing(kEffectChannel) != 0; }

bool MixerEffectDevice::Play(int id) {
    Prepare();
    for (const Loaded& s : sounds_) {
        if (s.id == id) return audio_.Resume() && Mix_PlayChannel(kEffectChannel, s.chunk.get(), 0) == kEffectChannel;
    }
    return false;
}

// Callers get a usable device either way and need no null check.
std::unique_ptr<EffectDevice> MakeEffectDevice(MixerAudio* audio) {
    if (audio == nullptr) return std::make_unique<NullEffectDevice>();
    return std::make_unique<MixerEffectDevice>(*audio);
}

}  // namespace fizzant
