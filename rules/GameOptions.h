#pragma once
// The options of the Options dialog (the control panel's Special Options
// button): the bubbles' colours, colour marks on the bubbles, the pause when the window loses the
// focus, the two volumes, the kind of full screen with its filtering, the
// window's size factor. They are kept in a small JSON file of their own
// beside the save files, since PREFS.SAV keeps its layout:
//
//   {
//     "far_apart_colours": false,
//     "colour_marks": false,
//     "pause_on_focus_loss": true,
//     "effects_volume": 100,
//     "music_volume": 100,
//     "full_screen": "auto",
//     "linear_filter": false,
//     "window_scale": 1,
//     "text_size": 100
//   }
//
// "full_screen" is "auto" (no mode change where the display offers neither
// 800 x 600 nor 1024 x 768, the mode change elsewhere), "mode change" or
// "desktop" (the desktop kept at its own size, the picture scaled up).
// Unknown keys are ignored; a value of the wrong type or out of range takes
// its default, with one line on standard error; a file that is not JSON at all
// is kept as settings.json.bak and every option takes its default.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/AccessOptions.h"
#include "rules/SaveFile.h"

namespace fizzant {

inline constexpr const char* kOptionsFileName = "settings.json";
// The file is a few lines; anything much larger is not ours.
inline constexpr uint64_t kMaxOptionsFileBytes = 64 * 1024;

enum class FullScreenKind : int32_t {
    Auto,        // by the display: Desktop where it offers neither game mode
    ModeChange,  // the display switches to the picture's own mode
    Desktop,     // the desktop at its own size, the picture scaled by a whole factor
};

const char* FullScreenKindName(FullScreenKind kind);  // "auto", "mode change", "desktop"
std::optional<FullScreenKind> ParseFullScreenKind(std::string_view name);

struct GameOptions {
    static constexpr int32_t kMaxVolume = 100;
    static constexpr int32_t kMaxWindowScale = 3;
    // The dialogs' own text, in per cent of its usual size.
    static constexpr int32_t kTextSizes[] = {100, 125, 150};

    bool farApartColours = false;        // the far-apart bubble colours instead of the game's own
    bool colourMarks = false;            // every plain bubble colour carries its symbol
    bool pauseOnFocusLoss = true;        // focus lost or minimised during a round pauses it
    int32_t effectsVolume = kMaxVolume;  // per cent
    int32_t musicVolume = kMaxVolume;    // per cent
    FullScreenKind fullScreen = FullScreenKind::Auto;
    bool linearFilter = false;  // full screen: fit the desktop with linear filtering
    int32_t windowScale = 1;    // the window's size: x1, x2 or x3
    int32_t textSize = 100;     // the dialogs' text: 100, 125 or 150 per cent (their pictures keep their size)
    AccessOptions access;       // keys, gamepads, game speed and the other aids (AccessOptions.h)

    friend bool operator==(const GameOptions&, const GameOptions&) = default;
};

// One option as the player meets it: its key in settings.json, the values it
// takes (the default first), its place in the Options dialog and what it does.
// The manual's and the man page's lists are made from, and checked against,
// this table.
struct OptionEntry {
    const char* key;
    const char* values;  // as written in the file, the default first
    const char* dialog;  // the Options dialog's words for it
    const char* meaning;
};
std::span<const OptionEntry> OptionEntries();

// The options read from JSON text: every option the text does not give well
// keeps its default. `problems` gets one line per value that was replaced
// (or one for text that is not a JSON object).
GameOptions ParseGameOptions(std::string_view text, std::vector<std::string>& problems);
// The options as the file holds them: indented JSON, one option a line.
// Given the text the file held, every key the game does not know stays as
// it was there (another version's options), in its place.
std::string FormatGameOptions(const GameOptions& options, std::string_view keep = {});

// The options file: read at start, written only when an option changed.
class OptionsFile {
public:
    explicit OptionsFile(std::filesystem::path file = kOptionsFileName) : file_(std::move(file)) {}

    // Reads the file (missing: defaults, silently); each problem goes to
    // standard error as one line. A file that cannot be used (unreadable,
    // too large, not a JSON object) is kept as a backup, as the save files
    // are, and reported with the reason; the options take their defaults.
    GameOptions Load();
    // Writes atomically when `options` differ from what was read or last
    // written; true when nothing needed writing or the write succeeded.
    bool Save(const GameOptions& options, std::string* error = nullptr);
    bool Changed(const GameOptions& options) const { return options != stored_; }
    const std::filesystem::path& Path() const { return file_; }

private:
    std::filesystem::path file_;
    GameOptions stored_;  // what the file holds, as far as the game knows
    std::string text_;    // the file as read or last written, for the keys the game does not know
};

}  // namespace fizzant
