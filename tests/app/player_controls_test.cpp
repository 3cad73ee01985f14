// The keys and a gamepad (SDL's virtual joystick, no hardware) as the game
// reads them: the same intended motion moves the pointer the same way
// whichever way it comes, and so gives the engine the same aim as the mouse
// would at those points; the buttons join the mouse's; bound keys are the
// commands; a pad comes and goes while the game runs.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <vector>

#include "app/MainFrame.h"
#include "app/PlayerControls.h"
#include "tests/screen/fixtures/screen_fixture.h"

namespace fizzant {
namespace {

// Its middle is 512, 384, the point from which Path and the reference path start.
constexpr Size kView{1024, 768};
constexpr int32_t kBubble = 40;

// Starts SDL afresh for each test and can plug in one virtual pad. Tests set the pad's state
// through Axis and Button, and call Deliver when the code under test has to receive the events as
// well.
class WithControllers : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override {
        // The joystick must be closed while SDL still runs. A test that pulled the pad out itself
        // has set the index back to -1 and is skipped here.
        if (virtualIndex_ >= 0) Detach();
        SDL_Quit();
    }

    // A pad plugged in: a virtual joystick with a game controller's axes and buttons.
    void Attach() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // Axis and Button pass SDL's controller numbers straight on as joystick indexes, so the
        // pad needs as many axes and buttons as a controller can have.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        virtualIndex_ = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(virtualIndex_, 0) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(virtualIndex_));
        // The fixture's own handle, through which the virtual state is set; Detach closes it.
        joystick_ = SDL_JoystickOpen(virtualIndex_);
        ASSERT_NE(joystick_, nullptr);
        // A virtual axis starts in the middle; a trigger at rest is at one end.
        Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
        Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
    }
    void Detach() {
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        SDL_JoystickDetachVirtual(virtualIndex_);
        virtualIndex_ = -1;
    }
    // The pending events, as the game's loop hands them on.
    template <typename Handler>
    void Deliver(Handler&& handle) {
        // Turns changes of the virtual pad into events first, so that the loop below finds them in
        // the queue.
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
    }
    void Axis(SDL_GameControllerAxis axis, int16_t value) {
        // SDL only stores the value here; the update after it makes it visible to code that asks
        // for the controller's state. That is why many tests set an axis and read the controls
        // without calling Deliver.
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick_, axis, value), 0);
        SDL_GameControllerUpdate();
    }
    void Button(SDL_GameControllerButton button, bool down) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0), 0);
        SDL_GameControllerUpdate();
    }
    static SDL_Event Key(SDL_Keycode key, bool down) {
        // Zeroed, so the key comes without modifiers and isn't a repeat. The event goes straight
        // to the code under test and never passes through SDL's queue.
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        return e;
    }

    // -1 means that no pad is attached; TearDown relies on it.
    int virtualIndex_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

// The pointer's path over `ticks` 30 ms ticks from the middle of the view.
std::vector<Point> Path(PlayerControls& controls, int ticks) {
    std::vector<Point> path;
    Point p{512, 384};
    for (int i = 0; i < ticks; ++i) {
        // Steer gives no point when the pointer stays put, and the old one is then kept. The path
        // so has one entry per tick, even when nothing moves.
        p = controls.Steer(p, 30, kView, kBubble).value_or(p);
        path.push_back(p);
    }
    return path;
}

