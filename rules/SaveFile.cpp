#include "rules/SaveFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fizzant {

SaveFolderLock::SaveFolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kLockFileName;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0644);
    if (fd_ < 0) fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (fd_ < 0) {
        problem_ = FileErrorReason("cannot make the lock file", file);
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
    if (fd_ >= 0) ::close(fd_);
}

bool IsSaveTemporaryName(const std::string& name) {
    constexpr size_t kSuffix = 7;  // '.' and mkstemp's six letters or digits
    if (name.size() <= kSuffix || name[name.size() - kSuffix] != '.') return false;
    for (size_t i = name.size() - kSuffix + 1; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    const std::string base = name.substr(0, name.size() - kSuffix);
    for (const char* save : {kRulesFileName, kPrefsFileName, kGameFileName}) {
        if (base == save || base == std::string(save) + ".bak") return true;
    }
    return false;
}

std::vector<std::string> RemoveStaleTemporaries(const std::filesystem::path& folder) {
    std::vector<std::string> removed;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!IsSaveTemporaryName(name)) continue;
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (::unlink(entry.path().c_str()) == 0) removed.push_back(name);
    }
    return removed;
}

}  // namespace fizzant
