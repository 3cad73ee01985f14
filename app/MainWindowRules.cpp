/*
 * Turns plain inputs such as clock readings, focus state, sizes and driver names into decisions,
 * and hands them back as return values, changed flags or calls on an interface passed in.
 * TickDriver, Deadline, CursorRule and FocusWatcher carry state from call to call; the rest are
 * free functions. FocusWatcher::Observe produces the events that ApplyFocusEvent takes, and that
 * function and RunCommand work on the same OverlayFlags. NoteIdle has to be called again and
 * again, since Tick delivers only shortly after it.
 */
#include "app/MainWindowRules.h"

#include <string_view>

#include <algorithm>
#include <vector>

#include "app/Presentation.h"

namespace fizzant {

//-----------------------------------------------------------------------------
// Tick driver
//-----------------------------------------------------------------------------

TickDriver::TickDriver(const Clock& c) : clock_(c), lastIdleTime_(c.Milliseconds() - kFirstIdleAgeMs) {}

// Opens a new window of kIdleWindowMs for Tick: after a stamp at 5000, a tick at 5099 still
// delivers and one at 5100 does not.
void TickDriver::NoteIdle() { lastIdleTime_ = clock_.Milliseconds(); }

bool Deadline::Due(uint32_t nowMs) {
    // The signed difference keeps the order right across the clock's wrap: with nextMs_ 5 ms
    // before the wrap and nowMs 5 ms after it, late is 10, not a huge negative step.
    const int32_t late = static_cast<int32_t>(nowMs - nextMs_);
    if (late < 0) return false;
    // A small delay is made up by stepping from the old deadline, a long one is dropped so that
    // missed periods do not fire in a burst. With a period of 30 and a deadline of 100, a call at
    // 110 sets 130, while a call at 145 sets 175.
    nextMs_ = late >= static_cast<int32_t>(periodMs_) ? nowMs + periodMs_ : nextMs_ + periodMs_;
    return true;
}

uint32_t Deadline::Remaining(uint32_t nowMs) const {
    // Signed for the same reason as in Due: a deadline of 130 seen at 140 gives -10 and so 0,
    // where an unsigned result would make the caller wait for weeks.
    const int32_t left = static_cast<int32_t>(nextMs_ - nowMs);
    return left > 0 ? static_cast<uint32_t>(left) : 0;
}

bool TickDriver::Tick(const std::function<void(uint32_t)>& update) {
    // If update leads back into Tick, the inner call ends here and leaves lastTickTime_ alone, so
    // the outer update's interval is not split.
    if (tickBusy_) return false;
    tickBusy_ = true;
    const uint32_t now = clock_.Milliseconds();
    // Unsigned differences, so the rules hold across the clock's wrap.
    const bool delivered = now - lastIdleTime_ < kIdleWindowMs;
    if (delivered) {
        // lastTickTime_ starts at 0, so the first delivered update receives the whole clock
        // reading as its elapsed time.
        update(now - lastTickTime_);
        // Stores the time read before update ran, so the time update itself took is counted in the
        // next interval and not lost.
        lastTickTime_ = now;
    }
    tickBusy_ = false;
    return delivered;
}

//-----------------------------------------------------------------------------
// Cursor rule
//-----------------------------------------------------------------------------

void CursorRule::Run(const CursorSituation& s, CursorCounter& counter) {
    // Without a view the pointer and board mean nothing, so both the counter and cursorShown_ stay
    // as they are.
    if (!s.hasView) return;
    bool show = true;
    if (!s.cursorVisible && !s.controlPanelOpen && s.playing) {
        // Left and top edges belong to the board, right and bottom do not: a board from 10 to 20
        // covers x from 10 to 19.
        const bool overBoard = s.pointer.x >= s.board.left && s.pointer.x < s.board.right &&
                               s.pointer.y >= s.board.top && s.pointer.y < s.board.bottom;
        show = !overBoard;
    }
    // Remembers what the counter reports, not what was asked for. If the count stands at 1, a hide
    // brings it to 0 and the cursor is still visible, so cursorShown_ stays true and the next Run
    // hides again, reaching -1.
    if (show != cursorShown_) cursorShown_ = counter.Move(show) >= 0;
}

//-----------------------------------------------------------------------------
// Commands
//-----------------------------------------------------------------------------

void RunCommand(Command command, OverlayFlags& flags, SessionState state, CommandTarget& target) {
    switch (command) {
    case Command::ToggleFullScreen: target.ToggleFullScreen(); break;
    case Command::Action: target.ActionCommand(); break;
    case Command::Pause:
        // Under the help card or the score view P does nothing, so a pause cannot build up unseen
        // behind them.
        if (!flags.helpShown && !flags.scoresShown) flags.paused = !flags.paused;
        break;
    case Command::Help:
        // Works in any session state and clears the other two flags whether the card opens or
        // closes, so closing help does not bring back an earlier pause.
        flags.helpShown = !flags.helpShown;
        flags.paused = false;
        flags.scoresShown = false;
        break;
    case Command::ControlPanel: target.ReturnToControlPanel(); break;
    case Command::CyclePlayfield: target.CyclePlayfieldTexture(); break;
    case Command::CycleBackdrop: target.CycleBackdropTexture(); break;
    case Command::Scores:
        // During play S is ignored while help is up; otherwise it replaces a pause, and a second S
        // leaves the game running.
        if (!flags.helpShown && state == SessionState::Playing) {
            flags.scoresShown = !flags.scoresShown;
            flags.paused = false;
        }
        // Outside play the score view cannot stay open: the flag is cleared even when help is
        // shown.
        if (state != SessionState::Playing) flags.scoresShown = false;
        break;
    }
}

//-----------------------------------------------------------------------------
// Focus
//-----------------------------------------------------------------------------

void ApplyFocusEvent(FocusEvent event, const FocusSituation& s, OverlayFlags& flags, bool& focusPaused) {
    switch (event) {
    case FocusEvent::FocusLost:
    case FocusEvent::Minimised:
        if (!s.optionOn || s.state != SessionState::Playing || s.controlPanelOpen) return;
        // An overlay already holds the game. Leaving before focusPaused is set keeps a pause made
        // with P from being ended by a click.
        if (flags.paused || flags.helpShown || flags.scoresShown) return;
        flags.paused = true;
        focusPaused = true;
        break;
    case FocusEvent::FocusBack: break;
    case FocusEvent::Click:
        // Needs both flags: focusPaused says who took the pause, paused says it still stands.
        if (focusPaused && flags.paused && !s.controlPanelOpen) flags.paused = false;
        // With the control panel open the mark is kept, so a click after it closes can still end
        // the pause.
        if (!s.controlPanelOpen) focusPaused = false;
        break;
    }
}

std::optional<FocusEvent> FocusWatcher::Observe(bool focused, bool minimised) {
    const bool wasMinimised = minimised_;
    minimised_ = minimised;
    // Being minimised is judged before focus, so one look at the window yields a single event even
    // if both changed.
    if (minimised) {
        // Counts the focus as gone, so a window restored without focus does not report FocusLost
        // on top of Minimised, and one restored with it reports FocusBack.
        hadFocus_ = false;
        return wasMinimised ? std::nullopt : std::optional(FocusEvent::Minimised);
    }
    // hadFocus_ starts false, so a window not yet focused reports nothing; the sequence false,
    // true, true, false gives none, FocusBack, none, FocusLost.
    if (focused == hadFocus_) return std::nullopt;
    hadFocus_ = focused;
    return focused ? FocusEvent::FocusBack : FocusEvent::FocusLost;
}

// Clearing minimised_ as well means that a window still minimised at the next Observe is reported
// as Minimised again.
void FocusWatcher::Forget() {
    hadFocus_ = false;
    minimised_ = false;
}

//-----------------------------------------------------------------------------
// Window placement and sizing
//-----------------------------------------------------------------------------

namespace {

// A stored corner is taken from PREFS.SAV as it stands; far beyond any
// desktop it is pulled in so that the sums below cannot overflow.
constexpr int32_t kFarthestCorner = 1 << 20;

int32_t NearCorner(int32_t v) { return std::clamp(v, -kFarthestCorner, kFarthestCorner); }

}  // namespace

std::optional<Size> FixedSize(std::span<const Size> fixedSizes, int32_t resolution) {
    // Must come before the clamp, which needs its upper bound to be no lower than 0. With three
    // sizes, -1 picks the first and 7 the last.
    if (fixedSizes.empty()) return std::nullopt;
    const auto last = static_cast<int32_t>(fixedSizes.size()) - 1;
    return fixedSizes[static_cast<size_t>(std::clamp(resolution, 0, last))];
}

Placement PlaceWindow(const PlacementInput& in) {
    Placement p;
    const int32_t w = in.fixedSize.width;
    const int32_t h = in.fixedSize.height;
    p.modeSize = in.fixedSize;
    bool tooNarrow = false;
    if (in.fullScreen) {
        p.windowRect = {10, 10, 10 + w, 10 + h};
        // The margin differs by case: a width of 800 needs a desktop of 810 in full screen and 820
        // in a window.
        tooNarrow = in.desktopWidth < w + 10;
    } else {
        const int32_t left = NearCorner(in.windowRect.left);
        const int32_t top = NearCorner(in.windowRect.top);
        p.windowRect = {left, top, left + w, top + h};
        tooNarrow = in.desktopWidth < w + 20;
    }
    // Only the width decides this; the new corner replaces either one chosen above, while modeSize
    // keeps the wanted size.
    if (tooNarrow) {
        p.windowRect = {0, 0, w, h};
        p.oversized = true;
    }
    // Read after the oversized case so that it follows the final corner. The frame is added to
    // outerSize alone: 800 x 600 with an extra of 6 x 28 gives 806 x 628.
    p.outerTopLeft = {p.windowRect.left, p.windowRect.top};
    p.outerSize = {w + in.frameExtra.width, h + in.frameExtra.height};
    return p;
}

Rect SizingRect(Rect proposed, std::span<const Size> fixedSizes, int32_t resolution, Size minimumSize,
                Size frameExtra) {
    // The left and top edges stay put in both cases, and only right and bottom are worked out
    // anew.
    if (const std::optional<Size> fixed = FixedSize(fixedSizes, resolution)) {
        proposed.right = proposed.left + fixed->width + frameExtra.width;
        proposed.bottom = proposed.top + fixed->height + frameExtra.height;
    } else {
        proposed.right = std::max(proposed.right, proposed.left + minimumSize.width);
        proposed.bottom = std::max(proposed.bottom, proposed.top + minimumSize.height);
    }
    return proposed;
}

//-----------------------------------------------------------------------------
// Display modes
//-----------------------------------------------------------------------------

std::optional<size_t> FindDisplayMode(std::span<const Size> offered, Size wanted) {
    // Both width and height must match; when the list repeats a size, the first index is returned.
    const auto it = std::find(offered.begin(), offered.end(), wanted);
    if (it == offered.end()) return std::nullopt;
    return static_cast<size_t>(it - offered.begin());
}

bool VideoDriverUsable(const char* driver, const char* allowHeadless) {
    // Comes before the null test, so the switch also admits a missing driver name. Only the exact
    // text "1" counts.
    if (allowHeadless != nullptr && std::string_view(allowHeadless) == "1") return true;
    if (driver == nullptr) return false;
    const std::string_view name(driver);
    return name != "offscreen" && name != "dummy";
}

std::optional<StartRefusal> CheckVideoDriver(const char* driver, const char* allowHeadless) {
    if (VideoDriverUsable(driver, allowHeadless)) return std::nullopt;
    // box keeps its default of false: with no display, a message box could not be seen.
    StartRefusal refusal;
    refusal.message = std::string("no display to show the game on (the video driver is \"") +
                      (driver != nullptr ? driver : "none") +
                      "\", which shows no window): start it on a desktop, with DISPLAY or WAYLAND_DISPLAY set";
    return refusal;
}

const char* PreferredVideoDrivers(const char* playerChoice, const char* waylandDisplay) {
    // An empty variable is treated like an unset one, here and for the Wayland display.
    if (playerChoice != nullptr && *playerChoice != '\0') return nullptr;
    if (waylandDisplay == nullptr || *waylandDisplay == '\0') return nullptr;
    return "wayland,x11";
}

StartRefusal SecondInstanceRefusal() {
    StartRefusal refusal;
    refusal.message =
        "Fizzant is already running in this folder.\nOnly one game at a time can keep its "
        "levels, preferences and saved game here.";
    refusal.box = true;
    return refusal;
}

StartRefusal UnlockableFolderRefusal(const std::string& problem) {
    StartRefusal refusal;
    refusal.message =
        "Fizzant cannot lock the folder it keeps its files in, so it does not run there: another game "
        "could write over its levels and saved game.\n(" +
        problem + ")";
    refusal.box = true;
    return refusal;
}

DisplayCheck CheckDisplay(int bitsPerPixel, std::span<const Size> offeredModes, Size desktop) {
    DisplayCheck check;
    // Returns before the modes are looked up, so missing keeps its defaults in this case.
    if (bitsPerPixel <= 8) {
        check.canRun = false;
        check.message = "Sorry, this program requires at least a 16-bit colour display.";
        return check;
    }
    check.missing.mode800Unavailable = !FindDisplayMode(offeredModes, {800, 600}).has_value();
    check.missing.mode1024Unavailable = !FindDisplayMode(offeredModes, {1024, 768}).has_value();
    // A single offered mode is enough to run. With neither, a 1280 x 720 desktop still passes, but
    // 1024 x 576 fails on its height.
    if (check.missing.Neither() && (desktop.width < 800 || desktop.height < 600)) {
        check.canRun = false;
        check.message = "Sorry, this program needs at least 800 x 600 screen resolution";
    }
    return check;
}

std::string DescribeDisplay(const std::string& videoDriver, Size desktop, std::span<const Size> offeredModes) {
    const auto size = [](Size s) { return std::to_string(s.width) + " x " + std::to_string(s.height); };
    std::string line = "Display: " + (videoDriver.empty() ? std::string("unknown driver") : videoDriver) +
                       ", desktop " + size(desktop) + "; modes: ";
    std::vector<Size> seen;
    for (const Size m : offeredModes) {
        // A display may list one size several times, for instance at different refresh rates; only
        // the first is written, which keeps the order.
        if (std::find(seen.begin(), seen.end(), m) != seen.end()) continue;
        line += (seen.empty() ? "" : ", ") + size(m);
        seen.push_back(m);
    }
    if (seen.empty()) line += "none reported";
    return line;
}

std::string DescribeFullScreen(bool desktopKept, Size desktop, Size picture, bool linearFilter) {
    const auto size = [](Size s) { return std::to_string(s.width) + " x " + std::to_string(s.height); };
    if (!desktopKept) return "Full screen: the display switches to " + size(picture);
    const Presentation p = PresentPicture(desktop, picture, linearFilter, true);
    const Size shown{p.target.Width(), p.target.Height()};
    std::string line = "Full screen: the desktop's own mode, the picture ";
    // A factor of 1 or more is a whole-number enlargement; below that the picture was fitted at
    // another scale, so its size is given instead.
    if (p.factor >= 1) {
        line +=
            p.factor == 1 ? "at its own size" : "enlarged " + std::to_string(p.factor) + " times, every pixel sharp";
    } else {
        line += "at " + size(shown) + ", filtered";
    }
    // 64 bits, since 100 times the area of a 7680 x 4320 picture is over 3 billion. The test below
    // avoids dividing by zero, and the percentage is cut, not rounded: 1024 x 768 on 1920 x 1080
    // gives 37.
    const int64_t area = int64_t{desktop.width} * desktop.height;
    if (area > 0) {
        line += " (" + std::to_string(int64_t{100} * shown.width * shown.height / area) + " % of the screen)";
    }
    return line;
}

//-----------------------------------------------------------------------------
// Start of play
//-----------------------------------------------------------------------------

bool CanContinue(const GameSession& session, FileLoad gameLoad) {
    // The load result is tested first, so the session is asked only when the file was read.
    return gameLoad == FileLoad::Read && !session.IsGameLost();
}

}  // namespace fizzant
