// The Controls dialog's logic: a key changed by capture, a clash refused
// with its reason shown, the speed's slider steps, cancel and defaults.
#include <gtest/gtest.h>

#include "dialogs/ControlsDialog.h"

namespace fizzant {
namespace {

// StartCapture arms the dialog for one key, and the next KeyPressed ends the capture whether that
// key is taken or refused.
TEST(ControlsDialog, ACapturedKeyIsTakenOrRefusedWithItsReason) {
    ControlsDialogState d(AccessOptions{});
    d.KeyPressed("Q");  // not capturing: nothing
    EXPECT_EQ(d.controls.keys.ActionOf("Q"), std::nullopt);
    d.StartCapture(KeyAction::Boost);
    EXPECT_EQ(d.Capturing(), KeyAction::Boost);
    // P already belongs to Pause, so Boost keeps X and the message names the action in the way.
    d.KeyPressed("P");
    EXPECT_FALSE(d.Capturing());
    EXPECT_EQ(d.controls.keys.KeyOf(KeyAction::Boost), "X");
    EXPECT_NE(d.Message().find("Pause"), std::string::npos) << d.Message();
    d.StartCapture(KeyAction::Boost);
    d.KeyPressed("Left Shift");
    EXPECT_EQ(d.controls.keys.KeyOf(KeyAction::Boost), "Left Shift");
    EXPECT_EQ(d.Message(), "");
    // The control panel must keep a key, so clearing it is refused with a message.
    d.ClearKey(KeyAction::ControlPanel);
    EXPECT_EQ(d.controls.keys.KeyOf(KeyAction::ControlPanel), "Escape");
    EXPECT_FALSE(d.Message().empty());
    // False is cancel and returns the options the dialog opened with; true returns the edited
    // ones.
    EXPECT_EQ(d.Result(false), AccessOptions{});
    EXPECT_EQ(d.Result(true).keys.KeyOf(KeyAction::Boost), "Left Shift");
    d.RestoreDefaults();
    EXPECT_EQ(d.Result(true), AccessOptions{});
}

TEST(ControlsDialog, TheSpeedSliderStepsByTenFromFiftyToAHundred) {
    ControlsDialogState d(AccessOptions{});
    EXPECT_EQ(d.SpeedPosition(), 5);
    // Speed is 50 + 10 * position with the position held to 0 to 5: 2 gives 70, -1 gives 50, 9
    // gives 100.
    const struct { int32_t position, speed; } cases[] = {{0, 50}, {2, 70}, {5, 100}, {-1, 50}, {9, 100}};
    for (const auto& c : cases) {
        d.SetSpeedPosition(c.position);
        EXPECT_EQ(d.controls.gameSpeed, c.speed) << c.position;
    }
}

}  // namespace
}  // namespace fizzant
