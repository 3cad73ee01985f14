#include "base/Random.h"

namespace fizzant {

namespace {
thread_local Random* threadRandom = nullptr;  // a thread's own generator, when it has one
}  // namespace

Random& SharedRandom() {
    static Random random;
    return threadRandom ? *threadRandom : random;
}

ThreadRandomScope::ThreadRandomScope(Random& random) : previous_(threadRandom) { threadRandom = &random; }
ThreadRandomScope::~ThreadRandomScope() { threadRandom = previous_; }

void SeedSharedRandom(uint32_t seed) {
    Random& random = SharedRandom();
    random.Seed(seed);
    for (int i = 0; i < 10; ++i) random.Next();
}

}  // namespace fizzant