TEST_F(WithControllers, KeysDPadAndStickMoveThePointerAsTheSteeringDoes) {
    Attach();
    AccessOptions options;
    PlayerControls controls(options);
    // Hands over the event that announces the pad; the controls count it only after that.
    Deliver([&](const SDL_Event& e) { controls.HandleEvent(e); });
    ASSERT_EQ(controls.PadCount(), 1u);

    // The expected path, made by a new Steering each time. The controls are used again for every
    // case, so the two agree only if nothing is left over from the motion before.
    const auto reference = [](SteerInput in, int ticks) {
        Steering s;
        std::vector<Point> path;
        Point p{512, 384};
        for (int i = 0; i < ticks; ++i) {
            p = s.Advance(p, 30, in, kView, kBubble).value_or(p);
            path.push_back(p);
        }
        return path;
    };
    EXPECT_EQ(Path(controls, 5), std::vector<Point>(5, Point{512, 384}));  // nothing held: nothing moves

    const struct {
        const char* name;
        SDL_Keycode key;                  // or
        SDL_GameControllerButton button;  // or
        SDL_GameControllerAxis axis;      // with `value`
        // Negative is up. 19660 of 32767 is about 0.6, and (0.6 - 0.2) / 0.8 gives about 0.5,
        // written as 0.49999 in the table. 6000 is about 0.18, inside the dead zone, so it counts
        // as no motion.
        int16_t value;
        // The first two numbers are the direction from keys or D-pad, in whole steps with y
        // growing downwards; the last two are the stick's share, from -1 to 1.
        SteerInput same;  // the motion meant
    } cases[] = {
        {"Right", SDLK_RIGHT, SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_INVALID, 0, {1, 0}},
        {"D", SDLK_d, SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_INVALID, 0, {1, 0}},
        {"W", SDLK_w, SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_INVALID, 0, {0, -1}},
        {"D-pad right", SDLK_UNKNOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_AXIS_INVALID, 0, {1, 0}},
        {"D-pad down", SDLK_UNKNOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_AXIS_INVALID, 0, {0, 1}},
        {"stick right",
         SDLK_UNKNOWN,
         SDL_CONTROLLER_BUTTON_INVALID,
         SDL_CONTROLLER_AXIS_LEFTX,
         32767,
         {0, 0, 1.0, 0.0}},
        // 20 % dead zone: 60 % of the travel is half of what lies beyond it.
        {"stick 60 % up",
         SDLK_UNKNOWN,
         SDL_CONTROLLER_BUTTON_INVALID,
         SDL_CONTROLLER_AXIS_LEFTY,
         -19660,
         {0, 0, 0.0, -0.49999}},
        {"stick in the dead zone", SDLK_UNKNOWN, SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_LEFTX, 6000, {}},
    };
    for (const auto& c : cases) {
        if (c.key != SDLK_UNKNOWN) controls.HandleEvent(Key(c.key, true));
        if (c.button != SDL_CONTROLLER_BUTTON_INVALID) Button(c.button, true);
        if (c.axis != SDL_CONTROLLER_AXIS_INVALID) Axis(c.axis, c.value);
        const std::vector<Point> got = Path(controls, 20);
        const std::vector<Point> want = reference(c.same, 20);
        for (size_t i = 0; i < got.size(); ++i) {
            // One pixel of slack, because the stick's values in the table are rounded.
            EXPECT_NEAR(got[i].x, want[i].x, 1) << c.name << " tick " << i;
            EXPECT_NEAR(got[i].y, want[i].y, 1) << c.name << " tick " << i;
        }
        if (c.key != SDLK_UNKNOWN) controls.HandleEvent(Key(c.key, false));
        if (c.button != SDL_CONTROLLER_BUTTON_INVALID) Button(c.button, false);
        if (c.axis != SDL_CONTROLLER_AXIS_INVALID) Axis(c.axis, 0);
        // One tick after letting go the pointer must still be at the start, so there is no gliding
        // on.
        EXPECT_EQ(Path(controls, 1).front(), (Point{512, 384})) << c.name << ": let go, nothing moves";
    }
}

