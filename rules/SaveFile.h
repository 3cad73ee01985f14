#pragma once
// The three save files: their names and sizes, the save folder's lock, and
// the temporaries a save cut short leaves behind. The three save files live
// in the current directory and are read once at start and written once at
// exit, through the bounded reader and the atomic writer (base/Files.h).
#include <cstdint>
#include <filesystem>
#include <span>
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
        Held,           // this process holds the folder
        HeldElsewhere,  // another process holds it
        Unavailable,    // no lock could be taken (the lock file is a link, not a file, or
                        // another user's; a read-only folder): the game must not run there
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

// Why a save of `bytes` bytes may not be written where the reader would
// refuse it; empty when it may.
std::string SizeRefusal(const std::filesystem::path& file, uint64_t bytes, uint64_t maxBytes);
// WriteFileAtomically for a file whose reader takes at most `maxBytes`: a
// larger one is not written and the file from before stays (`tooLarge`,
// when given, tells that case from the others).
bool WriteSaveFile(const std::filesystem::path& file, std::span<const uint8_t> bytes, uint64_t maxBytes,
                   std::string* error = nullptr, bool* tooLarge = nullptr);

// Whether a name is one of the temporaries the writer (base/Files.h) makes
// in the save folder: for the three save files, settings.json, and their
// backups.
bool IsSaveTemporaryName(const std::string& name);
// Removes such temporaries in the folder (a save killed half way leaves
// them), and only those the game could have made: a regular file of this
// user with one name, no larger than the file it was to become. Only while
// holding the folder's lock. Returns the names removed.
std::vector<std::string> RemoveStaleTemporaries(const std::filesystem::path& folder = ".");

}  // namespace fizzant
