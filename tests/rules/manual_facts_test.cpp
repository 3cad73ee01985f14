// What the manual and the man page say about the options: every key of
// settings.json, with the Options dialog's words for it, and nothing that
// the game has outgrown. The built manual's table comes from the same list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "rules/GameOptions.h"

namespace fizzant {
namespace {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::filesystem::path kSource = FIZZANT_SOURCE_DIR;

TEST(ManualFacts, TheManPageListsEverySetting) {
    const std::string page = ReadText(kSource / "linux" / "fizzant.6.in");
    ASSERT_FALSE(page.empty());
    EXPECT_NE(page.find(".SH SETTINGS"), std::string::npos);
    EXPECT_NE(page.find(".I settings.json"), std::string::npos);
    for (const OptionEntry& e : OptionEntries()) {
        SCOPED_TRACE(e.key);
        const std::string values = e.values;
        const std::string first = values.substr(0, values.find(", "));
        // In the man page every key heads its own paragraph with its values, the default first.
        const size_t at = page.find(std::string(e.key));
        ASSERT_NE(at, std::string::npos);
        const size_t line = page.find('\n', at);
        std::string heading = page.substr(at, line - at);
        const std::string quote = "\\(dq";  // the man page's straight double quote
        for (size_t q; (q = heading.find(quote)) != std::string::npos;) heading.replace(q, quote.size(), "\"");
        EXPECT_NE(heading.find("(" + first), std::string::npos) << heading;
    }
}

TEST(ManualFacts, TheManualDescribesTheOptionsDialog) {
    const std::string playing = ReadText(kSource / "manual" / "playing.html");
    ASSERT_FALSE(playing.empty());
    for (const char* stale : {"does nothing yet", "Reserved for special options"}) {
        EXPECT_EQ(playing.find(stale), std::string::npos) << stale;
    }
    EXPECT_NE(playing.find("@INSERT:options@"), std::string::npos);
    EXPECT_NE(playing.find("@INSERT:colours@"), std::string::npos);
    EXPECT_NE(ReadText(kSource / "manual" / "files.html").find("settings.json"), std::string::npos);
#ifdef FIZZANT_BUILT_MANUAL
    // The built page: the table made from the list, every key with its words in the dialog.
    const std::string built = ReadText(std::filesystem::path(FIZZANT_BUILT_MANUAL) / "playing.html");
    ASSERT_FALSE(built.empty()) << "build the manual first";
    EXPECT_EQ(built.find("@INSERT"), std::string::npos);
    for (const OptionEntry& e : OptionEntries()) {
        EXPECT_NE(built.find("<code>" + std::string(e.key) + "</code></td><td>" + e.dialog), std::string::npos)
            << e.key;
    }
    EXPECT_NE(built.find("<td>far apart</td>"), std::string::npos);
#endif
}

}  // namespace
}  // namespace fizzant