// The engine takes its aim from the pointer the host gives; a path the keys
// made and the same path made by the mouse play the same game.
TEST_F(WithControllers, AKeysPathPlaysTheGameTheMousePathWould) {
    AccessOptions options;
    PlayerControls controls(options);
    controls.HandleEvent(Key(SDLK_LEFT, true));
    controls.HandleEvent(Key(SDLK_x, true));  // boost
    std::vector<Point> keysPath;
    std::vector<bool> keysBoost;
    Point p{512, 500};
    for (int i = 0; i < 40; ++i) {
        p = controls.Steer(p, 30, kView, kBubble).value_or(p);
        keysPath.push_back(p);
        // The mouse's button is passed as up, so a true here can only come from the X key.
        keysBoost.push_back(controls.Primary(false));
    }
    // Compared exactly, doubles included. This works because each run starts from a new fixture
    // made the same way and gets the same steps, so equal input has to give equal numbers.
    struct Outcome {
        std::vector<Vec2> movers;
        double pushEnergy, spinAngle;
        bool operator==(const Outcome&) const = default;
    };
    const auto play = [](const std::vector<Point>& path, const std::vector<bool>& boost) {
        ScreenFixture f(1);
        // 60 steps of 30 ms, or 1.8 seconds, without any input from the path, the same in every
        // run.
        for (int i = 0; i < 60; ++i) {  // bubbles arrive first
            f.clock.Advance(30);
            f.screen->Update(30);
        }
        for (size_t i = 0; i < path.size(); ++i) {
            // Pointer and button are set before the update, so that this step already plays with
            // them. Clock and screen move on by the same 30 ms.
            f.host.cursor = path[i];
            f.host.primaryDown = boost[i];
            f.clock.Advance(30);
            f.screen->Update(30);
        }
        Outcome o{{}, f.session.pushEnergy, f.session.spinAngle};
        for (const MovingBubble& b : f.session.movers) o.movers.push_back(b.pos);
        return o;
    };
    // The mouse: the same points, the button held.
    const Outcome keys = play(keysPath, keysBoost);
    EXPECT_EQ(keys, play(keysPath, std::vector<bool>(40, true)));
    // Without this check, two games with no bubbles at all could pass as equal.
    EXPECT_FALSE(keys.movers.empty());
    // And the path mattered: without the steering the game goes otherwise.
    EXPECT_NE(keys, play(std::vector<Point>(40, Point{512, 500}), std::vector<bool>(40, true)));
    // Still held after 40 readings: asking for the state doesn't use it up.
    EXPECT_TRUE(keysBoost.back());
}

TEST_F(WithControllers, BoostAndSlowComeFromTheMouseTheKeysAndThePadHeldOrToggled) {
    Attach();
    AccessOptions options;
    PlayerControls controls(options);
    Deliver([&](const SDL_Event& e) { controls.HandleEvent(e); });
    // With no key or pad button held, the mouse's state passes through unchanged.
    EXPECT_TRUE(controls.Primary(true));  // the mouse's button as before
    EXPECT_FALSE(controls.Primary(false));
    EXPECT_TRUE(controls.Secondary(true));
    EXPECT_FALSE(controls.Secondary(false));
    const struct {
        const char* name;
        SDL_Keycode key;
        SDL_GameControllerButton button;
        SDL_GameControllerAxis trigger;
        bool primary;
    } cases[] = {
        {"X", SDLK_x, SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_INVALID, true},
        {"Z", SDLK_z, SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_INVALID, false},
        {"A", SDLK_UNKNOWN, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_AXIS_INVALID, true},
        {"B", SDLK_UNKNOWN, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_AXIS_INVALID, false},
        {"right trigger", SDLK_UNKNOWN, SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, true},
        {"left trigger", SDLK_UNKNOWN, SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_AXIS_TRIGGERLEFT, false},
    };
    for (const bool toggles : {false, true}) {
        // Changed after the controls were made and still expected to count, so the controls look
        // at this object as they go. It has to outlive them and must not be a copy.
        options.holdToggles = toggles;
        for (const auto& c : cases) {
            // Keys arrive as events, but the pad's changes are only set in SDL and not delivered.
            // The controls therefore notice them when they are next asked, which is why a reading
            // follows each press and release.
            const auto press = [&](bool down) {
                if (c.key != SDLK_UNKNOWN) controls.HandleEvent(Key(c.key, down));
                if (c.button != SDL_CONTROLLER_BUTTON_INVALID) Button(c.button, down);
                if (c.trigger != SDL_CONTROLLER_AXIS_INVALID)
                    Axis(c.trigger, down ? SDL_JOYSTICK_AXIS_MAX : SDL_JOYSTICK_AXIS_MIN);
            };
            const auto read = [&] { return c.primary ? controls.Primary(false) : controls.Secondary(false); };
            // The opposite button must stay up, or one input would both boost and slow.
            const auto other = [&] { return c.primary ? controls.Secondary(false) : controls.Primary(false); };
            press(true);
            EXPECT_TRUE(read()) << c.name;
            EXPECT_FALSE(other()) << c.name;
            press(false);
            // When holding, the four steps read on, off, on, off. When toggling they read on, on,
            // off, off: the first press switches on, its release changes nothing, and the second
            // press switches off. Both end with the button off, so the next case starts from rest.
            EXPECT_EQ(read(), toggles) << c.name << ": let go";
            press(true);
            EXPECT_EQ(read(), !toggles) << c.name << ": pressed again";
            press(false);
            EXPECT_FALSE(read()) << c.name;
        }
    }
}

