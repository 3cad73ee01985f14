// fizzant-songgen FOLDER: writes the game's songs into FOLDER as MIDI files.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "assets/songs/Songs.h"

// Composes all songs in memory, then saves them one by one into the folder given as the only
// argument, printing a line for each. The first failed write or rename stops the run with status
// 1, leaving the songs already renamed in place; a wrong argument count returns 2.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fizzant-songgen FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // A failure here is not reported at once; it shows when the first temporary file cannot be
    // opened.
    std::filesystem::create_directories(folder, error);
    for (const fizzant::songs::SongFile& song : fizzant::songs::ComposeSongs()) {
        // Written whole under a temporary name, then renamed into place.
        const std::filesystem::path file = folder / song.fileName;
        const std::filesystem::path temp = folder / (song.fileName + ".tmp");
        {
            // The inner block closes the stream, flushing its buffer, before the rename.
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(song.bytes.data()), static_cast<std::streamsize>(song.bytes.size()));
            if (!out) {
                std::fprintf(stderr, "fizzant-songgen: cannot write %s\n", temp.c_str());
                return 1;
            }
        }
        std::filesystem::rename(temp, file, error);
        if (error) {
            std::fprintf(stderr, "fizzant-songgen: cannot write %s: %s\n", file.c_str(), error.message().c_str());
            return 1;
        }
        std::printf("%-20s %-16s %6zu bytes %6.1f s\n", song.fileName.c_str(), song.title.c_str(), song.bytes.size(),
                    song.seconds);
    }
    return 0;
}
