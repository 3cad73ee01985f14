#pragma once
// The background music: songs from a folder (standard MIDI files and the
// recordings of kSongExtensions; the game's own are MIDI), one after
// another in random order, avoiding the songs started recently. The player is
// woken once a second by its owner (the music tick); when music is wanted and
// nothing plays, the next song starts on the second silent tick, so about two
// seconds after a song ends or the music is switched on (three at start-up).
// A song that cannot be opened or played is retried with new draws on the
// third and fourth silent ticks; after that the player waits until a song
// plays again or the music is switched on. Nothing is ever reported.
//
// The order: a draw of the shared generator modulo the number of songs, drawn
// again while it hits one of the last started songs (at most the last six, at
// most half the songs); after fifty such misses the history is forgotten and
// the first song plays.
//
// MusicPlayer holds the rule over an abstract MusicDevice, so it runs and is
// tested without any platform; MixerMusicDevice plays through SDL2_mixer.
// Everything runs on the UI thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct _Mix_Music;

namespace fizzant {

class MixerAudio;

// What the player needs of a MIDI playing device.
class MusicDevice {
public:
    virtual ~MusicDevice() = default;
    virtual bool IsPlaying() const = 0;  // a song is audible
    virtual void Close() = 0;            // stop and forget whatever it holds
    // Loads a song file; false if it cannot. A device may load in the
    // background: it is then playing (above) from Play on, and a song that
    // turns out not to load is simply never heard.
    virtual bool Open(const std::string& path) = 0;
    virtual bool Play() = 0;  // start the opened song once, asynchronously
    // On the UI thread, as often as the loop turns: hands over what a
    // background load has made ready.
    virtual void Poll() {}
};

// A device that never plays: what the game has when no audio output opens.
class NullMusicDevice final : public MusicDevice {
public:
    bool IsPlaying() const override { return false; }
    void Close() override {}
    bool Open(const std::string&) override { return false; }
    bool Play() override { return false; }
};

// The songs a folder may hold: standard MIDI files and the recordings SDL2_mixer
// reads (OGG Vorbis, MP3, FLAC, WAVE), by their extension, matched without
// regard to case; separated by ';'.
inline constexpr const char* kSongExtensions = ".mid;.ogg;.mp3;.flac;.wav";
bool IsSongName(std::string_view name);

// The desktop's music folder from the text of user-dirs.dirs (XDG_MUSIC_DIR,
// "$HOME/..." or absolute); none when it is not set or is the home folder.
std::optional<std::string> DesktopMusicFolder(std::string_view userDirs, const std::string& home);

// The open-file dialog that chooses the music folder: the player picks any
// song in the wanted folder. Empty when cancelled.
class MidiFilePicker {
public:
    static constexpr const char* kFilter = "Midi Files (*.mid)|*.mid||";
    static constexpr const char* kTitle = "Set Music Folder (by selecting any MIDI file in it)";
    virtual ~MidiFilePicker() = default;
    // A full path of an existing file, starting in `startFolder`; the current
    // directory must not change (the save files are relative to it).
    virtual std::optional<std::string> PickMidiFile(const std::string& startFolder) = 0;
};

class MusicPlayer {
public:
    static constexpr uint32_t kTickPeriodMs = 1000;  // the music tick
    static constexpr int kMaxRecent = 6;             // songs kept out of the draw at most
    static constexpr int kMaxMisses = 50;            // draws of recent songs before the history goes

    // Song draws come from the game's shared generator; tests may give their own.
    explicit MusicPlayer(std::function<int()> draw = DrawShared) : draw_(std::move(draw)) {}
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // The saved state (PREFS.SAV), given before Create.
    void LoadState(bool on, std::string songFolder);
    // The songs that come with the game, given before Create: while the
    // folder is the default "songs" and that folder holds no song, these play
    // instead. The folder itself stays "songs" (and is saved so).
    void SetShippedSongs(std::string shippedFolder) { shipped_ = std::move(shippedFolder); }
    static constexpr const char* kDefaultFolder = "songs";
    // Starts the player on `device` (which must outlive it until Close): a
    // non-empty override replaces the folder, the folder is scanned and the
    // silent count starts at -1. Ticks before this do nothing.
    void Create(MusicDevice& device, const std::string& folderOverride = "");
    // Stops the song and lets go of the device. The saved state stays readable.
    void Close();

