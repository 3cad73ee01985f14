// PREFS.SAV as the game reads it: any bytes must read without a fault, and the
// preferences read must write out and read back unchanged.
#include <cstdlib>

#include "rules/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fizzant::Preferences prefs;
    fizzant::ReadPreferences(prefs, {data, size});
    const std::vector<uint8_t> written = fizzant::WritePreferences(prefs);

    fizzant::Preferences again;
    if (fizzant::ReadPreferences(again, written) != fizzant::FileLoad::Read) std::abort();
    if (!(again == prefs)) std::abort();
    return 0;
}
