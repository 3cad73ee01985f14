#pragma once
// The main window's rules, apart from any window: the tick driver's idle and
// elapsed-time rules, the cursor-hiding rule over a show counter, the
// keyboard commands' effects on the overlay flags, window placement and the
// sizing rule, the choice of a full-screen display mode and the start-up
// display checks. Each takes its inputs explicitly, so the window code only
// gathers them from the platform and applies the results.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "engine/GameSession.h"
#include "graphics/Surface.h"
#include "base/Clock.h"
#include "rules/SaveFile.h"
#include "rules/Settings.h"

namespace fizzant {

//-----------------------------------------------------------------------------
// [SECTION] Tick driver
//-----------------------------------------------------------------------------

// Delivers the periodic tick to the screen's Update only while the UI thread
// is free: a tick arriving 100 ms or more after the last idle pass delivers
// nothing. Each delivered update carries the milliseconds since the last
// delivered one, read from the clock, so a stretch without updates arrives
// whole (and the screen drops it if it is over 500 ms).
class TickDriver {
public:
    static constexpr uint32_t kPeriodMs = 30;       // the tick timer's period
    static constexpr uint32_t kIdleWindowMs = 100;  // an idle pass older than this holds the tick
    static constexpr uint32_t kFirstIdleAgeMs = 1000;

    // The last idle pass lies 1000 ms in the past, so nothing is delivered
    // before the first one. The clock must outlive the driver.
    explicit TickDriver(const Clock& clock);

    // The UI thread had nothing to do: stamp the idle time.
    void NoteIdle();
    // One tick: if the UI thread was idle less than 100 ms ago, calls update
    // with the milliseconds since the last delivered update. A tick that comes
    // while another runs returns at once. Returns whether it delivered.
    bool Tick(const std::function<void(uint32_t elapsedMs)>& update);

    uint32_t LastTickTime() const { return lastTickTime_; }
    bool TickBusy() const { return tickBusy_; }

private:
    const Clock& clock_;
    uint32_t lastIdleTime_;      // clock ms of the last idle pass
    uint32_t lastTickTime_ = 0;  // clock ms of the last delivered update
    bool tickBusy_ = false;      // a tick is running
};

// A period that the event loop keeps itself: it waits for input no longer
// than the time left, and runs the periodic work when it is due. This wakes
// only the UI thread, once a period, where a timer thread would wake itself
// and then the UI thread through the display server. The deadlines follow on
// without drift; one that fell a period or more behind (the loop was held by
// a dialog) starts again from the present.
class Deadline {
public:
    Deadline(uint32_t periodMs, uint32_t nowMs) : periodMs_(periodMs), nextMs_(nowMs + periodMs) {}
    // True, once, when the period has come round by `nowMs`.
    bool Due(uint32_t nowMs);
    // Milliseconds left until it is due; 0 when it is.
    uint32_t Remaining(uint32_t nowMs) const;

private:
    uint32_t periodMs_;
    uint32_t nextMs_;  // clock ms; compared by signed difference, so the clock may wrap
};

//-----------------------------------------------------------------------------
// [SECTION] Cursor rule
//-----------------------------------------------------------------------------

// The platform's cursor show counter: show adds one, hide takes one away,
// and the cursor is visible while the count is 0 or more.
class CursorCounter {
public:
    virtual ~CursorCounter() = default;
    virtual int Move(bool show) = 0;  // moves the count; returns the new count
};

// A show counter kept by the program itself, for platforms whose cursor is
// only shown or hidden.
class DisplayCount {
public:
    int Move(bool show) { return show ? ++count_ : --count_; }
    bool Visible() const { return count_ >= 0; }
    int Count() const { return count_; }

private:
    int count_ = 0;
};

// What the cursor rule looks at, gathered at every tick.
struct CursorSituation {
    bool hasView = false;       // the screen is shown in a view
    bool cursorVisible = true;  // the player's option: never hide the cursor
    bool controlPanelOpen = false;
    bool playing = false;  // the session state is Playing
    Point pointer;         // in the view's client coordinates
    Rect board;            // the screen's board rectangle
};

// Hides the cursor over the board while playing when the player asked for
// it, and shows it everywhere else. The counter is moved only when the wanted
// state differs from the last one seen, so it is never moved twice in the same
// direction by this rule.
class CursorRule {
public:
    void Run(const CursorSituation& situation, CursorCounter& counter);
    bool CursorShown() const { return cursorShown_; }

private:
    bool cursorShown_ = true;  // the count was 0 or more after this rule's last move
};

//-----------------------------------------------------------------------------
// [SECTION] Commands
//-----------------------------------------------------------------------------

// The main window's keyboard commands, by their command numbers.
enum class Command : int32_t {
    ToggleFullScreen = 32771,  // F4
    Action = 32772,            // Space
    Pause = 32774,             // P
    Help = 32775,              // H, F1
    ControlPanel = 32776,      // Esc
    CyclePlayfield = 32807,    // B
    CycleBackdrop = 32808,     // F
    Scores = 32809,            // S
};

// The overlays that hold the game.
struct OverlayFlags {
    bool paused = false;       // the pause picture is shown
    bool helpShown = false;    // the help card is shown
    bool scoresShown = false;  // the high-score view is shown
    friend bool operator==(const OverlayFlags&, const OverlayFlags&) = default;
};

// The commands that act on something other than the flags.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    virtual void ToggleFullScreen() = 0;       // enter full screen, or leave it
    virtual void ActionCommand() = 0;          // the game screen's Space
    virtual void ReturnToControlPanel() = 0;   // Esc
    virtual void CyclePlayfieldTexture() = 0;  // B
    virtual void CycleBackdropTexture() = 0;   // F
};

