#pragma once
// Small helpers shared by the engine's motion, popping and controls code.
// Private to engine/.
#include "base/GameMath.h"
#include "engine/MovingBubble.h"
#include "engine/Vec2.h"

namespace fizzant {

// The unit vector from a toward b, through the angle as the game computes it
// (atan2, then cos and sin), so every force comes out bit for bit the same.
inline Vec2 Direction(Vec2 a, Vec2 b) {
    const double angle = math::Atan2(b.y - a.y, b.x - a.x);
    return {math::Cos(angle), math::Sin(angle)};
}

// v / k component by component (a division, not a multiplication by 1 / k).
inline Vec2 Divided(Vec2 v, double k) { return {v.x / k, v.y / k}; }

// A new mover at p: a fresh record (Dead, timer 0) whose previous position is
// its first one; the caller sets its record and state.
inline MovingBubble FreshMover(Vec2 p) {
    MovingBubble b;
    b.pos = p;
    b.prevPos = p;
    return b;
}

}  // namespace fizzant
