#include "base/Random.h"

namespace fizzant {

Random& SharedRandom() {
    static Random random;
    return random;
}

void SeedSharedRandom(uint32_t seed) {
    Random& random = SharedRandom();
    random.Seed(seed);
    for (int i = 0; i < 10; ++i) random.Next();
}

}  // namespace fizzant
