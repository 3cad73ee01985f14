// fizzant-dialogshot [--text-size N] panel|level|about|options|picker|controls|message OUT.bmp [FOLDER]:
// a picture of the control panel, the level creation dialog, the About box, the
// Options dialog, the music folder picker (in FOLDER, else the built songs),
// the Controls dialog or a message box exactly as the game draws it, its text
// at N per cent of the usual size (100 when not given), made on SDL's
// headless video driver, which can keep every frame it shows as a BMP file.
// Once a few frames are shown the dialog is sent Esc; the last frame is the
// picture (written as a 24-bit BMP).
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "base/Diagnostics.h"
#include "dialogs/ControlsDialog.h"
#include "dialogs/Dialogs.h"
#include "dialogs/FilePicker.h"
#include "dialogs/LevelDialog.h"
#include "dialogs/OptionsDialog.h"
#include "rules/RuleList.h"

namespace fs = std::filesystem;
using namespace fizzant;

namespace {

constexpr int kFramesBeforeEsc = 4;
constexpr auto kLongestWait = std::chrono::seconds(20);

int CountFrames(const fs::path& dir) {
    int n = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dir, error)) {
        if (entry.path().extension() == ".bmp") ++n;
    }
    return n;
}

void PushEscape(uint32_t windowId) {
    for (const uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = windowId;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SDLK_ESCAPE;
        e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        SDL_PushEvent(&e);
    }
}

}  // namespace

int main(int argc, char** argv) {
    int32_t textSize = 100;
    if (argc >= 3 && std::string(argv[1]) == "--text-size") {
        textSize = std::atoi(argv[2]);
        argc -= 2;
        argv += 2;
    }
    const std::string which = argc == 3 || argc == 4 ? argv[1] : "";
    if (which != "panel" && which != "level" && which != "about" && which != "options" && which != "picker" &&
        which != "controls" && which != "message") {
        fizzant::DiagnosticFrom("usage",
                                "fizzant-dialogshot [--text-size N] "
                                "panel|level|about|options|picker|controls|message OUT.bmp [FOLDER]");
        return 2;
    }
    SetDialogTextSize(textSize);
    const fs::path out = fs::absolute(argv[2]);
    const std::string folder = argc == 4 ? fs::absolute(argv[3]).string() : std::string(PROJECT_SONGS);
    const fs::path frames = out.string() + ".frames";
    fs::remove_all(frames);
    fs::create_directories(frames);
    fs::current_path(frames);  // where the driver writes its frames

    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        fizzant::DiagnosticFromf("dialogshot", "%s", SDL_GetError());
        return 1;
    }
    // Windows are numbered in order: the dialog's is the one after this probe.
    SDL_Window* probe = SDL_CreateWindow("probe", 0, 0, 8, 8, SDL_WINDOW_HIDDEN);
    // A message box measures its text in a window of its own first.
    const uint32_t dialogId = SDL_GetWindowID(probe) + (which == "message" ? 2 : 1);
    SDL_DestroyWindow(probe);

    std::atomic<bool> done{false};
    std::thread closer([&] {
        const auto start = std::chrono::steady_clock::now();
        while (!done && CountFrames(frames) < kFramesBeforeEsc &&
               std::chrono::steady_clock::now() - start < kLongestWait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        while (!done) {
            PushEscape(dialogId);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
    });

    RuleList list;
    list.RestoreBuiltIns();
    if (which == "panel") {
        ControlPanelRequest request;
        request.settings.prefs.selectedRuleSet = 2;
        request.settings.prefs.playerName = "Player";
        request.settings.prefs.fullScreen = false;
        request.canContinue = true;
        RunControlPanel(list, request);
    } else if (which == "controls") {
        RunControlsDialog(nullptr, AccessOptions{});
    } else if (which == "message") {
        RunMessageDialog(nullptr, "Level not added",
                         "A level of that name is already in the list: give the new one a name of its own.");
    } else if (which == "about") {
        RunAboutDialog(nullptr);
    } else if (which == "picker") {
        RunOpenFileDialog(nullptr, "Set Music Folder", folder, ".mid;.ogg;.mp3;.flac;.wav");
    } else if (which == "options") {
        OptionsContext context;
        context.missingModes = {true, true};
        context.largestWindowScale = 2;
        context.troubleshooting = {"Sound: the dummy device",
                                   "Display: dummy, desktop 1920 x 1080; modes: 1920 x 1080"};
        GameOptions options;
        options.textSize = textSize;
        RunOptionsDialog(nullptr, options, context);
    } else {
        LevelRules level = *list.EntryAt(2);
        RunLevelCreationDialog(nullptr, level, false);
    }
    done = true;
    closer.join();
    SDL_Quit();

    // The last frame of the dialog's window.
    fs::path last;
    const std::string prefix = "SDL_window" + std::to_string(dialogId) + "-";
    for (const auto& entry : fs::directory_iterator(frames)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && (last.empty() || name > last.filename().string())) last = entry.path();
    }
    if (last.empty()) {
        fizzant::DiagnosticFromf("dialogshot", "the %s showed no frame", which.c_str());
        return 1;
    }
    SDL_Surface* frame = SDL_LoadBMP(last.c_str());
    SDL_Surface* rgb = frame != nullptr ? SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_BGR24, 0) : nullptr;
    const bool saved = rgb != nullptr && SDL_SaveBMP(rgb, out.c_str()) == 0;
    if (!saved) fizzant::DiagnosticFromf("dialogshot", "cannot write %s: %s", out.c_str(), SDL_GetError());
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(frame);
    fs::current_path(out.parent_path());
    fs::remove_all(frames);
    return saved ? 0 : 1;
}
