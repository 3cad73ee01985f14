#pragma once
// ArtLoad: the game screen's art built on a thread of its own, so the
// control panel is up and takes input while the bitmaps are decoded. Take
// hands the art over once, waiting for it if it is not ready yet; the thread
// touches nothing but the built-in bitmaps and the art it builds.
#include <future>

#include "assets/GameArt.h"

namespace fizzant {

class ArtLoad {
public:
    ArtLoad();   // starts loading at once
    ~ArtLoad();  // waits for a load not taken
    ArtLoad(const ArtLoad&) = delete;
    ArtLoad& operator=(const ArtLoad&) = delete;

    // The art as GameArt::Load builds it (what failed was told on standard
    // error); empty art after the first call.
    GameArt Take();

private:
    std::future<GameArt> art_;
};

}  // namespace fizzant
