/*
 * Puts real files into temporary folders and checks how saves are written, read, backed up,
 * cleaned up and locked. The tests share one pattern: set up a folder, call the function, then
 * compare the result, the message, the bytes on disk and often the number of files, which exposes
 * a leftover temporary or a lost backup. Table-driven tests mostly take a fresh folder for each
 * row, so one row cannot affect the next. Forked children serve where a check needs a second
 * process or a memory limit that must not touch the test runner.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <sys/wait.h>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "rules/RuleList.h"
#include "rules/SaveFile.h"
#include "tests/rules/fixtures/fixture_bytes.h"

namespace fizzant {
namespace {

using testing::Bytes;

using testing::FileSizeLimit;

TEST(SaveFile, WritingReplacesTheFileWhole) {
    testing::TempFolder dir;
    // The second content is shorter on purpose: writing 300 bytes over 5000 in place without
    // truncating would leave 4700 old bytes at the end, and the comparison would show them.
    const Bytes first(5000, 0x11), second(300, 0x22);
    ASSERT_TRUE(WriteFileAtomically(dir / "RULES.SAV", first));
    ASSERT_TRUE(WriteFileAtomically(dir / "RULES.SAV", second));
    EXPECT_EQ(testing::ReadFile(dir / "RULES.SAV"), second);
    EXPECT_EQ(dir.FileCount(), 1u);
}

TEST(SaveFile, FailedWriteLeavesTheOldFile) {
    testing::TempFolder dir;
    const Bytes old(3000, 0x33);
    ASSERT_TRUE(WriteFileAtomically(dir / "GAME.SAV", old));

    std::string error;
    {
        // 60000 bytes do not fit under a limit of 1000, so this write has to fail while the old
        // 3000-byte file is already in place. The inner block ends the limit's life before the
        // later steps.
        const FileSizeLimit limit(1000);
        EXPECT_FALSE(WriteFileAtomically(dir / "GAME.SAV", Bytes(60000, 0x44), &error));
    }
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(testing::ReadFile(dir / "GAME.SAV"), old);
    EXPECT_EQ(dir.FileCount(), 1u);  // the temporary file is gone

    // No folder to write into.
    EXPECT_FALSE(WriteFileAtomically(dir / "missing" / "GAME.SAV", old, &error));
    EXPECT_NE(error.find("temporary"), std::string::npos) << error;
}

TEST(SaveFile, ReadingTellsMissingFromUnopenable) {
    testing::TempFolder dir;
    FileLoad result;
    EXPECT_FALSE(ReadFileBytes(dir / "NONE.SAV", result, kMaxRulesFileBytes));
    EXPECT_EQ(result, FileLoad::Missing);
    // A folder exists but cannot be read as a file, so it must be told apart from a missing name:
    // a caller may start afresh on Missing, while Refused says something is there.
    EXPECT_FALSE(ReadFileBytes(dir.Path(), result, kMaxRulesFileBytes));
    EXPECT_EQ(result, FileLoad::Refused);

    const Bytes bytes(200000, 0x5A);  // more than one read's worth
    testing::WriteFile(dir / "BIG.SAV", bytes);
    const auto read = ReadFileBytes(dir / "BIG.SAV", result, kMaxRulesFileBytes);
    EXPECT_EQ(result, FileLoad::Read);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, bytes);
}

TEST(SaveFile, UnreadableFileIsMovedAside) {
    testing::TempFolder dir;
    testing::WriteFile(dir / "PREFS.SAV", Bytes{1, 2, 3});
    // Passing nullopt says the content could not be read, so there are no bytes to copy and the
    // file itself is renamed. When bytes are passed, a copy is written and the original stays.
    EXPECT_TRUE(PreserveUnusableFile(dir / "PREFS.SAV", std::nullopt));
    EXPECT_FALSE(std::filesystem::exists(dir / "PREFS.SAV"));
    EXPECT_EQ(testing::ReadFile(dir / "PREFS.SAV.bak"), (Bytes{1, 2, 3}));
}

TEST(SaveFile, SymlinkedFilesAreWrittenThroughTheLink) {
    namespace fs = std::filesystem;
    // Each case builds its own link layout and returns the path where the bytes must end up, so
    // the loop below can run the same checks on them all.
    struct Case {
        const char* name;
        // Makes the link `save` in `here`; returns the file it stands for.
        std::function<fs::path(const fs::path& here, const fs::path& there)> link;
    };
    const Case cases[] = {
        {"absolute link to another folder",
         [](const fs::path& here, const fs::path& there) {
             testing::WriteFile(there / "mine.sav", Bytes{1});
             fs::create_symlink(there / "mine.sav", here / "GAME.SAV");
             return there / "mine.sav";
         }},
        {"relative link",
         [](const fs::path& here, const fs::path& there) {
             testing::WriteFile(there / "mine.sav", Bytes{1});
             // A relative link is resolved from the folder that holds it, so the text must lead
             // from `here` to `there`. With sibling folders a and b, the link in a reads
             // ../b/mine.sav.
             fs::create_symlink(fs::relative(there, here) / "mine.sav", here / "GAME.SAV");
             return there / "mine.sav";
         }},
        {"chain of two links",
         [](const fs::path& here, const fs::path& there) {
             testing::WriteFile(there / "mine.sav", Bytes{1});
             // This target is relative to `there`, where "middle" itself stands. Resolving it
             // against the folder of the first link would look for mine.sav in `here` and miss it.
             fs::create_symlink("mine.sav", there / "middle");
             fs::create_symlink(there / "middle", here / "GAME.SAV");
             return there / "mine.sav";
         }},
        {"link to a file not made yet",
         [](const fs::path& here, const fs::path& there) {
             // Nothing is written at the target, so the link dangles. The save has to create
             // new.sav in the other folder instead of treating the link as a missing file and
             // replacing it.
             fs::create_symlink(there / "new.sav", here / "GAME.SAV");
             return there / "new.sav";
         }},
    };
    for (const Case& c : cases) {
        testing::TempFolder here, there;
        const fs::path target = c.link(here.Path(), there.Path());
        const Bytes bytes(700, 0x5C);
        ASSERT_TRUE(WriteFileAtomically(here / "GAME.SAV", bytes)) << c.name;
        EXPECT_TRUE(fs::is_symlink(here / "GAME.SAV")) << c.name;
        EXPECT_EQ(testing::ReadFile(target), bytes) << c.name;
        EXPECT_EQ(here.FileCount(), 1u) << c.name;  // the link, no temporary
        // Compares the identity of the files, not the spelling of the paths, so a ".." or a linked
        // parent folder makes no difference. It needs both to exist, hence its place after the
        // write.
        EXPECT_TRUE(fs::equivalent(ResolveLinks(here / "GAME.SAV"), target)) << c.name;
    }

    // A damaged file behind a link is kept beside the file, not the link.
    testing::TempFolder here, there;
    testing::WriteFile(there / "mine.sav", Bytes{9, 9});
    fs::create_symlink(there / "mine.sav", here / "RULES.SAV");
    // The bytes are passed in, so this is the copying case: the link stays, and the .bak lands in
    // `there`, next to the real file.
    EXPECT_TRUE(PreserveUnusableFile(here / "RULES.SAV", Bytes{9, 9}));
    EXPECT_EQ(testing::ReadFile(there / "mine.sav.bak"), (Bytes{9, 9}));
    EXPECT_TRUE(fs::is_symlink(here / "RULES.SAV"));
}

TEST(SaveFile, OnlyTheGamesOwnTemporariesAreRemoved) {
    namespace fs = std::filesystem;
    // The flag says whether the name counts as the game's own temporary. The accepted rows have a
    // leading dot, a known file name, perhaps .bak or .bak.N, then .fizzant-tmp. and six letters
    // or digits. So "a1B2c" fails by its length, "a1-2c3" by its hyphen, and backup numbers 0 and
    // 100 by their range, while 12 passes.
    const std::pair<const char*, bool> names[] = {
        // What the game's writes leave when they are cut short.
        {".GAME.SAV.fizzant-tmp.a1B2c3", true},
        {".RULES.SAV.fizzant-tmp.XXXXXX", true},
        {".PREFS.SAV.bak.fizzant-tmp.Zz0099", true},
        {".RULES.SAV.bak.12.fizzant-tmp.q1w2e3", true},
        {".settings.json.fizzant-tmp.000000", true},
        // A player's own copies, whatever they look like.
        {"RULES.SAV.backup", false},
        {"GAME.SAV.saved1", false},
        {"GAME.SAV.bak.before", false},
        {"RULES.SAV.a1B2c3", false},
        {"PREFS.SAV.bak.Zz0099", false},
        {"GAME.SAV", false},
        {"GAME.SAV.bak", false},
        {"GAME.SAV.bak.3", false},
        // Near misses of the game's pattern.
        {"GAME.SAV.fizzant-tmp.a1B2c3", false},
        {".GAME.SAV.fizzant-tmp.a1B2c", false},
        {".GAME.SAV.fizzant-tmp.a1-2c3", false},
        {".OTHER.SAV.fizzant-tmp.abcdef", false},
        {".game.sav.fizzant-tmp.abcdef", false},
        {".GAME.SAV.bak.0.fizzant-tmp.abcdef", false},
        {".GAME.SAV.bak.100.fizzant-tmp.abcdef", false},
        {".GAME.SAV.old.fizzant-tmp.abcdef", false},
        {".fizzant.lock", false},
    };
    for (const auto& [name, ours] : names) EXPECT_EQ(IsSaveTemporaryName(name), ours) << name;

    testing::TempFolder dir;
    // The same table now becomes real files, so the removal is checked against the very names the
    // name test judged.
    for (const auto& [name, ours] : names) testing::WriteFile(dir / name, Bytes{1, 2});
    ::chmod((dir / ".GAME.SAV.fizzant-tmp.a1B2c3").c_str(), 0600);
    // Our names, but not what the game could have left: a folder, a link, a
    // file with a second name, and one larger than any PREFS.SAV.
    const char* kept[] = {".GAME.SAV.fizzant-tmp.qwerty", ".RULES.SAV.fizzant-tmp.link12",
                          ".GAME.SAV.fizzant-tmp.hard12", ".PREFS.SAV.fizzant-tmp.big123"};
    fs::create_directory(dir / kept[0]);
    fs::create_symlink(dir / "GAME.SAV", dir / kept[1]);
    // The file now has two names. Removing one would lose no bytes, but a link count of 2 shows
    // that somebody else has a use for it.
    fs::create_hard_link(dir / "GAME.SAV.saved1", dir / kept[2]);
    // One byte over the limit for this kind of file, so the name alone would pass and only the
    // size keeps it.
    testing::WriteFile(dir / kept[3], Bytes(kMaxPrefsFileBytes + 1, 7));

    std::vector<std::string> removed = RemoveStaleTemporaries(dir.Path());
    // Folder listings come in no fixed order, so both lists are sorted before they are compared.
    std::sort(removed.begin(), removed.end());
    std::vector<std::string> expected;
    // The names in `kept` are not added here, so the comparison also proves that none of them was
    // reported as removed.
    for (const auto& [name, ours] : names) {
        if (ours) expected.push_back(name);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(removed, expected);
    for (const auto& [name, ours] : names) EXPECT_EQ(fs::exists(dir / name), !ours) << name;
    // symlink_status looks at the link itself; a plain exists would follow it and answer for
    // GAME.SAV instead.
    for (const char* name : kept) EXPECT_TRUE(fs::exists(fs::symlink_status(dir / name))) << name;
}

TEST(SaveFile, WritesLeaveOnlyTheirFileBehind) {
    // The temporary is the game's own kind of name, so a cut-short write is
    // cleaned at the next start.
    testing::TempFolder dir;
    const std::string pattern = TemporaryNameTemplate(dir / "RULES.SAV");
    // The template still ends in its XXXXXX, which are six letters and so satisfy the name rule
    // before they are filled in.
    EXPECT_TRUE(IsSaveTemporaryName(std::filesystem::path(pattern).filename().string())) << pattern;
    // The temporary has to be in the save's own folder: a rename cannot cross filesystems, and the
    // cleanup is given that one folder to search.
    EXPECT_EQ(std::filesystem::path(pattern).parent_path(), dir.Path());
    ASSERT_TRUE(WriteFileAtomically(dir / "RULES.SAV", Bytes(10, 1)));
    EXPECT_EQ(dir.FileCount(), 1u);
}

TEST(SaveFile, EveryBackupIsKept) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::vector<int> taken;  // backup numbers that exist before (0 is NAME.bak)
        bool read;               // kept as a copy of what was read, or moved aside
        int expected;            // the number written, or -1 for none
    };
    // Holds the numbers 0 to kMostBackups inclusive, which is kMostBackups + 1 names, so no free
    // one is left.
    std::vector<int> all;
    for (int n = 0; n <= kMostBackups; ++n) all.push_back(n);
    const Case cases[] = {
        {"no backup yet", {}, true, 0},
        {"the player's .bak", {0}, true, 1},
        {"a second damage", {0, 1}, true, 2},
        {"a gap is filled", {0, 2}, true, 1},
        {"moved aside past a .bak", {0}, false, 1},
        {"every name taken", all, true, -1},
        {"every name taken, not read", all, false, -1},
    };
    for (const Case& c : cases) {
        testing::TempFolder dir;
        const fs::path file = dir / "RULES.SAV";
        testing::WriteFile(file, Bytes{9, 9, 9});
        // Each earlier backup holds its own number as its single byte, so one that was overwritten
        // or swapped with another is noticed below.
        for (const int n : c.taken) testing::WriteFile(BackupPath(file, n), Bytes{static_cast<uint8_t>(n)});
        std::string where;
        const bool kept = PreserveUnusableFile(file, c.read ? std::optional(Bytes{9, 9, 9}) : std::nullopt, &where);
        EXPECT_EQ(kept, c.expected >= 0) << c.name << ": " << where;
        for (const int n : c.taken)
            EXPECT_EQ(testing::ReadFile(BackupPath(file, n)), Bytes{static_cast<uint8_t>(n)}) << c.name;
        if (c.expected >= 0) {
            EXPECT_EQ(testing::ReadFile(BackupPath(file, c.expected)), (Bytes{9, 9, 9})) << c.name;
            EXPECT_EQ(where, "kept as " + BackupPath(file, c.expected).string()) << c.name;
        } else {
            EXPECT_NE(where.find("is taken"), std::string::npos) << c.name << ": " << where;
            // With no backup possible, the damaged file is the last copy of its data, so saving
            // over it must be refused from here on.
            EXPECT_FALSE(MayReplace(file)) << c.name;  // nothing replaces it now
        }
        // The original goes only when it was moved aside. It stays when a copy was made and also
        // when no name was free.
        EXPECT_EQ(fs::exists(file), c.read || c.expected < 0) << c.name;
        // Earlier backups, plus the file under its old or new name, plus one if a copy was made.
        // "A second damage" gives 2 + 1 + 1 = 4; "moved aside past a .bak" gives 1 + 1 + 0 = 2.
        EXPECT_EQ(dir.FileCount(), c.taken.size() + 1 + (c.read && c.expected >= 0 ? 1 : 0)) << c.name;
    }
}

TEST(SaveFile, ReadOnlyFilesAreLeftAsTheyAre) {
    testing::TempFolder dir;
    const auto file = dir / "RULES.SAV";
    testing::WriteFile(file, Bytes{1, 2, 3});
    ::chmod(file.c_str(), 0444);
    std::string error;
    // Renaming over a file needs write permission on the folder, not on the file, so the system
    // alone would let a read-only save be replaced. The mode has to be checked explicitly.
    EXPECT_FALSE(MayReplace(file));
    EXPECT_FALSE(WriteFileAtomically(file, Bytes{4}, &error));
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
    EXPECT_EQ(testing::ReadFile(file), (Bytes{1, 2, 3}));
    EXPECT_EQ(dir.FileCount(), 1u);
    ::chmod(file.c_str(), 0644);
    // The same write succeeds once the mode allows it, so the refusal above came from the mode and
    // nothing else.
    EXPECT_TRUE(WriteFileAtomically(file, Bytes{4}, &error)) << error;
}

TEST(SaveFile, WritersKeepTheReadersLimits) {
    testing::TempFolder dir;
    const auto file = dir / "GAME.SAV";
    testing::WriteFile(file, Bytes{1});
    // The order of the rows matters because they share one file: the first leaves 100 bytes, and
    // each refusal after it must leave those 100 in place. The texts show when sizes are rounded:
    // 33,555,274 and 33,554,432 would both read 33.6 MB, so they are given in full, while 5.0 MB
    // and 1.0 MB already differ.
    struct Case {
        uint64_t size, limit;
        bool written;
        const char* said;
    } const cases[] = {
        {100, 100, true, ""},
        {101, 100, false, "(101 bytes, at most 100 bytes)"},
        {33555274, 33554432, false, "(33,555,274 bytes, at most 33,554,432 bytes)"},
        {5000000, 1000000, false, "(5.0 MB, at most 1.0 MB)"},
    };
    for (const Case& c : cases) {
        std::string error;
        bool tooLarge = false;
        EXPECT_EQ(WriteSaveFile(file, Bytes(c.size, 2), c.limit, &error, &tooLarge), c.written) << c.size;
        EXPECT_EQ(tooLarge, !c.written) << c.size;
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        EXPECT_EQ(testing::ReadFile(file).size(), c.written ? c.size : 100u) << c.size;
    }
}

// What a process's address space holds now, in bytes.
rlim_t AddressSpaceInUse() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        // The file is read word by word, so the word after this label is the number, given in kB:
        // 2048 there becomes 2097152 bytes.
        if (key == "VmSize:") {
            rlim_t kb = 0;
            status >> kb;
            return kb * 1024;
        }
    }
    return 0;
}

TEST(SaveFile, RunningOutOfMemoryIsAFailedReadNotACrash) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit an address-space limit";
#else
    testing::TempFolder dir;
    const auto big = dir / "RULES.SAV";
    testing::WriteFile(big, Bytes{0x52, 0x5F, 0xDF, 0x01});
    // Growing the file by its size alone fills it with zeros. Its 24 MiB is three times the 8 MiB
    // of room that the child gets below.
    std::filesystem::resize_file(big, 24 << 20);
    // Many tiny levels: a tag each, then nothing, which the reader takes as
    // records until the data ends; their entries need far more memory.
    Bytes many = testing::Hex("52 5F DF 01 | FF FF FF 7F");
    // Makes 200000 levels of 104 bytes, about 20.8 million bytes. They are built before the fork,
    // so they already count as address space in use, and the room added on top is left for what
    // the reader allocates.
    for (int i = 0; i < 200000; ++i) {
        for (const uint8_t b : {0x55, 0x7A, 0xE4, 0x00}) many.push_back(b);
        for (int k = 0; k < 100; ++k) many.push_back(0);
    }
    // Each case runs in a child with little address space left: exit 0 when
    // it failed the way it should.
    const struct {
        const char* name;
        std::function<bool()> read;
    } cases[] = {
        {"a file read whole",
         [&] {
             FileLoad result;
             std::string problem;
             return !ReadFileBytes(big, result, kMaxRulesFileBytes, &problem) && result == FileLoad::Unopenable &&
                    problem == "not enough memory to read it";
         }},
        {"the level list",
         [&] {
             RuleList list;
             std::string problem;
             return list.Read(many, &problem) == FileLoad::Damaged && problem == "not enough memory to read it";
         }},
    };
    for (const auto& c : cases) {
        const pid_t child = ::fork();
        if (child == 0) {
            rlimit limit{};
            // Measured in the child, so the limit is what it already holds plus 8 MiB. The hard
            // limit drops too and an ordinary process cannot raise it again, which is why this
            // must not run in the parent.
            limit.rlim_cur = limit.rlim_max = AddressSpaceInUse() + (8 << 20);
            setrlimit(RLIMIT_AS, &limit);
            try {
                // _exit skips static destructors and the flushing of output buffers copied from
                // the parent, so the child cannot print or tear down the test run a second time.
                _exit(c.read() ? 0 : 1);
            } catch (...) {
                _exit(2);  // it escaped
            }
        }
        // If the wait fails, -1 remains, which does not count as a normal exit, so the check
        // fails. Otherwise 1 means a wrong report, 2 an escaped exception, and a crash shows as a
        // signal.
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name << ": status " << status;
    }
#endif
}

TEST(SaveFile, OneGameHoldsTheFolder) {
    testing::TempFolder dir, elsewhere;
    // An optional built in place lets the test release the lock at a chosen moment with reset(),
    // without moving the lock object.
    std::optional<SaveFolderLock> first(std::in_place, dir.Path());
    EXPECT_EQ(first->Result(), SaveFolderLock::State::Held);
    {
        // Both locks belong to one process here. POSIX record locks do not conflict within a
        // process, so this checks that the second one is refused all the same.
        const SaveFolderLock second(dir.Path());
        EXPECT_EQ(second.Result(), SaveFolderLock::State::HeldElsewhere);
        EXPECT_FALSE(second.Problem().empty());
        EXPECT_TRUE(SaveFolderLock(elsewhere.Path()).Held());
    }
    // Another process sees it held too.
    const pid_t child = ::fork();
    // The child has its own copy of `first`; leaving by _exit means that copy is not destroyed, so
    // its destructor cannot disturb the lock the parent still holds.
    if (child == 0) _exit(SaveFolderLock(dir.Path()).Result() == SaveFolderLock::State::HeldElsewhere ? 0 : 1);
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    first.reset();  // the lock goes with its holder; the file stays
    EXPECT_TRUE(std::filesystem::exists(dir / SaveFolderLock::kLockFileName));
    // The lock file left behind is no sign of a holder, so a game that ended without cleaning up
    // does not shut out the next one.
    EXPECT_TRUE(SaveFolderLock(dir.Path()).Held());
    // No folder to put the lock file in: nobody holds it.
    EXPECT_EQ(SaveFolderLock(dir / "missing").Result(), SaveFolderLock::State::Unavailable);
}

TEST(SaveFile, ALockFileThatIsNotAFileLocksNothing) {
    namespace fs = std::filesystem;
    // Each would let a second game hold a lock of its own on something else.
    const struct {
        const char* what;
        std::function<void(const fs::path& lock, const fs::path& elsewhere)> make;
        const char* said;
    } cases[] = {
        {"a link to another file",
         [](const fs::path& lock, const fs::path& elsewhere) { fs::create_symlink(elsewhere / "other", lock); },
         "symbolic link"},
        {"a link to a lock elsewhere",
         [](const fs::path& lock, const fs::path& elsewhere) {
             // The link leads to a proper lock file, so the only ground for refusing is that the
             // name in the save folder is a link.
             testing::WriteFile(elsewhere / SaveFolderLock::kLockFileName, Bytes{});
             fs::create_symlink(elsewhere / SaveFolderLock::kLockFileName, lock);
         },
         "symbolic link"},
        {"a FIFO", [](const fs::path& lock, const fs::path&) { ::mkfifo(lock.c_str(), 0644); }, "a FIFO"},
        {"a folder", [](const fs::path& lock, const fs::path&) { fs::create_directory(lock); }, "a folder"},
    };
    for (const auto& c : cases) {
        testing::TempFolder dir, elsewhere;
        const fs::path lock = dir / SaveFolderLock::kLockFileName;
        c.make(lock, elsewhere.Path());
        const SaveFolderLock taken(dir.Path());
        // The result must be Unavailable and not HeldElsewhere: no other game is running, there is
        // just nothing fit to lock.
        EXPECT_EQ(taken.Result(), SaveFolderLock::State::Unavailable) << c.what;
        EXPECT_NE(taken.Problem().find(c.said), std::string::npos) << c.what << ": " << taken.Problem();
        EXPECT_FALSE(fs::exists(elsewhere / "other")) << c.what;  // nothing made through the link
    }
}

}  // namespace
}  // namespace fizzant
