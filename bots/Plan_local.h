#pragma once
// The bot's plan: which floating bubble to steer and into which free cell,
// weighed from the board as the screen shows it.
#include <cstdint>

#include "bots/Bots.h"
#include "engine/Vec2.h"

namespace fizzant {

struct FieldView {
    int floating = 0;   // steerable bubbles on the field
    int lowestRow = 0;  // the lowest row holding a packed bubble (0: none)
};

struct PlanChoice {
    bool found = false;
    int32_t content = 0;  // the chosen bubble's content
    Vec2 bubblePos;       // where it is
    Vec2 cellPos;         // the centre of the cell it should dock into
};

FieldView LookAtField(const GameSession& s);
// `current`, when valid, is the plan the hand is carrying out: it keeps its
// bubble and cell unless another is clearly better.
PlanChoice ChooseBubbleAndCell(const GameSession& s, const BotSkill& skill, const PlanChoice& current);

}  // namespace fizzant
