// The game screen's art, loaded beside the start.
#include "assets/ArtLoad.h"

#include <system_error>
#include <utility>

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

GameArt ArtLoad::Take() { return art_.valid() ? art_.get() : GameArt{}; }

}  // namespace fizzant
