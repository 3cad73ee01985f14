// Fizzant: the game in a window.
#include <csignal>
#include <iostream>
#include <string>

#include "app/GameApp.h"
#include "app/MainWindowRules.h"
#include "app/Places.h"
#include "base/Diagnostics.h"
#include "app/Platform.h"

int main(int argc, char** argv) {
    // Standard error may be a pipe nobody reads any more (a launcher that
    // closed its log): a diagnostic that cannot be written is dropped, and
    // the game still saves.
    std::signal(SIGPIPE, SIG_IGN);
    const fizzant::CommandLine line = fizzant::ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (!line.start) return line.exitStatus;

    // The save files are kept in the current folder: the data folder first.
    fizzant::GamePlaces places = fizzant::FindGamePlaces(*line.start, fizzant::RealSurroundings());
    if (!places.refusal.empty()) {
        fizzant::ShowWarningBox(fizzant::kCannotRunCaption, places.refusal);
        return 1;
    }
    if (places.dataFolder) {
        // Made absolute first: the manual and songs may be relative to where we started.
        for (std::filesystem::path* p : {&places.manual, &places.shippedSongs}) {
            if (!p->empty()) *p = std::filesystem::absolute(*p);
        }
        std::string error;
        if (!fizzant::EnterFolder(*places.dataFolder, error)) {
            fizzant::Diagnostic("no data folder: " + error);
            fizzant::ShowWarningBox(fizzant::kCannotRunCaption,
                                    "No folder to keep the levels and saved game in: " + error);
            return 1;
        }
    }
    fizzant::GameApp app(std::move(places));
    return app.Run();
}
