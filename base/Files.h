#pragma once
// Reading and writing whole files: the one bounded reader and the one atomic
// writer every file of the game goes through (the save files, the options
// file, the pictures the tools write).
//
// Writing never truncates the old file: the bytes go to a temporary file in
// the same folder, which is flushed to disk and then renamed over the old
// one, so a failed write leaves the old file as it was.
//
// A file that exists but cannot be used (unreadable, a tag that is not
// accepted, damaged, larger than its kind can be) is preserved beside itself
// as NAME.bak (or the next free NAME.bak.N: no backup replaces another)
// before the game gets a chance to write over it at exit. When
// that cannot be done, or the name is not a regular file at all, no write of
// this run replaces it. A file that is a symbolic link is written through
// the link: the file it points to is replaced in its own folder.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fizzant {

// What came of loading one file.
enum class FileLoad {
    Read,        // read completely
    Missing,     // no such file: the values stay as they were
    Unopenable,  // it exists but could not be opened or read: values stay
    UnknownTag,  // its tag is not accepted: nothing was read after it
    Damaged,     // it ended or went wrong inside: what was read so far is kept
    Refused,     // not a regular file, or larger than its kind can be: not read
};

const char* FileLoadName(FileLoad result);  // "read", "missing", ...
bool IsUnusable(FileLoad result);           // Unopenable, UnknownTag, Damaged or Refused

// The whole file, or nothing with `result` Missing, Unopenable or Refused.
// The name is looked at without blocking (a FIFO or a device is refused
// unopened, in effect); a regular file larger than `maxBytes` is refused
// without being read. `problem`, when given, says what was wrong.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& file, FileLoad& result,
                                                  uint64_t maxBytes, std::string* problem = nullptr);

// Writes through a temporary file in the same folder, fsync and rename.
// On failure the old file is intact, the temporary file is removed, and the
// reason is stored in `error` (when given).
bool WriteFileAtomically(const std::filesystem::path& file, std::span<const uint8_t> bytes,
                         std::string* error = nullptr);

// A file a tool writes where it is told (a picture, a resource): as
// WriteFileAtomically, but a name that is anything other than a regular
// file (a link, a FIFO, a device, a folder) is refused, not written
// through or replaced.
bool WriteOutputFile(const std::filesystem::path& file, std::span<const uint8_t> bytes, std::string* error = nullptr);

// Every write goes through a temporary beside its file, hidden and marked as
// the game's own: ".NAME.fizzant-tmp.XXXXXX". This is its mkstemp template.
inline constexpr const char* kTemporaryMarker = ".fizzant-tmp.";
std::string TemporaryNameTemplate(const std::filesystem::path& target);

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
// Whatever cannot be kept is marked so that no later write of this run
// replaces it. Returns whether the backup exists now; `outcome`, when given,
// says where the file is now, for the diagnostic.
bool PreserveUnusableFile(const std::filesystem::path& file, const std::optional<std::vector<uint8_t>>& bytes,
                          std::string* outcome = nullptr);

// After loading a file: an unusable one is preserved (above) and one
// diagnostic line names it, what was wrong and what became of it. Nothing is
// shown to the player.
void KeepUnusableFile(const std::filesystem::path& file, FileLoad result, const std::string& problem,
                      const std::optional<std::vector<uint8_t>>& bytes);

// One line on stderr when the file is read-only: no write replaces it, so
// what changes in the game is not kept there.
void NoteReadOnlyFile(const std::filesystem::path& file);

// "1.2 MB, at most 3.4 MB", in exact bytes when the rounded figures agree.
std::string SizeAgainstLimit(uint64_t bytes, uint64_t maxBytes);

// Whether a write of this run may replace the file (see above); a read-only
// file is never replaced.
bool MayReplace(const std::filesystem::path& file);

// The file a name stands for: itself, or the end of its chain of symbolic
// links (which need not exist yet).
std::filesystem::path ResolveLinks(const std::filesystem::path& file);

// "WHAT FILE: the system's reason", from errno.
std::string FileErrorReason(const char* what, const std::filesystem::path& file);

}  // namespace fizzant
