/*
 * Checks what the diagnostic calls write to standard error and that a failed write does no harm.
 * Captured points descriptor 2 at a pipe inside the test process, runs a call and returns the
 * text. The failure cases run in a forked child instead, which spoils its own descriptor 2 and
 * reports through its exit status.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/Diagnostics.h"

namespace fizzant {
namespace {

// What `say` writes on descriptor 2, through a pipe read after it returns.
std::string Captured(const std::function<void()>& say) {
    int ends[2];
    if (::pipe(ends) != 0) return "no pipe";
    ::fcntl(ends[1], F_SETPIPE_SZ, 1 << 20);  // room for the long line
    const int saved = ::dup(2);
    ::dup2(ends[1], 2);
    ::close(ends[1]);
    say();
    ::dup2(saved, 2);
    ::close(saved);
    // Putting the saved descriptor back on 2 closed the pipe's last writing end. Without that, the
    // read loop would never see the end of the data and would hang.
    std::string said;
    char chunk[4096];
    for (ssize_t n; (n = ::read(ends[0], chunk, sizeof chunk)) > 0;) said.append(chunk, static_cast<size_t>(n));
    ::close(ends[0]);
    return said;
}

TEST(Diagnostics, OneLineWithTheProgramsName) {
    const std::string longText(3000, 'x');  // past the formatting buffer
    const struct {
        const char* name;
        std::function<void()> say;
        std::string line;
    } cases[] = {
        {"plain", [] { Diagnostic("no audio"); }, "fizzant: no audio\n"},
        {"formatted", [] { Diagnosticf("sound %d not loaded: %s", 217, "gone"); },
         "fizzant: sound 217 not loaded: gone\n"},
        {"long", [&] { Diagnosticf("%s.", longText.c_str()); }, "fizzant: " + longText + ".\n"},
        {"another program", [] { DiagnosticFrom("fizzant-tool", "bad level"); }, "fizzant-tool: bad level\n"},
        {"another program, formatted", [] { DiagnosticFromf("art", "no icon size %s", "7"); }, "art: no icon size 7\n"},
        {"empty", [] { Diagnostic(""); }, "fizzant: \n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Captured(c.say), c.line) << c.name;
}

// Standard error closed, or a pipe whose reader is gone: the line is lost,
// the program goes on, and no SIGPIPE is left behind for it.
TEST(Diagnostics, AFailedWriteIsNotFatal) {
    const struct {
        const char* name;
        bool pipeWithoutReader;
    } cases[] = {{"closed", false}, {"broken pipe", true}};
    for (const auto& c : cases) {
        const pid_t child = ::fork();
        if (child == 0) {
            if (c.pipeWithoutReader) {
                int ends[2];
                if (::pipe(ends) != 0) _exit(3);
                ::close(ends[0]);
                ::dup2(ends[1], 2);
                ::close(ends[1]);
            } else {
                ::close(2);
            }
            Diagnostic("nobody reads this");
            Diagnosticf("nor this %d", 2);
            sigset_t pending;
            sigemptyset(&pending);
            sigpending(&pending);
            // Exit status 4 means a SIGPIPE was left pending, 3 that no pipe could be made. A
            // SIGPIPE delivered with its default action would kill the child, which WIFEXITED
            // below catches.
            _exit(sigismember(&pending, SIGPIPE) == 1 ? 4 : 0);
        }
        // If fork or waitpid fails, status stays -1, which does not count as a normal exit, so the
        // check fails.
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name << ": status " << status;
    }
}

}  // namespace
}  // namespace fizzant
