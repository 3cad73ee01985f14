// The main window's life, its events and the keyboard commands.
#include "app/MainFrame.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "audio/MusicPlayer.h"
#include "base/Diagnostics.h"
#include "engine/GameSave.h"
#include "engine/Summaries.h"

namespace fizzant {

//-----------------------------------------------------------------------------
// [SECTION] Life and window
//-----------------------------------------------------------------------------

MainFrame::MainFrame(MixerAudio* audio, ControlPanelRoundTrip& roundTrip)
    : screen(session),
      view(*this),
      roundTrip_(roundTrip),
      audio_(audio),
      effectDevice_(MakeEffectDevice(audio)),
      effects_(*effectDevice_),
      sink_(effects_) {
    LoadPreferences();
    options = optionsFile.Load();
    ruleList.Load();
    speedMarks_.Load();
    slowestSpeed_ = options.access.gameSpeed;
}

MainFrame::~MainFrame() {
    if (saved_) return;
    // Options changed at the first control panel are kept however the
    // program ends there (Quit, a signal); the window files are not written.
    SaveOptions();
    SaveRules();
}

void MainFrame::SaveOptions() {
    std::string error;
    if (!optionsFile.Save(options, &error) && MayReplace(optionsFile.Path())) {
        Diagnosticf("%s not written: %s", optionsFile.Path().c_str(), error.c_str());
    }
}

namespace {

// A save file that was not written: one line on stderr, unless the start
// already said why no save replaces that file (read-only, or unusable and not
// kept). One the game could not read back (too large) is told in a box too:
// the player would otherwise find it unchanged with no word why.
void ReportUnsaved(const char* file, const std::string& error, bool tooLarge, bool boxes) {
    if (!tooLarge && !MayReplace(file)) return;
    Diagnosticf("%s not written: %s", file, error.c_str());
    if (tooLarge && boxes) ShowWarningBox(kNotSavedCaption, error + ".");
}

}  // namespace

void MainFrame::SaveRules(bool boxes) {
    std::string error;
    bool tooLarge = false;
    if (!ruleList.Save(kRulesFileName, &error, &tooLarge)) ReportUnsaved(kRulesFileName, error, tooLarge, boxes);
}

void MainFrame::SaveWindowFiles(bool boxes) {
    // Each file is attempted whatever came of the other.
    std::string error;
    bool tooLarge = false;
    if (!SavePreferences(CollectPreferences(), kPrefsFileName, &error, &tooLarge)) {
        ReportUnsaved(kPrefsFileName, error, tooLarge, boxes);
    }
    if (!SaveGameSave(session, kGameFileName, &error, &tooLarge)) {
        ReportUnsaved(kGameFileName, error, tooLarge, boxes);
    }
    SaveOptions();
}

void MainFrame::SaveWithoutDisplay() {
    if (saved_) return;
    saved_ = true;
    // The window's rectangle is the one stored last: the window cannot be asked.
    if (window_ && !closed_) SaveWindowFiles(false);
    closed_ = true;
    SaveOptions();
    SaveRules(false);
}

void MainFrame::LoadPreferences() {
    Preferences prefs;
    fizzant::LoadPreferences(prefs);
    windowRect = {prefs.windowRect[0], prefs.windowRect[1], prefs.windowRect[2], prefs.windowRect[3]};
    fullScreen = prefs.fullScreen;
    musicOn = prefs.musicOn;
    soundOn = prefs.soundOn;
    cursorVisible = prefs.cursorVisible;
    selectedRuleSet = prefs.selectedRuleSet;
    // The resolution indexes the screen's sizes; the screen's layout takes
    // the nearest one the same way, so both agree on any stored value.
    resolution = std::clamp(prefs.resolution, 0, 1);
    screen.playfieldIndex = prefs.playfieldIndex;
    screen.backdropIndex = prefs.backdropIndex;
    musicPlayerOn = prefs.musicPlayerOn;
    musicFolder = prefs.musicFolder;
    playerName = prefs.playerName;
}

Preferences MainFrame::CollectPreferences() const {
    Preferences prefs;
    prefs.windowRect = {windowRect.left, windowRect.top, windowRect.right, windowRect.bottom};
    prefs.fullScreen = fullScreen;
    prefs.musicOn = musicOn;
    prefs.soundOn = soundOn;
    prefs.cursorVisible = cursorVisible;
    prefs.selectedRuleSet = selectedRuleSet;
    prefs.resolution = resolution;
    prefs.playfieldIndex = screen.playfieldIndex;
    prefs.backdropIndex = screen.backdropIndex;
    prefs.musicPlayerOn = musicPlayer != nullptr ? musicPlayer->MusicOn() : musicPlayerOn;
    prefs.musicFolder = musicPlayer != nullptr ? musicPlayer->Folder() : musicFolder;
    prefs.playerName = playerName;
    return prefs;
}

bool MainFrame::Create() {
    // Wired once: the view shows the screen, the screen reports to the view
    // and plays the session's sounds.
    view.SetScreen(&screen);
    screen.SetHost(&view);
    screen.SetSoundSink(&sink_);
    session.SetEvents(screen);
    ApplySoundOption();
    // The sounds are decoded now that the control panel is up and done with.
    effectDevice_->Prepare();

    // The game draws at its chosen picture size whatever the window's, so its
    // surfaces never need more than the larger picture (not the desktop's size).
    std::vector<Size> sizes;
    screen.GetFixedSizes(sizes);
    Size largest = kDefaultDesktopSize;
    for (const Size s : sizes) largest = {std::max(largest.width, s.width), std::max(largest.height, s.height)};
    screen.SetDesktopSize(largest);

    // Made at the picture's size (the stored rectangle comes from a file and
    // may be any size); placement then puts it where it belongs.
    const Size first = WindowSize();
    window_.reset(SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, first.width,
                                   first.height, SDL_WINDOW_HIDDEN));
    if (!window_) {
        Diagnosticf("no window: %s", SDL_GetError());
        return false;
    }
    if (const SurfaceHandle icon = MakeProgramIcon()) SDL_SetWindowIcon(window_.get(), icon.get());
    if (!view.Create(window_.get(), presentPath)) return false;

