// The open-file dialog's listing of a folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "dialogs/FilePicker.h"

namespace fizzant {
namespace {

namespace fs = std::filesystem;

TEST(FilePicker, ListsSubfoldersAndMatchingFilesSorted) {
    char pattern[] = "/tmp/fizzant-picker-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root = pattern;
    fs::create_directory(root / "zeta");
    fs::create_directory(root / "alpha");
    fs::create_directory(root / ".hidden");
    for (const char* name : {"b.mid", "A.MID", "notes.txt", "song.midi", ".c.mid"}) std::ofstream(root / name) << "x";

    const FolderListing listing = ListFolder(root, ".mid");
    EXPECT_EQ(listing.folders, (std::vector<std::string>{"alpha", "zeta"}));
    EXPECT_EQ(listing.files, (std::vector<std::string>{"A.MID", "b.mid"}));

    // Several extensions, as the music folder's picker gives them.
    for (const char* name : {"rain.OGG", "voice.mp3", "cover.jpg"}) std::ofstream(root / name) << "x";
    EXPECT_EQ(ListFolder(root, ".mid;.ogg;.mp3").files,
              (std::vector<std::string>{"A.MID", "b.mid", "rain.OGG", "voice.mp3"}));

    const FolderListing missing = ListFolder(root / "nowhere", ".mid");
    EXPECT_TRUE(missing.folders.empty());
    EXPECT_TRUE(missing.files.empty());
    fs::remove_all(root);
}

// Tab in the path field completes a folder's name.
TEST(FilePicker, TabCompletesFolderNames) {
    char pattern[] = "/tmp/fizzant-complete-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    for (const char* name : {"Music", "Musicals", "Movies", "songs"}) fs::create_directory(fs::path(root) / name);
    std::ofstream(fs::path(root) / "summer.mid") << "x";
    struct Case {
        std::string typed, completed;
    };
    const Case cases[] = {
        {root + "/so", root + "/songs/"},  // one folder: its whole name and a slash
        {root + "/Mu", root + "/Music"},   // two: as much as they share
        {root + "/M", root + "/M"},        // Music, Musicals and Movies share only the M
        {root + "/su", root + "/su"},      // a file is no folder
        {root + "/x", root + "/x"},        // nothing begins so
        {root + "/nowhere/a", root + "/nowhere/a"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CompleteFolderPath(c.typed), c.completed) << c.typed;
    fs::remove_all(root);
}

}  // namespace
}  // namespace fizzant
