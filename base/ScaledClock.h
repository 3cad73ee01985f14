#pragma once
// A clock that runs at a share of another's pace: the game's speed option.
// Below 100 % the engine's steps are shorter for the same time on the wall,
// and nothing else about them changes. A new share takes effect from the
// present, so the clock never jumps.
#include <cstdint>

#include "base/Clock.h"

namespace fizzant {

class ScaledClock final : public Clock {
public:
    // Starts at the other clock's present value, at full pace. `base` must
    // outlive this clock.
    explicit ScaledClock(const Clock& base)
        : base_(base), anchorBase_(base.Milliseconds()), anchorScaled_(anchorBase_) {}

    uint32_t Milliseconds() const override {
        const uint64_t passed = static_cast<uint32_t>(base_.Milliseconds() - anchorBase_);
        return anchorScaled_ + static_cast<uint32_t>(passed * percent_ / 100);
    }
    // The pace in per cent of the other clock's, 1..100.
    void SetPercent(int32_t percent) {
        const uint32_t now = Milliseconds();
        anchorBase_ = base_.Milliseconds();
        anchorScaled_ = now;
        percent_ = static_cast<uint32_t>(percent < 1 ? 1 : (percent > 100 ? 100 : percent));
    }
    int32_t Percent() const { return static_cast<int32_t>(percent_); }

private:
    const Clock& base_;
    uint32_t anchorBase_;    // the other clock's value when the pace was set
    uint32_t anchorScaled_;  // this clock's value then
    uint32_t percent_ = 100;
};

}  // namespace fizzant