    // The one-second music tick.
    void Tick();
    // For event loops: runs the tick when a period has passed since the last
    // one (the first call only starts the count). Ticks missed while the loop
    // was held up are not made up. Returns the milliseconds until the next
    // tick is due.
    uint32_t TickIfDue(uint32_t nowMs);
    // The Music check box: off stops the song at once; on starts the next
    // song about two seconds later.
    void SetMusicOn(bool on);
    // The Set Music Folder button: a new folder is scanned and the song stops
    // (the tick picks the next one from there). Returns the folder in force.
    std::string ChooseFolder(MidiFilePicker& picker, const std::optional<std::string>& desktopMusic = std::nullopt);
    // Where the picker opens: the folder the player chose, else the desktop's
    // music folder, else the folder whose songs play.
    std::string PickerStart(const std::optional<std::string>& desktopMusic) const;
    // The folder of a chosen file: everything before its last '/'; none
    // without a '/'.
    static std::optional<std::string> FolderOfFile(const std::string& path);

    bool MusicOn() const { return musicOn_; }
    const std::string& Folder() const { return folder_; }
    int32_t IdleSeconds() const { return idleSeconds_; }
    const std::vector<std::string>& Songs() const { return songs_; }
    const std::vector<int32_t>& Recent() const { return recent_; }

private:
    static int DrawShared();
    void ScanFolder();
    void ScanInto(const std::string& dir);
    int32_t ChooseSong();

    bool musicOn_ = true;                  // music wanted
    std::string folder_ = kDefaultFolder;  // relative to the current directory, or absolute
    std::string shipped_;                  // the game's own songs, for the default folder; empty: none
    MusicDevice* device_ = nullptr;        // the playing device; none before Create and after Close
    int32_t idleSeconds_ = -1;             // ticks counted while music is wanted but nothing plays
    std::vector<std::string> songs_;       // paths of the songs found in the folder, sorted by name
    std::vector<int32_t> recent_;          // indices into songs of the songs started lately, newest first
    std::function<int()> draw_;            // the next number 0..32767
    std::optional<uint32_t> lastTickMs_;   // when TickIfDue last ticked (or started), wrapping milliseconds
};

// The largest song file the player loads, by its name's extension; 0 for a
// kind it does not play. A MIDI file is a few hundred kilobytes at most: a
// far larger one would take the synthesiser seconds and hundreds of
// megabytes to load.
uint64_t LargestSongBytes(const std::string& path);
// Why the file is not loaded as a song (not a regular file, too large);
// empty when it may be.
std::string SongRefusal(const std::string& path);
// A song's name for a diagnostic line: in quotes, with control characters
// (a newline in a file name) written as escapes.
std::string QuotedSongName(const std::string& path);

// Plays songs on the shared SDL2_mixer output, through its built-in
// synthesiser. One song is held at a time. The size is checked on the UI
// thread; the song is loaded on a thread of its own, and the ready song is
// taken over and started by Poll on the UI thread, so the game keeps
// drawing and answering while a song loads.
class MixerMusicDevice final : public MusicDevice {
public:
    explicit MixerMusicDevice(MixerAudio& audio);  // the mixer must outlive this
    ~MixerMusicDevice() override;                  // waits for loads still under way
    MixerMusicDevice(const MixerMusicDevice&) = delete;
    MixerMusicDevice& operator=(const MixerMusicDevice&) = delete;

    bool IsPlaying() const override;  // audible, or loading to be played
    void Close() override;            // a load under way is let go (freed when it ends)
    bool Open(const std::string& path) override;
    bool Play() override;
    void Poll() override;
    bool Loading() const { return loading_ != nullptr; }
    // Polls until the load under way has ended (for tests and the end).
    void WaitForLoad();

private:
    struct MusicFree {
        void operator()(_Mix_Music* music) const;
    };
    struct Load;
    void Reap(bool wait);
    void HoldOutput();  // tells the output whether a song needs it
    MixerAudio& audio_;
    std::unique_ptr<_Mix_Music, MusicFree> music_;
    std::shared_ptr<Load> loading_;             // the song being loaded, if any
    std::vector<std::shared_ptr<Load>> letGo_;  // loads closed before they ended
    bool playWhenReady_ = false;
};

// A MixerMusicDevice on the given output, or a NullMusicDevice without one.
std::unique_ptr<MusicDevice> MakeMusicDevice(MixerAudio* audio);

}  // namespace fizzant
