#pragma once
// (The background music is audio/MusicPlayer.h.)
// Sound effects. The game asks for an effect by the number of its built-in
// WAVE sound (named in base/Sounds.h, built in by assets/Resources.h). One
// effect plays at a time, asynchronously; a request either cuts off the effect
// still audible or is refused and lost (there is no queue), by this rule:
//   - RoundWon (217) and LifeLost (220) always start;
//   - Pop (225) starts only into silence;
//   - any other sound starts unless the effect still audible is RoundWon or LifeLost.
// With sound off nothing is asked of the device. A sound that cannot be played
// (no audio device, no such WAVE) is dropped silently.
//
// SoundEffects holds the rule over an abstract EffectDevice, so it runs and is
// tested without any platform; MixerEffectDevice plays through SDL2_mixer.
// PlaySound and SetSoundOn both run on the UI thread, which steps the game and
// handles the control panel; no other thread touches the effects' state.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Sounds.h"

struct Mix_Chunk;

namespace fizzant {

// What the effects need of an audio output.
class EffectDevice {
public:
    virtual ~EffectDevice() = default;
    virtual bool IsPlaying() const = 0;  // an effect is still audible
    virtual bool Play(int id) = 0;       // cut off any effect and start WAVE id; false if it could not start
    virtual void Prepare() {}            // readies what Play needs; the first Play does it when not done
};

// A device that never plays: what the game has when no audio output opens.
class NullEffectDevice final : public EffectDevice {
public:
    bool IsPlaying() const override { return false; }
    bool Play(int) override { return false; }
};

class SoundEffects {
public:
    explicit SoundEffects(EffectDevice& output) : device_(output) {}  // the device must outlive this

    void PlaySound(int id);                           // request effect id under the rule above
    int LastSoundId() const { return lastSoundId_; }  // the last sound that started; Sound::Pop before any
    void SetSoundOn(bool on) { soundOn_ = on; }

private:
    EffectDevice& device_;
    bool soundOn_ = true;           // the player's Sounds option
    int lastSoundId_ = Sound::Pop;  // the last sound that started
};

// The SDL2_mixer output (44100 Hz stereo); the effects and the music share
// it. At most one exists at a time.
//
// While it plays, SDL's audio thread wakes for every buffer (about 22 times a
// second), silence or not. So once nothing has been heard for a while and no
// song is held, SuspendWhenSilent closes the device and the thread ends; the
// next effect or song reopens it (Resume) within a few milliseconds, before
// its first buffer is mixed. The volumes and the effects' channel are set
// again on every reopening.
class MixerAudio {
    struct OpenKey {
        explicit OpenKey() = default;
    };

public:
    // How long the output stays open after the last sound ends: long enough
    // that clicks in a dialog do not open and close it again and again.
    static constexpr uint32_t kSilenceBeforeSuspendMs = 1000;

    // Opens the system's audio output; null, with one line on stderr, when it cannot.
    static std::unique_ptr<MixerAudio> Open();
    explicit MixerAudio(OpenKey) {}  // made only by Open
    ~MixerAudio();
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // The player's volumes, 0 to 100 per cent, at once and for every sound or
    // song from now on: the effects' channel and the music stream. The Sounds
    // and Music options still switch them off whatever the volume.
    void SetEffectsVolume(int percent);
    void SetMusicVolume(int percent);

    // Reopens a suspended output; false, with one line on stderr the first
    // time, when it cannot (the next request tries again).
    bool Resume();
    // On the UI thread, now and then: closes the output once nothing has been
    // audible for kSilenceBeforeSuspendMs (wrapping milliseconds) and no song
    // is held. The silence counts from the first call that finds it. Closing
    // waits for the audio thread to finish its buffer (up to one buffer's
    // length), so the caller asks while nothing on screen moves.
    void SuspendWhenSilent(uint32_t nowMs);
    bool Suspended() const { return !open_; }
    // A song is loading, loaded or playing: the output stays open (the
    // mixer's synthesiser lives only while it is).
    void HoldForMusic(bool held) { musicHeld_ = held; }

