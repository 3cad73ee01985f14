/*
 * Feeds game controllers into a dialog's ImGui navigation by two routes. Events passed to Take
 * keep the list of open pads current and turn Back into Esc, while held buttons and the left stick
 * are polled from SDL once a frame in AfterBackendFrame. Both work on the same list, so a pad
 * plugged in mid-dialog steers from the next poll. BeforeBackendFrame must come before the
 * backend's frame, and AfterBackendFrame between it and ImGui's NewFrame, which reads the
 * navigation input.
 */
#include "dialogs/DialogPads_local.h"

#include <algorithm>

namespace fizzant {

namespace {

constexpr float kStickDeadZone = 8000.0f;  // of 32767: what SDL suggests for a thumb stick
constexpr ImU32 kNavColour = 0xFF800000;   // navy (ImGui's ABGR)

}  // namespace

DialogPads::DialogPads() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if (SDL_GameController* pad = SDL_GameControllerOpen(i)) pads_.push_back(pad);
    }
}

DialogPads::~DialogPads() {
    // Shutting the subsystem down has already closed every controller, so the pointers held here
    // would be dangling.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
}

bool DialogPads::Take(const SDL_Event& e, DialogInput& input, std::vector<SDL_Event>& handOn) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device `which` is a device index; for a removed one it is an instance id,
        // hence the different lookup below.
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
            if (std::find(pads_.begin(), pads_.end(), pad) == pads_.end()) {
                pads_.push_back(pad);
            } else {
                SDL_GameControllerClose(pad);  // already ours: one reference is enough
            }
        }
        handOn.push_back(e);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED: {
        const auto it = std::find_if(pads_.begin(), pads_.end(), [&](SDL_GameController* pad) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == e.cdevice.which;
        });
        if (it != pads_.end()) {
            SDL_GameControllerClose(*it);
            pads_.erase(it);
        }
        handOn.push_back(e);
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) input.escape = true;
        return true;
    case SDL_CONTROLLERBUTTONUP:
    // Claimed only to count as input: the values themselves are polled in AfterBackendFrame.
    case SDL_CONTROLLERAXISMOTION: return true;
    default: return false;
    }
}

void DialogPads::BeforeBackendFrame() const { ImGui::GetIO().ConfigFlags &= ~ImGuiConfigFlags_NavEnableGamepad; }

void DialogPads::AfterBackendFrame() const {
    // With no pad the navigation flag stays off, as BeforeBackendFrame left it.
    if (pads_.empty()) return;
    ImGuiIO& io = ImGui::GetIO();
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableGamepad;
    io.BackendFlags |= ImGuiBackendFlags_HasGamepad;
    // Where the pad moved the focus, it shows.
    ImGui::GetStyle().Colors[ImGuiCol_NavHighlight] = ImGui::ColorConvertU32ToFloat4(kNavColour);
    const auto button = [&](ImGuiNavInput_ nav, SDL_GameControllerButton b) {
        for (SDL_GameController* pad : pads_) {
            if (SDL_GameControllerGetButton(pad, b) != 0) io.NavInputs[nav] = 1.0f;
        }
    };
    // The dead zone's edge maps to 0 and full tilt to 1: 20000 gives 12000 / 24767, about 0.48.
    // Inside the zone the result is negative and never exceeds the stored value. The cap matters
    // for -32768, which negated passes 32767. With several pads the strongest push wins.
    const auto stick = [&](ImGuiNavInput_ nav, SDL_GameControllerAxis axis, float sign) {
        for (SDL_GameController* pad : pads_) {
            const float v = sign * SDL_GameControllerGetAxis(pad, axis);
            const float f = std::min(1.0f, (v - kStickDeadZone) / (32767.0f - kStickDeadZone));
            if (f > io.NavInputs[nav]) io.NavInputs[nav] = f;
        }
    };
    button(ImGuiNavInput_Activate, SDL_CONTROLLER_BUTTON_A);
    button(ImGuiNavInput_Cancel, SDL_CONTROLLER_BUTTON_B);
    button(ImGuiNavInput_DpadLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    button(ImGuiNavInput_DpadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    button(ImGuiNavInput_DpadUp, SDL_CONTROLLER_BUTTON_DPAD_UP);
    button(ImGuiNavInput_DpadDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    button(ImGuiNavInput_FocusPrev, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    button(ImGuiNavInput_FocusNext, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    stick(ImGuiNavInput_LStickLeft, SDL_CONTROLLER_AXIS_LEFTX, -1.0f);
    stick(ImGuiNavInput_LStickRight, SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
    // SDL's Y axis grows downwards, so up is the negative side.
    stick(ImGuiNavInput_LStickUp, SDL_CONTROLLER_AXIS_LEFTY, -1.0f);
    stick(ImGuiNavInput_LStickDown, SDL_CONTROLLER_AXIS_LEFTY, 1.0f);
}

}  // namespace fizzant
