// GAME.SAV as the game reads it at start: any bytes must read without a fault;
// a damaged file must leave the session as constructed; whatever was read
// must write out and read back to the very same file, and must play on for a
// few steps without a fault.
#include <cstdlib>

#include "base/Clock.h"
#include "base/Random.h"
#include "engine/GameSave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fizzant;
    SharedRandom().Seed(1);
    GameSession s;
    static const std::vector<uint8_t> constructed = WriteGameSave(s);  // the same every time from seed 1
    const FileLoad result = ReadGameSave(s, {data, size});
    const std::vector<uint8_t> written = WriteGameSave(s);
    if (result != FileLoad::Read && written != constructed) std::abort();

    GameSession again;
    if (ReadGameSave(again, written) != FileLoad::Read) std::abort();
    if (WriteGameSave(again) != written) std::abort();

    if (result == FileLoad::Read) {
        ManualClock clock(1000);
        s.SetClock(&clock);
        s.rules.PickLetterSlots(s.letterMarks);
        for (int i = 0; i < 4 && s.state == SessionState::Playing; ++i) {
            clock.Advance(30);
            s.Step(10.0, 10.0, i % 2 == 0, i == 1);
        }
    }
    return 0;
}
