// A replay file as the game and the tool read it: any bytes must read
// without a fault; one that reads must write out and read back the same, and
// must play through to its end without a fault. Each input is read twice:
// as it is, and with its closing checksum made right, so that the fuzzer
// gets past the checksum into the header, the end and the play.
#include <cstdlib>
#include <vector>

#include "base/Fnv.h"
#include "replay/Recording.h"
#include "replay/ReplayFile.h"

namespace {

void ReadAndPlay(std::span<const uint8_t> bytes) {
    using namespace fizzant;
    Replay r;
    std::string problem;
    if (DecodeReplay(bytes, r, &problem) != ReplayRead::Read) {
        if (problem.empty()) std::abort();  // every refusal names its reason
        return;
    }
    Replay again;
    if (DecodeReplay(EncodeReplay(r), again) != ReplayRead::Read || !(again.play == r.play)) std::abort();
    // Long plays are the tests' business; a fuzzer's run stays short.
    if (r.steps <= 5000) CheckReplay(r);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReadAndPlay({data, size});
    if (size > 8) {
        std::vector<uint8_t> fixed(data, data + size);
        const uint64_t h = fizzant::Fnv1a64({fixed.data(), size - 8});
        for (int i = 0; i < 8; ++i) fixed[size - 8 + static_cast<size_t>(i)] = static_cast<uint8_t>(h >> (8 * i));
        ReadAndPlay(fixed);
    }
    return 0;
}
