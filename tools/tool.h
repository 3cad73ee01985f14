#pragma once
// The commands of fizzant-tool. Each command file adds its subcommand in its
// own Register* function; RegisterCommands calls them all.
#include <CLI/CLI.hpp>

#include <string>

namespace fizzant::tool {

void RegisterCommands(CLI::App& app);

// Exit status of the command that ran (set by the command's callback).
int ExitStatus();
void SetExitStatus(int status);

// A one-line message on standard error and status 2.
int Fail(const std::string& message);

}  // namespace fizzant::tool
