// Letting go of a window on every display server.
#include "sdl/Sdl.h"

#include <SDL.h>
#include <SDL_syswm.h>  // after our own headers: it brings Xlib's macros

#include <dlfcn.h>

#include <cstdint>
#include <cstring>

namespace fizzant {

namespace {

// libwayland-client, loaded by SDL; looked up there so the game needs no
// link to it.
struct WaylandProxyCalls {
    void (*marshal)(void* proxy, uint32_t opcode, ...) = nullptr;
    void (*destroy)(void* proxy) = nullptr;
    bool Ok() const { return marshal != nullptr && destroy != nullptr; }
};

const WaylandProxyCalls& ProxyCalls() {
    static const WaylandProxyCalls calls = [] {
        WaylandProxyCalls c;
        if (void* client = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD)) {
            c.marshal = reinterpret_cast<decltype(c.marshal)>(dlsym(client, "wl_proxy_marshal"));
            c.destroy = reinterpret_cast<decltype(c.destroy)>(dlsym(client, "wl_proxy_destroy"));
            dlclose(client);  // it stays loaded: SDL holds it
        }
        return c;
    }();
    return calls;
}

// The request "destroy" of xdg_toplevel and of xdg_surface (opcode 0 of
// both), then the client's side of the object.
void DestroyRoleObject(void* proxy) {
    const WaylandProxyCalls& calls = ProxyCalls();
    if (proxy == nullptr || !calls.Ok()) return;
    calls.marshal(proxy, 0);
    calls.destroy(proxy);
}

}  // namespace

void ReleaseWindow(SDL_Window* window) {
    if (window == nullptr) return;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "wayland") != 0) {
        SDL_DestroyWindow(window);
        return;
    }
    SDL_HideWindow(window);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // A hidden window of SDL's own Wayland shell has no role objects left; one
    // that libdecor framed still has both.
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_WAYLAND) {
        DestroyRoleObject(info.info.wl.xdg_toplevel);
        DestroyRoleObject(info.info.wl.xdg_surface);
    }
    SDL_DestroyWindow(window);
}

}  // namespace fizzant
