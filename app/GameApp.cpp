// The program's start-up, event loop and exit.
#include "app/GameApp.h"

#include <cstdio>
#include <ctime>

#include "engine/GameSave.h"
#include "rules/Random.h"

namespace fizzant {

namespace {

// The longest the loop sleeps with nothing to do; the tick timer wakes it sooner.
constexpr int kIdleWaitMs = 100;

}  // namespace

bool StraightIntoPlay::Run(MainFrame& frame) {
    frame.controlPanelOpen = true;
    if (visited_) return false;  // Esc: quit; the panel stays "open" as the program ends
    visited_ = true;
    if (!CanContinue(frame.session, gameLoad_)) frame.StartNewGame();
    frame.controlPanelOpen = false;
    return true;
}

GameApp::GameApp() : tickDriver_(GameClock()) {}

GameApp::~GameApp() = default;

int GameApp::Run() {
    const bool run = InitInstance();
    if (run) MessageLoop();
    ExitInstance();
    return run ? 0 : 1;
}

bool GameApp::InitInstance() {
    if (!video_.Ok()) {
        std::fprintf(stderr, "fizzant: no display: %s\n", video_.Error().c_str());
        return false;
    }
    const DesktopInfo desktop = QueryDesktop();
    const DisplayCheck check = CheckDisplay(desktop.bitsPerPixel, desktop.modes,
                                            {desktop.bounds.Width(), desktop.bounds.Height()});
    if (!check.canRun) {
        ShowWarningBox(kCannotRunCaption, check.message);
        return false;
    }
    mode800Unavailable = check.mode800Unavailable;
    mode1024Unavailable = check.mode1024Unavailable;

    SeedSharedRandom(static_cast<uint32_t>(std::time(nullptr)));
    audio_ = MixerAudio::Open();
    roundTrip_ = std::make_unique<StraightIntoPlay>(gameLoad_);
    frame_ = std::make_unique<MainFrame>(audio_.get(), *roundTrip_);
    StartMusic();
    gameLoad_ = LoadGameSave(frame_->session);

    if (!roundTrip_->Run(*frame_)) {
        frame_.reset();  // writes RULES.SAV only
        return false;
    }
    if (!frame_->Create()) return false;
    frame_->Show();
    return true;
}

void GameApp::MessageLoop() {
    // Idle passes stamp the idle time whenever the queue is empty, and the
    // wait for the next event counts as idle too; a handler that keeps the
    // loop busy for 100 ms holds the tick back.
    while (!frame_->Closed()) {
        musicPlayer_.TickIfDue(SDL_GetTicks());
        SDL_Event e;
        if (SDL_PollEvent(&e) == 0) {
            frame_->PaintViews();
            OnIdle();
            const bool got = SDL_WaitEventTimeout(&e, kIdleWaitMs) != 0;
            OnIdle();
            if (!got) continue;
        }
        if (e.type == frame_->TickEventType()) {
            tickDriver_.Tick([this](uint32_t elapsedMs) { frame_->Update(elapsedMs); });
        } else {
            frame_->HandleEvent(e);
        }
    }
}

void GameApp::ExitInstance() {
    if (frame_) {
        frame_->Close();
        frame_.reset();
    }
    StopMusic();
    audio_.reset();
}

void GameApp::StartMusic() {
    // PREFS.SAV gave the frame the player's on flag and folder; from here the
    // player holds them and the frame writes them back from it.
    musicDevice_ = MakeMusicDevice(audio_.get());
    musicPlayer_.LoadState(frame_->musicPlayerOn, frame_->musicFolder);
    musicPlayer_.Create(*musicDevice_);
    frame_->musicPlayer = &musicPlayer_;
    musicPlayer_.TickIfDue(SDL_GetTicks());
}

void GameApp::StopMusic() {
    musicPlayer_.Close();
    musicDevice_.reset();
}

}  // namespace fizzant
