#include "base/Diagnostics.h"

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <new>
#include <string>

#include <pthread.h>
#include <sys/uio.h>
#include <unistd.h>

namespace fizzant {
namespace {

// Writes the pieces of one line to descriptor 2, in one write when the
// system takes it whole, and allocates nothing. A write into a pipe whose
// reader is gone would raise SIGPIPE: it is held back in this thread while
// writing, and one raised by this write is taken off again, so a line that
// cannot be written costs nothing but itself.
void WriteLine(std::string_view program, std::string_view text) {
    std::fflush(stderr);  // whatever stdio still holds goes first
    iovec pieces[] = {
        {const_cast<char*>(program.data()), program.size()},
        {const_cast<char*>(": "), 2},
        {const_cast<char*>(text.data()), text.size()},
        {const_cast<char*>("\n"), 1},
    };
    sigset_t pipe, old;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    const bool masked = pthread_sigmask(SIG_BLOCK, &pipe, &old) == 0;
    sigset_t pending;
    sigemptyset(&pending);
    const bool wasPending = masked && sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    bool broken = false;
    iovec* next = pieces;
    int left = 4;
    while (left > 0) {
        const ssize_t n = ::writev(STDERR_FILENO, next, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            broken = n < 0 && errno == EPIPE;
            break;
        }
        // Past what was written: whole pieces, then into the next one.
        size_t done = static_cast<size_t>(n);
        while (left > 0 && done >= next->iov_len) {
            done -= next->iov_len;
            ++next;
            --left;
        }
        if (left > 0) {
            next->iov_base = static_cast<char*>(next->iov_base) + done;
            next->iov_len -= done;
        }
    }
    if (masked) {
        if (broken && !wasPending) {
            const timespec now{0, 0};
            while (sigtimedwait(&pipe, nullptr, &now) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &old, nullptr);
    }
}

// The text of a printf format: in a buffer on the stack, or on the heap when
// it is longer, or cut short when memory is out.
void Formatted(std::string_view program, const char* format, va_list args) {
    char small[512];
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(small, sizeof small, format, args);
    if (length < 0) {
        va_end(again);
        return;
    }
    if (static_cast<size_t>(length) < sizeof small) {
        va_end(again);
        WriteLine(program, std::string_view(small, static_cast<size_t>(length)));
        return;
    }
    std::string text;
    try {
        text.resize(static_cast<size_t>(length) + 1);
    } catch (const std::bad_alloc&) {
        va_end(again);
        WriteLine(program, std::string_view(small, sizeof small - 1));
        return;
    }
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    text.resize(static_cast<size_t>(length));
    WriteLine(program, text);
}

}  // namespace

void Diagnostic(std::string_view text) { WriteLine("fizzant", text); }

void DiagnosticFrom(std::string_view program, std::string_view text) { WriteLine(program, text); }

void Diagnosticf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Formatted("fizzant", format, args);
    va_end(args);
}

void DiagnosticFromf(std::string_view program, const char* format, ...) {
    va_list args;
    va_start(args, format);
    Formatted(program, format, args);
    va_end(args);
}

}  // namespace fizzant
