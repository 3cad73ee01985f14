// Creatures: what a freed creature does when it lands and while it stays at
// the bottom, the letters, the returning enemies and the creature animation.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/CreatureTiming.h"
#include "engine/GameSession.h"
#include "base/Random.h"

namespace fizzant {

namespace {

// Friends 10..19 can be killed by a culling enemy; the crown (20) cannot.
bool IsCullableFriend(int32_t creature) { return creature >= 10 && creature <= 19; }

// -19, -17, ..., -7: enemies that come back after their stay at the bottom.
bool IsReturningEnemy(int32_t creature) { return creature >= -19 && creature <= -7 && (creature & 1) != 0; }

// Another mover closer than 1.05 keeps a returning enemy from turning into a bubble.
constexpr double kRespawnClearance2 = 1.1025;

}  // namespace

CreatureTiming CreatureAnimationTiming(int32_t creature) {
    switch (creature) {
        case 10: return {0.8, -1.0, 0.8};
        case 11: return {1.2, -1.0, 1.2};
        case 12: return {1.0, -1.0, 1.0};
        case 13: case 14: case 15: case 16: case 17: return {0.9, -1.0, 0.9};
        case 18: return {0.2, -1.0, 0.2};
        case 19: return {0.8, -1.0, 0.8};
        case 20: return {0.5, -1.0, 0.5};
        case -20: return {0.8, 9.0, 0.8};
        case -19: return {0.8, 6.0, 0.8};
        case -18: return {1.2, -1.0, 0.804};
        case -17: return {0.9, -1.0, 0.603};
        case -16: return {0.8, -1.0, 0.536};
        case -15: return {0.5, -1.0, 0.335};
        case -14: return {0.8, 5.0, 0.64};
        case -13: return {0.8, 3.0, 0.64};
        case -12: return {1.5, -1.0, 0.9};
        case -11: return {1.2, -1.0, 0.72};
        case -10: return {1.0, -1.0, 0.7};
        case -9: return {0.8, -1.0, 0.56};
        case -8: return {2.0, -1.0, 1.2};
        case -7: return {1.5, -1.0, 0.9};
        default: return {1.0, -1.0, 1.0};
    }
}

void GameSession::LandingTest(MovingBubble& b) {
    const int32_t creature = b.cell.creature;
    // Only a creature freed from a popped bubble takes effect; a dropped
    // bubble keeps its content and falls off with whatever it holds.
    if (creature == Creature::None || b.cell.content != Content::Burst) return;

    int sound = 0;  // 0: a code without an effect only lands
    switch (creature) {
        case 10: pushEnergyPending += 0.25; sound = 285; break;
        case 11: slowEnergyPending += 0.25; sound = 286; break;
        case 12: owedWild += 3; sound = 288; break;
        case 13: case 14: case 15: case 16: case 17:
            sound = CollectLetter(creature - Creature::FirstLetter) ? 224 : 219;
            break;
        case Creature::Flyer: sound = 289; break;  // it flies up through the board from now on
        case 19: owedWild += 10; sound = 280; break;
        case Creature::Crown:
            crownsCollected += 1;
            rules.SetCrowns(crownsCollected);
            ClearLowerRows(0.3333);
            sound = 284;
            break;
        case -20: case -19: owedPlain += 3; sound = 287; break;
        case -18: case -17: owedPlain += 7; sound = 279; break;
        case -16: case -15: owedPlain += 12; sound = 278; break;
        case -14: case -13: owedDoom += 8; sound = 281; break;
        case -12: case -11: reverseTime += 10.0; sound = 282; break;
        case -10: case -9: CullFriends(); sound = 283; break;
        case -8: case -7:
            // Both energies drain away.
            pushEnergyPending = -pushEnergy;
            slowEnergyPending = -slowEnergy;
            sound = 277;
            break;
        default: break;
    }
    if (sound != 0) Events().PlaySound(sound);
    b.SetState(MoverState::Landed);
}

void GameSession::LandedBehaviour(MovingBubble& b) {
    if (b.cell.creature != Creature::Flyer) return;
    // The flyer pops every bubble next to the cell it passes through.
    const CellCoord n = NearestCell(b.pos);
    bool released = false;
    for (const CellCoord c : Neighbours(n)) {
        if (!CellAt(c).HasBubble()) continue;
        Release(c, true);
        released = true;
    }
    if (released) DropUnsupported();
}

void GameSession::EndLanded(MovingBubble& b) {
    const int32_t creature = b.cell.creature;
    if (!IsReturningEnemy(creature)) {
        b.SetState(MoverState::Dead);
        return;
    }
    const bool crowded = std::any_of(movers.begin(), movers.end(), [&](const MovingBubble& o) {
        return !(o.pos == b.pos) && DistanceSquared(o.pos, b.pos) < kRespawnClearance2;
    });
    if (crowded) {
        // No room to become a bubble here: it comes back later in an arrival.
        respawnQueue.push_back(creature);
        b.SetState(MoverState::Dead);
        return;
    }
    // A bubble again where it stands, with the same enemy inside.
    b.cell.content = SharedRandom().Modulo(rules.ColourCount());
    b.SetState(MoverState::Spawned);
}

bool GameSession::CollectLetter(int32_t index) {
    assert(index >= 0 && index < 5 && "letters are 0..4");
    if (index < 0 || index >= static_cast<int32_t>(letterMarks.size())) return false;
    letterMarks[index] = '*';
    if (letterMarks != "*****") return false;
    // The word is complete: an extra life, and the letters start over.
    lives += 1;
    letterMarks = "-----";
    return true;
}

bool GameSession::CullFriends() {
    Random& random = SharedRandom();
    bool released = false;
    CellCoord c{1, 1};
    do {
        HexCell& cell = CellAt(c);
        if (!IsCullableFriend(cell.creature)) continue;
        if (random.Modulo(1000) >= 700) continue;  // 3 in 10 survive
        // Killed: its bubble pops empty, so it counts as a popped bubble only.
        cell.Init(cell.content, Creature::None);
        Release(c, true);
        released = true;
    } while (NextCell(c));
    if (released) DropUnsupported();
    return released;
}

void GameSession::AnimateCreatures(double dt) {
    CellCoord c{1, 1};
    do {
        HexCell& cell = CellAt(c);
        if (cell.creature == Creature::None) continue;
        const CreatureTiming timing = CreatureAnimationTiming(cell.creature);
        Animate(cell, timing.boardPeriod, timing.boardPause, dt);
    } while (NextCell(c));

    for (MovingBubble& b : movers) {
        if (b.cell.creature == Creature::None) continue;
        // The creature looks the way it moves.
        const double dx = b.pos.x - b.prevPos.x;
        if (b.cell.Faces() && std::abs(dx) > 0.02) b.cell.facing = dx < 0 ? 1 : 0;
        Animate(b.cell, CreatureAnimationTiming(b.cell.creature).movingPeriod, -1.0, dt);
    }
}

void GameSession::Animate(HexCell& cell, double period, double pause, double dt) {
    if (cell.animPhase >= 0) {
        cell.animPhase += cell.animSpeed * dt;
        if (cell.animPhase >= period) {
            if (pause > 0) cell.animPhase = -0.1;  // rest before the next cycle
            else cell.animPhase -= period;
        }
    } else if (pause < 0) {
        cell.animPhase = 0.000001;
    } else {
        // A chance of one in k per step: about `pause` seconds of rest at any step length.
        const int32_t k = std::max(TruncToInt(pause / dt), 1);
        if (SharedRandom().Modulo(k) == 0) cell.animPhase = 0.000001;
    }
    const int32_t frame = std::clamp(TruncToInt(cell.animPhase * 4.0 / period), 0, 3);
    if (frame != cell.animFrame) {
        cell.animFrame = frame;
        cell.redraw = 2;
    }
}

}  // namespace fizzant
