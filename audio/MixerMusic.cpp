// The songs through SDL2_mixer's music stream, loaded off the UI thread.
#include <SDL.h>
#include <SDL_mixer.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <thread>

#include "audio/Audio.h"
#include "audio/MusicPlayer.h"
#include "base/Diagnostics.h"

namespace fizzant {

namespace {

// Only the characters of `name` are folded to lower case, so `tail` must already be given in lower
// case: "SONG.MID" matches ".mid", but no name would match ".MID". A name equal to the tail
// matches too.
bool EndsWithNoCase(std::string_view name, std::string_view tail) {
    if (name.size() < tail.size()) return false;
    return std::equal(tail.begin(), tail.end(), name.end() - static_cast<std::ptrdiff_t>(tail.size()),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
}

// The song kinds and the largest file of each.
struct SongKind {
    std::string_view extension;
    // In bytes, and inclusive: with 2ull << 20 a file of 2097152 bytes passes and one of 2097153
    // is refused. It must not be 0, which LargestSongBytes returns for an unlisted kind.
    uint64_t largest;
};
constexpr SongKind kSongKinds[] = {
    {".mid", 2ull << 20},
};

}  // namespace

uint64_t LargestSongBytes(const std::string& path) {
    for (const SongKind& kind : kSongKinds) {
        if (EndsWithNoCase(path, kind.extension)) return kind.largest;
    }
    return 0;
}

// The checks run from cheap to specific, and the first that fails gives the reason. An empty
// result means no objection, so callers test for emptiness.
std::string SongRefusal(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return "it cannot be found";
    if (!S_ISREG(info.st_mode)) return "it is not a regular file";
    const uint64_t largest = LargestSongBytes(path);
    if (largest == 0) return "it is not a kind of song the game plays";
    if (static_cast<uint64_t>(info.st_size) > largest) {
        return "it is larger than such a song can be (" + std::to_string(info.st_size) + " bytes, at most " +
               std::to_string(largest) + ")";
    }
    return {};
}

std::string QuotedSongName(const std::string& path) {
    std::string quoted = "\"";
    for (const char c : path) {
        // Where char is signed, the bytes of a UTF-8 letter are negative and would pass for
        // control characters; as unsigned they are copied unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (u < 0x20 || u == 0x7F) {
            // An escape takes four characters and the terminator: a newline becomes \x0A.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", u);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// One song being loaded. The worker writes `music` and `error`, then sets
// `done`; only then does the UI thread read them.
// An SDL thread, so that SDL's own per-thread state (the error text) goes
// with it.
struct MixerMusicDevice::Load {
    std::string path;
    SDL_Thread* worker = nullptr;
    std::atomic<bool> done{false};
    Mix_Music* music = nullptr;
    std::string error;

    void Run() {
        // The error text is the worker's own: nothing older shows through.
        SDL_ClearError();
        music = Mix_LoadMUS(path.c_str());
        if (music == nullptr) {
            // SDL keeps the error text per thread, so it is copied here on the worker; the UI
            // thread could not read it afterwards.
            const char* said = Mix_GetError();
            error = said != nullptr && said[0] != '\0' ? said : "not a song it can play";
        }
        // Must stay the last write: the release pairs with the acquire loads in Poll and Reap,
        // which makes `music` and `error` visible to them.
        done.store(true, std::memory_order_release);
    }
    static int Main(void* self) {
        static_cast<Load*>(self)->Run();
        return 0;
    }
    // Clearing the handle makes a second call harmless, since SDL_WaitThread may be used only once
    // on a thread.
    void Join() {
        if (worker != nullptr) SDL_WaitThread(worker, nullptr);
        worker = nullptr;
    }
};

void MixerMusicDevice::MusicFree::operator()(Mix_Music* music) const { Mix_FreeMusic(music); }

MixerMusicDevice::MixerMusicDevice(MixerAudio& audio) : audio_(audio) {}

MixerMusicDevice::~MixerMusicDevice() {
    // Close moves a load under way into letGo_, where Reap(true) then waits for it; in the other
    // order its thread could outlive the Load it writes to.
    Close();
    Reap(true);
}

void MixerMusicDevice::HoldOutput() {
    // Loads let go still run the synthesiser on their threads.
    audio_.HoldForMusic(music_ != nullptr || loading_ != nullptr || !letGo_.empty());
}

bool MixerMusicDevice::IsPlaying() const {
    // Counting a wanted load as playing keeps MusicPlayer::Tick from closing it as silence.
    if (loading_ != nullptr) return playWhenReady_;
    return music_ != nullptr && Mix_PlayingMusic() != 0;
}

void MixerMusicDevice::Close() {
    playWhenReady_ = false;
    if (loading_ != nullptr) letGo_.push_back(std::move(loading_));
    loading_.reset();
    if (music_ != nullptr) {
        Mix_HaltMusic();
        music_.reset();
    }
    HoldOutput();
}

bool MixerMusicDevice::Open(const std::string& path) {
    // Done before the checks, so a refused song still leaves the device empty.
    Close();
    if (const std::string refusal = SongRefusal(path); !refusal.empty()) {
        Diagnosticf("song %s not opened: %s", QuotedSongName(path).c_str(), refusal.c_str());
        return false;
    }
    // The synthesiser loads a song only for an open output.
    if (!audio_.Resume()) return false;
    auto load = std::make_shared<Load>();
    load->path = path;
    // The load lives until its thread is waited for (Poll, Reap).
    load->worker = SDL_CreateThread(&Load::Main, "song loader", load.get());
    if (load->worker == nullptr) {
        Diagnosticf("song %s not opened: no thread to load it: %s", QuotedSongName(path).c_str(), SDL_GetError());
        return false;
    }
    // True from here means only that loading has begun; a bad song shows up later, in Poll.
    loading_ = std::move(load);
    HoldOutput();
    return true;
}

bool MixerMusicDevice::Play() {
    // One pass through the song; the player's tick chooses what follows.
    if (loading_ != nullptr) {
        // Just a note for Poll, which calls Play again once the song is ready.
        playWhenReady_ = true;
        return true;
    }
    if (music_ == nullptr) return false;
    if (Mix_PlayMusic(music_.get(), 1) != 0) {
        Diagnosticf("song not played: %s", Mix_GetError());
        return false;
    }
    return true;
}

void MixerMusicDevice::Poll() {
    Reap(false);
    if (loading_ == nullptr || !loading_->done.load(std::memory_order_acquire)) return;
    // loading_ must be empty before the Play below, which would otherwise only set playWhenReady_
    // again and start nothing.
    const std::shared_ptr<Load> load = std::move(loading_);
    loading_.reset();
    load->Join();
    if (load->music == nullptr) {
        Diagnosticf("song %s not opened: %s", QuotedSongName(load->path).c_str(), load->error.c_str());
        playWhenReady_ = false;
        HoldOutput();
        return;
    }
    // The output hold needs no update, as music_ takes over from loading_ as its reason.
    music_.reset(load->music);
    load->music = nullptr;
    if (playWhenReady_) {
        playWhenReady_ = false;
        Play();
    }
}

void MixerMusicDevice::WaitForLoad() {
    // Poll empties loading_ on failure as well as success, so a bad song ends the loop too.
    while (loading_ != nullptr) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Poll();
    }
}

void MixerMusicDevice::Reap(bool wait) {
    auto finished = [wait](const std::shared_ptr<Load>& load) {
        if (!wait && !load->done.load(std::memory_order_acquire)) return false;
        load->Join();
        // Load does not free its song itself, so one that finished loading after Close is released
        // here.
        if (load->music != nullptr) Mix_FreeMusic(load->music);
        return true;
    };
    const size_t before = letGo_.size();
    letGo_.erase(std::remove_if(letGo_.begin(), letGo_.end(), finished), letGo_.end());
    // The last load let go may have been all that held the output.
    if (letGo_.size() != before) HoldOutput();
}

std::unique_ptr<MusicDevice> MakeMusicDevice(MixerAudio* audio) {
    if (audio == nullptr) return std::make_unique<NullMusicDevice>();
    return std::make_unique<MixerMusicDevice>(*audio);
}

}  // namespace fizzant
