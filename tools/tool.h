#pragma once
// The commands of fizzant-tool: one table (tools/tool_commands.cpp) of each
// command's name, its line of help and the function that gives the
// subcommand its options and callback. Each command's code lives in its own
// tools/tool_*.cpp.
#include <CLI/CLI.hpp>

#include <string>

namespace fizzant::tool {

struct ToolCommand {
    const char* name;
    const char* help;                  // the line --help shows beside the name
    void (*setUp)(CLI::App& command);  // adds the options and the callback
};

// Adds a subcommand for every command of the table, in the table's order.
void AddCommands(CLI::App& app);

// The commands' set-up functions.
void SetUpAssets(CLI::App& command);
void SetUpDifficulty(CLI::App& command);
void SetUpInspect(CLI::App& command);
void SetUpLevels(CLI::App& command);
void SetUpRender(CLI::App& command);
void SetUpReplay(CLI::App& command);
void SetUpResave(CLI::App& command);
void SetUpSimulate(CLI::App& command);

// Exit status of the command that ran (set by the command's callback).
int ExitStatus();
void SetExitStatus(int status);

// The name the tool's lines on standard error begin with.
inline constexpr const char* kToolName = "fizzant-tool";
// A count of 0 or more, as a check of an option: its refusal names the
// range in whole numbers.
CLI::Validator NotNegative();

// A one-line message on standard error and status 2.
int Fail(const std::string& message);

}  // namespace fizzant::tool