TEST_F(WithControllers, BoundKeysAreTheCommandsAndARebindingMovesThem) {
    AccessOptions options;
    PlayerControls controls(options);
    // Only asks which command a key stands for. The event doesn't go through HandleEvent, so no
    // key counts as held afterwards.
    const auto command = [&](SDL_Keycode key, uint16_t mod = 0) {
        SDL_Event e = Key(key, true);
        e.key.keysym.mod = mod;
        return controls.CommandOfKey(e.key);
    };
    EXPECT_EQ(command(SDLK_p), Command::Pause);
    EXPECT_EQ(command(SDLK_F1), Command::Help);
    EXPECT_EQ(command(SDLK_ESCAPE), Command::ControlPanel);
    EXPECT_EQ(command(SDLK_SPACE), Command::Action);
    EXPECT_EQ(command(SDLK_s), Command::Scores);
    EXPECT_EQ(command(SDLK_p, KMOD_LCTRL), std::nullopt);  // plain keys only
    EXPECT_EQ(command(SDLK_RIGHT), std::nullopt);          // steering, not a command
    // Bind's result is false when the binding was taken. Scores moves to Tab first, which frees S
    // before Down2 asks for it.
    ASSERT_FALSE(options.keys.Bind(KeyAction::Scores, "Tab"));
    ASSERT_FALSE(options.keys.Bind(KeyAction::Down2, "S"));
    EXPECT_EQ(command(SDLK_TAB), Command::Scores);
    // S now steers, so it must no longer open the scores as well.
    EXPECT_EQ(command(SDLK_s), std::nullopt);
    controls.HandleEvent(Key(SDLK_s, true));
    EXPECT_EQ(controls.Input().y, 1);
    // The key's release goes to another window and never arrives here. Without this call S would
    // count as held and the pointer would keep moving down.
    controls.ReleaseKeys();  // the window lost the keyboard
    EXPECT_EQ(controls.Input().y, 0);
}

TEST_F(WithControllers, APadPluggedInWorksAtOnceAndOnePulledOutPausesTheRound) {
    // Stands in for the control panel that MainFrame is given, and returns at once without showing
    // anything.
    class Quit final : public ControlPanelRoundTrip {
    public:
        bool Run(MainFrame&) override { return false; }
    } quit;
    // An array and not a pointer to a literal, because mkdtemp writes the final name over the X's.
    char pattern[] = "/tmp/fizzant-pads-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path previous = std::filesystem::current_path();
    // Whatever the game writes by a relative path lands in this throwaway folder.
    std::filesystem::current_path(pattern);
    {
        // Lives in an inner block so that it is gone before its folder is left and deleted, and
        // before TearDown shuts SDL down.
        MainFrame frame(quit);
        frame.StartNewGame();
        ASSERT_EQ(frame.Session().state, SessionState::Playing);
        // Plugged in with the round already running, so the frame can learn of the pad only from
        // the event delivered next.
        Attach();
        Deliver([&](const SDL_Event& e) { frame.HandleEvent(e); });
        EXPECT_EQ(frame.Controls().PadCount(), 1u);
        Button(SDL_CONTROLLER_BUTTON_START, true);
        Deliver([&](const SDL_Event& e) { frame.HandleEvent(e); });
        EXPECT_TRUE(frame.Flags().paused);  // Start is P
        Button(SDL_CONTROLLER_BUTTON_START, false);
        // Ends the pause again, so that the one checked at the end can only come from the pad
        // being pulled out.
        frame.ExecuteCommand(Command::Pause);
        EXPECT_FALSE(frame.Flags().paused);
        Detach();
        Deliver([&](const SDL_Event& e) { frame.HandleEvent(e); });
        EXPECT_EQ(frame.Controls().PadCount(), 0u);
        EXPECT_TRUE(frame.Flags().paused);
    }
    // Back to the old folder first, so the process isn't left standing in one that no longer
    // exists.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace fizzant
