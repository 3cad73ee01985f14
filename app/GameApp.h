#pragma once
// GameApp: the program. It refuses a display that cannot show the game,
// seeds the random generator from the calendar time, builds the main window
// object (which reads PREFS.SAV and RULES.SAV), reads GAME.SAV, runs the
// control panel round trip, and then runs the event loop until the window
// closes. The loop is where the tick is delivered: it keeps the 30 ms period
// itself (and the cursor rule's 40 ms), waiting for input no longer than the
// time left, and the tick driver decides by the idle rule whether the
// screen's Update runs, so the game is only ever touched by the UI thread.
#include <functional>
#include <memory>
#include <utility>

#include "app/MainWindowRules.h"
#include "app/MainFrame.h"
#include "app/Places.h"
#include "app/Platform.h"
#include "audio/Audio.h"
#include "audio/MusicPlayer.h"
#include "dialogs/Dialogs.h"
#include "dialogs/OptionsDialog.h"
#include "rules/SaveFile.h"

namespace fizzant {

class ArtLoad;

// The dialogs the round trip opens; tests put scripted ones in their place.
struct RoundTripDialogs {
    std::function<PanelOutcome(RuleList&, const ControlPanelRequest&)> panel = RunControlPanel;
    std::function<void(SDL_Window* owner)> warning = RunWarningDialog;
    std::function<GameOptions(SDL_Window* parent, const GameOptions&, const OptionsContext&)> options =
        RunOptionsDialog;
};

// The control panel round trip, before the game and after Esc: the panel is
// handed a copy of the frame's settings and hands one back, which the frame
// takes; then the game goes on (after the warning when another level was
// chosen) or a new game starts on the selected level. Quit returns false.
class PanelRoundTrip final : public ControlPanelRoundTrip {
public:
    explicit PanelRoundTrip(const FileLoad& gameLoad, RoundTripDialogs dialogs = {}, GamePlaces places = {})
        : gameLoad_(gameLoad), dialogs_(std::move(dialogs)), places_(std::move(places)) {}
    bool Run(MainFrame& frame) override;

private:
    const FileLoad& gameLoad_;  // how GAME.SAV was read at start
    RoundTripDialogs dialogs_;
    GamePlaces places_;    // the manual for the Manual and Website buttons
    bool played_ = false;  // a game has been continued or started since the start
};

class GameApp {
public:
    explicit GameApp(GamePlaces places = {});
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Start-up, the event loop and the exit; the process's exit code: 0
    // after Quit at any control panel or a normal close, non-zero when the
    // game could not start.
    int Run();

private:
    enum class Start { Play, Quit, Refused };
    // Checks the display and its driver, takes the save folder, seeds the
    // generator, makes the main window object, reads GAME.SAV and runs the
    // first control panel (the sound opens once it shows); anything but Play
    // ends the program without the loop.
    Start StartUp();
    void EventLoop();                              // until the main window has closed
    void WatchDisplay();                           // a lost display writes the save files first
    void RefuseInBox(const std::string& message);  // the start stops: one box, which a signal also ends
    void OnIdle() { tickDriver_.NoteIdle(); }      // the loop found nothing to do
    void ShutDown();                               // closes the window (writing its files) and the music

    GamePlaces places_;  // the data folder (already entered), the shipped songs, the manual
    // The game screen's art, built beside the control panel once it shows.
    std::unique_ptr<ArtLoad> art_;
    VideoSystem video_;
    // What waits until the control panel's first picture is up: the game
    // screen's art (on a thread of its own), the gamepads, the sound output
    // and the music.
    void AfterFirstPicture();
    bool afterFirstPicture_ = false;
    std::unique_ptr<CloseSignals> closeSignals_;  // SIGHUP, SIGINT and SIGTERM close the game
    std::unique_ptr<SaveFolderLock> folderLock_;  // one game per save folder, for the program's life
    TickDriver tickDriver_;                       // holds lastIdleTime_
    std::unique_ptr<MixerAudio> audio_;           // the sound output, shared by effects and music
    FileLoad gameLoad_ = FileLoad::Missing;       // how GAME.SAV was read
    std::unique_ptr<ControlPanelRoundTrip> roundTrip_;
    std::unique_ptr<MainFrame> frame_;

    // The background music: made at start-up with the saved state, woken
    // each second from the loop, closed at exit.
    void StartMusic();
    void StopMusic();
    // The music's tick, and, where allowed, the sound output suspended once
    // silent; returns the milliseconds until the next tick.
    uint32_t MusicTick(uint32_t nowMs, bool mayCloseOutput);
    std::unique_ptr<MusicDevice> musicDevice_;  // on audio_, so it goes first
    MusicPlayer musicPlayer_;
};

}  // namespace fizzant
