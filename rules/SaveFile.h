#pragma once
// Reading and writing whole save files. The three save files live in the
// current directory and are read once at start and written once at exit.
//
// Writing never truncates the old file: the bytes go to a temporary file in
// the same folder, which is flushed to disk and then renamed over the old
// one, so a failed write leaves the old file as it was.
//
// A file that exists but cannot be used (unreadable, a tag that is not
// accepted, damaged) is preserved beside itself as NAME.bak before the game
// gets a chance to write over it at exit.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fizzant {

inline constexpr const char* kRulesFileName = "RULES.SAV";
inline constexpr const char* kPrefsFileName = "PREFS.SAV";
inline constexpr const char* kGameFileName = "GAME.SAV";

// What came of loading one save file.
enum class FileLoad {
    Read,        // read completely
    Missing,     // no such file: the values stay as they were
    Unopenable,  // it exists but could not be opened or read: values stay
    UnknownTag,  // its tag is not accepted: nothing was read after it
    Damaged,     // it ended or went wrong inside: what was read so far is kept
};

const char* FileLoadName(FileLoad result);   // "read", "missing", ...
bool IsUnusable(FileLoad result);            // Unopenable, UnknownTag or Damaged

// The whole file, or nothing with `result` Missing or Unopenable.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& file, FileLoad& result);

// Writes through a temporary file in the same folder, fsync and rename.
// On failure the old file is intact, the temporary file is removed, and the
// reason is stored in `error` (when given).
bool WriteFileAtomically(const std::filesystem::path& file, std::span<const uint8_t> bytes,
                         std::string* error = nullptr);

// NAME.bak beside the file.
std::filesystem::path BackupPath(const std::filesystem::path& file);

// Keeps an unusable file out of harm's way: writes `bytes` (the file as it
// was read) to NAME.bak, or, when the file could not be read at all, moves
// it there. Returns whether the backup exists now.
bool PreserveUnusableFile(const std::filesystem::path& file,
                          const std::optional<std::vector<uint8_t>>& bytes);

}  // namespace fizzant
