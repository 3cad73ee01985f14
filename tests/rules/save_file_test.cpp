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
    EXPECT_TRUE(PreserveUnusableFile(dir / "PREFS.SAV", std::nullopt));
    EXPECT_FALSE(std::filesystem::exists(dir / "PREFS.SAV"));
    EXPECT_EQ(testing::ReadFile(dir / "PREFS.SAV.bak"), (Bytes{1, 2, 3}));
}

TEST(SaveFile, SymlinkedFilesAreWrittenThroughTheLink) {
    namespace fs = std::filesystem;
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
             fs::create_symlink(fs::relative(there, here) / "mine.sav", here / "GAME.SAV");
             return there / "mine.sav";
         }},
        {"chain of two links",
         [](const fs::path& here, const fs::path& there) {
             testing::WriteFile(there / "mine.sav", Bytes{1});
             fs::create_symlink("mine.sav", there / "middle");
             fs::create_symlink(there / "middle", here / "GAME.SAV");
             return there / "mine.sav";
         }},
        {"link to a file not made yet",
         [](const fs::path& here, const fs::path& there) {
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
        EXPECT_TRUE(fs::equivalent(ResolveLinks(here / "GAME.SAV"), target)) << c.name;
    }

    // A damaged file behind a link is kept beside the file, not the link.
    testing::TempFolder here, there;
    testing::WriteFile(there / "mine.sav", Bytes{9, 9});
    fs::create_symlink(there / "mine.sav", here / "RULES.SAV");
    EXPECT_TRUE(PreserveUnusableFile(here / "RULES.SAV", Bytes{9, 9}));
    EXPECT_EQ(testing::ReadFile(there / "mine.sav.bak"), (Bytes{9, 9}));
    EXPECT_TRUE(fs::is_symlink(here / "RULES.SAV"));
}

TEST(SaveFile, StaleTemporariesOfOurPatternAreRemoved) {
    namespace fs = std::filesystem;
    const std::pair<const char*, bool> names[] = {
        {"GAME.SAV.a1B2c3", true},      {"RULES.SAV.XXXXXX", true},    {"PREFS.SAV.bak.Zz0099", true},
        {"GAME.SAV", false},            {"GAME.SAV.bak", false},       {"GAME.SAV.abc", false},
        {"GAME.SAV.abcdefg", false},    {"GAME.SAV.ab-def", false},    {"OTHER.SAV.abcdef", false},
        {"game.sav.abcdef", false},     {".fizzant.lock", false},
    };
    for (const auto& [name, ours] : names) EXPECT_EQ(IsSaveTemporaryName(name), ours) << name;

    testing::TempFolder dir;
    for (const auto& [name, ours] : names) testing::WriteFile(dir / name, Bytes{1, 2});
    ::chmod((dir / "GAME.SAV.a1B2c3").c_str(), 0600);
    // Only regular files go: not a folder or a link of that name.
    fs::create_directory(dir / "GAME.SAV.qwerty");
    fs::create_symlink(dir / "GAME.SAV", dir / "RULES.SAV.link12");
    std::vector<std::string> removed = RemoveStaleTemporaries(dir.Path());
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<std::string>{"GAME.SAV.a1B2c3", "PREFS.SAV.bak.Zz0099", "RULES.SAV.XXXXXX"}));
    for (const auto& [name, ours] : names) EXPECT_EQ(fs::exists(dir / name), !ours) << name;
    EXPECT_TRUE(fs::is_directory(dir / "GAME.SAV.qwerty"));
    EXPECT_TRUE(fs::is_symlink(dir / "RULES.SAV.link12"));
}

// What a process's address space holds now, in bytes.
rlim_t AddressSpaceInUse() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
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
    std::filesystem::resize_file(big, 24 << 20);
    // Many tiny levels: a tag each, then nothing, which the reader takes as
    // records until the data ends; their entries need far more memory.
    Bytes many = testing::Hex("52 5F DF 01 | FF FF FF 7F");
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
            limit.rlim_cur = limit.rlim_max = AddressSpaceInUse() + (8 << 20);
            setrlimit(RLIMIT_AS, &limit);
            try {
                _exit(c.read() ? 0 : 1);
            } catch (...) {
                _exit(2);  // it escaped
            }
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name << ": status " << status;
    }
#endif
}

TEST(SaveFile, OneGameHoldsTheFolder) {
    testing::TempFolder dir, elsewhere;
    std::optional<SaveFolderLock> first(std::in_place, dir.Path());
    EXPECT_EQ(first->Result(), SaveFolderLock::State::Held);
    {
        const SaveFolderLock second(dir.Path());
        EXPECT_EQ(second.Result(), SaveFolderLock::State::HeldElsewhere);
        EXPECT_FALSE(second.Problem().empty());
        EXPECT_TRUE(SaveFolderLock(elsewhere.Path()).Held());
    }
    // Another process sees it held too.
    const pid_t child = ::fork();
    if (child == 0) _exit(SaveFolderLock(dir.Path()).Result() == SaveFolderLock::State::HeldElsewhere ? 0 : 1);
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    first.reset();  // the lock goes with its holder; the file stays
    EXPECT_TRUE(std::filesystem::exists(dir / SaveFolderLock::kLockFileName));
    EXPECT_TRUE(SaveFolderLock(dir.Path()).Held());
    // No folder to put the lock file in: nobody holds it.
    EXPECT_EQ(SaveFolderLock(dir / "missing").Result(), SaveFolderLock::State::Unavailable);
}

}  // namespace
}  // namespace fizzant