    PlaceWindow();
    // The screen takes the view's first client size.
    const Size client = view.WindowClientSize();
    view.ResizeScreen(client.width, client.height);
    if (fullScreen) EnterFullScreen();
    return true;
}

void MainFrame::Show() {
    if (!window_) return;
    SDL_ShowWindow(window_.get());
    if (oversized) SDL_MaximizeWindow(window_.get());
    PaintViews();
}

void MainFrame::Close() {
    if (closed_) return;
    closed_ = true;
    if (fullScreenWindow) LeaveFullScreen();
    if (window_) windowRect = OuterRect();
    view.Destroy();
    window_.reset();
    SaveWindowFiles();
}

void MainFrame::StartNewGame() {
    ruleList.CopyForNewGame(selectedRuleSet, session.rules, session.ruleIndex);
    session.NewGame();
    slowestSpeed_ = options.access.gameSpeed;
}

void MainFrame::NoteGameSpeed() {
    if (session.state == SessionState::GameOver || session.state == SessionState::ShowingScores) gameEnded_ = true;
    if (gameEnded_ && session.state == SessionState::Playing) {
        gameEnded_ = false;
        slowestSpeed_ = options.access.gameSpeed;
    }
    if (!speedMarks_.Marks().empty()) session.highScoreSpeeds = speedMarks_.SpeedsOf(session.rules);
}

bool MainFrame::RecordHighScore(int32_t score) {
    const int32_t round = session.round;
    if (!fizzant::RecordHighScore(session, score, playerName, &ruleList, selectedRuleSet)) return false;
    if (slowestSpeed_ < AccessOptions::kFullSpeed) {
        // Marked with the slowest speed the game was played at.
        speedMarks_.Add({session.rules.name, playerName, score, round, slowestSpeed_});
        std::vector<const LevelRules*> levels{&session.rules};
        for (int32_t i = 0; i < ruleList.Count(); ++i) levels.push_back(ruleList.EntryAt(i));
        std::string error;
        if (!speedMarks_.Save(levels, &error)) Diagnosticf("%s not written: %s", kSpeedMarksFileName, error.c_str());
        session.highScoreSpeeds = speedMarks_.SpeedsOf(session.rules);
    }
    return true;
}

