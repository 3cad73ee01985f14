#pragma once
// The game's one pseudo-random generator: integers 0 to 32767 from the classic
// linear congruential rule. Every draw of the game comes from the same
// generator, in a fixed order, so the same seed gives the same game.
#include <cstdint>

namespace fizzant {

class Random {
public:
    static constexpr int kMax = 32767;
    static constexpr double kFraction = 1.0 / kMax;  // a draw times this is a fraction 0..1

    void Seed(uint32_t seed) { state_ = seed; }
    int Next() {  // 0..32767
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFFu);
    }
    int Modulo(int n) { return Next() % n; }          // a draw modulo n
    double Fraction() { return Next() * kFraction; }  // a draw times 1/32767
    uint32_t State() const { return state_; }

private:
    uint32_t state_ = 1;
};

// The shared generator. Start-up seeds it from the calendar time; tests and the
// tool seed it with a number. A thread that plays games of its own (the bots'
// measuring threads) puts a generator of its own in its place with
// ThreadRandomScope; every other thread shares the one generator.
Random& SharedRandom();

// While it lives, SharedRandom() on this thread is `random`; the previous one
// comes back after it. Other threads are not affected.
class ThreadRandomScope {
public:
    explicit ThreadRandomScope(Random& random);
    ~ThreadRandomScope();
    ThreadRandomScope(const ThreadRandomScope&) = delete;
    ThreadRandomScope& operator=(const ThreadRandomScope&) = delete;

private:
    Random* previous_;
};

// Start-up seeding: seed, then ten draws discarded.
void SeedSharedRandom(uint32_t seed);

}  // namespace fizzant
