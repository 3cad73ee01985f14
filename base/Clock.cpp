/*
 * Supplies the game's time through one replaceable pointer, which starts at a static clock built
 * on steady_clock.
 */
#include "base/Clock.h"

#include <chrono>

namespace fizzant {

uint32_t SystemClock::Milliseconds() const {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, wrapping after about 49.7 days.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

namespace {
SystemClock systemClock;
Clock* currentClock = &systemClock;
}  // namespace

Clock& GameClock() { return *currentClock; }

void SetGameClock(Clock* clock) { currentClock = clock ? clock : &systemClock; }

}  // namespace fizzant
