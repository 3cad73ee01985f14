/*
 * Holds the table of commands and the one exit status they share. AddCommands only registers
 * options and callbacks; a command's work runs later, when CLI11 parses the command line and calls
 * its callback. Callbacks leave their outcome through SetExitStatus or Fail, so ExitStatus is
 * meaningful only after parsing.
 */
#include "base/Diagnostics.h"
#include "tools/tool.h"

namespace fizzant::tool {

namespace {
int exitStatus = 0;

// Ordered by name so --help lists the commands the same way every build.
constexpr ToolCommand kCommands[] = {
    {"assets", "List the built-in resources, or write them out", SetUpAssets},
    {"difficulty", "Plays a level with bots of three skill bands and prints how they fared, as JSON", SetUpDifficulty},
    {"inspect", "A save file read as the game reads it, as JSON", SetUpInspect},
    {"levels", "The level list as the game would have it, as JSON", SetUpLevels},
    {"render", "Draw the game screen as a player would see it, as a 24-bit BMP", SetUpRender},
    {"replay", "Plays a recorded game headless and says whether it ends as recorded, as JSON", SetUpReplay},
    {"resave", "Reads a save file as the game does and writes it back as the game would", SetUpResave},
    {"simulate", "Plays the game headless and prints the outcome as JSON", SetUpSimulate},
};
}  // namespace

void AddCommands(CLI::App& app) {
    for (const ToolCommand& c : kCommands) c.setUp(*app.add_subcommand(c.name, c.help));
}

int ExitStatus() { return exitStatus; }
void SetExitStatus(int status) { exitStatus = status; }

CLI::Validator NotNegative() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // CLI11 takes an empty string as acceptance and other text as the refusal. "abc" fails
            // the conversion, "-3" the sign test.
            long long value = 0;
            if (!CLI::detail::lexical_cast(text, value) || value < 0) return "Value " + text + " is not 0 or more";
            return {};
        },
        "NONNEGATIVE");
}

// Stores the status as well as returning it, so callers without a return value can ignore the
// result.
int Fail(const std::string& message) {
    DiagnosticFrom(kToolName, message);
    exitStatus = 2;
    return 2;
}

}  // namespace fizzant::tool
