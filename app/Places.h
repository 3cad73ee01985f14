#pragma once
// Where the game keeps its files and finds what it ships with, and the
// command line that can change it.
//
// The save files (RULES.SAV, PREFS.SAV, GAME.SAV) are kept in the current
// folder, so the program first makes and enters its data folder: the one
// given with --data-dir, or, for the installed game, $XDG_DATA_HOME/fizzant
// (~/.local/share/fizzant when that is unset). A start from the build tree
// without the option plays in the current folder.
//
// The installed game is the binary with the installed data beside it
// (kDataFromBin, relative to the binary's folder); the shipped songs and the
// manual come from there. From the build tree they come from the build.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace fizzant {

// The program's version, as the build sets it.
const char* ProgramVersion();

struct StartOptions {
    std::optional<std::filesystem::path> dataDir;  // --data-dir DIR
};

// The command line: the options to start with, or the exit status when the
// program ends at once (--help and --version print to `out` and give 0; a
// bad command line prints the reason and the usage to `err` and gives 2).
struct CommandLine {
    std::optional<StartOptions> start;
    int exitStatus = 0;
};
CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

struct GamePlaces {
    std::optional<std::filesystem::path> dataFolder;  // to make and enter; none: stay where we are
    std::filesystem::path shippedSongs;               // the songs that come with the game; may not exist
    std::filesystem::path manual;                     // the manual's front page; may not exist
    std::string refusal;  // not empty: there is no folder to keep the files in, and this says why
};

// What the program reads of its surroundings, so that tests can set it.
struct Surroundings {
    std::filesystem::path executable;                            // the running binary
    std::function<std::optional<std::string>(const char*)> env;  // an environment variable
    std::function<std::optional<std::string>()> accountHome;     // the user's home in the account database
};
Surroundings RealSurroundings();

// The installed data beside a binary in the games folder; nullopt when the
// binary is not an installed one.
std::optional<std::filesystem::path> InstalledData(const std::filesystem::path& executable);

GamePlaces FindGamePlaces(const StartOptions& options, const Surroundings& around);

// Makes the folder (and its parents) and makes it the current folder. False
// with a reason when that fails.
bool EnterFolder(const std::filesystem::path& folder, std::string& error);

// The Website button's address: the one the build was given, or else the
// manual's front page.
std::string WebsiteAddress(const GamePlaces& places);
// Whether the build was given a web page of the game's own.
bool HasOwnWebsite();

// The file:// address of an absolute path, with every byte that is not
// unreserved (or '/') percent-encoded.
std::string FileUrl(const std::filesystem::path& absolute);

}  // namespace fizzant
