// The main window's life, its events and the keyboard commands.
#include "app/MainFrame.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "app/Places.h"
#include "assets/Resources.h"
#include "audio/MusicPlayer.h"
#include "base/Diagnostics.h"
#include "engine/GameSave.h"
#include "base/CodePage.h"
#include "dialogs/Dialogs.h"
#include "engine/Summaries.h"
#include "screen/ScreenLayout.h"

namespace fizzant {

//-----------------------------------------------------------------------------
// [SECTION] Life and window
//-----------------------------------------------------------------------------

namespace {

// The aim grids of the two layouts: the screen measures the pointer in their pixels.
std::vector<AimGrid> LayoutAimGrids() {
    std::vector<AimGrid> grids;
    for (const int32_t index : {1, 0}) grids.push_back({ScaleFor(index).bubbleSize, ScaleFor(index).rowPitch});
    return grids;
}

}  // namespace

MainFrame::MainFrame(ControlPanelRoundTrip& roundTrip, FrameStart start, std::function<GameArt()> art)
    : roundTrip_(roundTrip),
      audio_(start.audio),
      missingModes_(start.missingModes),
      presentPath_(start.presentPath),
      records_(LayoutAimGrids()),
      screen_(session_, std::move(art)),
      view_(*this),
      effectDevice_(MakeEffectDevice(start.audio)),
      effects_(effectDevice_),
      sink_(effects_) {
    LoadSettings();
    ruleList_.Load();
    records_.Attach(session_, ProgramVersion());
    speedMarks_.Load();
    slowestSpeed_ = settings_.options.access.gameSpeed;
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
    if (!optionsFile_.Save(settings_.options, &error) && MayReplace(optionsFile_.Path())) {
        Diagnosticf("%s not written: %s", optionsFile_.Path().c_str(), error.c_str());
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
    if (!ruleList_.Save(kRulesFileName, &error, &tooLarge)) ReportUnsaved(kRulesFileName, error, tooLarge, boxes);
}

void MainFrame::SaveWindowFiles(bool boxes) {
    // Each file is attempted whatever came of the other.
    std::string error;
    bool tooLarge = false;
    if (!SavePreferences(CurrentSettings().prefs, kPrefsFileName, &error, &tooLarge)) {
        ReportUnsaved(kPrefsFileName, error, tooLarge, boxes);
    }
    records_.AtExit(session_, settings_.prefs.playerName);  // the game in play, recorded as it stands
    if (!SaveGameSave(session_, kGameFileName, &error, &tooLarge)) {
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

//-----------------------------------------------------------------------------
// [SECTION] Settings
//-----------------------------------------------------------------------------

void MainFrame::LoadSettings() {
    Preferences& prefs = settings_.prefs;
    LoadPreferences(prefs);
    // The resolution indexes the screen's sizes; the screen's layout takes
    // the nearest one the same way, so both agree on any stored value.
    prefs.resolution = std::clamp(prefs.resolution, 0, 1);
    screen_.playfieldIndex = prefs.playfieldIndex;
    screen_.backdropIndex = prefs.backdropIndex;
    settings_.options = optionsFile_.Load();
}

Settings MainFrame::CurrentSettings() const {
    Settings s = settings_;
    s.prefs.playfieldIndex = screen_.playfieldIndex;
    s.prefs.backdropIndex = screen_.backdropIndex;
    if (musicPlayer_ != nullptr) {
        s.prefs.musicPlayerOn = musicPlayer_->MusicOn();
        s.prefs.musicFolder = musicPlayer_->Folder();
    }
    return s;
}

void MainFrame::TakeSettings(const Settings& settings) {
    const Preferences kept = settings_.prefs;
    settings_ = settings;
    Preferences& prefs = settings_.prefs;
    prefs.windowRect = kept.windowRect;
    prefs.musicPlayerOn = kept.musicPlayerOn;
    prefs.musicFolder = kept.musicFolder;
    prefs.resolution = std::clamp(prefs.resolution, 0, 1);
}

Rect MainFrame::StoredRect() const {
    const auto& r = settings_.prefs.windowRect;
    return {r[0], r[1], r[2], r[3]};
}

void MainFrame::StoreRect(const Rect& r) { settings_.prefs.windowRect = {r.left, r.top, r.right, r.bottom}; }

bool MainFrame::OpenControlPanel() {
    controlPanelOpen_ = true;
    if (!roundTrip_.Run(*this)) return false;  // the panel stays "open": the program ends
    controlPanelOpen_ = false;
    ReleaseResourceMemory();  // the panel's art is decoded
    return true;
}

void MainFrame::ToggleMusic() {
    if (musicPlayer_ != nullptr) {
        musicPlayer_->SetMusicOn(!musicPlayer_->MusicOn());
    } else {
        settings_.prefs.musicPlayerOn = !settings_.prefs.musicPlayerOn;
    }
}

void MainFrame::ChooseMusicFolder(MidiFilePicker& picker, const std::optional<std::string>& desktopMusic) {
    if (musicPlayer_ != nullptr) musicPlayer_->ChooseFolder(picker, desktopMusic);
}

int32_t MainFrame::LargestWindowScale(int32_t resolution) const {
    std::vector<Size> sizes;
    screen_.GetFixedSizes(sizes);
    const Rect d = QueryDesktop().bounds;
    return UsableWindowScale(GameOptions::kMaxWindowScale, FixedSize(sizes, resolution).value_or(kDefaultDesktopSize),
                             {d.Width(), d.Height()});
}

bool MainFrame::Create() {
    // Wired once: the view shows the screen, the screen reports to the view
    // and plays the session's sounds.
    view_.SetScreen(&screen_);
    screen_.SetHost(&view_);
    screen_.SetSoundSink(&sink_);
    session_.SetEvents(screen_);
    screen_.ReadyArt();  // loaded while the control panel was up
    ApplySoundOption();
    // The sounds are decoded now that the control panel is up and done with.
    effectDevice_.Prepare();

    // The game draws at its chosen picture size whatever the window's, so its
    // surfaces never need more than the larger picture (not the desktop's size).
    std::vector<Size> sizes;
    screen_.GetFixedSizes(sizes);
    Size largest = kDefaultDesktopSize;
    for (const Size s : sizes) largest = {std::max(largest.width, s.width), std::max(largest.height, s.height)};
    screen_.SetDesktopSize(largest);

    // Made at the picture's size (the stored rectangle comes from a file and
    // may be any size); placement then puts it where it belongs.
    const Size first = WindowSize();
    window_.reset(SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, first.width,
                                   first.height, SDL_WINDOW_HIDDEN));
    if (!window_) {
        Diagnosticf("no window: %s", SDL_GetError());
        return false;
    }
    SetProgramIcon(window_.get());
    if (!view_.Create(window_.get(), presentPath_)) return false;

    PlaceWindow();
    // The screen takes the view's first client size.
    const Size client = view_.WindowClientSize();
    view_.ResizeScreen(client.width, client.height);
    if (settings_.prefs.fullScreen) EnterFullScreen();
    ReleaseResourceMemory();  // the game's art and sounds are decoded
    return true;
}

void MainFrame::Show() {
    if (!window_) return;
    SDL_ShowWindow(window_.get());
    if (oversized_) SDL_MaximizeWindow(window_.get());
    PaintViews();
}

void MainFrame::Close() {
    if (closed_) return;
    closed_ = true;
    if (fullScreenWindow_) LeaveFullScreen();
    if (window_) StoreRect(OuterRect());
    view_.Destroy();
    window_.reset();
    SaveWindowFiles();
}

void MainFrame::StartNewGame() {
    records_.NewGameComing(session_);  // the game given up ends as it stands
    ruleList_.CopyForNewGame(settings_.prefs.selectedRuleSet, session_.rules, session_.ruleIndex);
    session_.NewGame();
    slowestSpeed_ = settings_.options.access.gameSpeed;
}

void MainFrame::NoteGameSpeed() {
    if (session_.state == SessionState::GameOver || session_.state == SessionState::ShowingScores) gameEnded_ = true;
    if (gameEnded_ && session_.state == SessionState::Playing) {
        gameEnded_ = false;
        slowestSpeed_ = settings_.options.access.gameSpeed;
    }
    if (!speedMarks_.Marks().empty()) session_.highScoreSpeeds = speedMarks_.SpeedsOf(session_.rules);
}

bool MainFrame::RecordHighScore(int32_t score) {
    const int32_t round = session_.round;
    if (!fizzant::RecordHighScore(session_, score, settings_.prefs.playerName, &ruleList_,
                                  settings_.prefs.selectedRuleSet)) {
        return false;
    }
    records_.EntryMade(session_, score, settings_.prefs.playerName, ruleList_);
    if (slowestSpeed_ < AccessOptions::kFullSpeed) {
        // Marked with the slowest speed the game was played at.
        speedMarks_.Add({session_.rules.name, settings_.prefs.playerName, score, round, slowestSpeed_});
        std::vector<const LevelRules*> levels{&session_.rules};
        for (int32_t i = 0; i < ruleList_.Count(); ++i) levels.push_back(ruleList_.EntryAt(i));
        std::string error;
        if (!speedMarks_.Save(levels, &error)) Diagnosticf("%s not written: %s", kSpeedMarksFileName, error.c_str());
        session_.highScoreSpeeds = speedMarks_.SpeedsOf(session_.rules);
    }
    return true;
}

ScreenFlags MainFrame::Flags() const {
    ScreenFlags f;
    f.paused = overlays_.paused;
    f.helpShown = overlays_.helpShown;
    f.scoresShown = overlays_.scoresShown;
    f.controlPanelOpen = controlPanelOpen_;
    f.resolution = settings_.prefs.resolution;
    return f;
}

void MainFrame::ApplySoundOption() { effects_.SetSoundOn(settings_.prefs.soundOn); }

void MainFrame::AttachAudio(MixerAudio* audio) {
    if (audio == nullptr) return;
    audio_ = audio;
    effectDevice_.Replace(MakeEffectDevice(audio));
    ApplyOptions();
}

void MainFrame::ApplyOptions(const GameOptions& o) {
    // The game's speed: the engine's steps shrink with its clock. Once
    // slowed, the engine keeps this clock, so its time never jumps.
    if (o.access.gameSpeed != speedClock_.Percent()) speedClock_.SetPercent(o.access.gameSpeed);
    if (o.access.gameSpeed < AccessOptions::kFullSpeed) session_.SetClock(&speedClock_);
    slowestSpeed_ = std::min(slowestSpeed_, o.access.gameSpeed);
    SetDialogTextSize(o.textSize);
    // The bubble sheets are built again and the board redrawn, once it has a size.
    screen_.SetBubbleLook({o.farApartColours ? BubblePalette::Apart : BubblePalette::Designed, o.colourMarks});
    if (audio_ != nullptr) {
        audio_->SetEffectsVolume(o.effectsVolume);
        audio_->SetMusicVolume(o.musicVolume);
    }
}

std::vector<std::string> MainFrame::TroubleshootingLines(const GameOptions& o) const {
    const DesktopInfo desktop = QueryDesktop();
    const char* driver = SDL_GetCurrentVideoDriver();
    std::vector<std::string> lines;
    lines.push_back(DescribeAudio(QueryAudioFacts(audio_)));
    lines.push_back(DescribeDisplay(driver != nullptr ? driver : "", {desktop.bounds.Width(), desktop.bounds.Height()},
                                    desktop.modes));
    lines.push_back(DescribeFullScreen(ScalesFullScreen(o.fullScreen, missingModes_),
                                       {desktop.bounds.Width(), desktop.bounds.Height()}, PictureSize(),
                                       o.linearFilter));
    return lines;
}

SDL_Window* MainFrame::HostWindow() const {
    if (fullScreenWindow_ && screen_.Host() == &fullScreenWindow_->view) return fullScreenWindow_->window.get();
    return screen_.Host() == &view_ ? window_.get() : nullptr;
}

void MainFrame::CheckFocus() {
    SDL_Window* w = HostWindow();
    if (w == nullptr || controlPanelOpen_) return;
    const uint32_t flags = SDL_GetWindowFlags(w);
    const bool focused = (flags & SDL_WINDOW_INPUT_FOCUS) != 0;
    const bool minimised = (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
    if (!focused) controls_.ReleaseKeys();
    if (const std::optional<FocusEvent> event = focusWatcher_.Observe(focused, minimised)) {
        ApplyFocusEvent(*event, {settings_.options.pauseOnFocusLoss, session_.state, controlPanelOpen_}, overlays_,
                        focusPaused_);
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Events and commands
//-----------------------------------------------------------------------------

namespace {

constexpr uint16_t kModifiers = KMOD_SHIFT | KMOD_CTRL | KMOD_ALT | KMOD_GUI;

}  // namespace

std::optional<Command> MainFrame::CommandOfKey(const SDL_KeyboardEvent& key) const {
    return controls_.CommandOfKey(key);
}

void MainFrame::Steer(uint32_t elapsedMs) {
    ScreenView* v = nullptr;
    if (screen_.Host() == &view_) v = &view_;
    if (fullScreenWindow_ && screen_.Host() == &fullScreenWindow_->view) v = &fullScreenWindow_->view;
    if (v == nullptr || controlPanelOpen_ || session_.state != SessionState::Playing) return;
    if (overlays_.paused || overlays_.helpShown || overlays_.scoresShown) return;
    if (const std::optional<Point> p =
            controls_.Steer(v->CursorPosition(), elapsedMs, v->ViewClientSize(), screen_.layout.scale.bubbleSize)) {
        v->SetPointer(*p);
        if (!steered_) {
            steered_ = true;
            steeredOver_ = SDL_GetMouseFocus();
            SDL_GetMouseState(&mouseWhenSteered_.x, &mouseWhenSteered_.y);
        }
    }
}

// Keys and pads: the commands of the bindings and the pads' buttons; a pad
// pulled out during a round pauses it.
void MainFrame::HandleControlEvent(const SDL_Event& e) {
    const bool key = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP;
    if (key && ViewOf(e.key.windowID) == nullptr) return;
    const ControlEvent c = controls_.HandleEvent(e);
    if (c.command) ExecuteCommand(*c.command);
    if (c.padRemoved && session_.state == SessionState::Playing && !controlPanelOpen_ && overlays_ == OverlayFlags{}) {
        overlays_.paused = true;
    }
}

ScreenView* MainFrame::ViewOf(uint32_t windowId) {
    if (view_.Shows(windowId)) return &view_;
    if (fullScreenWindow_ && fullScreenWindow_->view.Shows(windowId)) return &fullScreenWindow_->view;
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
            if (e.type == SDL_MOUSEBUTTONDOWN && v == screen_.Host()) {
                ApplyFocusEvent(FocusEvent::Click,
                                {settings_.options.pauseOnFocusLoss, session_.state, controlPanelOpen_}, overlays_,
                                focusPaused_);
            }
        }
        break;
    case SDL_KEYDOWN:
        if (ViewOf(e.key.windowID) != nullptr && WatchKey(e.key)) break;
        HandleControlEvent(e);
        break;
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
        if (v == &view_) {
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
        const Rect kept = SizingRect(proposed, sizes, 0, screen_.GetMinimumSize(), extra);
        const Size wanted{kept.Width() - extra.width, kept.Height() - extra.height};
        if (wanted != Size{width, height}) {
            SDL_SetWindowSize(window_.get(), wanted.width, wanted.height);
            return;
        }
    }
    view_.ResizeScreen(width, height);
}

void MainFrame::RepaintNow() {
    view_.InvalidateAll();
    PaintViews();
}

void MainFrame::RepaintWindow(uint32_t windowId) {
    ScreenView* v = ViewOf(windowId);
    if (v == nullptr || closed_) return;
    v->InvalidateAll();
    v->Paint();
}

void MainFrame::PaintViews() {
    if (view_.NeedsPaint()) view_.Paint();
    if (fullScreenWindow_ && fullScreenWindow_->view.NeedsPaint()) fullScreenWindow_->view.Paint();
}

void MainFrame::ExecuteCommand(Command command) {
    const bool wasPaused = overlays_.paused;
    RunCommand(command, overlays_, session_.state, *this);
    if (command == Command::Scores || command == Command::Action) OfferReplays();
    if (overlays_.paused != wasPaused && session_.state == SessionState::Playing) records_.NotePause(overlays_.paused);
    // After P, H or S a click no longer ends the pause; the other keys
    // (Esc and the control panel among them) leave it as it was.
    if (command == Command::Pause || command == Command::Help || command == Command::Scores) focusPaused_ = false;
}

void MainFrame::ToggleFullScreen() {
    if (fullScreenWindow_) {
        LeaveFullScreen();
    } else {
        EnterFullScreen();
    }
}

void MainFrame::ReturnToControlPanel() {
    if (fullScreenWindow_) LeaveFullScreen();
    const bool play = OpenControlPanel();
    focusWatcher_.Forget();
    if (play) {
        ApplySoundOption();
        ApplyOptions();
        PlaceWindow();
        if (settings_.prefs.fullScreen) EnterFullScreen();
    } else {
        closePosted_ = true;
    }
}

bool MainFrame::WatchKey(const SDL_KeyboardEvent& key) {
    if ((key.keysym.mod & kModifiers) != 0) return watch_ != nullptr;
    const SDL_Keycode k = key.keysym.sym;
    if (!watch_) {
        // The table on the board: during play (S) or after a game.
        const bool tableShown =
            (overlays_.scoresShown && session_.state == SessionState::Playing) ||
            (session_.state == SessionState::ShowingScores && !overlays_.paused && !overlays_.helpShown);
        if (!tableShown || k < SDLK_1 || k > SDLK_5) return false;
        StartWatching(static_cast<int>(k - SDLK_1));
        return true;
    }
    switch (k) {
    case SDLK_1: watch_->SetSpeed(1); break;
    case SDLK_2: watch_->SetSpeed(2); break;
    case SDLK_4: watch_->SetSpeed(4); break;
    case SDLK_p:
    case SDLK_SPACE: watch_->TogglePause(); break;
    case SDLK_n:
    case SDLK_PERIOD: watch_->StepOnce(); break;
    case SDLK_ESCAPE:
    case SDLK_s:
    case SDLK_BACKSPACE: StopWatching(); return true;
    default: return true;  // the game's own keys do nothing while watching
    }
    ShowWatchTitle();
    return true;
}

void MainFrame::OfferReplays() {
    // "1* 2 4*": the keys of the entries with a replay, * where it played back
    // to its recorded end.
    std::string keys;
    bool anyChecked = false;
    for (int i = 0; i < HighScoreTable::kEntries; ++i) {
        if (!records_.EntryReplay(session_.rules.name, session_.rules.highScores, i)) continue;
        const bool checked = records_.EntryChecked(session_.rules.name, session_.rules.highScores, i);
        anyChecked = anyChecked || checked;
        keys += (keys.empty() ? "" : " ") + std::to_string(i + 1) + (checked ? "*" : "");
    }
    std::vector<std::string> lines;
    if (!keys.empty()) {
        lines = {" ", "Watch again: " + keys};
        if (anyChecked) lines.push_back("* checked by playing it again");
    }
    if (lines != screen_.replayLines) screen_.replayLines = std::move(lines);
}

void MainFrame::StartWatching(int entry) {
    const std::optional<std::filesystem::path> file =
        records_.EntryReplay(session_.rules.name, session_.rules.highScores, entry);
    if (!file) return;  // no replay of that entry
    Replay replay;
    std::string problem;
    if (!LoadReplayFile(file->string(), replay, problem)) {
        ShowWarningBox("Fizzant", "This replay cannot be watched: " + problem + ".", HostWindow());
        return;
    }
    ScreenHost* host = screen_.Host();
    if (host == nullptr) return;
    auto watch = std::make_unique<ReplayWatch>(std::move(replay), *host, &sink_);
    if (const std::string refusal = watch->Refusal(); !refusal.empty()) {
        ShowWarningBox("Fizzant", refusal + ".", HostWindow());
        return;
    }
    watch_ = std::move(watch);
    ScreenView* v = ViewOf(SDL_GetWindowID(HostWindow()));
    if (v != nullptr) v->SetScreen(&watch_->Screen());
    watch_->Screen().SetDesktopSize({screen_.displaySurface.Width(), screen_.displaySurface.Height()});
    watch_->Screen().SetBubbleLook({settings_.options.farApartColours ? BubblePalette::Apart : BubblePalette::Designed,
                                    settings_.options.colourMarks});
    watch_->Screen().backdropIndex = screen_.backdropIndex;
    watch_->Screen().playfieldIndex = screen_.playfieldIndex;
    watch_->Screen().Resize(screen_.displaySurface.Width(), screen_.displaySurface.Height());
    ShowWatchTitle();
}

void MainFrame::StopWatching() {
    if (!watch_) return;
    ScreenView* v = ViewOf(SDL_GetWindowID(HostWindow()));
    if (v != nullptr) v->SetScreen(&screen_);
    watch_.reset();
    // The game's picture again, as it was left.
    screen_.Resize(screen_.displaySurface.Width(), screen_.displaySurface.Height());
    if (SDL_Window* w = HostWindow()) SDL_SetWindowTitle(w, kWindowTitle);
}

void MainFrame::ShowWatchTitle() {
    if (!watch_) return;
    if (SDL_Window* w = HostWindow()) SDL_SetWindowTitle(w, Windows1252ToUtf8(watch_->Title()).c_str());
}

void MainFrame::NotePointer() {
    SDL_Window* under = SDL_GetMouseFocus();
    if (under == nullptr) return;
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    // Once the keys or a pad moved the pointer, the mouse takes it back only by moving.
    const Point mouse{x, y};
    if (steered_ && under == steeredOver_ && mouse == mouseWhenSteered_) return;
    steered_ = false;
    if (ScreenView* v = ViewOf(SDL_GetWindowID(under))) v->NotePointer(x, y);
}

void MainFrame::RunCursorRule() {
    const ScreenHost* host = screen_.Host();
    CursorSituation s;
    s.hasView = host != nullptr;
    s.cursorVisible = settings_.prefs.cursorVisible;
    s.controlPanelOpen = controlPanelOpen_;
    s.playing = session_.state == SessionState::Playing;
    if (host != nullptr) s.pointer = host->CursorPosition();
    s.board = screen_.BoardRect();
    cursorRule_.Run(s, cursorCounter_);
}

}  // namespace fizzant
