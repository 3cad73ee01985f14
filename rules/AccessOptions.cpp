/*
 * Turns the aids' part of the settings object into checked values and back, and keeps any key from
 * serving two actions. Reading replaces each unusable value by the one already held, adds a line
 * to the problems, and hands the wanted keys together to FromList, which settles clashes. Bind
 * later changes one key at a time under the same rule, and both find a key's holder through
 * ActionOf. One table, indexed by KeyAction, supplies the labels, file names and default keys
 * throughout.
 */
#include "rules/AccessOptions.h"

#include <algorithm>
#include <cctype>

#include "rules/AccessOptions_local.h"

namespace fizzant {

namespace {

struct ActionInfo {
    const char* label;
    const char* id;
    const char* key;  // the game's own key
};

// The rows must stand in the order of KeyAction, because Info uses the action as the index; the
// compiler would not notice two rows swapped, and a missing row would hold null pointers. The ids
// are the names in the settings file, so a renamed one no longer finds the player's binding.
constexpr std::array<ActionInfo, kKeyActionCount> kActions{{
    {"Steer up", "up", "Up"},
    {"Steer down", "down", "Down"},
    {"Steer left", "left", "Left"},
    {"Steer right", "right", "Right"},
    {"Steer up (second key)", "up_2", "W"},
    {"Steer down (second key)", "down_2", ""},
    {"Steer left (second key)", "left_2", "A"},
    {"Steer right (second key)", "right_2", "D"},
    {"Boost", "boost", "X"},
    {"Slow motion", "slow", "Z"},
    {"Slow motion / next panel", "action", "Space"},
    {"Pause", "pause", "P"},
    {"Help", "help", "H"},
    {"Help (second key)", "help_2", "F1"},
    {"High scores", "scores", "S"},
    {"Next playfield texture", "playfield", "B"},
    {"Next backdrop texture", "backdrop", "F"},
    {"Full screen", "full_screen", "F4"},
    {"Control panel", "control_panel", "Escape"},
}};

// There is no bounds check: KeyAction::Count must not be passed.
const ActionInfo& Info(KeyAction a) { return kActions[static_cast<size_t>(a)]; }

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// casts are needed since tolower is undefined for negative char values.
bool SameKey(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

constexpr const char* kGameSpeed = "game_speed";
constexpr const char* kHoldToggles = "hold_toggles";
constexpr const char* kPadDeadZone = "pad_dead_zone";
constexpr const char* kPadSpeed = "pad_speed";
constexpr const char* kKeys = "key_bindings";

void Replaced(std::vector<std::string>& problems, const std::string& key, const nlohmann::json& value,
              const std::string& fallback) {
    // dump() writes the value as JSON, so a string keeps its quotes: game_speed: "fast" is not
    // usable; 100 is taken.
    problems.push_back(key + ": " + value.dump() + " is not usable; " + fallback + " is taken");
}

void ReadBool(const nlohmann::json& object, const char* key, bool& out, std::vector<std::string>& problems) {
    const auto it = object.find(key);
    // A missing key is no problem: the value stays and nothing is reported.
    if (it == object.end()) return;
    if (it->is_boolean()) {
        out = it->get<bool>();
    } else {
        Replaced(problems, key, *it, out ? "true" : "false");
    }
}

// A whole number lowest..highest that is a multiple of `step` from `lowest`.
void ReadInt(const nlohmann::json& object, const char* key, int32_t lowest, int32_t highest, int32_t step, int32_t& out,
             std::vector<std::string>& problems) {
    const auto it = object.find(key);
    if (it == object.end()) return;
    // A number written with a fraction, even 90.0, is not an integer to the JSON library and is
    // refused.
    if (it->is_number_integer()) {
        const int64_t v = it->get<int64_t>();
        // Checked in 64 bits, before the value is narrowed. For 50..100 in steps of 10, 70 passes
        // (20 % 10 is 0) and 75 does not (25 % 10 is 5).
        if (v >= lowest && v <= highest && (v - lowest) % step == 0) {
            out = static_cast<int32_t>(v);
            return;
        }
    }
    Replaced(problems, key, *it, std::to_string(out));
}

}  // namespace

const char* KeyActionLabel(KeyAction action) { return Info(action).label; }
const char* KeyActionId(KeyAction action) { return Info(action).id; }

KeyBindings KeyBindings::Defaults() {
    KeyBindings b;
    // Copied without a search for clashes, so a new row in the table needs a key that no other row
    // has.
    for (size_t i = 0; i < kKeyActionCount; ++i) b.keys_[i] = kActions[i].key;
    return b;
}

// Starts with no keys given and hands them out in turn, so ActionOf sees only those already
// granted and the earlier action wins. If "up" asks for P while "pause" still wants it, "up" gets
// P and "pause" is left without a key.
KeyBindings KeyBindings::FromList(const std::array<std::string, kKeyActionCount>& wanted,
                                  std::vector<std::string>* clashes) {
    KeyBindings b;
    // The control panel first: it is the way back from the game, so its key
    // is never lost to another action.
    constexpr size_t panel = static_cast<size_t>(KeyAction::ControlPanel);
    b.keys_[panel] = wanted[panel].empty() ? kActions[panel].key : wanted[panel];
    for (size_t i = 0; i < kKeyActionCount; ++i) {
        if (i == panel) continue;
        // An empty wish finds no holder, so it is stored as it is and causes no clash.
        if (const std::optional<KeyAction> other = b.ActionOf(wanted[i])) {
            if (clashes) {
                clashes->push_back(wanted[i] + " is the key of \"" + KeyActionLabel(*other) + "\"; \"" +
                                   kActions[i].label + "\" has no key");
            }
        } else {
            b.keys_[i] = wanted[i];
        }
    }
    return b;
}

std::optional<KeyAction> KeyBindings::ActionOf(std::string_view key) const {
    // Several actions may be without a key; without this test "" would match the first of them.
    if (key.empty()) return std::nullopt;
    for (size_t i = 0; i < kKeyActionCount; ++i) {
        if (SameKey(keys_[i], key)) return static_cast<KeyAction>(i);
    }
    return std::nullopt;
}

std::optional<std::string> KeyBindings::Bind(KeyAction action, std::string_view key) {
    const size_t index = static_cast<size_t>(action);
    // Tested before keys_ is touched, as the index comes straight from the caller's value.
    if (index >= kKeyActionCount) return std::string("there is no such action");
    if (key.empty()) {
        if (action == KeyAction::ControlPanel)
            return std::string("the control panel needs a key: it is the way back from the game");
        keys_[index].clear();
        return std::nullopt;
    }
    // Finding the action itself is allowed, so a key can be given again in another spelling, "w"
    // for "W".
    if (const std::optional<KeyAction> other = ActionOf(key); other && *other != action) {
        return std::string(key) + " is already the key of \"" + KeyActionLabel(*other) +
               "\"; give that one another key first";
    }
    keys_[index] = std::string(key);
    return std::nullopt;
}

// `out` must come in filled, since its present values are what bad or missing ones fall back on.
void ReadAccessOptions(const nlohmann::json& object, AccessOptions& out, std::vector<std::string>& problems) {
    ReadInt(object, kGameSpeed, AccessOptions::kSlowestSpeed, AccessOptions::kFullSpeed, AccessOptions::kSpeedStep,
            out.gameSpeed, problems);
    ReadBool(object, kHoldToggles, out.holdToggles, problems);
    ReadInt(object, kPadDeadZone, 0, AccessOptions::kMaxDeadZone, 1, out.padDeadZone, problems);
    ReadInt(object, kPadSpeed, AccessOptions::kSlowestPad, AccessOptions::kFastestPad, 1, out.padSpeed, problems);
    const auto keys = object.find(kKeys);
    if (keys == object.end()) return;
    if (!keys->is_object()) {
        Replaced(problems, kKeys, *keys, "the game's own keys");
        return;
    }
    std::array<std::string, kKeyActionCount> wanted;
    for (size_t i = 0; i < kKeyActionCount; ++i) {
        const KeyAction action = static_cast<KeyAction>(i);
        // Starting from the present key lets a file name just a few actions and leave the others
        // as they are.
        wanted[i] = out.keys.KeyOf(action);
        const auto it = keys->find(KeyActionId(action));
        if (it == keys->end()) continue;
        if (it->is_string()) {
            wanted[i] = it->get<std::string>();
        } else {
            Replaced(problems, std::string(kKeys) + "." + KeyActionId(action), *it, "\"" + wanted[i] + "\"");
        }
    }
    std::vector<std::string> clashes;
    // All wishes are settled together, so a file that swaps two keys works: "up" takes Down and
    // "down" takes Up. Binding them one by one would refuse the first.
    out.keys = KeyBindings::FromList(wanted, &clashes);
    for (const std::string& c : clashes) problems.push_back(std::string(kKeys) + ": " + c);
}

void WriteAccessOptions(nlohmann::ordered_json& object, const AccessOptions& o) {
    object[kGameSpeed] = o.gameSpeed;
    object[kHoldToggles] = o.holdToggles;
    object[kPadDeadZone] = o.padDeadZone;
    object[kPadSpeed] = o.padSpeed;
    nlohmann::ordered_json keys = nlohmann::ordered_json::object();
    for (size_t i = 0; i < kKeyActionCount; ++i) {
        const KeyAction action = static_cast<KeyAction>(i);
        // An empty key is written too; if it were left out, the next read would bring the default
        // key back.
        keys[KeyActionId(action)] = o.keys.KeyOf(action);
    }
    object[kKeys] = keys;
}

}  // namespace fizzant
