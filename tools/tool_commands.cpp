#include <iostream>
#include <map>

#include "tools/tool.h"

namespace fizzant::tool {

namespace {
int exitStatus = 0;

// Ordered by name so --help lists the commands the same way every build.
std::map<std::string, CommandSetup>& Commands() {
    static std::map<std::string, CommandSetup> commands;
    return commands;
}
}  // namespace

ToolCommand::ToolCommand(const char* name, CommandSetup setup) { Commands()[name] = std::move(setup); }

void RegisterCommands(CLI::App& app) {
    for (auto& [name, setup] : Commands()) setup(app);
}

int ExitStatus() { return exitStatus; }
void SetExitStatus(int status) { exitStatus = status; }

int Fail(const std::string& message) {
    std::cerr << "fizzant-tool: " << message << "\n";
    exitStatus = 2;
    return 2;
}

}  // namespace fizzant::tool
