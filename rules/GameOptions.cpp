/*
 * Turns the options' JSON text into a GameOptions and back, and keeps the file that holds it.
 * Parsing starts from a default GameOptions and overwrites only what the text gives well; a
 * refused value adds a line to the caller's list instead of failing the read. Formatting starts
 * from the earlier text, so keys it does not set survive. OptionsFile joins the two: Load
 * remembers the parsed options and the raw text, Save compares with the first and merges into the
 * second. Load therefore comes before the first Save, which otherwise measures changes against the
 * defaults.
 */
#include "rules/GameOptions.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "base/Diagnostics.h"
#include "rules/AccessOptions_local.h"

namespace fizzant {

namespace {

using Json = nlohmann::json;

constexpr const char* kFarApartColours = "far_apart_colours";
constexpr const char* kColourMarks = "colour_marks";
constexpr const char* kPauseOnFocusLoss = "pause_on_focus_loss";
constexpr const char* kEffectsVolume = "effects_volume";
constexpr const char* kMusicVolume = "music_volume";
constexpr const char* kFullScreen = "full_screen";
constexpr const char* kLinearFilter = "linear_filter";
constexpr const char* kWindowScale = "window_scale";
constexpr const char* kTextSize = "text_size";

void Replaced(std::vector<std::string>& problems, const char* key, const Json& value, const std::string& fallback) {
    problems.push_back(std::string(key) + ": " + value.dump() + " is not usable; " + fallback + " is taken");
}

// A missing key is no problem and leaves out as it came in; 0, 1 or "true" in place of a boolean
// is refused.
void ReadBool(const Json& object, const char* key, bool& out, std::vector<std::string>& problems) {
    const auto it = object.find(key);
    if (it == object.end()) return;
    if (it->is_boolean()) {
        out = it->get<bool>();
    } else {
        Replaced(problems, key, *it, out ? "true" : "false");
    }
}

// Both bounds are allowed values. A number outside them is not clamped: a volume of -5 leaves out
// at its default of 100, not at 0.
void ReadInt(const Json& object, const char* key, int32_t lowest, int32_t highest, int32_t& out,
             std::vector<std::string>& problems) {
    const auto it = object.find(key);
    if (it == object.end()) return;
    // 50.0 parses as a floating-point number and is refused like a string.
    if (it->is_number_integer()) {
        // The range is tested in 64 bits, since 4294967396 cut to 32 bits first would pass as 100.
        // An unsigned value past int64_t turns negative, which the lower bounds used here, 0 and
        // 1, refuse.
        const int64_t v = it->get<int64_t>();
        if (v >= lowest && v <= highest) {
            out = static_cast<int32_t>(v);
            return;
        }
    }
    Replaced(problems, key, *it, std::to_string(out));
}

// These strings are for readers only: the parser takes its defaults from GameOptions and its
// ranges from the ReadInt calls, so a change there has to be repeated here.
constexpr OptionEntry kOptionEntries[] = {
    {kFarApartColours, "false, true", "Colours: as designed / far apart",
     "false: the bubbles' own colours, one per row as the levels name them; true: colours chosen to stay apart "
     "in every level, also for players who do not see red, green or blue, and clear of the board"},
    {kColourMarks, "false, true", "Colour marks on the bubbles",
     "every bubble colour carries a symbol of its own; a bubble holding a creature shows it small, beside the "
     "creature"},
    {kPauseOnFocusLoss, "true, false", "Pause when the game window loses the focus",
     "a round in play pauses as with P when another window takes the keyboard or the game is minimised"},
    {kEffectsVolume, "100, 0 to 100", "Volumes: Sound effects", "the loudness of the sound effects, in per cent"},
    {kMusicVolume, "100, 0 to 100", "Volumes: Music", "the loudness of the music, in per cent"},
    {kFullScreen, "\"auto\", \"mode change\", \"desktop\"", "Full screen",
     "\"desktop\" keeps the desktop as it is and scales the picture up; \"mode change\" switches the display "
     "to the picture's own size; \"auto\" switches where the display offers that size and keeps the desktop "
     "elsewhere"},
    {kLinearFilter, "false, true", "Full screen: Smooth scaling to fill more of the screen",
     "with the desktop kept: true fills the screen's height, filtered; false enlarges the picture by a whole "
     "factor, every pixel sharp, unless only 1:1 fits and leaves more than half the screen black, when it fills "
     "the height too"},
    {kWindowScale, "1, 2, 3", "Window and text size: x1 / x2 / x3",
     "the window, and the dialogs with it, at one, two or three times "
     "the picture's size, as far as the desktop holds it"},
    {kTextSize, "100, 125, 150", "Window and text size: Text",
     "the text of the control panel, the dialogs and their tooltips at this share of its usual size, in per cent; "
     "the dialogs grow to hold it, and their pictures keep their size"},
    {"game_speed", "100, 50 to 100 in steps of 10", "Controls and speed: Game speed",
     "the whole game runs at this share of its speed (shorter steps, the same rules); a high score made below "
     "100 is marked with the slowest speed of its game"},
    {"hold_toggles", "false, true", "Controls and speed: Boost and slow motion: one press on, the next off",
     "true: the buttons, keys and pad buttons of boost and slow motion turn them on with one press and off with "
     "the next, instead of being held"},
    {"pad_dead_zone", "20, 0 to 60", "Controls and speed: Gamepad: Dead zone",
     "how far the left stick must move, in per cent of its travel, before the fan does"},
    {"pad_speed", "100, 25 to 200", "Controls and speed: Gamepad: Speed",
     "the fan's speed with the stick fully over, in per cent of the keys' full speed"},
    {"key_bindings", "{\"up\": \"Up\", ...}", "Controls and speed: Keys",
     "an object giving each action its key as SDL names it (\"up\": \"Up\", \"boost\": \"X\", \"pause\": \"P\", "
     "...); \"\" leaves an action without a key; a key given twice stays with the first action"},
};

}  // namespace

std::span<const OptionEntry> OptionEntries() { return kOptionEntries; }

// These names are the file's spelling of the kinds. Auto shares the return after the switch with a
// value outside the enum, so the result is never null.
const char* FullScreenKindName(FullScreenKind kind) {
    switch (kind) {
    case FullScreenKind::ModeChange: return "mode change";
    case FullScreenKind::Desktop: return "desktop";
    case FullScreenKind::Auto: break;
    }
    return "auto";
}

// Asks FullScreenKindName for each kind, so the two directions agree; the match is exact, and
// "Desktop" gives nullopt. A new kind has to join this list or its name is refused on reading.
std::optional<FullScreenKind> ParseFullScreenKind(std::string_view name) {
    for (const FullScreenKind k : {FullScreenKind::Auto, FullScreenKind::ModeChange, FullScreenKind::Desktop}) {
        if (name == FullScreenKindName(k)) return k;
    }
    return std::nullopt;
}

GameOptions ParseGameOptions(std::string_view text, std::vector<std::string>& problems) {
    GameOptions o;
    // Without exceptions, broken or empty text comes back as a discarded value, which is not an
    // object either and so takes the branch below.
    const Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) {
        problems.push_back(json.is_discarded() ? "not JSON; every option takes its default"
                                               : "not a JSON object; every option takes its default");
        return o;
    }
    ReadBool(json, kFarApartColours, o.farApartColours, problems);
    ReadBool(json, kColourMarks, o.colourMarks, problems);
    ReadBool(json, kPauseOnFocusLoss, o.pauseOnFocusLoss, problems);
    ReadInt(json, kEffectsVolume, 0, GameOptions::kMaxVolume, o.effectsVolume, problems);
    ReadInt(json, kMusicVolume, 0, GameOptions::kMaxVolume, o.musicVolume, problems);
    if (const auto it = json.find(kFullScreen); it != json.end()) {
        const std::optional<FullScreenKind> kind =
            it->is_string() ? ParseFullScreenKind(it->get_ref<const std::string&>()) : std::nullopt;
        if (kind) {
            o.fullScreen = *kind;
        } else {
            Replaced(problems, kFullScreen, *it, std::string("\"") + FullScreenKindName(o.fullScreen) + "\"");
        }
    }
    ReadBool(json, kLinearFilter, o.linearFilter, problems);
    ReadInt(json, kWindowScale, 1, GameOptions::kMaxWindowScale, o.windowScale, problems);
    if (const auto it = json.find(kTextSize); it != json.end()) {
        const auto& sizes = GameOptions::kTextSizes;
        // A set, not a range: 110 is refused. The integer test has to come first, since reading
        // 125.5 as int64_t would cut it to 125 and find it.
        const bool known = it->is_number_integer() &&
                           std::find(std::begin(sizes), std::end(sizes), it->get<int64_t>()) != std::end(sizes);
        if (known) {
            o.textSize = it->get<int32_t>();
        } else {
            Replaced(problems, kTextSize, *it, std::to_string(o.textSize));
        }
    }
    ReadAccessOptions(json, o.access, problems);
    return o;
}

