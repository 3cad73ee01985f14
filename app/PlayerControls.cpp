/*
 * Turns SDL's key and gamepad events into commands for the main window and into steering, boost
 * and slow-motion input for each tick. HandleEvent keeps the shared state up to date: which bound
 * actions are held, and which pads are open. Input and the two button methods then combine that
 * state with the pads' buttons and axes, which are polled from SDL at the moment of the call and
 * not stored. The results pass through the steering and hold-or-toggle members, which keep their
 * own state from tick to tick.
 */
#include "app/PlayerControls.h"

#include <algorithm>
#include <cmath>

#include "base/Diagnostics.h"

namespace fizzant {

namespace {

// Caps Lock and Num Lock are left out, so a lock that is on does not block the commands.
constexpr uint16_t kModifiers = KMOD_SHIFT | KMOD_CTRL | KMOD_ALT | KMOD_GUI;
// A trigger counts as pressed from a third of its travel.
constexpr int32_t kTriggerDown = 32767 / 3;

// Steering, boost and slow motion fall to the default: they act through held_, not as commands.
std::optional<Command> CommandOfAction(KeyAction a) {
    switch (a) {
    case KeyAction::Action: return Command::Action;
    case KeyAction::Pause: return Command::Pause;
    case KeyAction::Help:
    case KeyAction::Help2: return Command::Help;
    case KeyAction::Scores: return Command::Scores;
    case KeyAction::Playfield: return Command::CyclePlayfield;
    case KeyAction::Backdrop: return Command::CycleBackdrop;
    case KeyAction::FullScreen: return Command::ToggleFullScreen;
    case KeyAction::ControlPanel: return Command::ControlPanel;
    default: return std::nullopt;
    }
}

}  // namespace

// With a dead zone of 20, a value of 16384 is about 0.5 of the travel, 0.3 beyond the zone, and
// gives 0.3 / 0.8 = 0.375. The clamp brings -32768 to exactly -1, and the zone's limit of 99 keeps
// the divisor above zero.
double StickFraction(int32_t value, int32_t deadZonePercent) {
    const double v = std::clamp(value / 32767.0, -1.0, 1.0);
    const double zone = std::clamp(deadZonePercent, 0, 99) / 100.0;
    const double beyond = std::fabs(v) - zone;
    if (beyond <= 0.0) return 0.0;
    return std::copysign(beyond / (1.0 - zone), v);
}

PlayerControls::~PlayerControls() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;  // SDL has let go of them already
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
}

void PlayerControls::OpenPads() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        // A pad must be in pads_ only once, or Input would add its stick twice. HandleEvent makes
        // the same check, since SDL may also announce a pad opened here.
        if (SDL_GameControllerFromInstanceID(id) != nullptr) continue;
        if (SDL_GameController* pad = SDL_GameControllerOpen(i)) pads_.push_back(pad);
    }
}

ControlEvent PlayerControls::HandleEvent(const SDL_Event& e) {
    ControlEvent out;
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const std::optional<KeyAction> a = options_.keys.ActionOf(SDL_GetKeyName(e.key.keysym.sym));
        // Modifiers are not looked at here, so steering goes on with Shift down and a release is
        // noticed whatever else is held.
        if (a) held_[static_cast<size_t>(*a)] = e.type == SDL_KEYDOWN;
        if (e.type == SDL_KEYDOWN) out.command = CommandOfKey(e.key);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(e.cdevice.which)) == nullptr) {
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                pads_.push_back(pad);
            } else {
                Diagnosticf("a gamepad could not be opened: %s", SDL_GetError());
            }
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED: {
        // For a removal `which` is the instance id, while for an added pad it is the device index;
        // hence the search by id.
        const auto it = std::find_if(pads_.begin(), pads_.end(), [&](SDL_GameController* pad) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == e.cdevice.which;
        });
        if (it != pads_.end()) {
            SDL_GameControllerClose(*it);
            pads_.erase(it);
            out.padRemoved = true;
        }
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START) out.command = Command::Pause;
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) out.command = Command::ControlPanel;
        break;
    default: break;
    }
    return out;
}

std::optional<Command> PlayerControls::CommandOfKey(const SDL_KeyboardEvent& key) const {
    if ((key.keysym.mod & kModifiers) != 0) return std::nullopt;
    const std::optional<KeyAction> a = options_.keys.ActionOf(SDL_GetKeyName(key.keysym.sym));
    return a ? CommandOfAction(*a) : std::nullopt;
}

// The release of a key let go while another window has the keyboard does not arrive here, and the
// key would stay held.
void PlayerControls::ReleaseKeys() { held_.fill(false); }

bool PlayerControls::PadButton(SDL_GameControllerButton button) const {
    return std::any_of(pads_.begin(), pads_.end(),
                       [button](SDL_GameController* pad) { return SDL_GameControllerGetButton(pad, button) != 0; });
}

bool PlayerControls::PadTrigger(SDL_GameControllerAxis axis) const {
    return std::any_of(pads_.begin(), pads_.end(), [axis](SDL_GameController* pad) {
        return SDL_GameControllerGetAxis(pad, axis) >= kTriggerDown;
    });
}

SteerInput PlayerControls::Input() const {
    SteerInput in;
    const bool left = Held(KeyAction::Left) || Held(KeyAction::Left2) || PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    const bool right = Held(KeyAction::Right) || Held(KeyAction::Right2) || PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    const bool up = Held(KeyAction::Up) || Held(KeyAction::Up2) || PadButton(SDL_CONTROLLER_BUTTON_DPAD_UP);
    const bool down = Held(KeyAction::Down) || Held(KeyAction::Down2) || PadButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    // Opposite directions held together cancel to 0; y grows downwards.
    in.x = (right ? 1 : 0) - (left ? 1 : 0);
    in.y = (down ? 1 : 0) - (up ? 1 : 0);
    for (SDL_GameController* pad : pads_) {
        // The dead zone is taken off each stick before adding, so the slight drift of an idle pad
        // does not disturb the one in use.
        in.stickX += StickFraction(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX), options_.padDeadZone);
        in.stickY += StickFraction(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY), options_.padDeadZone);
    }
    return in;
}

std::optional<Point> PlayerControls::Steer(Point pointer, uint32_t ms, Size view, int32_t bubble) {
    return steering_.Advance(pointer, ms, Input(), view, bubble, options_.padSpeed);
}

bool PlayerControls::Primary(bool mouseDown) {
    // All sources are joined before the update, so pressing A while the mouse button is down is no
    // new press.
    const bool down = mouseDown || Held(KeyAction::Boost) || PadButton(SDL_CONTROLLER_BUTTON_A) ||
                      PadTrigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    return boost_.Update(down, options_.holdToggles);
}

bool PlayerControls::Secondary(bool mouseDown) {
    const bool down = mouseDown || Held(KeyAction::Slow) || PadButton(SDL_CONTROLLER_BUTTON_B) ||
                      PadTrigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    return slow_.Update(down, options_.holdToggles);
}

}  // namespace fizzant
