// GAME.SAV as the game reads it at start (in the fuzzers' compact form, see
// game_sav_input.h): any bytes must read without a fault; a damaged file must
// leave the session as constructed; whatever was read must write out and
// read back to the very same file. Playing on is game_play_fuzzer.cpp.
#include <cstdlib>

#include "base/Random.h"
#include "engine/GameSave.h"
#include "fuzz/game_sav_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fizzant;
    const std::vector<uint8_t> file = fuzz::ExpandGameSave(data, size);
    SharedRandom().Seed(1);
    GameSession s;
    static const std::vector<uint8_t> constructed = WriteGameSave(s);  // the same every time from seed 1
    const FileLoad result = ReadGameSave(s, file);
    const std::vector<uint8_t> written = WriteGameSave(s);
    if (result != FileLoad::Read) {
        if (written != constructed) std::abort();
        return 0;  // the constructed session's file reads back: nothing more to learn
    }

    GameSession again;
    if (ReadGameSave(again, written) != FileLoad::Read) std::abort();
    if (WriteGameSave(again) != written) std::abort();
    return 0;
}
