// One bot: the eye (what it saw and when), the plan (which bubble into which
// cell) and the hand (a delayed, speed-limited, imprecise pointer).
#include <algorithm>
#include <array>
#include <cmath>

#include "bots/Bots.h"
#include "bots/Plan_local.h"
#include "engine/GameSession.h"
#include "engine/HexGrid.h"

namespace fizzant {

namespace {

constexpr double kPushReach = 2.5;         // the pointer's reach without the boost
constexpr double kOnTarget = 0.3;          // lateral error that needs no more pushing
constexpr double kShortestPlanMs = 150.0;  // the eye looks over the whole field at most this often
constexpr int64_t kSlowPause = 1500;       // ms between two asks for slow motion

bool IsSteerable(const MovingBubble& b) {
    return (b.state == MoverState::Floating || b.state == MoverState::Spawned) && b.cell.content >= 0;
}

double Sign(double v) { return v < 0.0 ? -1.0 : 1.0; }

Vec2 Normalised(Vec2 v) {
    const double l = v.Length();
    return l > 0.0 ? v * (1.0 / l) : Vec2{0.0, -1.0};
}

// The steerable bubble holding `content` nearest `near`, within `reach`.
const MovingBubble* FindAgain(const GameSession& s, int32_t content, Vec2 near, double reach) {
    const MovingBubble* best = nullptr;
    double bestD = reach * reach;
    for (const MovingBubble& b : s.movers) {
        if (!IsSteerable(b) || b.cell.content != content) continue;
        const double d = DistanceSquared(b.pos, near);
        if (d < bestD) {
            bestD = d;
            best = &b;
        }
    }
    return best;
}

}  // namespace

const BotSkill& SkillOf(BotBand band) { return kBotSkills[static_cast<int>(band)]; }

Bot::Bot(const BotSkill& skill, uint32_t seed, uint32_t stepMs) : skill_(skill), stepMs_(stepMs ? stepMs : 1) {
    random_.Seed(seed);
}

double Bot::Gaussian() {
    // Four uniform draws add up to a bell close enough for a hand's scatter,
    // with nothing but arithmetic, so every machine scatters alike.
    double sum = 0.0;
    for (int i = 0; i < 4; ++i) sum += random_.Fraction();
    return (sum - 2.0) * 1.7320508075688772;  // spread 1
}

void Bot::Perceive(const GameSession& s) {
    // Keep track of the bubbles the plans are about; a bubble that docked or
    // popped is gone from the plan.
    for (Target* t : {&target_, &pending_}) {
        if (!t->valid) continue;
        const MovingBubble* b = FindAgain(s, t->content, t->lastSeen, 2.5);
        if (b)
            t->lastSeen = b->pos;
        else
            t->valid = false;
    }
    if (target_.valid) {
        seen_[seenNext_] = target_.lastSeen;
        seenNext_ = (seenNext_ + 1) % kSeenSteps;
        seenCount_ = std::min(seenCount_ + 1, kSeenSteps);
    }
}

void Bot::Plan(const GameSession& s) {
    PlanChoice current;
    if (target_.valid) current = {true, target_.content, target_.lastSeen, target_.goal};
    const PlanChoice choice = ChooseBubbleAndCell(s, skill_, current);
    pending_ = {};
    if (choice.found) {
        pending_.valid = true;
        pending_.content = choice.content;
        pending_.lastSeen = choice.bubblePos;
        pending_.goal = choice.cellPos;
    }
    const FieldView view = LookAtField(s);
    const bool crowded = skill_.slowCrowd > 0.0 && view.floating >= skill_.slowCrowd;
    const bool low = view.lowestRow >= s.rules.boardRows - 2 - skill_.dangerRows;
    wantSlow_ = crowded || low;
    pendingAtMs_ = nowMs_ + static_cast<int64_t>(skill_.reactionMs);
    nextPlanMs_ = nowMs_ + static_cast<int64_t>(std::max(skill_.reactionMs, kShortestPlanMs));
}

Vec2 Bot::HandGoal(const GameSession& s) const {
    if (!target_.valid || seenCount_ == 0) return moveGoal_;
    // The bubble as the eye saw it a reaction time ago, carried forward by the
    // part of its motion the player anticipates.
    const int delay = std::min(static_cast<int>(skill_.reactionMs / stepMs_), seenCount_ - 1);
    const int at = (seenNext_ - 1 - delay + 2 * kSeenSteps) % kSeenSteps;
    Vec2 p = seen_[at];
    if (seenCount_ > delay + 1) {
        const Vec2 before = seen_[(at - 1 + kSeenSteps) % kSeenSteps];
        p += (p - before) * (delay * skill_.predictionGain);
    }
    const double ex = target_.goal.x - p.x;
    const double rise = p.y - target_.goal.y;
    // A reversed pointer pulls: the hand goes to the near side instead.
    const double side = s.reverseTime > 0.0 ? -1.0 : 1.0;
    if (std::abs(ex) < kOnTarget) {
        // On course: back off sideways just out of reach, ready to correct.
        return {p.x - side * Sign(ex) * (kPushReach + 0.3), p.y};
    }
    // Push it sideways from the far side; when it would dock short of its
    // column, from a little above as well, which holds it back.
    const Vec2 dir = Normalised({Sign(ex), std::abs(ex) > 0.8 * rise ? 0.35 : 0.0});
    // As gently as the remaining distance asks for, so that what the hand
    // does until it sees the bubble arrive does not carry it past: the push
    // at distance d moves it about 0.36 / d^2 per step.
    const double delaySteps = skill_.reactionMs / stepMs_ + 6.0;
    const double wanted = std::max(std::abs(ex) / delaySteps, 0.03);
    const double standoff = std::clamp(std::sqrt(0.36 / wanted), 0.8, kPushReach - 0.05);
    return p - dir * (side * standoff);
}

StepInput Bot::Next(const GameSession& s) {
    nowMs_ += stepMs_;
    const double dt = stepMs_ * 0.001;
    Perceive(s);
    if (pendingAtMs_ >= 0 && nowMs_ >= pendingAtMs_) {
        // The plan reaches the hand.
        const bool sameBubble = target_.valid && pending_.valid && target_.content == pending_.content &&
                                DistanceSquared(target_.lastSeen, pending_.lastSeen) < 0.01;
        if (!sameBubble) seenCount_ = 0;
        target_ = pending_;
        pending_ = {};
        pendingAtMs_ = -1;
        if (target_.valid && seenCount_ == 0) {
            seen_[seenNext_] = target_.lastSeen;
            seenNext_ = (seenNext_ + 1) % kSeenSteps;
            seenCount_ = 1;
        }
    }
    // One plan on its way to the hand at a time; a new look when it is due or
    // when the steered bubble has gone.
    if (pendingAtMs_ < 0 && (nowMs_ >= nextPlanMs_ || !target_.valid)) Plan(s);

    // The hand: a new movement when the goal has wandered off the last one's
    // aim; each ends off its goal by a spread that grows with its length.
    const Vec2 goal = HandGoal(s);
    const double wander = (goal - moveGoal_).Length();
    const double remaining = (moveEnd_ - pointer_).Length();
    if (wander > 0.4 || (remaining < 0.05 && wander > skill_.aimErrorBase)) {
        const double distance = (goal - pointer_).Length();
        const double spread = skill_.aimErrorBase + skill_.aimErrorPerUnit * distance;
        moveGoal_ = goal;
        moveEnd_ = goal + Vec2{Gaussian(), Gaussian()} * spread;
    }
    const Vec2 toEnd = moveEnd_ - pointer_;
    const double left = toEnd.Length();
    const double stride = skill_.topSpeed * dt;
    pointer_ = left <= stride ? moveEnd_ : pointer_ + toEnd * (stride / left);

    // The buttons, from what the status panel shows.
    boost_ = false;
    if (target_.valid && s.reverseTime <= 0.0 && s.pushEnergy > skill_.boostReserve) {
        const double ex = std::abs(target_.goal.x - target_.lastSeen.x);
        boost_ = ex > 2.5 && (moveEnd_ - pointer_).Length() < 0.7;
    }
    // Slow motion is asked for from what the last look over the field saw.
    slowPress_ = false;
    if (wantSlow_ && !s.slowOn && s.slowEnergy >= 0.2 && nowMs_ - lastSlowMs_ > kSlowPause) {
        slowPress_ = true;
        wantSlow_ = false;
        lastSlowMs_ = nowMs_;
    }
    return {pointer_.x, pointer_.y, boost_, slowPress_};
}

}  // namespace fizzant
