#pragma once
// The commands of fizzant-tool. Each command lives in its own tools/tool_*.cpp
// and adds itself with a static ToolCommand object:
//   static ToolCommand levels{"levels", [](CLI::App& app) { ... }};
#include <CLI/CLI.hpp>

#include <functional>
#include <string>

namespace fizzant::tool {

using CommandSetup = std::function<void(CLI::App& app)>;

// Registers one subcommand's setup; called from static initialisers.
struct ToolCommand {
    ToolCommand(const char* name, CommandSetup setup);
};

void RegisterCommands(CLI::App& app);

// Exit status of the command that ran (set by the command's callback).
int ExitStatus();
void SetExitStatus(int status);

// A one-line message on standard error and status 2.
int Fail(const std::string& message);

}  // namespace fizzant::tool
