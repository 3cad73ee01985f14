#pragma once
// Steering the fan without a mouse: keys held (with a short acceleration
// curve) and a gamepad's stick move the same pointer the mouse moves, in the
// view's picture pixels, so the game screen turns it into the engine's aim
// exactly as it does the mouse's. Boost and slow motion may be toggled by a
// press instead of held. Plain C++.
#include <cstdint>
#include <optional>

#include "graphics/Surface.h"

namespace fizzant {

// What the player holds in one tick.
struct SteerInput {
    int32_t x = 0;        // keys: -1 left, 1 right, 0 neither (or both)
    int32_t y = 0;        // keys: -1 up, 1 down
    double stickX = 0.0;  // the stick, -1..1, with the dead zone already taken out
    double stickY = 0.0;
    bool Any() const { return x != 0 || y != 0 || stickX != 0.0 || stickY != 0.0; }
};

class Steering {
public:
    // Speeds in bubbles per second: keys start slow for fine aiming and
    // reach full speed after a quarter of a second; a stick fully over goes
    // at full speed times the pad's speed setting.
    static constexpr double kStartSpeed = 4.0;
    static constexpr double kTopSpeed = 16.0;
    static constexpr double kRampMs = 250.0;

    // The pointer after `ms` of `input`: none when nothing is held (the
    // pointer stays where the mouse or the last steering left it). `pointer`
    // is where the pointer is now; when it is not where this steering last
    // put it (the mouse moved it), the motion starts from there. The result
    // stays inside the view. `bubble` is the size of a bubble in pixels,
    // `padSpeed` the pad's speed in per cent.
    std::optional<Point> Advance(Point pointer, uint32_t ms, const SteerInput& input, Size view, int32_t bubble,
                                 int32_t padSpeed = 100);
    // Milliseconds the keys have been held without a break.
    double HeldMs() const { return heldMs_; }

private:
    double heldMs_ = 0.0;
    double x_ = 0.0, y_ = 0.0;     // the exact position, picture pixels
    std::optional<Point> placed_;  // the pointer this steering last gave
};

// A control that is held, or, with `toggles`, turned on by one press and off
// by the next, for players who cannot hold a button.
class HoldOrToggle {
public:
    // Whether the control is on, given whether its buttons are down now.
    bool Update(bool down, bool toggles);
    void Reset() { on_ = false, wasDown_ = false; }

private:
    bool on_ = false;
    bool wasDown_ = false;
};

}  // namespace fizzant