ScreenFlags MainFrame::Flags() const {
    ScreenFlags f;
    f.paused = overlays.paused;
    f.helpShown = overlays.helpShown;
    f.scoresShown = overlays.scoresShown;
    f.controlPanelOpen = controlPanelOpen;
    f.resolution = resolution;
    return f;
}

void MainFrame::ApplySoundOption() { effects_.SetSoundOn(soundOn); }

void MainFrame::ApplyOptions(const GameOptions& o) {
    // The game's speed: the engine's steps shrink with its clock. Once
    // slowed, the engine keeps this clock, so its time never jumps.
    if (o.access.gameSpeed != speedClock_.Percent()) speedClock_.SetPercent(o.access.gameSpeed);
    if (o.access.gameSpeed < AccessOptions::kFullSpeed) session.SetClock(&speedClock_);
    slowestSpeed_ = std::min(slowestSpeed_, o.access.gameSpeed);
    // The bubble sheets are built again and the board redrawn, once it has a size.
    screen.SetBubbleLook({o.farApartColours ? BubblePalette::Apart : BubblePalette::Designed, o.colourMarks});
    if (audio_ != nullptr) {
        audio_->SetEffectsVolume(o.effectsVolume);
        audio_->SetMusicVolume(o.musicVolume);
    }
}

std::vector<std::string> MainFrame::TroubleshootingLines() const { return TroubleshootingLines(options); }

std::vector<std::string> MainFrame::TroubleshootingLines(const GameOptions& o) const {
    const DesktopInfo desktop = QueryDesktop();
    const char* driver = SDL_GetCurrentVideoDriver();
    std::vector<std::string> lines;
    lines.push_back(DescribeAudio(QueryAudioFacts(audio_)));
    lines.push_back(DescribeDisplay(driver != nullptr ? driver : "", {desktop.bounds.Width(), desktop.bounds.Height()},
                                    desktop.modes));
    lines.push_back(DescribeFullScreen(ScalesFullScreen(o.fullScreen, mode800Unavailable, mode1024Unavailable),
                                       {desktop.bounds.Width(), desktop.bounds.Height()}, PictureSize(),
                                       o.linearFilter));
    return lines;
}

SDL_Window* MainFrame::HostWindow() const {
    if (fullScreenWindow && screen.Host() == &fullScreenWindow->view) return fullScreenWindow->window.get();
    return screen.Host() == &view ? window_.get() : nullptr;
}

