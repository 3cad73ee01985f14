// RULES.SAV as the game loads it: any bytes must load without a fault, and
// whatever loaded must write out and read back to the very same file.
#include <cstdlib>

#include "rules/RuleList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fizzant::RuleList list;
    list.Read({data, size});
    // A file with a foreign tag leaves the list empty, which the next start completes.
    list.RestoreBuiltIns();
    const std::vector<uint8_t> written = list.Write();

    fizzant::RuleList again;
    if (again.Read(written) != fizzant::FileLoad::Read) std::abort();
    if (again.Write() != written) std::abort();
    return 0;
}
