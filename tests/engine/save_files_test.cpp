// The three save files as the game loads them at start: whatever is wrong
// with one (damage, a foreign tag, a FIFO or a folder in its place, a size no
// such file can have) gives one line on stderr naming it, and the file is
// either kept as NAME.bak or never written over by this run.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/GameSave.h"
#include "rules/Preferences.h"
#include "rules/RuleList.h"
#include "tests/rules/fixtures/fixture_bytes.h"

namespace fizzant {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;

// One kind of save file: its name, a sound file of it, its size limit, and
// how the game loads and writes it.
struct Kind {
    // Also the file's name inside each test's temporary folder, and so part of the expected
    // messages.
    const char* name;
    // Made by the kind's own writer, so the damaged variants differ from a readable file only in
    // the damage done to them.
    Bytes good;
    // The largest size still read; one byte more is refused.
    uint64_t maxBytes;
    // Loads into a fresh object that is then dropped. The tests look only at the result, the text
    // on stderr and what is left in the folder.
    std::function<FileLoad(const fs::path&)> load;
    // Returns false when it refuses to write. The string, which may be null, receives the reason.
    // What an earlier load found at the same path can make it refuse.
    std::function<bool(const fs::path&, std::string*)> save;
};

// Every test loops over this list, so a new kind of save file added here gets the load, backup and
// refusal checks. The limits test is the exception: it has its own table, as each kind needs
// different content to grow too large.
std::vector<Kind> Kinds() {
    RuleList builtIns;
    // The save function below captures this list by value, because it is called after this
    // function has returned and the local is gone.
    builtIns.RestoreBuiltIns();
    return {
        {"RULES.SAV", builtIns.Write(), kMaxRulesFileBytes, [](const fs::path& f) { return RuleList().Load(f); },
         [builtIns](const fs::path& f, std::string* e) { return builtIns.Save(f, e); }},
        {"PREFS.SAV", WritePreferences(Preferences{}), kMaxPrefsFileBytes,
         [](const fs::path& f) {
             Preferences p;
             return LoadPreferences(p, f);
         },
         [](const fs::path& f, std::string* e) { return SavePreferences(Preferences{}, f, e); }},
        {"GAME.SAV", WriteGameSave(GameSession{}), kMaxGameFileBytes,
         [](const fs::path& f) {
             GameSession s;
             return LoadGameSave(s, f);
         },
         [](const fs::path& f, std::string* e) { return SaveGameSave(GameSession{}, f, e); }},
    };
}

Bytes Truncated(Bytes b) {
    // Needs more than 9 bytes: with fewer, the unsigned subtraction would wrap to a huge size. The
    // argument is a copy, so the caller's sound bytes stay whole.
    b.resize(b.size() - 9);
    return b;
}
Bytes ForeignTag(Bytes b) {
    // XOR with a value other than 0 changes the byte whatever it was, and the length stays right,
    // so the tag is the only thing wrong.
    b[0] ^= 0x5A;
    return b;
}

// Loads with stderr captured: the result and what was printed. Through a
// pipe, so a file-size limit on the test does not cut the text short.
std::pair<FileLoad, std::string> LoadQuoted(const Kind& kind, const fs::path& file) {
    int ends[2];
    // This text is neither empty nor a proper report line, so a failed pipe fails the calling test
    // instead of passing as a silent load.
    if (::pipe(ends) != 0) return {FileLoad::Missing, "no pipe"};
    // Text already buffered must go to the real stderr first, or it would be taken for the
    // loader's.
    std::fflush(stderr);
    // Keeps the real stderr so that it can be put back. Descriptor 2 then becomes the pipe's write
    // end, and the spare copy of that end is closed at once.
    const int saved = ::dup(2);
    ::dup2(ends[1], 2);
    ::close(ends[1]);
    // Nothing reads the pipe while this runs, so the loader's text has to fit in the pipe's
    // buffer. One line does; a loader printing without limit would block here.
    const FileLoad result = kind.load(file);
    // Must come before descriptor 2 is put back, or text still buffered would miss the pipe.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::string said;
    char chunk[4096];
    // Restoring stderr closed the last write end, so read returns 0 once the text is used up. With
    // a write end still open this loop would wait for ever.
    for (ssize_t n; (n = ::read(ends[0], chunk, sizeof chunk)) > 0;) said.append(chunk, static_cast<size_t>(n));
    ::close(ends[0]);
    return {result, said};
}

// One line, naming the file, with `what` in it.
void ExpectOneLine(const std::string& said, const fs::path& file, const std::string& what, const char* context) {
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << context << ": " << said;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for the prefix.
    EXPECT_EQ(said.rfind("fizzant: " + file.string() + ": ", 0), 0u) << context << ": " << said;
    EXPECT_NE(said.find(what), std::string::npos) << context << ": " << said;
}

TEST(SaveFiles, UnusableFilesAreKeptAndReported) {
    const struct {
        const char* damage;
        // Takes its bytes by value, so kind.good can be used again for the next damage.
        Bytes (*make)(Bytes);
        FileLoad result;
        const char* said;
    } damages[] = {
        {"truncated", Truncated, FileLoad::Damaged, "end"},
        {"foreign tag", ForeignTag, FileLoad::UnknownTag, "tag is not"},
    };
    for (const Kind& kind : Kinds()) {
        // A sound file is read silently.
        testing::TempFolder clean;
        testing::WriteFile(clean / kind.name, kind.good);
        // The control case: without it, a loader that complained about every file would still pass
        // the checks below.
        const auto [read, quiet] = LoadQuoted(kind, clean / kind.name);
        EXPECT_EQ(read, FileLoad::Read) << kind.name;
        EXPECT_EQ(quiet, "") << kind.name;

        for (const auto& d : damages) {
            const std::string context = std::string(kind.name) + ", " + d.damage;
            // A new folder for each case, so that no backup from an earlier one already holds the
            // .bak name.
            testing::TempFolder dir;
            const fs::path file = dir / kind.name;
            const Bytes bytes = d.make(kind.good);
            testing::WriteFile(file, bytes);
            const auto [result, said] = LoadQuoted(kind, file);
            EXPECT_EQ(result, d.result) << context;
            // The backup must hold the damaged bytes exactly as they were found, since it is the
            // player's only copy once the game saves again.
            EXPECT_EQ(testing::ReadFile(fs::path(file.string() + ".bak")), bytes) << context;
            ExpectOneLine(said, file, d.said, context.c_str());
            EXPECT_NE(said.find("kept as " + file.string() + ".bak"), std::string::npos) << context;
            // Kept: the exit may write the file.
            EXPECT_TRUE(kind.save(file, nullptr)) << context;
        }
    }
}

TEST(SaveFiles, AFileThatCannotBeKeptIsNeverWrittenOver) {
    const struct {
        const char* obstacle;
        // Called around the load; returns what must outlive it.
        std::function<std::shared_ptr<void>(const fs::path& file)> before;
    } obstacles[] = {
        {"every backup name taken by a folder",
         [](const fs::path& file) {
             // Runs through kMostBackups itself, so no name the loader may try is free. Folders
             // stay behind by themselves, so there is nothing to hold and the pointer is null.
             for (int n = 0; n <= kMostBackups; ++n) fs::create_directory(BackupPath(file, n));
             return std::shared_ptr<void>();
         }},
        {"a full disk", [](const fs::path&) { return std::make_shared<testing::FileSizeLimit>(16); }},
    };
    for (const Kind& kind : Kinds()) {
        for (const auto& o : obstacles) {
            const std::string context = std::string(kind.name) + ", " + o.obstacle;
            testing::TempFolder dir;
            const fs::path file = dir / kind.name;
            const Bytes bytes = Truncated(kind.good);
            // Written before the obstacle is set up, because the 16-byte limit would cut this
            // write short as well.
            testing::WriteFile(file, bytes);
            FileLoad result;
            std::string said;
            {
                // Keeps the size limit in force for the load alone. It is lifted at the end of
                // this block, so the refusal checked below comes from what the load found and not
                // from a lack of room.
                const auto held = o.before(file);
                std::tie(result, said) = LoadQuoted(kind, file);
            }
            EXPECT_EQ(result, FileLoad::Damaged) << context;
            ExpectOneLine(said, file, "could not be kept", context.c_str());
            // The exit's write is refused, even with room again, and the file stays.
            std::string error;
            EXPECT_FALSE(kind.save(file, &error)) << context;
            EXPECT_NE(error.find("left as it is"), std::string::npos) << context << ": " << error;
            EXPECT_EQ(testing::ReadFile(file), bytes) << context;
            // Asks for a regular file and not for mere existence, because in the first case
            // folders hold the backup names.
            EXPECT_FALSE(fs::is_regular_file(file.string() + ".bak")) << context;
        }
    }
}

TEST(SaveFiles, ReadOnlyFilesAreReadAndNeverReplaced) {
    for (const Kind& kind : Kinds()) {
        testing::TempFolder dir;
        const fs::path file = dir / kind.name;
        testing::WriteFile(file, kind.good);
        ::chmod(file.c_str(), 0444);
        const auto [result, said] = LoadQuoted(kind, file);
        EXPECT_EQ(result, FileLoad::Read) << kind.name;
        // The content is good and the result is Read, yet one line is still due: the player has to
        // learn that this run's changes will not be saved.
        ExpectOneLine(said, file, "read-only", kind.name);
        EXPECT_NE(said.find("not kept"), std::string::npos) << said;
        // The folder itself is writable, so a rename over the file would succeed. The refusal has
        // to come from the file's own mode.
        EXPECT_FALSE(kind.save(file, nullptr)) << kind.name;
        EXPECT_EQ(testing::ReadFile(file), kind.good) << kind.name;
        EXPECT_EQ(dir.FileCount(), 1u) << kind.name;
    }
}

TEST(SaveFiles, WritersRefuseWhatTheReaderWouldRefuse) {
    // Each writer given more than its reader takes back: the file from before
    // stays, and the refusal says why.
    const std::string huge(kMaxRulesFileBytes / 4, 'x');
    const struct {
        const char* name;
        std::function<bool(const fs::path&, std::string*, bool*)> save;
    } cases[] = {
        {"RULES.SAV",
         [&](const fs::path& f, std::string* e, bool* big) {
             RuleList list;
             list.RestoreBuiltIns();
             LevelRules level;
             level.name = huge;
             // Asks three times about the same unchanged list; the levels go in on the next line.
             for (int i = 0; i < 3; ++i) EXPECT_EQ(list.RoomFor(level), "");
             for (int i = 0; i < 3; ++i) list.Add(level);
             EXPECT_NE(list.RoomFor(level).find("The level list is full"), std::string::npos);
             // Add takes the level although RoomFor has just said no, so the list can outgrow its
             // file and Save has to check the size again.
             list.Add(level);
             return list.Save(f, e, big);
         }},
        {"PREFS.SAV",
         [&](const fs::path& f, std::string* e, bool* big) {
             Preferences p;
             // The folder name alone is as long as the whole file may be, so anything stored
             // beside it goes over.
             p.musicFolder = std::string(kMaxPrefsFileBytes, '/');
             return SavePreferences(p, f, e, big);
         }},
        {"GAME.SAV",
         [&](const fs::path& f, std::string* e, bool* big) {
             GameSession s;
             s.rules.name = std::string(2600000, 'n');
             return SaveGameSave(s, f, e, big);
         }},
    };
    for (const auto& c : cases) {
        testing::TempFolder dir;
        const fs::path file = dir / c.name;
        // The file is never loaded here, so no earlier load can be the cause of the refusal; only
        // the size can.
        const Bytes before{1, 2, 3};
        testing::WriteFile(file, before);
        std::string error;
        bool tooLarge = false;
        EXPECT_FALSE(c.save(file, &error, &tooLarge)) << c.name;
        EXPECT_TRUE(tooLarge) << c.name;
        EXPECT_NE(error.find("larger than such a file can be"), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(testing::ReadFile(file), before) << c.name;
        // A refused save must leave no temporary file behind.
        EXPECT_EQ(dir.FileCount(), 1u) << c.name;
    }
}

TEST(SaveFiles, NonRegularNamesAreNotReadNorReplaced) {
    const struct {
        const char* what;
        // ASSERT_EQ needs a function returning void, which these are. A failure leaves only the
        // lambda, not the test.
        void (*make)(const fs::path&);
        const char* said;
    } names[] = {
        {"FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "it is a FIFO"},
        {"folder", [](const fs::path& f) { fs::create_directory(f); }, "it is a folder"},
    };
    for (const Kind& kind : Kinds()) {
        for (const auto& n : names) {
            const std::string context = std::string(kind.name) + ", " + n.what;
            testing::TempFolder dir;
            const fs::path file = dir / kind.name;
            n.make(file);
            // symlink_status does not follow links, so this is the type of the name itself, to be
            // compared after the load and the save.
            const fs::file_type type = fs::symlink_status(file).type();
            const auto [result, said] = LoadQuoted(kind, file);  // a blocking open would hang here
            EXPECT_EQ(result, FileLoad::Refused) << context;
            ExpectOneLine(said, file, n.said, context.c_str());
            // Renaming a finished file over a FIFO would succeed and destroy it, so the writer has
            // to look at what holds the name first.
            EXPECT_FALSE(kind.save(file, nullptr)) << context;
            EXPECT_EQ(fs::symlink_status(file).type(), type) << context;
            EXPECT_EQ(dir.FileCount(), 1u) << context;  // no backup, no temporary
        }
    }
}

TEST(SaveFiles, OversizedFilesAreMovedAsideUnread) {
    for (const Kind& kind : Kinds()) {
        // The smallest size over the limit, and 1 GiB, where reading the file before checking its
        // size would be costly.
        for (const uint64_t size : {kind.maxBytes + 1, uint64_t{1} << 30}) {
            const std::string context = std::string(kind.name) + ", " + std::to_string(size) + " bytes";
            testing::TempFolder dir;
            const fs::path file = dir / kind.name;
            testing::WriteFile(file, kind.good);
            fs::resize_file(file, size);  // sparse: nothing is written
            // A rename keeps the inode number while a copy gets a new one, so this is noted for
            // the comparison below.
            struct stat before {};
            ASSERT_EQ(::stat(file.c_str(), &before), 0);

            const auto [result, said] = LoadQuoted(kind, file);
            EXPECT_EQ(result, FileLoad::Refused) << context;
            ExpectOneLine(said, file, "larger than such a file can be", context.c_str());
            // Renamed, not copied: the same file under the backup's name.
            struct stat after {};
            ASSERT_EQ(::stat((file.string() + ".bak").c_str(), &after), 0) << context;
            EXPECT_EQ(after.st_ino, before.st_ino) << context;
            EXPECT_FALSE(fs::exists(file)) << context;
            // Refused as well, but unlike a FIFO or a folder the file has been moved away, so its
            // name is free to be written.
            EXPECT_TRUE(kind.save(file, nullptr)) << context;
        }
    }
}

}  // namespace
}  // namespace fizzant