    // What the output runs at, kept for while it is suspended.
    int Rate() const { return rate_; }
    int Channels() const { return channels_; }
    // The music decoders, once asked of the open output: they do not change
    // while the game runs, so a suspended output need not open to be asked.
    const std::vector<std::string>& MusicDecoders() const { return musicDecoders_; }
    bool MusicDecodersKnown() const { return musicDecodersKnown_; }
    void KeepMusicDecoders(std::vector<std::string> decoders) {
        musicDecoders_ = std::move(decoders);
        musicDecodersKnown_ = true;
    }

private:
    bool OpenDevice();
    bool open_ = false;
    bool musicHeld_ = false;
    bool resumeFailed_ = false;  // told once
    int effectsVolume_ = 100;
    int musicVolume_ = 100;
    int rate_ = 0;
    int channels_ = 0;
    uint32_t lastAudibleMs_ = 0;
    bool silenceStarted_ = false;
    std::vector<std::string> musicDecoders_;
    bool musicDecodersKnown_ = false;
};

// A volume in per cent as the mixer counts it (0 to 128), clamped to the range.
int MixerVolume(int percent);

// What the sound output runs on, for the troubleshooting line.
struct AudioFacts {
    bool open = false;   // the output is open
    std::string driver;  // SDL's audio driver ("pulseaudio", "alsa", ...)
    int rate = 0;        // samples per second
    int channels = 0;
    std::vector<std::string> musicDecoders;  // SDL2_mixer's, in its order ("MIDI", ...)
    std::string midiConfig;                  // the MIDI synthesiser's instrument set; empty: none found
};

// The facts of the output that is open now (or that none is).
AudioFacts QueryAudioFacts(MixerAudio* audio);

// The built-in MIDI synthesiser's instrument configuration, where it looks
// for one: one set for the program, the TIMIDITY_CFG variable, then the
// system's files. Empty when none exists.
std::string FindMidiConfig(const char* setByProgram, const char* environment,
                           const std::function<bool(const std::string&)>& exists);

// One line for the player: "Sound: pulseaudio, 44100 Hz stereo; music: MIDI
// by the built-in synthesiser with /etc/timidity/freepats.cfg".
std::string DescribeAudio(const AudioFacts& facts);

// Plays the built-in WAVE sounds on one mixer channel of its own. Every sound
// is decoded once, by Prepare (or the first Play): decoding them all takes
// tens of milliseconds, which the start of the program need not wait for.
class MixerEffectDevice final : public EffectDevice {
public:
    explicit MixerEffectDevice(MixerAudio& audio);  // the mixer must outlive this
    ~MixerEffectDevice() override;
    MixerEffectDevice(const MixerEffectDevice&) = delete;
    MixerEffectDevice& operator=(const MixerEffectDevice&) = delete;

    bool IsPlaying() const override;
    bool Play(int id) override;
    void Prepare() override;

private:
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct Loaded {
        int id;
        std::vector<uint8_t> samples;                 // in the output's format, exactly as long as the sound
        std::unique_ptr<Mix_Chunk, ChunkFree> chunk;  // plays samples; freed first
    };
    MixerAudio& audio_;
    std::vector<Loaded> sounds_;
    bool prepared_ = false;
};

// A WAVE file's samples converted to the open output's format, as the mixer
// converts them when it loads a WAVE, and no longer than they are. work is
// the conversion's scratch buffer, grown as needed and kept for the next
// sound. Empty, with SDL's error set, when the file cannot be read.
std::vector<uint8_t> ConvertWave(const uint8_t* data, size_t size, std::vector<uint8_t>& work);

// A MixerEffectDevice on the given output, or a NullEffectDevice without one.
std::unique_ptr<EffectDevice> MakeEffectDevice(MixerAudio* audio);

}  // namespace fizzant
