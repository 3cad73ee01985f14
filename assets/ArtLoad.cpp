// The game screen's art, loaded beside the start.
#include "assets/ArtLoad.h"

#include <system_error>
#include <utility>

#include <malloc.h>

namespace fizzant {

namespace {

GameArt LoadArt() {
    GameArt art;
    art.Load();  // a missing picture stays empty and draws nothing
    return art;
}

}  // namespace

ArtLoad::ArtLoad() {
    try {
        art_ = std::async(std::launch::async, LoadArt);
    } catch (const std::system_error&) {
        // No thread to spare: the art is loaded when it is taken.
        art_ = std::async(std::launch::deferred, LoadArt);
    }
}

ArtLoad::~ArtLoad() {
    if (art_.valid()) art_.wait();
}

GameArt ArtLoad::Take() {
    if (!art_.valid()) return {};
    GameArt art = art_.get();
    // What the thread's own heap kept of its passing pictures goes back.
    malloc_trim(0);
    return art;
}

}  // namespace fizzant
