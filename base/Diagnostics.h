#pragma once
// The one way the game says something to whoever runs it from a terminal:
// one line "fizzant: ..." on standard error. A failure that the player is not
// shown still gets its line here. Writing the line can fail (standard error
// closed, or a pipe nobody reads); that is never fatal and never retried:
// the line is lost and the game goes on.
#include <string_view>

namespace fizzant {

// "fizzant: TEXT" and a line end. TEXT holds no line end of its own.
void Diagnostic(std::string_view text);

// The same with printf formatting: Diagnosticf("no audio: %s", why).
void Diagnosticf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "PROGRAM: TEXT", for the game's other programs (the headless tool, the
// generators), whose lines carry their own name.
void DiagnosticFrom(std::string_view program, std::string_view text);
void DiagnosticFromf(std::string_view program, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace fizzant
