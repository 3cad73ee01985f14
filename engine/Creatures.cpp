// Creatures: what a freed creature does when it lands and while it stays at
// the bottom, the letters, the returning enemies and the creature animation.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "base/Creatures.h"
#include "base/Random.h"
#include "engine/GameSession.h"

namespace fizzant {

namespace {

// Friends in the board can be killed by a culling enemy; the crown cannot.
bool IsCullableFriend(int32_t creature) { return IsFriend(creature) && creature != Creature::Crown; }

// Another mover closer than 1.05 keeps a returning enemy from turning into a bubble.
constexpr double kRespawnClearance2 = 1.1025;

}  // namespace

void GameSession::LandingTest(MovingBubble& b) {
    const int32_t creature = b.cell.creature;
    // Only a creature freed from a popped bubble takes effect; a dropped
    // bubble keeps its content and falls off with whatever it holds.
    if (creature == Creature::None || b.cell.content != Content::Burst) return;

    const CreatureRow* row = FindCreature(creature);
    if (row != nullptr) {
        int sound = row->sound;
        switch (row->landing) {
        case Landing::PushEnergy: pushEnergyPending += row->amount; break;
        case Landing::SlowEnergy: slowEnergyPending += row->amount; break;
        case Landing::WildBubbles: owedWild += static_cast<int32_t>(row->amount); break;
        case Landing::Letter:
            if (CollectLetter(creature - Creature::FirstLetter)) sound = Sound::WordComplete;
            break;
        case Landing::Flies: break;  // it flies up through the board from now on
        case Landing::Crown:
            crownsCollected += 1;
            rules.SetCrowns(crownsCollected);
            ClearLowerRows(0.3333);
            break;
        case Landing::PlainBubbles: owedPlain += static_cast<int32_t>(row->amount); break;
        case Landing::DoomBubbles: owedDoom += static_cast<int32_t>(row->amount); break;
        case Landing::ReversePointer: reverseTime += row->amount; break;
        case Landing::CullFriends: CullFriends(); break;
        case Landing::DrainEnergy:
            pushEnergyPending = -pushEnergy;
            slowEnergyPending = -slowEnergy;
            break;
        }
        Events().PlaySound(sound);
    }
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
            if (pause > 0)
                cell.animPhase = -0.1;  // rest before the next cycle
            else
                cell.animPhase -= period;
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
