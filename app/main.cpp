// Fizzant: the game in a window.
#include <iostream>
#include <string>

#include "app/GameApp.h"
#include "app/Places.h"
#include "base/Diagnostics.h"

int main(int argc, char** argv) {
    const fizzant::CommandLine line = fizzant::ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (!line.start) return line.exitStatus;

    // The save files are kept in the current folder: the data folder first.
    fizzant::GamePlaces places = fizzant::FindGamePlaces(*line.start, fizzant::RealSurroundings());
    if (places.dataFolder) {
        // Made absolute first: the manual and songs may be relative to where we started.
        for (std::filesystem::path* p : {&places.manual, &places.shippedSongs}) {
            if (!p->empty()) *p = std::filesystem::absolute(*p);
        }
        std::string error;
        if (!fizzant::EnterFolder(*places.dataFolder, error)) {
            fizzant::Diagnostic("no data folder: " + error);
            return 1;
        }
    }
    fizzant::GameApp app(std::move(places));
    return app.Run();
}