// Runs one command: P, H and S change the flags by the session's state, the
// others go to the target.
void RunCommand(Command command, OverlayFlags& flags, SessionState state, CommandTarget& target);

//-----------------------------------------------------------------------------
// [SECTION] Focus
//-----------------------------------------------------------------------------

// What happened to the game's window, as far as the pause on focus loss cares.
enum class FocusEvent {
    FocusLost,  // another window took the keyboard focus
    Minimised,  // the window was minimised (or hidden)
    FocusBack,  // the window has the focus again
    Click,      // a mouse button went down over the game's picture
};

struct FocusSituation {
    bool optionOn = true;  // the player's option: pause on focus loss
    SessionState state = SessionState::NoGame;
    bool controlPanelOpen = false;  // the control panel or a dialog of it is open
};

// The pause on focus loss: while a round is played (no overlay, no summary,
// no dialog), losing the focus or being minimised pauses the game exactly as
// P does, and it stays paused until P or a click over the picture; getting
// the focus back changes nothing. `focusPaused` remembers that the pause was
// taken this way (a pause of the P key is not ended by a click); the caller
// clears it when P, H or S runs.
void ApplyFocusEvent(FocusEvent event, const FocusSituation& situation, OverlayFlags& flags, bool& focusPaused);

// Turns the window's state, looked at again and again, into focus events.
// State rather than the window system's messages: a dialog's loop hands the
// game's messages back late, when they no longer say how things stand. A loss
// counts only after the window has had the focus since the last Forget, so a
// window that never gets it (no window manager) is never paused for it.
class FocusWatcher {
public:
    std::optional<FocusEvent> Observe(bool focused, bool minimised);
    // Another window shows the game now (full screen, back from a dialog):
    // wait until it has the focus.
    void Forget();

private:
    bool hadFocus_ = false;
    bool minimised_ = false;
};

//-----------------------------------------------------------------------------
// [SECTION] Window placement and sizing
//-----------------------------------------------------------------------------

// The fixed size number `resolution` of the screen's list, an index outside
// the list taking the nearest end; none when the screen takes any size.
std::optional<Size> FixedSize(std::span<const Size> fixedSizes, int32_t resolution);

struct PlacementInput {
    bool fullScreen = false;
    Size fixedSize;            // the client size wanted, pixels
    Rect windowRect;           // the stored outer rectangle
    int32_t desktopWidth = 0;  // pixels
    Size frameExtra;           // the window's present outer size minus its client size
};