void MainFrame::CheckFocus() {
    SDL_Window* w = HostWindow();
    if (w == nullptr || controlPanelOpen) return;
    const uint32_t flags = SDL_GetWindowFlags(w);
    const bool focused = (flags & SDL_WINDOW_INPUT_FOCUS) != 0;
    const bool minimised = (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
    if (!focused) controls_.ReleaseKeys();
    if (const std::optional<FocusEvent> event = focusWatcher_.Observe(focused, minimised)) {
        ApplyFocusEvent(*event, {options.pauseOnFocusLoss, session.state, controlPanelOpen}, overlays, focusPaused_);
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Events and commands
//-----------------------------------------------------------------------------

std::optional<Command> MainFrame::CommandOfKey(const SDL_KeyboardEvent& key) const { return controls_.CommandOfKey(key); }

void MainFrame::Steer(uint32_t elapsedMs) {
    ScreenView* v = nullptr;
    if (screen.Host() == &view) v = &view;
    if (fullScreenWindow && screen.Host() == &fullScreenWindow->view) v = &fullScreenWindow->view;
    if (v == nullptr || controlPanelOpen || session.state != SessionState::Playing) return;
    if (overlays.paused || overlays.helpShown || overlays.scoresShown) return;
    if (const std::optional<Point> p =
            controls_.Steer(v->CursorPosition(), elapsedMs, v->ViewClientSize(), screen.layout.scale.bubbleSize)) {
        v->SetPointer(*p);
    }
}

// Keys and pads: the commands of the bindings and the pads' buttons; a pad
// pulled out during a round pauses it.
void MainFrame::HandleControlEvent(const SDL_Event& e) {
    const bool key = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP;
    if (key && ViewOf(e.key.windowID) == nullptr) return;
    const ControlEvent c = controls_.HandleEvent(e);
    if (c.command) ExecuteCommand(*c.command);
    if (c.padRemoved && session.state == SessionState::Playing && !controlPanelOpen &&
        overlays == OverlayFlags{}) {
        overlays.paused = true;
    }
}

ScreenView* MainFrame::ViewOf(uint32_t windowId) {
    if (view.Shows(windowId)) return &view;
    if (fullScreenWindow && fullScreenWindow->view.Shows(windowId)) return &fullScreenWindow->view;
    return nullptr;
}

void MainFrame::HandleEvent(const SDL_Event& e) {
    if (closed_) return;
    switch (e.type) {
    case SDL_QUIT: Close(); break;
    case SDL_WINDOWEVENT: HandleWindowEvent(e.window); break;
    case SDL_MOUSEMOTION:
        if (ScreenView* v = ViewOf(e.motion.windowID)) v->NotePointer(e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (ScreenView* v = ViewOf(e.button.windowID)) {
            v->NotePointer(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN && v == screen.Host()) {
                ApplyFocusEvent(FocusEvent::Click, {options.pauseOnFocusLoss, session.state, controlPanelOpen},
                                overlays, focusPaused_);
            }
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN: HandleControlEvent(e); break;
    default: break;
    }
    if (closePosted_) Close();
}

void MainFrame::HandleWindowEvent(const SDL_WindowEvent& e) {
    ScreenView* v = ViewOf(e.windowID);
    if (v == nullptr) return;
    CheckFocus();
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE: Close(); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (v == &view) {
            KeepClientSize(e.data1, e.data2);
        } else {
            v->ResizeScreen(e.data1, e.data2);
        }
        break;
    case SDL_WINDOWEVENT_EXPOSED: v->InvalidateAll(); break;
    default: break;
    }
}

// The client area keeps the size of the chosen resolution: a size that a
// window manager forced on a window not maximised is put back.
void MainFrame::KeepClientSize(int32_t width, int32_t height) {
    const bool maximised = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MAXIMIZED) != 0;
    if (!maximised) {
        const std::vector<Size> sizes{WindowSize()};
        const Size extra = FrameExtra();
        const Rect outer = OuterRect();
        const Rect proposed{outer.left, outer.top, outer.left + width + extra.width, outer.top + height + extra.height};
        const Rect kept = SizingRect(proposed, sizes, 0, screen.GetMinimumSize(), extra);
        const Size wanted{kept.Width() - extra.width, kept.Height() - extra.height};
        if (wanted != Size{width, height}) {
            SDL_SetWindowSize(window_.get(), wanted.width, wanted.height);
            return;
        }
    }
    view.ResizeScreen(width, height);
}

void MainFrame::PaintViews() {
    if (view.NeedsPaint()) view.Paint();
    if (fullScreenWindow && fullScreenWindow->view.NeedsPaint()) fullScreenWindow->view.Paint();
}

void MainFrame::ExecuteCommand(Command command) {
    RunCommand(command, overlays, session.state, *this);
    // After P, H or S a click no longer ends the pause; the other keys
    // (Esc and the control panel among them) leave it as it was.
    if (command == Command::Pause || command == Command::Help || command == Command::Scores) focusPaused_ = false;
}

void MainFrame::ToggleFullScreen() {
    if (fullScreenWindow) {
        LeaveFullScreen();
    } else {
        EnterFullScreen();
    }
}

void MainFrame::ReturnToControlPanel() {
    if (fullScreenWindow) LeaveFullScreen();
    const bool play = roundTrip_.Run(*this);
    focusWatcher_.Forget();
    if (play) {
        ApplySoundOption();
        ApplyOptions();
        PlaceWindow();
        if (fullScreen) EnterFullScreen();
    } else {
        closePosted_ = true;
    }
}

void MainFrame::RunCursorRule() {
    const ScreenHost* host = screen.Host();
    CursorSituation s;
    s.hasView = host != nullptr;
    s.cursorVisible = cursorVisible;
    s.controlPanelOpen = controlPanelOpen;
    s.playing = session.state == SessionState::Playing;
    if (host != nullptr) s.pointer = host->CursorPosition();
    s.board = screen.BoardRect();
    cursorRule_.Run(s, cursorCounter_);
}

}  // namespace fizzant
