#pragma once
// Anything on the field that is not packed in the board: a bubble floating up,
// docking or settling into a cell, popping or dropping, or a freed creature
// falling or walking along the bottom. The record is stored byte for byte in
// GAME.SAV: 96 bytes, little-endian.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/CellCoord.h"
#include "engine/HexCell.h"
#include "engine/Vec2.h"

namespace fizzant {

// The states of a moving bubble, as stored.
enum class MoverState : int32_t {
    Spawned = 0,   // just arrived; becomes Floating in the next main pass
    Floating = 1,  // a free bubble rising toward the board
    Docking = 2,   // touching the board, moving into its reserved target cell
    Settling = 3,  // resting on its target; written into the board after 500 ms
    Popping = 4,   // a popped bubble, shown bursting for 300 ms
    Falling = 5,   // a dropped bubble or a freed creature falling to the bottom
    Landed = 6,    // a freed creature that has reached the bottom
    Dead = 7,      // removed at the end of the main pass
};

// Contact flags reported by a collision-limited move.
inline constexpr int ContactWall = 1;    // a wall or the top or bottom limit stopped it
inline constexpr int ContactBubble = 2;  // it touched a packed bubble
inline constexpr int ContactCrowd = 4;   // another moving bubble stopped it

struct MovingBubble {
    Vec2 pos;      // position in board units
    HexCell cell;  // content, creature and animation it carries
    MoverState state = MoverState::Dead;
    CellCoord target;   // the cell it docks into (Docking and Settling)
    int32_t timer = 0;  // milliseconds in the current state, where its rules count them
    Vec2 prevPos;       // position at the start of the current step

    // A new state restarts the timer; setting the same state again keeps it.
    void SetState(MoverState s) {
        if (s != state) timer = 0;
        state = s;
    }
};

// The saved layout, byte for byte.
static_assert(std::is_standard_layout_v<MovingBubble> && std::is_trivially_copyable_v<MovingBubble>);
static_assert(sizeof(MoverState) == 4 && sizeof(Vec2) == 16 && sizeof(CellCoord) == 8);
static_assert(sizeof(MovingBubble) == 96);
static_assert(offsetof(MovingBubble, pos) == 0 && offsetof(Vec2, x) == 0 && offsetof(Vec2, y) == 8);
static_assert(offsetof(MovingBubble, cell) == 16);
static_assert(offsetof(MovingBubble, state) == 64);
static_assert(offsetof(MovingBubble, target) == 68 && offsetof(CellCoord, col) == 0 && offsetof(CellCoord, row) == 4);
static_assert(offsetof(MovingBubble, timer) == 76);
static_assert(offsetof(MovingBubble, prevPos) == 80);

}  // namespace fizzant
