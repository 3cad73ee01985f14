#pragma once
// The millisecond clock the game is defined with: an unsigned 32-bit count
// that wraps. The engine's step, the tick driver, the panel's blinking and the
// idle stamp read it through this interface, so tests can set it.
#include <cstdint>

namespace fizzant {

class Clock {
public:
    virtual ~Clock() = default;
    virtual uint32_t Milliseconds() const = 0;
};

// Milliseconds of a monotonic system clock.
class SystemClock final : public Clock {
public:
    uint32_t Milliseconds() const override;
};

// A clock that only moves when told; for tests and the headless tool.
class ManualClock final : public Clock {
public:
    explicit ManualClock(uint32_t start = 0) : now_(start) {}
    uint32_t Milliseconds() const override { return now_; }
    void Set(uint32_t ms) { now_ = ms; }
    void Advance(uint32_t ms) { now_ += ms; }

private:
    uint32_t now_;
};

// The clock the game reads. Defaults to a SystemClock; tests and the tool may
// point it at a ManualClock of their own (which must outlive its use).
Clock& GameClock();
void SetGameClock(Clock* clock);  // nullptr restores the system clock

}  // namespace fizzant
