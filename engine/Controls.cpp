// The player's controls: the pointer's push, the boost, slow motion, the two
// energies and the pointer's spin.
#include <algorithm>

#include "engine/GameSession.h"
#include "engine/Motion_local.h"

namespace fizzant {

namespace {

constexpr double kSlowSeconds = 6.0;       // one press of slow motion lasts this long
constexpr double kSlowRenewSeconds = 4.0;  // holding the button renews it from here on
constexpr double kSlowMinEnergy = 0.2;     // slow motion needs at least this much energy
constexpr double kFullTurn = 6.2831854;    // the pointer's spin wraps here
constexpr double kPushReach = 2.5;         // the pointer reaches this far...
constexpr double kBoostReach = 3.75;       // ...and this far with the boost
constexpr double kMaxPush = 2.0;           // no push moves a bubble further in a step
constexpr double kPendingEpsilon = 0.0000001;

// Moves a pending amount into its energy, at most h of it.
void FlowPending(double& energy, double& pending, double h) {
    if (pending > kPendingEpsilon) {
        const double s = std::min(pending, h);
        energy += s;
        pending -= s;
    }
    if (pending < -kPendingEpsilon) {
        const double s = std::min(-pending, h);
        energy -= s;
        pending += s;
    }
}

}  // namespace

void GameSession::StepStartControls(bool primaryDown, bool secondaryDown) {
    boostOn = primaryDown;
    if (slowTime >= kSlowSeconds) slowOn = false;
    // Holding the button keeps slow motion on while the energy lasts.
    if (secondaryDown && slowEnergy >= kSlowMinEnergy) {
        slowOn = true;
        if (slowTime >= kSlowRenewSeconds) slowTime = 0.0;
    }
}

void GameSession::BoostLimitAndSpin(const StepContext& t) {
    if (pushEnergy * 20 < t.dt) boostOn = false;
    double a = t.dt * 5;
    if (boostOn) a = a * 2;
    // Reversed, the pointer turns the other way.
    if (reverseTime > 0) a = kFullTurn - a;
    spinAngle += a;
    if (spinAngle > kFullTurn) spinAngle -= kFullTurn;
}

void GameSession::PointerPush(const MovingBubble& b, Vec2& m, const StepContext& t) {
    const double d = (b.pos - t.aim).Length();
    const double reach = boostOn ? kBoostReach : kPushReach;
    if (d >= reach) return;
    const double dc = std::max(d, 0.5);
    double f = 0.4 / (dc * dc) * t.dt30;
    if (boostOn) f = f * 3.0;
    f = std::min(f, kMaxPush);
    // Reversed, the pointer pulls, gently when close; the reversal wears off
    // only while it has bubbles within reach.
    if (reverseTime > 0) {
        f = -f;
        if (dc < 1.5) f = f * 0.7;
        if (dc < 1.0) f = f * dc;
        reverseTime -= t.dt;
    }
    m += Direction(t.aim, b.pos) * f;
}

void GameSession::StepEndEnergies(const StepContext& t) {
    const double dt = t.dt;
    if (boostOn) pushEnergy -= 0.05 * dt;
    // Both energies refill at 1/300 per second; slow motion costs 1/30 per second.
    const double g = dt * 0.0033333333333333335;
    pushEnergy += g;
    if (slowOn) {
        slowEnergy -= dt * 0.03333333333333333;
        slowTime += dt;
    } else {
        slowTime = 0.0;
    }
    slowEnergy += g;

    // Pending amounts flow in or out at 0.5 per second at most; what the
    // limits cut off is lost.
    const double h = 0.5 * dt;
    FlowPending(pushEnergy, pushEnergyPending, h);
    FlowPending(slowEnergy, slowEnergyPending, h);
    pushEnergy = std::clamp(pushEnergy, 0.0, 1.0);
    slowEnergy = std::clamp(slowEnergy, 0.0, 1.0);

    if (slowEnergy < 0.000001 && slowEnergyPending < 0.0) slowOn = false;
}

}  // namespace fizzant
