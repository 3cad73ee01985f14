// The Wayland connection behind the game's windows, for the lost-display watch.
#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdint>

namespace fizzant {

void* WaylandDisplayOfAnyWindow() {
    // Window ids count up from 1; the game has only a few windows at a time.
    for (uint32_t id = 1; id < 256; ++id) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        if (window == nullptr) continue;
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_WAYLAND) {
            return info.info.wl.display;
        }
    }
    return nullptr;
}

}  // namespace fizzant