struct Placement {
    Rect windowRect;         // the new stored outer rectangle
    bool oversized = false;  // the desktop is too narrow: show the window maximised
    Size modeSize;           // the display mode full screen asks for
    Point outerTopLeft;      // where the window's outer corner goes
    Size outerSize;          // the window's outer size
};

// Keeps the window's corner (at (10, 10) for full screen, where the hidden
// main window waits) and gives the client area exactly the fixed size; a
// desktop too narrow for it moves the window to (0, 0) and marks it oversized.
Placement PlaceWindow(const PlacementInput& in);

// The rectangle a user's drag of the border may take: with fixed sizes the
// client area stays the one of `resolution`; without, the proposal is only
// enlarged to the minimum size.
Rect SizingRect(Rect proposed, std::span<const Size> fixedSizes, int32_t resolution, Size minimumSize, Size frameExtra);

//-----------------------------------------------------------------------------
// [SECTION] Display modes
//-----------------------------------------------------------------------------

// The index of the display mode of exactly that size, or none: the mode
// change then fails and full screen takes the desktop's size.
std::optional<size_t> FindDisplayMode(std::span<const Size> offered, Size wanted);

// What the display checks at start-up found.
struct DisplayCheck {
    bool canRun = true;
    std::string message;   // for the message box when it cannot run
    DisplayModes missing;  // the game's modes the display does not offer
};

inline constexpr const char* kCannotRunCaption = "Alas, I cannot run...";
// The box that tells a save file was not written.
inline constexpr const char* kNotSavedCaption = "Not saved";

// The colour depth and the two display modes: at most 8 bits per pixel
// refuses at once; both modes missing on a desktop under 800 x 600 refuses too.
DisplayCheck CheckDisplay(int bitsPerPixel, std::span<const Size> offeredModes, Size desktop);

// One line for the player about the display: the video driver, the desktop's
// size and every mode size the game saw, each once, in the display's order.
std::string DescribeDisplay(const std::string& videoDriver, Size desktop, std::span<const Size> offeredModes);

// One line about full screen: the display switched to the picture's size,
// or the desktop kept and where the picture goes on it (Presentation.h).
std::string DescribeFullScreen(bool desktopKept, Size desktop, Size picture, bool linearFilter);

// The environment switch that lets the game run on a video driver that shows
// no window (the tests' dummy and offscreen drivers).
inline constexpr const char* kAllowHeadlessVariable = "FIZZANT_ALLOW_HEADLESS";

// Whether the game may run on this video driver: one that shows a window to a
// person, or any when `allowHeadless` (the switch's value, or null) is "1".
// Without a display SDL quietly picks "offscreen" or "dummy", on which the
// game would run unseen for ever.
bool VideoDriverUsable(const char* driver, const char* allowHeadless);

// What stops a start before any save file is read: `message` for stderr,
// and for the message box when `box` is set.
struct StartRefusal {
    std::string message;
    bool box = false;
};
std::optional<StartRefusal> CheckVideoDriver(const char* driver, const char* allowHeadless);

// The video drivers SDL is to try, in order, given the player's SDL_VIDEODRIVER
// and WAYLAND_DISPLAY (each null when unset): in a Wayland session the game
// runs natively, with X11 (Xwayland) as the fallback, where SDL alone would
// take X11 whenever DISPLAY is set too. Null leaves SDL's own choice: the
// player named a driver, or there is no Wayland session.
const char* PreferredVideoDrivers(const char* playerChoice, const char* waylandDisplay);
// A second game in the same save folder says so and writes nothing.
StartRefusal SecondInstanceRefusal();
// A folder whose lock the game cannot take (the lock file is a link, or
// another user's): the game does not run there either. `problem` says why.
StartRefusal UnlockableFolderRefusal(const std::string& problem);

//-----------------------------------------------------------------------------
// [SECTION] Start of play
//-----------------------------------------------------------------------------

// Whether the saved game can be continued: it was read whole and is not lost.
bool CanContinue(const GameSession& session, FileLoad gameLoad);

}  // namespace fizzant
