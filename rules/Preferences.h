#pragma once
// The values that PREFS.SAV carries between runs, one half of the player's
// Settings (Settings.h) that the main window owns. Values are taken from the
// file as they stand: whoever uses an index checks it first.
//
// PREFS.SAV: tag 0x010E430B; the window rectangle (4 x int32); flags
// (bit 0 full screen, 1 music, 2 sound, 3 cursor visible); selected level,
// resolution, playfield and backdrop texture (int32 each); the music section
// (tag 0x0288F499, on flag as uint32, folder length as int32 and its bytes);
// the player name (string); end mark 0x010E430A. The older layout, tagged
// 0x010E430A, has 25 int32 and 25 strings after the music section, read and
// thrown away.
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "base/Archive.h"
#include "rules/SaveFile.h"

namespace fizzant {

struct Preferences {
    static constexpr uint32_t kTag = 0x010E430B;
    static constexpr uint32_t kOldTag = 0x010E430A;  // with the old high-score block
    static constexpr uint32_t kEndMark = 0x010E430A;
    static constexpr uint32_t kMusicTag = 0x0288F499;

    std::array<int32_t, 4> windowRect{10, 10, 410, 330};  // left, top, right, bottom in screen pixels
    bool fullScreen = true;
    // Two music flags, and the music player's one rules: musicPlayerOn is
    // whether music plays; musicOn is only what the control panel's Music
    // box shows. The box flips both together, so a file in which they
    // differ keeps them apart (the box then reads the other way round).
    bool musicOn = true;
    bool soundOn = true;
    bool cursorVisible = true;           // over the board
    int32_t selectedRuleSet = 0;         // index into the RuleList
    int32_t resolution = 1;              // 0: 800 x 600, 1: 1024 x 768
    int32_t playfieldIndex = 0;          // board background texture 0..5
    int32_t backdropIndex = 0;           // window background texture 0..6
    bool musicPlayerOn = true;           // the music player's on flag: music plays
    std::string musicFolder = "songs";   // Windows-1252 path
    std::string playerName = "Unknown";  // Windows-1252

    void Serialize(ArchiveWriter& out) const;
    // Reads into the fields read so far; an unknown tag leaves them all.
    RecordRead Serialize(ArchiveReader& in);

    bool operator==(const Preferences&) const = default;
};

// PREFS.SAV as the game reads it at start; an unusable file is preserved as
// PREFS.SAV.bak first and reported on stderr. The values not read keep what
// they had.
FileLoad LoadPreferences(Preferences& prefs, const std::filesystem::path& file = kPrefsFileName);
// `problem`, when given, says what made the bytes unusable.
FileLoad ReadPreferences(Preferences& prefs, std::span<const uint8_t> bytes, std::string* problem = nullptr);
std::vector<uint8_t> WritePreferences(const Preferences& prefs);
bool SavePreferences(const Preferences& prefs, const std::filesystem::path& file = kPrefsFileName,
                     std::string* error = nullptr, bool* tooLarge = nullptr);

}  // namespace fizzant
