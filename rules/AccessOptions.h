#pragma once
// The aids for players who cannot use the mouse well, or need a slower game:
// the keys of every action (steering the fan, boost, slow motion and the main
// window's commands), the gamepad's dead zone and speed, the game's speed,
// and boost and slow motion toggled by a press instead of held. They live in
// settings.json beside the other options:
//
//   "game_speed": 100,
//   "hold_toggles": false,
//   "pad_dead_zone": 20,
//   "pad_speed": 100,
//   "key_bindings": { "up": "Up", "up_2": "W", "boost": "X", ... }
//
// Keys are named as SDL names them ("Up", "W", "Space", "Escape", "F1",
// "Left Shift"); "" leaves an action without a key. Plain C++.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fizzant {

// Everything a key can do while the game window has the focus.
enum class KeyAction : int32_t {
    Up,
    Down,
    Left,
    Right,  // steer the fan
    Up2,
    Down2,
    Left2,
    Right2,  // the second set of steering keys
    Boost,
    Slow,    // the primary and secondary controls
    Action,  // Space: slow motion in play, the next panel after it
    Pause,
    Help,
    Help2,
    Scores,  // P, H, F1, S
    Playfield,
    Backdrop,  // B, F
    FullScreen,
    ControlPanel,  // F4, Esc
    Count,
};
inline constexpr size_t kKeyActionCount = static_cast<size_t>(KeyAction::Count);

// The name the player reads ("Steer up", "Boost") and the file's key ("up", "boost").
const char* KeyActionLabel(KeyAction action);
const char* KeyActionId(KeyAction action);

class KeyBindings {
public:
    // The game's own keys: the arrows, W A D (S shows the high scores, so the
    // second "down" has no key until S is given another), X boost, Z slow
    // motion, and the commands' keys as they always were.
    static KeyBindings Defaults();
    // The keys wanted for each action, in the actions' order: a key an
    // earlier action has already leaves the later one without a key (its
    // action's label goes into `clashes`). The control panel comes first,
    // and without a key takes Esc.
    static KeyBindings FromList(const std::array<std::string, kKeyActionCount>& wanted,
                                std::vector<std::string>* clashes = nullptr);

    const std::string& KeyOf(KeyAction action) const { return keys_[static_cast<size_t>(action)]; }
    // The action of a key, compared without regard to case; none for "".
    std::optional<KeyAction> ActionOf(std::string_view key) const;
    // Gives `action` the key `key` ("" takes its key away). A key that another
    // action has is refused, and so is taking the key of the control panel
    // (there would be no way back from the game); the reason comes back, none
    // when the key was given.
    std::optional<std::string> Bind(KeyAction action, std::string_view key);

    friend bool operator==(const KeyBindings&, const KeyBindings&) = default;

private:
    std::array<std::string, kKeyActionCount> keys_;
};

struct AccessOptions {
    static constexpr int32_t kSlowestSpeed = 50;  // per cent
    static constexpr int32_t kSpeedStep = 10;
    static constexpr int32_t kFullSpeed = 100;
    static constexpr int32_t kMaxDeadZone = 60;  // per cent of the stick's travel
    static constexpr int32_t kSlowestPad = 25;   // per cent of the keys' speed
    static constexpr int32_t kFastestPad = 200;

    KeyBindings keys = KeyBindings::Defaults();
    int32_t gameSpeed = kFullSpeed;  // 50..100, in steps of 10
    bool holdToggles = false;        // a press turns boost or slow motion on, the next one off
    int32_t padDeadZone = 20;        // per cent
    int32_t padSpeed = 100;          // per cent

    friend bool operator==(const AccessOptions&, const AccessOptions&) = default;
};

}  // namespace fizzant
