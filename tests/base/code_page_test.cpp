#include <gtest/gtest.h>

#include "base/CodePage.h"

namespace fizzant {
namespace {

TEST(CodePage, Conversions) {
    // ASCII, Latin-1 letters, the 0x80..0x9F block and an unassigned byte.
    const std::string cp1252 = "A\xE9\xFF\x80\x9F\x81";
    const std::string utf8 = "A\u00E9\u00FF\u20AC\u0178\u0081";
    EXPECT_EQ(Windows1252ToUtf8(cp1252), utf8);
    EXPECT_EQ(Utf8ToWindows1252(utf8), cp1252);
    EXPECT_EQ(Utf16ToWindows1252(u"A\u00E9\u00FF\u20AC\u0178\u0081"), cp1252);

    // Outside the code page: one '?' per character, surrogate pairs included.
    EXPECT_EQ(Utf16ToWindows1252(u"\u0100x\U0001F600y\xD800"), "?x?y?");
    EXPECT_EQ(Utf8ToWindows1252("\xC3"), "?");    // cut short
    EXPECT_EQ(Utf8ToWindows1252("\xC3x"), "?x");  // bad continuation
    EXPECT_EQ(Utf8ToWindows1252("\xF0\x9F\x98\x80!"), "?!");
}

}  // namespace
}  // namespace fizzant
