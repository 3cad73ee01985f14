#pragma once
// Reading and writing whole save files. The three save files live in the
// current directory and are read once at start and written once at exit.
//
// Writing never truncates the old file: the bytes go to a temporary file in
// the same folder, which is flushed to disk and then renamed over the old
// one, so a failed write leaves the old file as it was.
//
// A file that exists but cannot be used (unreadable, a tag that is not
// accepted, damaged, larger than its kind can be) is preserved beside itself
// as NAME.bak before the game gets a chance to write over it at exit. When
// that cannot be done, or the name is not a regular file at all, no save of
// this run replaces it. A save file that is a symbolic link is written
// through the link: the file it points to is replaced in its own folder.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fizzant {

inline constexpr const char* kRulesFileName = "RULES.SAV";
inline constexpr const char* kPrefsFileName = "PREFS.SAV";
inline constexpr const char* kGameFileName = "GAME.SAV";
// The game's options beside the save files.
inline constexpr const char* kSettingsFileName = "settings.json";

// What came of loading one save file.
enum class FileLoad {
    Read,        // read completely
    Missing,     // no such file: the values stay as they were
    Unopenable,  // it exists but could not be opened or read: values stay
    UnknownTag,  // its tag is not accepted: nothing was read after it
    Damaged,     // it ended or went wrong inside: what was read so far is kept
    Refused,     // not a regular file, or larger than its kind can be: not read
};

const char* FileLoadName(FileLoad result);   // "read", "missing", ...
bool IsUnusable(FileLoad result);            // Unopenable, UnknownTag, Damaged or Refused

// The largest size each save file can legitimately have.
inline constexpr uint64_t kMaxPrefsFileBytes = 256 * 1024;
// 65536 levels of 512 bytes: a long name and five high-score names each.
inline constexpr uint64_t kMaxRulesFileBytes = 65536ull * 512;
// GAME.SAV's follows from the board and the movers (engine/GameSave.h).

// The whole file, or nothing with `result` Missing, Unopenable or Refused.
// The name is looked at without blocking (a FIFO or a device is refused
// unopened, in effect); a regular file larger than `maxBytes` is refused
// without being read. `problem`, when given, says what was wrong.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& file, FileLoad& result,
                                                  uint64_t maxBytes = kMaxRulesFileBytes,
                                                  std::string* problem = nullptr);

// Writes through a temporary file in the same folder, fsync and rename.
// On failure the old file is intact, the temporary file is removed, and the
// reason is stored in `error` (when given).
bool WriteFileAtomically(const std::filesystem::path& file, std::span<const uint8_t> bytes,
                         std::string* error = nullptr);

// A file the tool writes where it is told (a picture, a resource): as
// WriteFileAtomically, but a name that is anything other than a regular
// file (a link, a FIFO, a device, a folder) is refused, not written
// through or replaced.
bool WriteOutputFile(const std::filesystem::path& file, std::span<const uint8_t> bytes, std::string* error = nullptr);

// A backup's name beside the file: NAME.bak, or NAME.bak.N for number N > 0.
std::filesystem::path BackupPath(const std::filesystem::path& file, int number = 0);
// Backups never replace one another: the first free of NAME.bak,
// NAME.bak.1 .. NAME.bak.kMostBackups is taken.
inline constexpr int kMostBackups = 99;
// Keeps `file` under the first free backup name: a copy of `bytes` when
// given, or else the file itself moved there. Returns the name, or nothing
// (with `why`) when every name is taken or the folder refuses.
std::optional<std::filesystem::path> KeepBackup(const std::filesystem::path& file,
                                                const std::optional<std::vector<uint8_t>>& bytes, std::string& why);

// Keeps an unusable file out of harm's way: writes `bytes` (the file as it
// was read) to NAME.bak, or, when the file was not read (unreadable, too
// large), renames it there. A name that is not a regular file is left alone.
// Whatever cannot be kept is marked so that no later save of this run
// replaces it. Returns whether the backup exists now; `outcome`, when given,
// says where the file is now, for the diagnostic.
bool PreserveUnusableFile(const std::filesystem::path& file,
                          const std::optional<std::vector<uint8_t>>& bytes, std::string* outcome = nullptr);

// After loading a save file: an unusable one is preserved (above) and one
// line on stderr names it, what was wrong and what became of it. Nothing is
// shown to the player.
void KeepUnusableFile(const std::filesystem::path& file, FileLoad result, const std::string& problem,
                      const std::optional<std::vector<uint8_t>>& bytes);

// One line on stderr when the file is read-only: no save replaces it, so
// what changes in the game is not kept there.
void NoteReadOnlyFile(const std::filesystem::path& file);

// "1.2 MB, at most 3.4 MB", in exact bytes when the rounded figures agree.
std::string SizeAgainstLimit(uint64_t bytes, uint64_t maxBytes);
// Why a save of `bytes` bytes may not be written where the reader would
// refuse it; empty when it may.
std::string SizeRefusal(const std::filesystem::path& file, uint64_t bytes, uint64_t maxBytes);
// WriteFileAtomically for a file whose reader takes at most `maxBytes`: a
// larger one is not written and the file from before stays (`tooLarge`,
// when given, tells that case from the others).
bool WriteSaveFile(const std::filesystem::path& file, std::span<const uint8_t> bytes, uint64_t maxBytes,
                   std::string* error = nullptr, bool* tooLarge = nullptr);

// Whether a save of this run may replace the file (see above); a read-only
// file is never replaced.
bool MayReplace(const std::filesystem::path& file);

// The file a save file name stands for: itself, or the end of its chain of
// symbolic links (which need not exist yet).
std::filesystem::path ResolveLinks(const std::filesystem::path& file);

// The folder's advisory lock: one running game per save folder. The lock
// file stays; the lock goes with the process.
class SaveFolderLock {
public:
    enum class State {
        Held,          // this process holds the folder
        HeldElsewhere, // another process holds it
        Unavailable,   // no lock could be taken (the lock file is a link, not a file, or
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

// Every write goes through a temporary beside its file, hidden and marked as
// the game's own: ".NAME.fizzant-tmp.XXXXXX". This is its mkstemp template.
inline constexpr const char* kTemporaryMarker = ".fizzant-tmp.";
std::string TemporaryNameTemplate(const std::filesystem::path& target);
// Whether a name is one of the temporaries the game makes in its save
// folder: for the three save files, settings.json, and their backups.
bool IsSaveTemporaryName(const std::string& name);
// Removes such temporaries in the folder (a save killed half way leaves
// them), and only those the game could have made: a regular file of this
// user with one name, no larger than the file it was to become. Only while
// holding the folder's lock. Returns the names removed.
std::vector<std::string> RemoveStaleTemporaries(const std::filesystem::path& folder = ".");

}  // namespace fizzant
