/*
 * Runs the game's options through text and disk: FormatGameOptions and ParseGameOptions are
 * checked as opposites, then OptionsFile is checked for when it writes, backs up or refuses. Most
 * tests start from Unusual(), whose set fields differ from their defaults, so a value that is lost
 * or reset shows up as a difference. The disk tests work on a settings.json in a temporary folder
 * of their own and call Load before Save, because Save compares with, and writes over, what Load
 * found. The last test checks the full-screen choice alone, without a file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/rules/fixtures/fixture_bytes.h"
#include "rules/GameOptions.h"
#include "rules/Settings.h"

namespace fizzant {
namespace {

// Reads in binary so that line ends compare exactly. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary, so it is closed and flushed at the end of the statement, before the
// caller hands the file to OptionsFile. Existing contents are replaced.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Each field set here is away from the default that DefaultsWhereNothingIsSaid pins down. The
// access member keeps its defaults. A new option should be set here too, or the tests built on
// this cannot notice that it was dropped.
GameOptions Unusual() {
    GameOptions o;
    o.farApartColours = true;
    o.colourMarks = true;
    o.pauseOnFocusLoss = false;
    o.effectsVolume = 0;
    o.musicVolume = 37;
    o.fullScreen = FullScreenKind::Desktop;
    o.linearFilter = true;
    o.windowScale = 3;
    o.textSize = 150;
    return o;
}

// Nothing said has three forms that must agree: a default-constructed object, an empty JSON object
// and a file that does not exist.
TEST(GameOptions, DefaultsWhereNothingIsSaid) {
    const GameOptions d;
    EXPECT_FALSE(d.farApartColours);
    EXPECT_FALSE(d.colourMarks);
    EXPECT_TRUE(d.pauseOnFocusLoss);
    EXPECT_EQ(d.effectsVolume, 100);
    EXPECT_EQ(d.musicVolume, 100);
    EXPECT_EQ(d.fullScreen, FullScreenKind::Auto);
    EXPECT_FALSE(d.linearFilter);
    EXPECT_EQ(d.windowScale, 1);
    EXPECT_EQ(d.textSize, 100);

    std::vector<std::string> problems;
    EXPECT_EQ(ParseGameOptions("{}", problems), d);
    EXPECT_TRUE(problems.empty());

    testing::TempFolder dir;
    // The folder is fresh and nothing creates the file, so Load takes its path for a missing file.
    OptionsFile missing(dir / "settings.json");
    EXPECT_EQ(missing.Load(), d);
}

TEST(GameOptions, FileTextGoesBothWays) {
    std::vector<std::string> problems;
    // The unusual values are the telling half: an option missing from the writer or the reader
    // would come back as its default, which the second round trip with plain defaults could not
    // show.
    EXPECT_EQ(ParseGameOptions(FormatGameOptions(Unusual()), problems), Unusual());
    EXPECT_EQ(ParseGameOptions(FormatGameOptions(GameOptions{}), problems), GameOptions{});
    EXPECT_TRUE(problems.empty());
    // One option a line, readable by a person.
    const std::string text = FormatGameOptions(Unusual());
    // The line break and two spaces before the key, and the comma and line break after the value,
    // prove that the option has a line to itself.
    EXPECT_NE(text.find("\n  \"full_screen\": \"desktop\",\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"music_volume\": 37"), std::string::npos) << text;
}

// The table the manual and the man page are made from names every key the
// file holds, in the file's order, with the default the file writes first.
TEST(GameOptions, TheDocumentedOptionsAreTheFilesOwn) {
    // The ordered variant keeps the keys as they stand in the text. Plain nlohmann::json sorts
    // them by name, and the comparison by position below would then fail.
    const nlohmann::ordered_json file = nlohmann::ordered_json::parse(FormatGameOptions(GameOptions{}));
    const std::span<const OptionEntry> entries = OptionEntries();
    // Must stop the test on a mismatch: the loop indexes entries by the file's keys and would run
    // past the end of a shorter table.
    ASSERT_EQ(entries.size(), file.size());
    size_t i = 0;
    for (const auto& [key, value] : file.items()) {
        SCOPED_TRACE(key);
        EXPECT_EQ(entries[i].key, key);
        // The list of values puts the default first, separated by a comma and a space. With
        // music_volume at 100 the text must start with 100; when there is no comma, find gives
        // npos and the whole string is compared.
        const std::string values = entries[i].values;
        if (value.is_object()) {
            // An object (the keys) is named by its first member.
            const auto first = value.begin();
            // No closing brace is expected, because the cut at the first comma and space falls
            // right after the first member.
            EXPECT_EQ(values.substr(0, values.find(", ")), "{\"" + first.key() + "\": " + first.value().dump());
        } else {
            EXPECT_EQ(values.substr(0, values.find(", ")), value.dump());
        }
        EXPECT_NE(std::string(entries[i].dialog), "");
        EXPECT_NE(std::string(entries[i].meaning), "");
        ++i;
    }
}

TEST(GameOptions, UnknownKeysAreIgnored) {
    std::vector<std::string> problems;
    // Known and unknown keys alternate, so window_scale also shows that reading goes on after a
    // key that was skipped.
    const GameOptions o = ParseGameOptions(
        R"({"colour_marks": true, "theme": "dark", "window_scale": 2, "nested": {"a": [1, 2]}})", problems);
    GameOptions want;
    want.colourMarks = true;
    want.windowScale = 2;
    EXPECT_EQ(o, want);
    EXPECT_TRUE(problems.empty());
}

// A bad value takes that option's default, says so once, and leaves the others.
TEST(GameOptions, ABadValueTakesItsDefault) {
    // The value is raw JSON pasted into the text, so a string must bring its own quotes.
    struct Case {
        const char* key;
        const char* value;
    };
    // Several values would pass if they were converted loosely. 4294967396 is 2^32 + 100 and would
    // wrap to a valid volume of 100, true would become a window scale of 1, and 125.0 is a whole
    // number but is written with a fraction.
    const Case cases[] = {
        {"far_apart_colours", "\"yes\""},
        {"colour_marks", "1"},
        {"colour_marks", "\"yes\""},
        {"pause_on_focus_loss", "null"},
        {"effects_volume", "101"},
        {"effects_volume", "-1"},
        {"effects_volume", "50.5"},
        {"music_volume", "\"loud\""},
        {"music_volume", "4294967396"},
        {"full_screen", "\"windowed\""},
        {"full_screen", "2"},
        {"linear_filter", "[]"},
        {"window_scale", "0"},
        {"window_scale", "4"},
        {"window_scale", "true"},
        {"text_size", "120"},
        {"text_size", "200"},
        {"text_size", "125.0"},
        {"text_size", "\"large\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        // Every other option is given away from its default, so none of them may move.
        std::string text = FormatGameOptions(Unusual());
        const std::string line = std::string("\"") + c.key + "\": ";
        // Finds where the value begins. For music_volume that is the 3 of 37, and the replacement
        // below runs up to the next comma or line break, which also covers a last option without a
        // comma. The key must stand in the text in just this form, with one space after the colon.
        const size_t at = text.find(line) + line.size();
        text.replace(at, text.find_first_of(",\n", at) - at, c.value);
        std::vector<std::string> problems;
        const GameOptions o = ParseGameOptions(text, problems);
        // Stops here on a wrong count, since the next line reads problems[0].
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.key), std::string::npos) << problems[0];

        // The expected result is the unusual set with just the damaged option at its default. A
        // reader that reset everything, or that kept the bad value, would both differ from it.
        GameOptions want = Unusual();
        const GameOptions d;
        // A std::string makes the comparisons below compare text; two const char pointers would
        // compare addresses.
        const std::string key = c.key;
        if (key == "far_apart_colours") want.farApartColours = d.farApartColours;
        if (key == "colour_marks") want.colourMarks = d.colourMarks;
        if (key == "pause_on_focus_loss") want.pauseOnFocusLoss = d.pauseOnFocusLoss;
        if (key == "effects_volume") want.effectsVolume = d.effectsVolume;
        if (key == "music_volume") want.musicVolume = d.musicVolume;
        if (key == "full_screen") want.fullScreen = d.fullScreen;
        if (key == "linear_filter") want.linearFilter = d.linearFilter;
        if (key == "window_scale") want.windowScale = d.windowScale;
        if (key == "text_size") want.textSize = d.textSize;
        EXPECT_EQ(o, want);
    }
}

// Broken JSON and valid JSON of another kind, such as an array or a string, are treated alike: one
// problem, all defaults.
TEST(GameOptions, TextThatIsNoObjectGivesDefaultsAndIsKept) {
    for (const char* text : {"", "colour_marks = true", "[true, 2]", "{\"colour_marks\": tru", "\"desktop\""}) {
        SCOPED_TRACE(text);
        std::vector<std::string> problems;
        EXPECT_EQ(ParseGameOptions(text, problems), GameOptions{});
        EXPECT_EQ(problems.size(), 1u);

        testing::TempFolder dir;
        const auto file = dir / "settings.json";
        WriteText(file, text);
        OptionsFile options(file);
        EXPECT_EQ(options.Load(), GameOptions{});
        // The copy must exist right after Load, before any Save has had the chance to replace the
        // original.
        EXPECT_EQ(ReadText(BackupPath(file)), text);
        // The player's change then replaces it; the copy stays.
        ASSERT_TRUE(options.Save(Unusual()));
        EXPECT_EQ(ReadText(BackupPath(file)), text);
    }
}

TEST(GameOptions, AFileThatCannotBeReadIsKeptNotWrittenOver) {
    // Unreadable here means: not a file the reader takes at all. A FIFO
    // cannot be kept and is never replaced; an oversized file is moved aside.
    namespace fs = std::filesystem;
    // Each case makes its own obstacle at the path of the options file. The flag kept decides both
    // whether Save must succeed and what must be on disk afterwards.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        bool kept;  // a backup holds it; otherwise it stays and is not replaced
    } const cases[] = {
        {"larger than an options file can be",
         [](const fs::path& f) {
             WriteText(f, "{}");
             // Grows the file with zero bytes to one byte over the limit, the smallest size that
             // must be refused.
             fs::resize_file(f, kMaxOptionsFileBytes + 1);
         },
         true},
        {"a FIFO", [](const fs::path& f) { ::mkfifo(f.c_str(), 0644); }, false},
        {"every backup name taken",
         [](const fs::path& f) {
             WriteText(f, "not json");
             // Directories take the backup names from 0 up to and including kMostBackups, so the
             // unreadable text has nowhere to go and Save must refuse.
             for (int n = 0; n <= kMostBackups; ++n) fs::create_directory(BackupPath(f, n));
         },
         false},
    };
    for (const Case& c : cases) {
        testing::TempFolder dir;
        const fs::path file = dir / "settings.json";
        c.make(file);
        // Taken before Load, to compare with afterwards. symlink_status does not open the file, so
        // it cannot block on the FIFO.
        const fs::file_type type = fs::symlink_status(file).type();
        OptionsFile options(file);
        // A plain blocking open of a FIFO for reading waits for a writer. None comes here, so a
        // Load that did so would hang the test instead of failing it.
        EXPECT_EQ(options.Load(), GameOptions{}) << c.what;
        std::string error;
        EXPECT_EQ(options.Save(Unusual(), &error), c.kept) << c.what << ": " << error;
        if (c.kept) {
            EXPECT_TRUE(fs::is_regular_file(BackupPath(file))) << c.what;
            // The text equals a format made without any old text: nothing of the file moved aside
            // is carried over.
            EXPECT_EQ(ReadText(file), FormatGameOptions(Unusual())) << c.what;
        } else {
            EXPECT_EQ(fs::symlink_status(file).type(), type) << c.what;
        }
    }
}

TEST(GameOptions, KeysTheGameDoesNotKnowSurviveARewrite) {
    testing::TempFolder dir;
    const auto file = dir / "settings.json";
    // One unknown key stands before the known one and one after it, to show that both survive.
    WriteText(file, "{\n  \"from_a_newer_game\": [1, 2],\n  \"music_volume\": 40,\n  \"note\": \"mine\"\n}\n");
    OptionsFile options(file);
    GameOptions o = options.Load();
    EXPECT_EQ(o.musicVolume, 40);
    // The value has to change, because Save leaves the file alone when the options are as loaded.
    o.musicVolume = 70;
    ASSERT_TRUE(options.Save(o));
    const std::string text = ReadText(file);
    for (const char* kept : {"\"from_a_newer_game\": [", "\"note\": \"mine\"", "\"music_volume\": 70"}) {
        EXPECT_NE(text.find(kept), std::string::npos) << kept << " in " << text;
    }
    EXPECT_LT(text.find("from_a_newer_game"), text.find("music_volume"));  // in its place
    std::vector<std::string> problems;
    EXPECT_EQ(ParseGameOptions(text, problems), o);
    EXPECT_TRUE(problems.empty());
}

TEST(GameOptions, WrittenOnlyWhenAnOptionChanged) {
    testing::TempFolder dir;
    const auto file = dir / "settings.json";
    {
        OptionsFile options(file);
        // Load finds no file and returns the defaults, and these become what the first Save is
        // compared with.
        options.Load();
        ASSERT_TRUE(options.Save(GameOptions{}));
        EXPECT_FALSE(std::filesystem::exists(file)) << "nothing changed, nothing written";
        ASSERT_TRUE(options.Save(Unusual()));
        EXPECT_EQ(ReadText(file), FormatGameOptions(Unusual()));
        // Written once: the same options again leave the file alone.
        std::filesystem::remove(file);
        // The file was removed as a probe: if this Save wrote anything, the file would be back.
        ASSERT_TRUE(options.Save(Unusual()));
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    // The next run reads them back, and a file with a bad value is not
    // rewritten for it alone.
    WriteText(file, R"({"colour_marks": true, "window_scale": 9})");
    // A second object knows only what it loads, as a new run of the game would.
    OptionsFile options(file);
    GameOptions o = options.Load();
    EXPECT_TRUE(o.colourMarks);
    EXPECT_EQ(o.windowScale, 1);
    // The options equal what was loaded, with window_scale already taken as 1, so the 9 in the
    // file stays until some option really changes.
    ASSERT_TRUE(options.Save(o));
    EXPECT_EQ(ReadText(file), R"({"colour_marks": true, "window_scale": 9})");
    o.musicVolume = 10;
    ASSERT_TRUE(options.Save(o));
    // Written over the file as it was: its keys keep their places.
    EXPECT_EQ(ReadText(file), FormatGameOptions(o, R"({"colour_marks": true, "window_scale": 9})"));
    EXPECT_EQ(dir.FileCount(), 1u) << "no temporary left behind";
}

TEST(GameOptions, AnOversizedFileIsSetAside) {
    testing::TempFolder dir;
    const auto file = dir / "settings.json";
    // The text is valid JSON with a good option in it, so its length of over 70000 characters is
    // the only reason to refuse it.
    WriteText(file, "{\"colour_marks\": true, \"pad\": \"" + std::string(70000, 'x') + "\"}");
    OptionsFile options(file);
    EXPECT_EQ(options.Load(), GameOptions{});
    EXPECT_TRUE(std::filesystem::exists(BackupPath(file)));
}

TEST(GameOptions, FullScreenScalesByKindAndDisplay) {
    struct Case {
        FullScreenKind kind;
        bool no800, no1024;
        bool scales;
    };
    // Auto scales only when both display flags are set; one alone is not enough. In the cases
    // listed, ModeChange never scales and Desktop does whatever the flags say.
    const Case cases[] = {
        {FullScreenKind::Auto, false, false, false},     {FullScreenKind::Auto, true, false, false},
        {FullScreenKind::Auto, false, true, false},      {FullScreenKind::Auto, true, true, true},
        {FullScreenKind::ModeChange, true, true, false}, {FullScreenKind::ModeChange, false, false, false},
        {FullScreenKind::Desktop, false, false, true},   {FullScreenKind::Desktop, true, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScalesFullScreen(c.kind, DisplayModes{c.no800, c.no1024}), c.scales)
            << FullScreenKindName(c.kind) << " " << c.no800 << c.no1024;
    }
    for (const FullScreenKind k : {FullScreenKind::Auto, FullScreenKind::ModeChange, FullScreenKind::Desktop}) {
        EXPECT_EQ(ParseFullScreenKind(FullScreenKindName(k)), k);
    }
    // Names match by exact case: the file holds desktop in small letters.
    EXPECT_EQ(ParseFullScreenKind("Desktop"), std::nullopt);
}

}  // namespace
}  // namespace fizzant
