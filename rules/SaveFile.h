#pragma once
// The three save files: their names and sizes, the save folder's lock, and
// the temporaries a save cut short leaves behind. The three save files live
// in the current directory and are read once at start and written once at
// exit, through the bounded reader and the atomic writer (base/Files.h).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Files.h"

namespace fizzant {

inline constexpr const char* kRulesFileName = "RULES.SAV";
inline constexpr const char* kPrefsFileName = "PREFS.SAV";
inline constexpr const char* kGameFileName = "GAME.SAV";

// The largest size each save file can legitimately have.
inline constexpr uint64_t kMaxPrefsFileBytes = 256 * 1024;
// 65536 levels of 512 bytes: a long name and five high-score names each.
inline constexpr uint64_t kMaxRulesFileBytes = 65536ull * 512;
// GAME.SAV's follows from the board and the movers (engine/GameSave.h).

// The folder's advisory lock: one running game per save folder. The lock
// file stays; the lock goes with the process.
class SaveFolderLock {
public:
    enum class State {
        Held,          // this process holds the folder
        HeldElsewhere, // another process holds it
        Unavailable,   // no lock file could be made (a read-only folder): nobody holds it
    };
    static constexpr const char* kLockFileName = ".fizzant.lock";

    explicit SaveFolderLock(const std::filesystem::path& folder = ".");
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    State Result() const { return state_; }
    bool Held() const { return state_ == State::Held; }
    const std::string& Problem() const { return problem_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string problem_;
};

// Whether a name is one of our save writes' temporaries: NAME.SAV.XXXXXX or
// NAME.SAV.bak.XXXXXX for the three save files.
bool IsSaveTemporaryName(const std::string& name);
// Removes the regular files of that pattern in the folder (a save killed
// half way leaves them); only while holding the folder's lock. Returns the
// names removed.
std::vector<std::string> RemoveStaleTemporaries(const std::filesystem::path& folder = ".");

}  // namespace fizzant
