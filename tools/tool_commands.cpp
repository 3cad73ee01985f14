#include <iostream>

#include "tools/tool.h"

namespace fizzant::tool {

void RegisterLevels(CLI::App& app);

namespace {
int exitStatus = 0;
}

void RegisterCommands(CLI::App& app) {
    RegisterLevels(app);
}

int ExitStatus() { return exitStatus; }
void SetExitStatus(int status) { exitStatus = status; }

int Fail(const std::string& message) {
    std::cerr << "fizzant-tool: " << message << "\n";
    exitStatus = 2;
    return 2;
}

}  // namespace fizzant::tool
