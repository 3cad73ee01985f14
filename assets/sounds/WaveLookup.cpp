// Looks up the built-in WAVE sounds by number.
#include "assets/Resources.h"

namespace fizzant {

const EmbeddedResource* FindWave(int number) {
    for (const EmbeddedResource& r : WaveResources()) {
        if (r.number == number) return &r;
    }
    return nullptr;
}

}  // namespace fizzant
