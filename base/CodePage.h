#pragma once
// The game's strings are 8-bit Windows-1252 text (the bitmap font's code
// page). These convert to and from the Unicode forms met at the edges: wide
// strings in save files written by other programs, UTF-8 for JSON and the
// dialogs. A character that Windows-1252 cannot hold becomes '?'.
#include <string>
#include <string_view>

namespace fizzant {

std::string Utf16ToWindows1252(std::u16string_view text);  // unpaired surrogates become '?'
std::string Windows1252ToUtf8(std::string_view text);      // the five unassigned bytes map to U+0081.. alike
std::string Utf8ToWindows1252(std::string_view text);      // malformed sequences become '?'

}  // namespace fizzant
