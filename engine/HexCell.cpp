#include "engine/HexCell.h"

#include "base/Random.h"

namespace fizzant {

void HexCell::Init(int32_t newContent, int32_t newCreature) {
    // Wild and doom bubbles never hold a creature.
    if (newContent == Content::Wild || newContent == Content::Doom) newCreature = Creature::None;
    Random& random = SharedRandom();
    content = newContent;
    settled = 0;
    redraw = 1;
    animFrame = 0;
    animPhase = -0.1;
    animSpeed = 0.9 + 0.2 * random.Fraction();
    creature = newCreature;
    facing = 1;
    // Only a creature that turns toward its motion spends a draw on its facing.
    if (Faces()) facing = random.Next() < 16383 ? 1 : 0;
}

}  // namespace fizzant
