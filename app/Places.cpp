// The command line and the folders the game works in.
#include "app/Places.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <ostream>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace fizzant {

namespace fs = std::filesystem;

namespace {

// Set by the build (app/CMakeLists.txt).
constexpr const char* kVersion = FIZZANT_VERSION;
constexpr const char* kDataFromBin = FIZZANT_DATA_FROM_BIN;  // installed data, relative to the binary's folder
constexpr const char* kBuildSongs = FIZZANT_BUILD_SONGS;     // the songs the build composes
constexpr const char* kBuildManual = FIZZANT_BUILD_MANUAL;   // the manual the build writes
constexpr const char* kWebsite = FIZZANT_WEBSITE;            // empty: the manual's front page

// A marker only the installation puts there: the front page of the manual.
constexpr const char* kManualPage = "manual/index.html";

}  // namespace

const char* ProgramVersion() { return kVersion; }

// Returns either options to start with or none and an exit code: 0 after help or version went to
// out, 2 after an error went to err.
CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"Fizzant: steer floating bubbles with a fan, pop three of a colour, bring down the crowns.",
                 "fizzant"};
    app.set_version_flag("--version", std::string("fizzant ") + kVersion, "Print the version and exit");
    std::string dataDir;
    app.add_option("--data-dir", dataDir,
                   "Keep the levels, preferences and saved game in DIR (made when missing) instead of "
                   "~/.local/share/fizzant")
        ->option_text("DIR");
    try {
        // CLI11 reports help and version by throwing, and both types derive from ParseError, so
        // their handlers must stand before the general one or they would end as errors with code
        // 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return {std::nullopt, 0};
    } catch (const CLI::CallForVersion&) {
        out << "fizzant " << kVersion << "\n";
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& e) {
        err << "fizzant: " << e.what() << "\n" << app.help();
        return {std::nullopt, 2};
    }
    StartOptions options;
    // Asks whether the option was given, since dataDir is empty both when it is absent and when it
    // was passed as an empty string; only the second is an error.
    if (app.count("--data-dir") > 0) {
        if (dataDir.empty()) {
            err << "fizzant: --data-dir needs a folder\n" << app.help();
            return {std::nullopt, 2};
        }
        options.dataDir = dataDir;
    }
    return {options, 0};
}

Surroundings RealSurroundings() {
    Surroundings around;
    std::error_code error;
    // With the error code this does not throw: on failure the path is empty, which InstalledData
    // takes as not installed.
    around.executable = fs::read_symlink("/proc/self/exe", error);
    around.env = [](const char* name) -> std::optional<std::string> {
        // Copied into a string because a later change to the environment may invalidate the
        // pointer. A variable set to nothing comes back as an empty string, not as nullopt.
        const char* value = std::getenv(name);
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
    around.accountHome = []() -> std::optional<std::string> {
        // Looks up the effective user. The entry lies in storage that the next lookup may
        // overwrite, so the folder name is copied out.
        const struct passwd* entry = ::getpwuid(::geteuid());
        if (entry == nullptr || entry->pw_dir == nullptr) return std::nullopt;
        return std::string(entry->pw_dir);
    };
    return around;
}

std::optional<fs::path> InstalledData(const fs::path& executable) {
    if (executable.empty()) return std::nullopt;
    // Resolves ".." by text alone, so the path is tidy even when the folder does not exist.
    const fs::path data = (executable.parent_path() / kDataFromBin).lexically_normal();
    std::error_code error;
    // The marker decides whether this is an installed copy; a failed check, such as a folder that
    // cannot be read, also counts as not installed.
    if (!fs::is_regular_file(data / kManualPage, error)) return std::nullopt;
    return data;
}

// Songs and manual depend only on whether the program is installed, while the data folder follows
// --data-dir first. Without that option and without an installation, neither dataFolder nor
// refusal is assigned here.
GamePlaces FindGamePlaces(const StartOptions& options, const Surroundings& around) {
    GamePlaces places;
    const std::optional<fs::path> installed = InstalledData(around.executable);
    if (installed) {
        places.shippedSongs = *installed / "songs";
        places.manual = *installed / kManualPage;
    } else {
        places.shippedSongs = kBuildSongs;
        places.manual = kBuildManual;
    }

    if (options.dataDir) {
        places.dataFolder = *options.dataDir;
    } else if (installed) {
        // A relative XDG_DATA_HOME or HOME is not valid and counts as unset;
        // without HOME, the account's home.
        const auto absolute = [](const std::optional<std::string>& p) { return p && fs::path(*p).is_absolute(); };
        const std::optional<std::string> xdg = around.env("XDG_DATA_HOME");
        std::optional<std::string> home = around.env("HOME");
        // The account is asked only when HOME is unusable, and its answer must pass the same
        // absolute-path test below.
        if (!absolute(home) && around.accountHome) home = around.accountHome();
        // XDG_DATA_HOME wins over the home folder: /data gives /data/fizzant, while a home of
        // /home/me alone gives /home/me/.local/share/fizzant.
        if (absolute(xdg)) {
            places.dataFolder = fs::path(*xdg) / "fizzant";
        } else if (absolute(home)) {
            places.dataFolder = fs::path(*home) / ".local/share/fizzant";
        } else {
            // Never a silent other folder: the current one could be anywhere.
            places.refusal =
                "no home folder to keep the levels and saved game in (HOME is unset, empty or not a "
                "full path, and the account names none): start the game with --data-dir FOLDER";
        }
    }
    return places;
}

bool EnterFolder(const fs::path& folder, std::string& error) {
    std::error_code code;
    // Makes missing parents too, and a folder that already exists is no error.
    fs::create_directories(folder, code);
    if (code) {
        error = "cannot make " + folder.string() + ": " + code.message();
        return false;
    }
    // Changes the current folder for the whole process, so relative paths used afterwards start
    // from here.
    fs::current_path(folder, code);
    if (code) {
        error = "cannot enter " + folder.string() + ": " + code.message();
        return false;
    }
    return true;
}

bool HasOwnWebsite() { return kWebsite[0] != '\0'; }

std::string WebsiteAddress(const GamePlaces& places) {
    if (kWebsite[0] != '\0') return kWebsite;
    // A relative manual path is completed from the folder current at the time of this call, so the
    // result depends on whether EnterFolder ran before.
    return FileUrl(fs::absolute(places.manual));
}

std::string FileUrl(const fs::path& absolute) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const unsigned char c : absolute.string()) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

}  // namespace fizzant
