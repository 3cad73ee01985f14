// The music player's rule: the folder scan, the one-second tick and the song order.
#include "audio/MusicPlayer.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include "rules/Random.h"

namespace fizzant {
namespace {

// Silent ticks: the song starts on the second; the third and fourth retry one
// that failed to start; from the fifth on nothing more is tried.
constexpr int32_t kFirstTry = 2;
constexpr int32_t kLastTry = 4;

// "*.mid", matched without regard to case as the music folders' origin did.
bool IsMidiName(const std::string& name) {
    constexpr std::string_view kExtension = ".mid";
    if (name.size() <= kExtension.size()) return false;
    const std::string_view tail = std::string_view(name).substr(name.size() - kExtension.size());
    return std::equal(tail.begin(), tail.end(), kExtension.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

}  // namespace

int MusicPlayer::DrawShared() { return SharedRandom().Next(); }

void MusicPlayer::LoadState(bool on, std::string songFolder) {
    musicOn = on;
    folder = std::move(songFolder);
}

void MusicPlayer::Create(MusicDevice& musicDevice, const std::string& folderOverride) {
    assert(device == nullptr && "MusicPlayer::Create runs once; Close first");
    if (!folderOverride.empty()) folder = folderOverride;
    ScanFolder();
    device = &musicDevice;
    idleSeconds = -1;
}

void MusicPlayer::Close() {
    if (device == nullptr) return;
    device->Close();
    device = nullptr;
}

void MusicPlayer::ScanFolder() {
    songs.clear();
    recent.clear();
    ScanInto(folder);
    // The default folder of the data folder first, then the game's own songs.
    if (songs.empty() && folder == kDefaultFolder && !shipped.empty()) ScanInto(shipped);
}

void MusicPlayer::ScanInto(const std::string& dir) {
    // "dir/" names the root for an empty folder, as a chosen file "/x.mid" gives.
    std::error_code error;
    std::filesystem::directory_iterator entries(dir + "/", error);
    if (error) return;
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry : entries) {
        std::error_code kindError;
        if (!entry.is_regular_file(kindError)) continue;
        std::string name = entry.path().filename().string();
        if (IsMidiName(name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) songs.push_back(dir + "/" + name);
}

void MusicPlayer::Tick() {
    if (device == nullptr) return;
    const bool playing = device->IsPlaying();
    if (!musicOn || playing) {
        idleSeconds = 0;
        return;
    }
    device->Close();
    // The count only grows while nothing plays; it stops at the top rather than wrap.
    if (idleSeconds < std::numeric_limits<int32_t>::max()) ++idleSeconds;
    if (songs.empty() || idleSeconds < kFirstTry || idleSeconds > kLastTry) return;

    const int32_t i = ChooseSong();
    recent.insert(recent.begin(), i);
    const size_t keep = std::min(songs.size() / 2, static_cast<size_t>(kMaxRecent));
    if (recent.size() > keep) recent.resize(keep);
    if (device->Open(songs[static_cast<size_t>(i)])) device->Play();
}

void MusicPlayer::TickIfDue(uint32_t nowMs) {
    if (!lastTickMs_) {
        lastTickMs_ = nowMs;
        return;
    }
    if (nowMs - *lastTickMs_ < kTickPeriodMs) return;
    Tick();
    *lastTickMs_ += kTickPeriodMs;
    if (nowMs - *lastTickMs_ >= kTickPeriodMs) lastTickMs_ = nowMs;
}

int32_t MusicPlayer::ChooseSong() {
    const int count = static_cast<int>(songs.size());
    for (int draws = 1;; ++draws) {
        const int32_t i = draw_() % count;
        if (draws == kMaxMisses + 1) {
            // Every usable draw hit a recent song: forget them and play the first.
            recent.clear();
            return 0;
        }
        if (std::find(recent.begin(), recent.end(), i) == recent.end()) return i;
    }
}

void MusicPlayer::setMusicOn(bool on) {
    musicOn = on;
    if (!on) {
        if (device != nullptr) device->Close();
    } else {
        idleSeconds = 0;
    }
}

std::optional<std::string> MusicPlayer::FolderOfFile(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    return path.substr(0, slash);
}

std::string MusicPlayer::chooseFolder(MidiFilePicker& picker) {
    const std::optional<std::string> file = picker.PickMidiFile(folder);
    if (!file) return folder;
    const std::optional<std::string> chosen = FolderOfFile(*file);
    if (!chosen) return folder;
    // Compared as strings: "songs" and the same folder's full path differ,
    // and the songs are scanned again.
    if (*chosen != folder) {
        folder = *chosen;
        ScanFolder();
        if (device != nullptr) device->Close();
    }
    return folder;
}

}  // namespace fizzant
