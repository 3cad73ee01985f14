// settings.json as the game reads it: any bytes must read without a fault
// into options within their ranges, and those must write out and read back
// unchanged and without a complaint.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "rules/GameOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> problems;
    const fizzant::GameOptions o =
        fizzant::ParseGameOptions(std::string_view(reinterpret_cast<const char*>(data), size), problems);
    if (o.effectsVolume < 0 || o.effectsVolume > 100 || o.musicVolume < 0 || o.musicVolume > 100) std::abort();
    if (o.windowScale < 1 || o.windowScale > fizzant::GameOptions::kMaxWindowScale) std::abort();

    std::vector<std::string> none;
    if (!(fizzant::ParseGameOptions(fizzant::FormatGameOptions(o), none) == o) || !none.empty()) std::abort();
    return 0;
}
