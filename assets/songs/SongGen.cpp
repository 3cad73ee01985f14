// fizzant-songgen FOLDER: writes the game's songs into FOLDER as MIDI files.
#include <cstdio>
#include <filesystem>
#include <string>

#include "assets/songs/Songs.h"
#include "base/Diagnostics.h"
#include "base/Files.h"

// Makes the target folder, composes all songs in memory and then writes them one at a time,
// printing a line for each; the first write that fails ends the run with status 1, and the songs
// written before it stay in the folder.
int main(int argc, char** argv) {
    if (argc != 2) {
        fizzant::DiagnosticFrom("usage", "fizzant-songgen FOLDER");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // With an error code passed in, a failure here does not throw; a folder that cannot be made
    // shows up as a failed write in the loop.
    std::filesystem::create_directories(folder, error);
    for (const fizzant::songs::SongFile& song : fizzant::songs::ComposeSongs()) {
        const std::filesystem::path file = folder / song.fileName;
        std::string why;
        if (!fizzant::WriteFileAtomically(file, song.bytes, &why)) {
            fizzant::DiagnosticFromf("fizzant-songgen", "cannot write %s: %s", file.c_str(), why.c_str());
            return 1;
        }
        std::printf("%-20s %-16s %6zu bytes %6.1f s\n", song.fileName.c_str(), song.title.c_str(), song.bytes.size(),
                    song.seconds);
    }
    return 0;
}
