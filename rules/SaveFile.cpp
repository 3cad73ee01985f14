#include "rules/SaveFile.h"

#include "rules/GameOptions.h"
#include "rules/SpeedMarks.h"

#include <cerrno>
#include <string_view>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fizzant {

SaveFolderLock::SaveFolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kLockFileName;
    // Never through a link, and never waiting on a FIFO put in its place.
    constexpr int kFlags = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    if (fd_ < 0) {
        // A lock file that exists but is not ours to write still locks.
        const int made = errno;
        fd_ = ::open(file.c_str(), O_RDONLY | kFlags);
        if (fd_ < 0) {
            errno = errno == ENOENT ? made : errno;
            problem_ = errno == ELOOP ? file.string() + " is a symbolic link" : FileErrorReason("cannot open", file);
            return;
        }
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem_ = file.string() + " is " +
                   (S_ISDIR(info.st_mode)    ? "a folder"
                    : S_ISFIFO(info.st_mode) ? "a FIFO"
                                             : "not a regular file") +
                   ", not a lock file";
        ::close(fd_);
        fd_ = -1;
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    state_ = errno == EWOULDBLOCK ? State::HeldElsewhere : State::Unavailable;
    problem_ = FileErrorReason("cannot lock", file);
    ::close(fd_);
    fd_ = -1;
}

SaveFolderLock::~SaveFolderLock() {
    // Closing drops the lock; the file itself is left for the next run.
    if (fd_ >= 0) ::close(fd_);
}

std::string SizeRefusal(const std::filesystem::path& file, uint64_t bytes, uint64_t maxBytes) {
    if (bytes <= maxBytes) return {};
    return file.filename().string() + " would be larger than such a file can be (" + SizeAgainstLimit(bytes, maxBytes) +
           "), so the one from before is kept";
}

bool WriteSaveFile(const std::filesystem::path& file, std::span<const uint8_t> bytes, uint64_t maxBytes,
                   std::string* error, bool* tooLarge) {
    std::string refusal = SizeRefusal(file, bytes.size(), maxBytes);
    if (tooLarge != nullptr) *tooLarge = !refusal.empty();
    if (refusal.empty()) return WriteFileAtomically(file, bytes, error);
    if (error != nullptr) *error = std::move(refusal);
    return false;
}

namespace {

// The files whose temporaries the game makes in its save folder, with the
// largest each can be.
struct SaveKind {
    const char* name;
    uint64_t largest;
};
constexpr SaveKind kSaveKinds[] = {
    {kRulesFileName, kMaxRulesFileBytes},     {kPrefsFileName, kMaxPrefsFileBytes},
    {kGameFileName, kMaxRulesFileBytes},  // far more than a saved game needs
    {kOptionsFileName, kMaxOptionsFileBytes}, {kSpeedMarksFileName, kMaxSpeedMarksFileBytes},
};

// What follows a save file's name in a backup's: ".bak" or ".bak.N".
bool IsBackupSuffix(std::string_view rest) {
    if (rest.empty()) return true;
    if (rest.substr(0, 4) != ".bak") return false;
    rest.remove_prefix(4);
    if (rest.empty()) return true;
    if (rest.size() < 2 || rest[0] != '.' || rest[1] == '0') return false;
    rest.remove_prefix(1);
    if (rest.size() > 3) return false;
    for (const char c : rest) {
        if (c < '0' || c > '9') return false;
    }
    return std::stoi(std::string(rest)) <= kMostBackups;
}

// The save kind a temporary's name belongs to, or nothing.
const SaveKind* TemporaryKind(std::string_view name) {
    constexpr size_t kRandom = 6;  // mkstemp's letters and digits
    const size_t marker = std::string_view(kTemporaryMarker).size();
    if (name.size() < 1 + marker + kRandom || name[0] != '.') return nullptr;
    const std::string_view random = name.substr(name.size() - kRandom);
    for (const char c : random) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return nullptr;
    }
    name.remove_suffix(kRandom);
    if (name.substr(name.size() - marker) != kTemporaryMarker) return nullptr;
    name.remove_suffix(marker);
    name.remove_prefix(1);
    for (const SaveKind& kind : kSaveKinds) {
        const std::string_view save(kind.name);
        if (name.substr(0, save.size()) == save && IsBackupSuffix(name.substr(save.size()))) return &kind;
    }
    return nullptr;
}

}  // namespace

bool IsSaveTemporaryName(const std::string& name) { return TemporaryKind(name) != nullptr; }

std::vector<std::string> RemoveStaleTemporaries(const std::filesystem::path& folder) {
    std::vector<std::string> removed;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder, ec)) {
        const std::string name = entry.path().filename().string();
        const SaveKind* kind = TemporaryKind(name);
        if (kind == nullptr) continue;
        // Only what the game itself could have left: a plain file of ours,
        // no larger than the file it was to become.
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1 ||
            info.st_uid != ::geteuid() || static_cast<uint64_t>(info.st_size) > kind->largest) {
            continue;
        }
        if (::unlink(entry.path().c_str()) == 0) removed.push_back(name);
    }
    return removed;
}

}  // namespace fizzant
