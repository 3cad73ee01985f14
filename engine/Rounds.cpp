// Rounds and scoring: the life lost at the bottom, the round's score with its
// time bonus, and the passage to the next round or the end of the game.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/Sounds.h"
#include "engine/GameSession.h"
#include "engine/Scoring.h"

namespace fizzant {

namespace {

// n x per, with n capped at `cap`; wide enough for any counter a file may hold.
int64_t Capped(int32_t n, int32_t cap, int64_t per) { return per * std::min(n, cap); }

int32_t ClampToInt32(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t SaturatingAdd(int32_t a, int32_t b) { return ClampToInt32(int64_t{a} + b); }

RoundPoints CountPoints(const GameSession& s) {
    RoundPoints p;
    p.popped = ClampToInt32(Capped(s.poppedCount, 100, 20));
    p.dropped = ClampToInt32(Capped(s.droppedCount, 100, 10));
    p.friends = ClampToInt32(Capped(s.friendsPopped, 10, 100));
    p.enemies = ClampToInt32(Capped(s.enemiesDropped, 10, 100));
    return p;
}

int32_t TimeBonusBase(const GameSession& s) {
    // trunc cuts toward zero: 3000 + trunc(5000 x e) for an estimate e in (0, 1).
    return 3000 - static_cast<int32_t>(-5000 * s.rules.DifficultyEstimate());
}

int32_t TimeBonus(const GameSession& s) {
    return ClampToInt32(std::max<int64_t>(0, TimeBonusBase(s) - 15 * int64_t{s.arrivals}));
}

void GameSession::BottomCheck() {
    bool reached = false;
    for (int32_t row = rules.boardRows - 1; row <= rules.boardRows; ++row) {
        for (int32_t col = 1; col <= rules.boardColumns; ++col) reached = reached || CellAt({col, row}).HasBubble();
    }
    if (!reached) return;
    lives -= 1;
    Events().PlaySound(Sound::LifeLost);
    // With the last life gone nothing more happens: the screen ends the game.
    if (lives <= 0) return;
    ClearLowerRows(0.5);
    pushEnergy = 0.5;
    slowEnergy = 0.5;
    reverseTime = 0.0;
    Events().StartCursorFade();
}

int32_t GameSession::RoundScore(bool withBonus) const {
    const RoundPoints p = CountPoints(*this);
    int64_t score = int64_t{p.popped} + p.dropped + p.friends + p.enemies;
    if (withBonus) score += TimeBonus(*this);
    return ClampToInt32(score);
}

void GameSession::NextRound() {
    if (observer_) observer_->NextRoundStarting(*this);
    totalScore = SaturatingAdd(totalScore, RoundScore(true));
    round += 1;
    NewRound();
    if (observer_) observer_->ActionDone(*this);
}

void GameSession::EndGame() {
    // The lost round's points count once, on entering GameOver.
    if (state == SessionState::GameOver) return;
    state = SessionState::GameOver;
    totalScore = SaturatingAdd(totalScore, RoundScore(false));
    if (observer_) observer_->GameEnded(*this);
}

}  // namespace fizzant
