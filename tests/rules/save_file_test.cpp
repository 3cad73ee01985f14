#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include "fixture_bytes.h"
#include "rules/SaveFile.h"

namespace fizzant {
namespace {

using testing::Bytes;

// Caps the size of any file this process writes, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // a failed write instead of a signal
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int);
};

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
    EXPECT_FALSE(ReadFileBytes(dir / "NONE.SAV", result));
    EXPECT_EQ(result, FileLoad::Missing);
    EXPECT_FALSE(ReadFileBytes(dir.Path(), result));
    EXPECT_EQ(result, FileLoad::Unopenable);

    const Bytes bytes(200000, 0x5A);  // more than one read's worth
    testing::WriteFile(dir / "BIG.SAV", bytes);
    const auto read = ReadFileBytes(dir / "BIG.SAV", result);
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

}  // namespace
}  // namespace fizzant
