// A gamepad in the dialogs (SDL's virtual joystick, no hardware): its D-pad,
// stick and A become ImGui's navigation, Back is Esc, and pads plugged in or
// pulled out while a dialog is open are handed on to the game.
#include <gtest/gtest.h>

#include <SDL.h>

#include "dialogs/DialogPads_local.h"

namespace fizzant {
namespace {

TEST(DialogPads, ThePadMovesAndPressesInADialogAndItsComingAndGoingIsHandedOn) {
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
    ImGuiContext* context = ImGui::CreateContext();
    {
        // Lives in an inner block so that it is destroyed before the ImGui context and SDL, which
        // it uses, are shut down.
        DialogPads pads;
        EXPECT_EQ(pads.Count(), 0u);
        SDL_VirtualJoystickDesc desc{};
        // SDL checks this field and refuses a description with another version.
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* joystick = SDL_JoystickOpen(index);
        std::vector<SDL_Event> handOn;
        DialogInput input;
        // SDL_GameControllerUpdate turns the virtual pad's state into events, and each one goes
        // through Take, which may set `input` or add to `handOn`. Nothing set on the joystick
        // reaches `pads` until this runs.
        const auto deliver = [&] {
            SDL_GameControllerUpdate();
            SDL_Event e;
            while (SDL_PollEvent(&e)) pads.Take(e, input, handOn);
        };
        deliver();
        EXPECT_EQ(pads.Count(), 1u);
        // SDL also announces the pad as a plain joystick, yet only the controller event may be
        // handed on.
        ASSERT_EQ(handOn.size(), 1u);
        EXPECT_EQ(handOn[0].type, SDL_CONTROLLERDEVICEADDED);

        ImGuiIO& io = ImGui::GetIO();
        const struct {
            SDL_GameControllerButton button;
            ImGuiNavInput_ nav;
        } cases[] = {
            {SDL_CONTROLLER_BUTTON_A, ImGuiNavInput_Activate},
            {SDL_CONTROLLER_BUTTON_B, ImGuiNavInput_Cancel},
            {SDL_CONTROLLER_BUTTON_DPAD_DOWN, ImGuiNavInput_DpadDown},
            {SDL_CONTROLLER_BUTTON_DPAD_LEFT, ImGuiNavInput_DpadLeft},
        };
        for (const auto& c : cases) {
            SDL_JoystickSetVirtualButton(joystick, c.button, 1);
            deliver();
            // Cleared by hand, since no real backend frame runs here; a value from the previous
            // button would otherwise linger.
            std::fill(std::begin(io.NavInputs), std::end(io.NavInputs), 0.0f);
            // The flag is off while the backend makes its frame and on again afterwards, when the
            // pads write their own values for ImGui to navigate by.
            pads.BeforeBackendFrame();
            EXPECT_EQ(io.ConfigFlags & ImGuiConfigFlags_NavEnableGamepad, 0);  // the backend opens no pad of its own
            pads.AfterBackendFrame();
            EXPECT_NE(io.ConfigFlags & ImGuiConfigFlags_NavEnableGamepad, 0);
            EXPECT_EQ(io.NavInputs[c.nav], 1.0f) << c.button;
            EXPECT_EQ(io.NavInputs[ImGuiNavInput_DpadUp], 0.0f) << c.button;
            // The release reaches the pads with the next deliver(), so each round sees one button
            // held.
            SDL_JoystickSetVirtualButton(joystick, c.button, 0);
        }
        // The stick past its dead zone, as far as it goes.
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MAX);
        deliver();
        std::fill(std::begin(io.NavInputs), std::end(io.NavInputs), 0.0f);
        pads.AfterBackendFrame();
        EXPECT_NEAR(io.NavInputs[ImGuiNavInput_LStickDown], 1.0f, 1e-4);
        EXPECT_EQ(io.NavInputs[ImGuiNavInput_LStickUp], 0.0f);

        // B was pressed above and gave only ImGui's cancel, not the dialog's Esc; that comes from
        // Back alone.
        EXPECT_FALSE(input.escape);
        SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_BACK, 1);
        deliver();
        EXPECT_TRUE(input.escape);

        SDL_JoystickClose(joystick);
        SDL_JoystickDetachVirtual(index);
        // Emptied so that the removal is the only event counted below.
        handOn.clear();
        deliver();
        EXPECT_EQ(pads.Count(), 0u);
        ASSERT_EQ(handOn.size(), 1u);
        EXPECT_EQ(handOn[0].type, SDL_CONTROLLERDEVICEREMOVED);
    }
    ImGui::DestroyContext(context);
    SDL_Quit();
}

}  // namespace
}  // namespace fizzant
