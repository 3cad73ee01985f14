// Small fixtures for the creature, round and panel tests: a session in play on
// an empty board, freed creatures, and a record of the sounds requested.
#pragma once
#include <vector>

#include "engine/GameSession.h"
#include "rules/Random.h"

namespace fizzant::fixtures {

struct SoundLog final : SessionEvents {
    std::vector<int> sounds;
    int fades = 0;
    void PlaySound(int id) override { sounds.push_back(id); }
    void StartCursorFade() override { ++fades; }
};

// A new game on the "Normal" level whose board has been emptied.
inline void StartOnEmptyBoard(GameSession& s, SoundLog& log, uint32_t seed = 5) {
    SharedRandom().Seed(seed);
    s.rules.SetBuiltIn(2);
    s.SetEvents(log);
    s.NewGame();
    CellCoord c{1, 1};
    do {
        s.CellAt(c).Init(Content::Empty, Creature::None);
    } while (s.NextCell(c));
}

// A bubble of colour 0 holding `creature`, in its board cell.
inline void PutBubble(GameSession& s, CellCoord c, int32_t creature = Creature::None, int32_t content = 0) {
    s.CellAt(c).Init(content, creature);
}

// A creature freed from a popped bubble, falling just above the bottom.
inline MovingBubble& AddFreedCreature(GameSession& s, int32_t creature, Vec2 pos = {5.0, 17.0}) {
    MovingBubble b;
    b.pos = b.prevPos = pos;
    b.cell.Init(Content::Burst, creature);
    b.SetState(MoverState::Falling);
    s.movers.push_back(b);
    return s.movers.back();
}

inline int CountBubbles(const GameSession& s) {
    int n = 0;
    CellCoord c{1, 1};
    do {
        n += s.CellAt(c).HasBubble() ? 1 : 0;
    } while (s.NextCell(c));
    return n;
}

}  // namespace fizzant::fixtures
