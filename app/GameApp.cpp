// The program's start-up, event loop and exit.
#include "app/GameApp.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/Presenter.h"
#include "assets/ArtLoad.h"
#include "base/Diagnostics.h"
#include "base/Random.h"
#include "dialogs/FilePicker.h"
#include "dialogs/LevelDialog.h"
#include "engine/GameSave.h"
#include "base/Files.h"

namespace fizzant {

namespace {

// The longest the loop sleeps with nothing to do; the tick wakes it sooner.
constexpr uint32_t kIdleWaitMs = 100;
// The longest it sleeps while the game rests under an overlay.
constexpr uint32_t kRestingWaitMs = 1000;

// The music folder's open-file dialog: any MIDI file of the wanted folder.
class DialogFilePicker final : public MidiFilePicker {
public:
    std::optional<std::string> PickMidiFile(const std::string& startFolder) override {
        return RunOpenFileDialog(SDL_GetKeyboardFocus(), kTitle, startFolder, kSongExtensions);
    }
};

// The desktop's music folder, from $XDG_CONFIG_HOME/user-dirs.dirs (or
// ~/.config/user-dirs.dirs); none when it is not set.
std::optional<std::string> FindDesktopMusicFolder() {
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path file;
    if (config != nullptr && config[0] == '/') {
        file = std::filesystem::path(config) / "user-dirs.dirs";
    } else if (home != nullptr && home[0] == '/') {
        file = std::filesystem::path(home) / ".config" / "user-dirs.dirs";
    } else {
        return std::nullopt;
    }
    std::error_code error;
    // A few lines; anything large is not that file.
    if (std::filesystem::file_size(file, error) > 64 * 1024 || error) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DesktopMusicFolder(text, home != nullptr ? home : "");
}

// The Manual button: the manual's front page in the desktop's browser. Like
// every failure of the desktop's opener, a missing manual is only told on
// standard error.
void OpenManual(const std::filesystem::path& manual) {
    std::error_code error;
    if (manual.empty() || !std::filesystem::is_regular_file(manual, error)) {
        Diagnosticf("no manual at %s", manual.empty() ? "(none)" : manual.c_str());
        return;
    }
    OpenWithDesktop(FileUrl(std::filesystem::absolute(manual)).c_str());
}

}  // namespace

bool PanelRoundTrip::Run(MainFrame& frame) {
    GameSession& session = frame.Session();
    ControlPanelRequest request;
    request.settings = frame.CurrentSettings();
    // At the start only a saved game read whole can go on; later, the game
    // in progress unless it is lost.
    request.canContinue = played_ ? !session.IsGameLost() : CanContinue(session, gameLoad_);
    // Full screen on the desktop's own mode shows either resolution, whatever
    // modes the display offers.
    request.modes = frame.PanelModes(request.settings.options);
    // The Music box switches the player at once; the music keeps its
    // once-a-second tick while the panel is open.
    request.services.toggleMusic = [&frame] { frame.ToggleMusic(); };
    request.services.chooseMusicFolder = [&frame] {
        DialogFilePicker picker;
        frame.ChooseMusicFolder(picker, FindDesktopMusicFolder());
    };
    request.services.openManual = [this] { OpenManual(places_.manual); };
    request.services.openWebsite = [this] { OpenWithDesktop(WebsiteAddress(places_).c_str()); };
    request.services.websiteIsManual = !HasOwnWebsite();
    request.services.levelDialog = RunLevelCreationDialog;
    request.services.options = [this, &frame](SDL_Window* parent, int32_t resolution, GameOptions& options) {
        OptionsContext context;
        context.missingModes = frame.MissingModes();
        context.largestWindowScale = frame.LargestWindowScale(resolution);
        context.troubleshooting = frame.TroubleshootingLines(options);
        context.describe = [&frame](const GameOptions& shown) { return frame.TroubleshootingLines(shown); };
        context.preview = [&frame](const GameOptions& tried) { frame.ApplyOptions(tried); };
        options = dialogs_.options(parent, options, context);
        frame.ApplyOptions(options);
        return frame.PanelModes(options);
    };
    request.owner = frame.Window();

    const PanelOutcome outcome = dialogs_.panel(frame.Levels(), request);
    const StartChoice choice = DecideStart(outcome, frame.Levels(), session.rules);
    frame.TakeSettings(outcome.settings);
    switch (choice) {
    case StartChoice::Quit: return false;
    case StartChoice::ContinueWithWarning:
        // The game's picture first, where the panel stood.
        frame.RepaintNow();
        dialogs_.warning(frame.Window());
        break;
    case StartChoice::Continue: break;
    case StartChoice::NewGame: frame.StartNewGame(); break;
    }
    played_ = true;
    return true;
}

GameApp::GameApp(GamePlaces places) : places_(std::move(places)), tickDriver_(GameClock()) {}

GameApp::~GameApp() {
    SetDialogScale({});
    SetDialogUncovered({});
    WhenDialogShown({});
}

int GameApp::Run() {
    const Start start = StartUp();
    if (start == Start::Play) EventLoop();
    ShutDown();
    return start == Start::Refused ? 1 : 0;
}

GameApp::Start GameApp::StartUp() {
    if (!video_.Ok()) {
        Diagnosticf("no display: %s", video_.Error().c_str());
        return Start::Refused;
    }
    if (const auto refusal = CheckVideoDriver(SDL_GetCurrentVideoDriver(), std::getenv(kAllowHeadlessVariable))) {
        Diagnostic(refusal->message);
        return Start::Refused;
    }
    closeSignals_ = std::make_unique<CloseSignals>();
    const DesktopInfo desktop = QueryDesktop();
    const DisplayCheck check =
        CheckDisplay(desktop.bitsPerPixel, desktop.modes, {desktop.bounds.Width(), desktop.bounds.Height()});
    if (!check.canRun) {
        RefuseInBox(check.message);
        return Start::Refused;
    }

    // The save folder is ours before any save file is read or kept aside.
    folderLock_ = std::make_unique<SaveFolderLock>();
    switch (folderLock_->Result()) {
    case SaveFolderLock::State::HeldElsewhere: RefuseInBox(SecondInstanceRefusal().message); return Start::Refused;
    case SaveFolderLock::State::Unavailable:
        RefuseInBox(UnlockableFolderRefusal(folderLock_->Problem()).message);
        return Start::Refused;
    case SaveFolderLock::State::Held: {
        // Only with the folder held: another game's temporaries are its own.
        const std::vector<std::string> removed = RemoveStaleTemporaries();
        if (!removed.empty()) {
            std::string names;
            for (const std::string& name : removed) names += (names.empty() ? "" : ", ") + name;
            Diagnosticf("removed %zu unfinished save file(s) left by a save that was cut short: %s", removed.size(),
                        names.c_str());
        }
        break;
    }
    }

    // Before the first window: the dialogs follow the path too.
    const PresentChoice present = DecidePresentPath(std::getenv(kPresentPathVariable), QueryDisplayFacts());
    ApplyPresentPath(present.path);
    if (std::getenv(kPresentPathVariable) != nullptr) {
        Diagnosticf("presenting through the %s (%s)", PresentPathName(present.path), present.reason.c_str());
    }

    SeedSharedRandom(static_cast<uint32_t>(std::time(nullptr)));
    roundTrip_ = std::make_unique<PanelRoundTrip>(gameLoad_, RoundTripDialogs{}, places_);
    frame_ = std::make_unique<MainFrame>(*roundTrip_, FrameStart{audio_.get(), check.missing, present.path},
                                         [this] {
                                             AfterFirstPicture();
                                             return art_->Take();
                                         });
    SetDialogScale([this] { return frame_ ? frame_->DialogScale() : 1; });
    // The game's windows behind a dialog show their picture when uncovered.
    SetDialogUncovered([this](uint32_t windowId) {
        if (frame_) frame_->RepaintWindow(windowId);
    });
    if (folderLock_->Held()) {
        // Replays whose writing was cut short, like the save files' above.
        const std::vector<std::string> removed = frame_->Records().Folder().RemoveStaleTemporaries();
        if (!removed.empty()) Diagnosticf("removed %zu unfinished replay file(s)", removed.size());
    }
    WatchDisplay();
    frame_->ApplyOptions();
    gameLoad_ = LoadGameSave(frame_->Session());
    if (gameLoad_ == FileLoad::Read) {
        // A game continued from here is recorded from the file's bytes.
        FileLoad again;
        if (const auto bytes = ReadFileBytes(kGameFileName, again, kMaxGameFileBytes)) {
            frame_->Records().ContinueFromSave(frame_->Session(), *bytes);
        }
    }

    WhenDialogShown([this] { AfterFirstPicture(); });
    if (!frame_->OpenControlPanel()) {
        frame_.reset();  // writes RULES.SAV only
        return Start::Quit;
    }
    AfterFirstPicture();  // when the panel had no window
    if (!frame_->Create()) return Start::Refused;
    WatchDisplay();  // again: making the window may have put Xlib's default back
    frame_->Show();
    return Start::Play;
}

void GameApp::AfterFirstPicture() {
    if (afterFirstPicture_) return;
    afterFirstPicture_ = true;
    art_ = std::make_unique<ArtLoad>();
    video_.StartPads();
    // The sound output and the music: the mixer library is opened here.
    audio_ = MixerAudio::Open();
    frame_->AttachAudio(audio_.get());
    StartMusic();
}

void GameApp::RefuseInBox(const std::string& message) {
    // Nothing is read or written yet: a signal ends the program at once, box
    // or no box.
    closeSignals_.reset();
    ShowWarningBox(kCannotRunCaption, message);
}

void GameApp::WatchDisplay() {
    // A lost display ends the program from inside Xlib: the files first.
    WatchDisplayConnection([this] {
        if (frame_) frame_->SaveWithoutDisplay();
        Diagnostic("the display connection was lost; the save files were written");
    });
}

void GameApp::EventLoop() {
    // Idle passes stamp the idle time whenever the queue is empty, and the
    // wait for the next event counts as idle too; a handler that keeps the
    // loop busy for 100 ms holds the tick back. The cursor rule and the
    // pointer go with the tick: while playing, a move of the pointer does not
    // wake the loop. While an overlay holds the game and is shown, the loop
    // sleeps until input comes or the music's second is up.
    const uint32_t start = SDL_GetTicks();
    Deadline tick(TickDriver::kPeriodMs, start);
    std::array<SDL_Event, 64> events;
    while (!frame_->Closed()) {
        const uint32_t now = SDL_GetTicks();
        // Closing the output waits for its thread's last buffer: not while the game moves.
        const uint32_t musicLeft = MusicTick(now, frame_->Resting());
        if (tick.Due(now)) {
            frame_->NotePointer();
            tickDriver_.Tick([this](uint32_t elapsedMs) { frame_->Update(elapsedMs); });
            frame_->RunCursorRule();
        }
        if (frame_->Closed()) break;
        // What the last wait brought, all of it, without looking at the display again.
        const int n =
            SDL_PeepEvents(events.data(), static_cast<int>(events.size()), SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        for (int i = 0; i < n && !frame_->Closed(); ++i) frame_->HandleEvent(events[static_cast<size_t>(i)]);
        if (n == static_cast<int>(events.size())) continue;  // more are waiting
        if (frame_->Closed()) break;
        frame_->PaintViews();
        OnIdle();
        const bool resting = frame_->Resting();
        SDL_EventState(SDL_MOUSEMOTION, resting ? SDL_ENABLE : SDL_IGNORE);
        const uint32_t later = SDL_GetTicks();
        const uint32_t left =
            resting ? std::min(musicLeft, kRestingWaitMs) : std::min(tick.Remaining(later), kIdleWaitMs);
        SDL_WaitEventTimeout(nullptr, static_cast<int>(left));
        OnIdle();
    }
    SDL_EventState(SDL_MOUSEMOTION, SDL_ENABLE);
}

void GameApp::ShutDown() {
    if (frame_) {
        frame_->Close();
        frame_.reset();
    }
    if (const int signal = CloseSignals::LastSignal(); signal != 0) {
        const char* name = sigabbrev_np(signal);
        Diagnosticf("closed on SIG%s, the same way as by Quit", name != nullptr ? name : "?");
    }
    StopMusic();
    audio_.reset();
}

void GameApp::StartMusic() {
    // PREFS.SAV gave the frame the player's on flag and folder; from here the
    // player holds them and the frame writes them back from it.
    musicDevice_ = MakeMusicDevice(audio_.get());
    const Preferences saved = frame_->CurrentSettings().prefs;
    musicPlayer_.LoadState(saved.musicPlayerOn, saved.musicFolder);
    musicPlayer_.SetShippedSongs(places_.shippedSongs.string());
    musicPlayer_.Create(*musicDevice_);
    frame_->AttachMusicPlayer(&musicPlayer_);
    musicPlayer_.TickIfDue(SDL_GetTicks());
    // The music keeps its once-a-second tick while any dialog is open.
    SetDialogBackground({[this](uint32_t nowMs) { return MusicTick(nowMs, true); }, {}});
}

uint32_t GameApp::MusicTick(uint32_t nowMs, bool mayCloseOutput) {
    const uint32_t left = musicPlayer_.TickIfDue(nowMs);
    // Nothing heard for a while: the output closes and its thread sleeps.
    if (audio_ && mayCloseOutput) audio_->SuspendWhenSilent(nowMs);
    return left;
}

void GameApp::StopMusic() {
    SetDialogBackground({});
    musicPlayer_.Close();
    musicDevice_.reset();
}

}  // namespace fizzant