// An ordered object keeps each key where it first stood: a key already in the kept text is
// overwritten in place, and one that was absent goes to the end.
std::string FormatGameOptions(const GameOptions& o, std::string_view keep) {
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(keep.begin(), keep.end(), nullptr, false);
    if (!json.is_object()) json = nlohmann::ordered_json::object();
    json[kFarApartColours] = o.farApartColours;
    json[kColourMarks] = o.colourMarks;
    json[kPauseOnFocusLoss] = o.pauseOnFocusLoss;
    json[kEffectsVolume] = o.effectsVolume;
    json[kMusicVolume] = o.musicVolume;
    json[kFullScreen] = FullScreenKindName(o.fullScreen);
    json[kLinearFilter] = o.linearFilter;
    json[kWindowScale] = o.windowScale;
    json[kTextSize] = o.textSize;
    WriteAccessOptions(json, o.access);
    return json.dump(2) + "\n";
}

GameOptions OptionsFile::Load() {
    // Cleared first, so that a second Load that finds no usable file does not keep the options or
    // text of the one before.
    stored_ = {};
    text_.clear();
    FileLoad result = FileLoad::Missing;
    std::string problem;
    const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(file_, result, kMaxOptionsFileBytes, &problem);
    if (bytes) {
        const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        std::vector<std::string> problems;
        stored_ = ParseGameOptions(text, problems);
        // ParseGameOptions does not say whether the text was an object, so it is parsed again
        // here. Its problem lines are printed only for an object; otherwise the single reason
        // below is reported.
        const Json json = Json::parse(text.begin(), text.end(), nullptr, false);
        if (json.is_object()) {
            // Only usable text is kept for merging; after a damaged file text_ stays empty and the
            // next Save builds its object afresh.
            text_ = text;
            for (const std::string& p : problems) Diagnosticf("%s: %s", file_.c_str(), p.c_str());
        } else {
            result = FileLoad::Damaged;
            problem = "not a JSON object of options; every option takes its default";
        }
    } else if (result != FileLoad::Missing) {
        problem += "; every option takes its default";
    }
    // As for the save files: what cannot be used is kept before a write
    // replaces it, or else never replaced.
    KeepUnusableFile(file_, result, problem, bytes);
    return stored_;
}

bool OptionsFile::Save(const GameOptions& options, std::string* error) {
    // Default options compared with a missing file are no change, so no file is created for them.
    if (!Changed(options)) return true;
    const std::string text = FormatGameOptions(options, text_);
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    // On failure stored_ and text_ stay as they were, so Changed still reports the difference and
    // a later Save tries again.
    if (!WriteFileAtomically(file_, bytes, error)) return false;
    stored_ = options;
    text_ = text;
    return true;
}

}  // namespace fizzant
