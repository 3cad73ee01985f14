// The command line and the folders the game works in: what --help, --version
// and a bad command line do, which data folder a start uses, where the
// shipped songs and the manual are found, and the manual's address.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "app/MainFrame.h"
#include "app/Places.h"

namespace fizzant {
namespace {

namespace fs = std::filesystem;

// One parse's result together with what it printed, so a test can check the streams as well as the
// decision.
struct Parsed {
    CommandLine line;
    std::string out, err;
};

// Takes the arguments by value because the program's name is put in front of them, as a real argv
// has it: Parse({"--help"}) hands on a count of 2. No null pointer ends the array, so the count is
// the only bound. The streams are read after the call, when all the printing is done.
Parsed Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "fizzant");
    std::ostringstream out, err;
    Parsed p{ParseCommandLine(static_cast<int>(args.size()), args.data(), out, err), "", ""};
    p.out = out.str();
    p.err = err.str();
    return p;
}

TEST(CommandLine, PrintsAndEndsOrStartsAsAsked) {
    // Status 2 marks a command line that can't be used, 0 one that was obeyed. Help and version go
    // to the output stream and complaints to the error stream, and no row expects text on both.
    struct Case {
        std::vector<const char*> args;
        bool starts;
        int status;
        const char* outHas;  // "" : nothing printed there
        const char* errHas;
        const char* dataDir;  // "" : none
    } const cases[] = {
        {{}, true, 0, "", "", ""},
        {{"--data-dir", "run"}, true, 0, "", "", "run"},
        {{"--data-dir=/tmp/x y"}, true, 0, "", "", "/tmp/x y"},
        {{"--help"}, false, 0, "Usage: fizzant", "", ""},
        {{"-h"}, false, 0, "--data-dir DIR", "", ""},
        {{"--version"}, false, 0, "fizzant ", "", ""},
        {{"--bogus"}, false, 2, "", "Usage: fizzant", ""},
        {{"stray"}, false, 2, "", "stray", ""},
        {{"--data-dir"}, false, 2, "", "Usage: fizzant", ""},
        {{"--data-dir="}, false, 2, "", "Usage: fizzant", ""},
        {{"--data-dir", ""}, false, 2, "", "needs a folder", ""},
    };
    for (const Case& c : cases) {
        const std::string label = c.args.empty() ? "(none)" : c.args[0];
        const Parsed p = Parse(c.args);
        EXPECT_EQ(p.line.start.has_value(), c.starts) << label;
        EXPECT_EQ(p.line.exitStatus, c.status) << label;
        // An empty expectation is a strict one: the stream must hold nothing at all, while a
        // filled one only has to appear somewhere in the text.
        if (*c.outHas) {
            EXPECT_NE(p.out.find(c.outHas), std::string::npos) << label << ": " << p.out;
        } else {
            EXPECT_EQ(p.out, "") << label;
        }
        if (*c.errHas) {
            EXPECT_NE(p.err.find(c.errHas), std::string::npos) << label << ": " << p.err;
        } else {
            EXPECT_EQ(p.err, "") << label;
        }
        // The options exist only when the game is to start. A missing folder is compared as an
        // empty path, which is what "" in the table turns into.
        if (p.line.start) {
            EXPECT_EQ(p.line.start->dataDir.value_or(""), fs::path(c.dataDir)) << label;
        }
    }
    EXPECT_EQ(Parse({"--version"}).out, std::string("fizzant ") + ProgramVersion() + "\n");
    // The player sees "V2.5" in the window's title: the release carries the same number.
    const std::string title = kWindowTitle;
    // With a title ending in "V2.5" this gives "2.5", and the first four characters of the
    // program's version must then be "2.5.". The added dot keeps a version such as 2.51 from
    // passing.
    const std::string shown = title.substr(title.rfind('V') + 1);
    EXPECT_EQ(std::string(ProgramVersion()).substr(0, shown.size() + 1), shown + ".") << ProgramVersion();
}

