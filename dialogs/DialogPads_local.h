#pragma once
// The gamepads in a dialog: the D-pad and the left stick move between the
// controls, A presses, B goes back as ImGui's cancel does, and Back is Esc.
// The dialog holds its own reference to every pad while it runs; pads that
// come or go are handed on to the game once it ends.
#include <SDL.h>

#include <vector>

#include "dialogs/DialogHost_local.h"

namespace fizzant {

class DialogPads {
public:
    DialogPads();
    ~DialogPads();
    DialogPads(const DialogPads&) = delete;
    DialogPads& operator=(const DialogPads&) = delete;

    // True when the event was a pad's: the dialog has input. Pads plugged
    // in or pulled out are opened or let go, and the event goes to `handOn`.
    bool Take(const SDL_Event& e, DialogInput& input, std::vector<SDL_Event>& handOn);
    // Around the platform backend's frame, which would open a pad of its own
    // on every frame: the navigation flag is off while it runs, and then
    // the pads' state becomes ImGui's navigation input.
    void BeforeBackendFrame() const;
    void AfterBackendFrame() const;
    size_t Count() const { return pads_.size(); }

private:
    std::vector<SDL_GameController*> pads_;  // a reference each
};

}  // namespace fizzant
