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

#include "base/Random.h"

namespace fizzant {
namespace {

// Silent ticks: the song starts on the second; the third and fourth retry one
// that failed to start; from the fifth on nothing more is tried.
constexpr int32_t kFirstTry = 2;
constexpr int32_t kLastTry = 4;

}  // namespace

bool IsSongName(std::string_view name) {
    std::string_view rest = kSongExtensions;
    while (!rest.empty()) {
        const size_t end = std::min(rest.find(';'), rest.size());
        const std::string_view extension = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        // Matched without regard to case, and never the whole name.
        if (name.size() <= extension.size()) continue;
        const std::string_view tail = name.substr(name.size() - extension.size());
        if (std::equal(tail.begin(), tail.end(), extension.begin(),
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; })) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> DesktopMusicFolder(std::string_view userDirs, const std::string& home) {
    std::optional<std::string> found;
    size_t at = 0;
    while (at < userDirs.size()) {
        const size_t end = std::min(userDirs.find('\n', at), userDirs.size());
        std::string_view line = userDirs.substr(at, end - at);
        at = end + 1;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        constexpr std::string_view kKey = "XDG_MUSIC_DIR=\"";
        if (line.substr(0, kKey.size()) != kKey) continue;
        line.remove_prefix(kKey.size());
        const size_t close = line.find('"');
        if (close == std::string_view::npos) continue;
        std::string_view value = line.substr(0, close);
        // "$HOME/..." or an absolute path; the home folder itself means none.
        std::string path;
        if (value.substr(0, 5) == "$HOME") {
            if (home.empty()) continue;
            value.remove_prefix(5);
            path = home + std::string(value);
        } else if (!value.empty() && value.front() == '/') {
            path = std::string(value);
        } else {
            continue;
        }
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        std::string homeTrimmed = home;
        while (homeTrimmed.size() > 1 && homeTrimmed.back() == '/') homeTrimmed.pop_back();
        found = path == homeTrimmed ? std::nullopt : std::optional<std::string>(path);
    }
    return found;
}

int MusicPlayer::DrawShared() { return SharedRandom().Next(); }

void MusicPlayer::LoadState(bool on, std::string songFolder) {
    musicOn_ = on;
    folder_ = std::move(songFolder);
}

void MusicPlayer::Create(MusicDevice& musicDevice, const std::string& folderOverride) {
    assert(device_ == nullptr && "MusicPlayer::Create runs once; Close first");
    if (!folderOverride.empty()) folder_ = folderOverride;
    ScanFolder();
    device_ = &musicDevice;
    idleSeconds_ = -1;
}

void MusicPlayer::Close() {
    if (device_ == nullptr) return;
    device_->Close();
    device_ = nullptr;
}

void MusicPlayer::ScanFolder() {
    songs_.clear();
    recent_.clear();
    ScanInto(folder_);
    // The default folder of the data folder first, then the game's own songs.
    if (songs_.empty() && folder_ == kDefaultFolder && !shipped_.empty()) ScanInto(shipped_);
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
        if (IsSongName(name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) songs_.push_back(dir + "/" + name);
}

void MusicPlayer::Tick() {
    if (device_ == nullptr) return;
    device_->Poll();
    const bool playing = device_->IsPlaying();
    if (!musicOn_ || playing) {
        idleSeconds_ = 0;
        return;
    }
    device_->Close();
    // The count only grows while nothing plays; it stops at the top rather than wrap.
    if (idleSeconds_ < std::numeric_limits<int32_t>::max()) ++idleSeconds_;
    if (songs_.empty() || idleSeconds_ < kFirstTry || idleSeconds_ > kLastTry) return;

    const int32_t i = ChooseSong();
    recent_.insert(recent_.begin(), i);
    const size_t keep = std::min(songs_.size() / 2, static_cast<size_t>(kMaxRecent));
    if (recent_.size() > keep) recent_.resize(keep);
    if (device_->Open(songs_[static_cast<size_t>(i)])) device_->Play();
}

uint32_t MusicPlayer::TickIfDue(uint32_t nowMs) {
    if (device_ != nullptr) device_->Poll();
    if (!lastTickMs_) {
        lastTickMs_ = nowMs;
    } else if (nowMs - *lastTickMs_ >= kTickPeriodMs) {
        Tick();
        *lastTickMs_ += kTickPeriodMs;
        if (nowMs - *lastTickMs_ >= kTickPeriodMs) lastTickMs_ = nowMs;
    }
    return kTickPeriodMs - (nowMs - *lastTickMs_);
}

int32_t MusicPlayer::ChooseSong() {
    const int count = static_cast<int>(songs_.size());
    for (int draws = 1;; ++draws) {
        const int32_t i = draw_() % count;
        if (draws == kMaxMisses + 1) {
            // Every usable draw hit a recent song: forget them and play the first.
            recent_.clear();
            return 0;
        }
        if (std::find(recent_.begin(), recent_.end(), i) == recent_.end()) return i;
    }
}

void MusicPlayer::SetMusicOn(bool on) {
    musicOn_ = on;
    if (!on) {
        if (device_ != nullptr) device_->Close();
    } else {
        idleSeconds_ = 0;
    }
}

std::optional<std::string> MusicPlayer::FolderOfFile(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    return path.substr(0, slash);
}

std::string MusicPlayer::PickerStart(const std::optional<std::string>& desktopMusic) const {
    std::error_code error;
    const auto isFolder = [&error](const std::string& f) {
        return !f.empty() && std::filesystem::is_directory(f, error);
    };
    // A folder the player chose, then the desktop's music folder, then the songs that play.
    if (folder_ != kDefaultFolder && isFolder(folder_)) return folder_;
    if (desktopMusic && isFolder(*desktopMusic)) return *desktopMusic;
    if (isFolder(folder_) || shipped_.empty()) return folder_;
    return shipped_;
}

std::string MusicPlayer::ChooseFolder(MidiFilePicker& picker, const std::optional<std::string>& desktopMusic) {
    const std::optional<std::string> file = picker.PickMidiFile(PickerStart(desktopMusic));
    if (!file) return folder_;
    const std::optional<std::string> chosen = FolderOfFile(*file);
    if (!chosen) return folder_;
    // Compared as strings: "songs" and the same folder's full path differ,
    // and the songs are scanned again.
    if (*chosen != folder_) {
        folder_ = *chosen;
        ScanFolder();
        if (device_ != nullptr) device_->Close();
    }
    return folder_;
}

}  // namespace fizzant