// Lays out a small installation and a build tree under one temporary root. The game's binary
// itself is never created in either, so the lookups tested here work from its path and the files
// around it.
class PlacesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test and process: ctest runs the tests side by side.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::path(::testing::TempDir()) /
               ("fizzant-places-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        // A run that was cut short may have left a folder of the same name, and its files would
        // change what the lookups find.
        fs::remove_all(root);
        // An installation: the binary in games/, the data beside it.
        fs::create_directories(root / "prefix/games");
        fs::create_directories(root / "prefix/share/games/fizzant/manual");
        // This file is what makes prefix/ count as an installation; a later test deletes it to
        // show that.
        std::ofstream(root / "prefix/share/games/fizzant/manual/index.html") << "<html></html>";
        // A binary of the build tree.
        fs::create_directories(root / "build/app");
    }
    void TearDown() override { fs::remove_all(root); }

    // Surroundings for a binary at the given path with just these variables. The account's home
    // isn't set here, so tests that depend on it fill it in themselves.
    Surroundings Around(const fs::path& exe, std::map<std::string, std::string> vars) const {
        Surroundings s;
        s.executable = exe;
        // The map is captured by copy, since the function outlives this call. An unset variable
        // gives nullopt and an empty one gives "", so the tests can tell the two apart.
        s.env = [vars](const char* name) -> std::optional<std::string> {
            const auto it = vars.find(name);
            if (it == vars.end()) return std::nullopt;
            return it->second;
        };
        return s;
    }

    fs::path root;
};

