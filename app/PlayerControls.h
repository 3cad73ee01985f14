#pragma once
// The player's controls besides the mouse, as SDL delivers them: the keys of
// the bindings (steering, boost, slow motion and the commands) and the
// gamepads of SDL's game-controller layer. Each tick they give the pointer
// the steering moved and the boost and slow-motion buttons, which join the
// mouse's; the movement itself is the plain Steering (screen/Steering.h).
#include <SDL.h>

#include <array>
#include <optional>
#include <vector>

#include "app/MainWindowRules.h"
#include "rules/AccessOptions.h"
#include "screen/Steering.h"

namespace fizzant {

// What an event meant to the main window.
struct ControlEvent {
    std::optional<Command> command;  // a key or pad button of a command
    bool padRemoved = false;         // a gamepad in use was pulled out: pause
};

class PlayerControls {
public:
    // The options are read where they are (the frame's), whenever used.
    explicit PlayerControls(const AccessOptions& options) : options_(options) {}
    ~PlayerControls();
    PlayerControls(const PlayerControls&) = delete;
    PlayerControls& operator=(const PlayerControls&) = delete;

    // Opens the gamepads already plugged in (the game-controller layer must be up).
    void OpenPads();
    size_t PadCount() const { return pads_.size(); }

    // A key or pad event for the game's windows.
    ControlEvent HandleEvent(const SDL_Event& e);
    // The command of a key pressed, by the bindings: plain keys, no modifiers.
    std::optional<Command> CommandOfKey(const SDL_KeyboardEvent& key) const;
    // The window lost the keyboard: no key counts as held any more.
    void ReleaseKeys();

    // What the keys and the pads hold now.
    SteerInput Input() const;
    // The pointer after `ms` of steering (none: it did not move).
    std::optional<Point> Steer(Point pointer, uint32_t ms, Size view, int32_t bubble);
    // The primary and secondary controls with the mouse's buttons, held or
    // toggled as the player chose. Call once a tick.
    bool Primary(bool mouseDown);
    bool Secondary(bool mouseDown);

private:
    bool Held(KeyAction a) const { return held_[static_cast<size_t>(a)]; }
    bool PadButton(SDL_GameControllerButton button) const;
    bool PadTrigger(SDL_GameControllerAxis axis) const;

    const AccessOptions& options_;
    std::array<bool, kKeyActionCount> held_{};
    std::vector<SDL_GameController*> pads_;  // owned
    Steering steering_;
    HoldOrToggle boost_;
    HoldOrToggle slow_;
};

// A stick's position, -32768..32767 per axis, as the steering takes it:
// inside the dead zone (per cent of the travel) nothing, beyond it a
// fraction 0..1 growing from the zone's edge to the end.
double StickFraction(int32_t value, int32_t deadZonePercent);

}  // namespace fizzant
