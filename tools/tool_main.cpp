// fizzant-tool: runs the game's engine, rules, save-file and drawing code
// without a window or sound device. JSON goes to standard output, messages to
// standard error; exit status 0 on success, 2 for bad arguments or unusable files.
#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>
#include <new>

#include "base/Diagnostics.h"
#include "tools/tool.h"

int main(int argc, char** argv) {
    // A reader that went away (a pipe into head) fails the write, not the tool.
    std::signal(SIGPIPE, SIG_IGN);
    CLI::App app{"Fizzant's headless tool"};
    app.require_subcommand(1);
    fizzant::tool::AddCommands(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    } catch (const std::bad_alloc&) {
        fizzant::DiagnosticFrom(fizzant::tool::kToolName, "not enough memory");
        return 2;
    }
    return fizzant::tool::ExitStatus();
}