TEST_F(PlacesTest, TheDataFolderOfEachKindOfStart) {
    const fs::path installed = root / "prefix/games/fizzant";
    const fs::path built = root / "build/app/fizzant";
    struct Case {
        const char* what;
        fs::path exe;
        std::map<std::string, std::string> env;
        std::optional<fs::path> option;
        // nullopt means that no folder is chosen and the game stays where it was started.
        std::optional<fs::path> expected;
    } const cases[] = {
        {"installed, XDG_DATA_HOME set",
         installed,
         {{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/h"}},
         {},
         "/x/data/fizzant"},
        {"installed, XDG_DATA_HOME unset", installed, {{"HOME", "/h"}}, {}, "/h/.local/share/fizzant"},
        {"installed, XDG_DATA_HOME empty",
         installed,
         {{"XDG_DATA_HOME", ""}, {"HOME", "/h"}},
         {},
         "/h/.local/share/fizzant"},
        {"installed, XDG_DATA_HOME relative",
         installed,
         {{"XDG_DATA_HOME", "rel"}, {"HOME", "/h"}},
         {},
         "/h/.local/share/fizzant"},
        {"installed, no HOME: the account's home", installed, {}, {}, "/acct/.local/share/fizzant"},
        {"installed, empty HOME", installed, {{"HOME", ""}}, {}, "/acct/.local/share/fizzant"},
        {"installed, relative HOME", installed, {{"HOME", "h"}}, {}, "/acct/.local/share/fizzant"},
        {"installed with --data-dir", installed, {{"HOME", "/h"}}, fs::path("mine"), fs::path("mine")},
        {"build tree", built, {{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/h"}}, {}, std::nullopt},
        {"build tree with --data-dir", built, {{"HOME", "/h"}}, fs::path("run"), fs::path("run")},
        {"unknown binary", fs::path(), {{"HOME", "/h"}}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        Surroundings around = Around(c.exe, c.env);
        // Differs from every HOME in the table, so a result under /acct proves that the fallback
        // was used.
        around.accountHome = [] { return std::optional<std::string>("/acct"); };
        const GamePlaces places = FindGamePlaces(StartOptions{c.option}, around);
        EXPECT_EQ(places.dataFolder, c.expected) << c.what;
        // Holds for the rows without a data folder too: having none is no reason to refuse in a
        // build tree or for an unknown binary.
        EXPECT_EQ(places.refusal, "") << c.what;
    }
    // No home anywhere: the installed game refuses to start rather than fill
    // whatever folder it was started in; the build tree plays where it is.
    for (const std::optional<std::string> account : {std::optional<std::string>(), std::optional<std::string>("rel")}) {
        // Null stands for HOME not being set. With the two accounts this makes six combinations,
        // none of which offers an absolute home.
        for (const char* home : {static_cast<const char*>(""), "h", static_cast<const char*>(nullptr)}) {
            std::map<std::string, std::string> env;
            if (home != nullptr) env["HOME"] = home;
            Surroundings around = Around(installed, env);
            around.accountHome = [account] { return account; };
            const GamePlaces places = FindGamePlaces(StartOptions{}, around);
            EXPECT_EQ(places.dataFolder, std::nullopt) << (home ? home : "unset");
            EXPECT_NE(places.refusal.find("--data-dir"), std::string::npos) << (home ? home : "unset");
            // Only the binary's path changes, so the missing refusal is due to the build tree
            // alone.
            around.executable = built;
            EXPECT_EQ(FindGamePlaces(StartOptions{}, around).refusal, "");
        }
    }
}

TEST_F(PlacesTest, ShippedSongsAndManualComeFromTheInstallationOrTheBuild) {
    const GamePlaces installed = FindGamePlaces({}, Around(root / "prefix/games/fizzant", {{"HOME", "/h"}}));
    // SetUp makes no songs folder, so this path is worked out from the installation without the
    // folder having to exist.
    EXPECT_EQ(installed.shippedSongs, root / "prefix/share/games/fizzant/songs");
    EXPECT_EQ(installed.manual, root / "prefix/share/games/fizzant/manual/index.html");

    // Without the installed manual beside it, a binary is not an installed one.
    fs::remove(root / "prefix/share/games/fizzant/manual/index.html");
    EXPECT_FALSE(InstalledData(root / "prefix/games/fizzant"));
    const GamePlaces built = FindGamePlaces({}, Around(root / "build/app/fizzant", {}));
    // Only the last part is compared, because the folders above it don't come from this fixture.
    EXPECT_EQ(built.shippedSongs.filename(), "songs");
    EXPECT_EQ(built.manual.filename(), "index.html");
    EXPECT_NE(built.manual, installed.manual);
}

TEST_F(PlacesTest, EnterFolderMakesTheFolderOrSaysWhyNot) {
    // The working folder belongs to the whole process, so it has to be put back for the tests that
    // follow.
    const fs::path previous = fs::current_path();
    std::string error;
    ASSERT_TRUE(EnterFolder(root / "a/b/c", error)) << error;
    // The system reports the working folder with symbolic links resolved, and the temporary folder
    // may be reached through one.
    EXPECT_EQ(fs::current_path(), fs::canonical(root / "a/b/c"));
    // Leaves the folder before TearDown deletes it, and gives the failing calls below a known
    // place to start from.
    fs::current_path(previous);

    std::ofstream(root / "plain") << "x";
    EXPECT_FALSE(EnterFolder(root / "plain", error));
    EXPECT_NE(error.find("plain"), std::string::npos);
    // A folder can't be made below a regular file, so this fails while creating, not while
    // entering.
    EXPECT_FALSE(EnterFolder(root / "plain/below", error));
    // A failed call must leave the working folder as it was.
    EXPECT_EQ(fs::current_path(), previous);
}

TEST(FileUrl, EncodesEveryByteThatIsNotPlain) {
    EXPECT_EQ(FileUrl("/usr/share/games/fizzant/manual/index.html"),
              "file:///usr/share/games/fizzant/manual/index.html");
    // A bare # or ? would end the path in a URL, and a bare % would be read as the start of an
    // escape. Slashes and dots stay as they are.
    EXPECT_EQ(FileUrl("/home/ann/my games/#1?&%.html"), "file:///home/ann/my%20games/%231%3F%26%25.html");
    // The accented letter is two bytes in UTF-8, and each is escaped on its own: C3 gives %C3 and
    // A9 gives %A9.
    EXPECT_EQ(FileUrl("/caf\xc3\xa9"), "file:///caf%C3%A9");
}

}  // namespace
}  // namespace fizzant
