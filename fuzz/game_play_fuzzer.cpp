// A saved game that reads whole (in the fuzzers' compact form, see
// game_sav_input.h) must play on for a few steps without a fault, whatever
// its values: the reader's checks must leave nothing the game cannot play.
#include "base/Clock.h"
#include "base/Random.h"
#include "engine/GameSave.h"
#include "fuzz/game_sav_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fizzant;
    SharedRandom().Seed(1);
    GameSession s;
    if (ReadGameSave(s, fuzz::ExpandGameSave(data, size)) != FileLoad::Read) return 0;
    ManualClock clock(1000);
    s.SetClock(&clock);
    s.rules.PickLetterSlots(s.letterMarks);
    for (int i = 0; i < 4 && s.state == SessionState::Playing; ++i) {
        clock.Advance(30);
        s.Step(10.0, 10.0, i % 2 == 0, i == 1);
    }
    return 0;
}
