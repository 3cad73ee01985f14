/*
 * Turns held keys and stick deflection into pointer movement, and button states into on or off.
 * Each tick adds both velocities, scales them by bubble size and elapsed time, and clamps the
 * result to the view. The exact position is kept between ticks, so fractions of a pixel add up.
 */
#include "screen/Steering.h"

#include <algorithm>
#include <cmath>

namespace fizzant {

std::optional<Point> Steering::Advance(Point pointer, uint32_t ms, const SteerInput& input, Size view, int32_t bubble,
                                       int32_t padSpeed) {
    const bool keys = input.x != 0 || input.y != 0;
    // Reset before the early return, so a tick without keys restarts the ramp even while the stick
    // is held.
    if (!keys) heldMs_ = 0.0;
    if (!input.Any() || view.width <= 0 || view.height <= 0) return std::nullopt;
    // An unmoved pointer must not reload x_ and y_, or each tick would drop the fraction and slow
    // motion would stall.
    if (!placed_ || *placed_ != pointer) {
        x_ = pointer.x;
        y_ = pointer.y;
    }
    double vx = 0.0, vy = 0.0;  // bubbles per second
    if (keys) {
        heldMs_ += ms;
        // Rises linearly: after 125 ms the speed is 4 + 12 * 0.5 = 10.
        const double speed = kStartSpeed + (kTopSpeed - kStartSpeed) * std::min(1.0, heldMs_ / kRampMs);
        // Diagonals go no faster than straight lines.
        const double length = std::sqrt(static_cast<double>(input.x * input.x + input.y * input.y));
        vx = input.x / length * speed;
        vy = input.y / length * speed;
    }
    const double pad = kTopSpeed * padSpeed / 100.0;
    vx += std::clamp(input.stickX, -1.0, 1.0) * pad;
    vy += std::clamp(input.stickY, -1.0, 1.0) * pad;
    const double seconds = ms / 1000.0;
    x_ = std::clamp(x_ + vx * bubble * seconds, 0.0, view.width - 1.0);
    y_ = std::clamp(y_ + vy * bubble * seconds, 0.0, view.height - 1.0);
    placed_ = Point{static_cast<int32_t>(std::floor(x_)), static_cast<int32_t>(std::floor(y_))};
    return placed_;
}

bool HoldOrToggle::Update(bool down, bool toggles) {
    if (!toggles) {
        on_ = down;
    } else if (down && !wasDown_) {
        on_ = !on_;
    }
    // Remembered in both modes, so a button already down when toggling is switched on does not
    // count as a new press.
    wasDown_ = down;
    return on_;
}

}  // namespace fizzant
