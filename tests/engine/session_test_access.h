#pragma once
// Tests' window onto the session's step phases, which are private to the step.
// One definition for every engine test.
#include "engine/GameSession.h"

namespace fizzant {

class GameSessionTestAccess {
public:
    static void StepStartControls(GameSession& s, bool primary, bool secondary) { s.StepStartControls(primary, secondary); }
    static StepContext StartStepTime(GameSession& s, Vec2 aim) { return s.StartStepTime(aim); }
    static void KeepPreviousPositions(GameSession& s) { s.KeepPreviousPositions(); }
    static void DockingApproach(GameSession& s, const StepContext& t) { s.DockingApproach(t); }
    static void CrowdSpreading(GameSession& s, const StepContext& t) { s.CrowdSpreading(t); }
    static void LengthenAfterPop(GameSession& s, StepContext& t) { s.LengthenAfterPop(t); }
    static void BoostLimitAndSpin(GameSession& s, const StepContext& t) { s.BoostLimitAndSpin(t); }
    static void MainPass(GameSession& s, const StepContext& t) { s.MainPass(t); }
    static void RemoveDead(GameSession& s) { s.RemoveDead(); }
    static void Arrivals(GameSession& s, double dt) { s.Arrivals(dt); }
    static void StepEndEnergies(GameSession& s, const StepContext& t) { s.StepEndEnergies(t); }
};

// A step of the given length with the pointer at aim, as the step's phases see it.
inline StepContext MakeStepContext(uint32_t dtMs, Vec2 aim = {100.0, 100.0}) {
    StepContext t;
    t.aim = aim;
    t.dtMs = dtMs;
    t.dt = dtMs * 0.001;
    t.dt30 = t.dt * 30;
    return t;
}

}  // namespace fizzant
