/*
 * Builds preference files from hex strings, reads them with ReadPreferences and compares the
 * outcome with Expected(), the object those bytes stand for. The bytes run in a fixed order: head,
 * music section, player name, end mark; the variants patch, cut or lengthen that sequence. Default
 * values matter as well, because they are what remains in a field when reading stops early or a
 * section is absent. The last test goes through real files in a temporary folder to check what
 * LoadPreferences and SavePreferences leave on disk.
 */
#include <gtest/gtest.h>

#include "rules/Preferences.h"
#include "tests/rules/fixtures/fixture_bytes.h"

namespace fizzant {
namespace {

using testing::Bytes;
using testing::Cat;
using testing::Hex;
using testing::Text;

// Tag, window 100,200,800,600, flags music and cursor, level 6, resolution 0,
// playfield 3, backdrop 5.
const char* const kHead =
    "0B 43 0E 01 | 64 00 00 00 C8 00 00 00 20 03 00 00 58 02 00 00 | 0A 00 00 00 |"
    "06 00 00 00 | 00 00 00 00 | 03 00 00 00 | 05 00 00 00";
// Music section: tag, off, "tunes".
const char* const kMusic = "99 F4 88 02 | 00 00 00 00 | 05 00 00 00 | 74 75 6E 65 73";
const char* const kNameAndEnd = "03 4B 69 6D | 0A 43 0E 01";  // "Kim", end mark

// Must stay in step with kHead, kMusic and kNameAndEnd. The flags value 0x0A has bits 1 and 3 set,
// which is why two of the four switches are true.
Preferences Expected() {
    Preferences p;
    p.windowRect = {100, 200, 800, 600};
    p.fullScreen = false;
    p.musicOn = true;
    p.soundOn = false;
    p.cursorVisible = true;
    p.selectedRuleSet = 6;
    p.resolution = 0;
    p.playfieldIndex = 3;
    p.backdropIndex = 5;
    p.musicPlayerOn = false;
    p.musicFolder = "tunes";
    p.playerName = "Kim";
    return p;
}

TEST(Preferences, CurrentLayoutByteForByte) {
    const Bytes file = Hex(std::string(kHead) + kMusic + kNameAndEnd);
    Preferences p;
    EXPECT_EQ(ReadPreferences(p, file), FileLoad::Read);
    EXPECT_EQ(p, Expected());
    EXPECT_EQ(WritePreferences(Expected()), file);

    // An empty player name is the single byte 0.
    Preferences unnamed;
    // A fresh Preferences already has a player name, so it has to be cleared to reach the empty
    // case.
    unnamed.playerName.clear();
    const Bytes written = WritePreferences(unnamed);
    EXPECT_EQ(Bytes(written.end() - 5, written.end()), Hex("00 0A 43 0E 01"));
}

TEST(Preferences, OldLayoutSkipsItsHighScores) {
    Bytes oldHead = Hex(kHead);
    // Little-endian, so this changes the tag from 0x010E430B to 0x010E430A, the same value that
    // serves as the end mark.
    oldHead[0] = 0x0A;
    Bytes scores;
    for (int i = 0; i < 25; ++i) scores = Cat({scores, Hex("10 27 00 00")});
    // 25 strings, one of them in the 2-byte length form and one wide.
    for (int i = 0; i < 23; ++i) scores = Cat({scores, Hex("03"), Text("Abc")});
    // FF announces a 2-byte length, here 0x012C = 300. FF FE FF announces 2-byte characters, here
    // one, "A". With the 23 short strings this makes 25; one miscounted byte would shift the
    // player name behind them.
    scores = Cat({scores, Hex("FF 2C 01"), testing::Repeat('x', 300), Hex("FF FE FF 01 41 00")});
    const Bytes file = Cat({oldHead, Hex(kMusic), scores, Hex(kNameAndEnd)});
    Preferences p;
    EXPECT_EQ(ReadPreferences(p, file), FileLoad::Read);
    EXPECT_EQ(p, Expected());
}

TEST(Preferences, Tags) {
    struct Case {
        const char* why;
        std::string hex;
        FileLoad result;
    };
    const Case cases[] = {
        {"first value 0", "00 00 00 00 | 64 00 00 00", FileLoad::UnknownTag},
        {"empty file", "", FileLoad::Damaged},
    };
    // Whether the tag is unknown or absent, the object must still equal a default one.
    for (const Case& c : cases) {
        Preferences p;
        EXPECT_EQ(ReadPreferences(p, Hex(c.hex)), c.result) << c.why;
        EXPECT_EQ(p, Preferences{}) << c.why;
    }

    // A music section with another tag stops after it: the player name follows.
    Preferences p;
    // The tag differs from kMusic's in its first byte, and no flag or folder follows, so both keep
    // their defaults.
    EXPECT_EQ(ReadPreferences(p, Hex(std::string(kHead) + "98 F4 88 02" + kNameAndEnd)), FileLoad::Read);
    Preferences expected = Expected();
    expected.musicPlayerOn = true;
    expected.musicFolder = "songs";
    EXPECT_EQ(p, expected);
}

TEST(Preferences, FlagsAndMusicFlag) {
    // Every flag bit set, the music player's flag any non-zero value.
    Bytes file = Hex(std::string(kHead) + kMusic + kNameAndEnd);
    // Offset 20 is the flags value: 4 bytes of tag plus 16 of window.
    file[20] = 0xFF;
    file[21] = 0xFF;
    // kHead is 40 bytes long and the section's tag takes 4, so this is the low byte of the music
    // player's flag.
    file[40 + 4] = 0x07;
    Preferences p;
    EXPECT_EQ(ReadPreferences(p, file), FileLoad::Read);
    EXPECT_TRUE(p.fullScreen && p.musicOn && p.soundOn && p.cursorVisible && p.musicPlayerOn);
    // Only the upper four bits remain set, and they must not switch anything on. The object is
    // reused, so the read also has to turn true back into false.
    file[20] = 0xF0;
    file[21] = 0x00;
    ReadPreferences(p, file);
    EXPECT_FALSE(p.fullScreen || p.musicOn || p.soundOn || p.cursorVisible);
}

TEST(Preferences, DamageKeepsWhatWasRead) {
    struct Case {
        const char* why;
        std::string hex;
    };
    // The lengths are -1, then 65536 with two bytes left, then 5 with two bytes left; the last
    // case has half of the 4-byte end mark. All four break after the head, so the head's values
    // must survive.
    const Case cases[] = {
        {"folder length negative", std::string(kHead) + "99 F4 88 02 01 00 00 00 FF FF FF FF" + kNameAndEnd},
        {"folder length beyond the end", std::string(kHead) + "99 F4 88 02 01 00 00 00 00 00 01 00 41 42"},
        {"cut inside the name", std::string(kHead) + kMusic + "05 4B 69"},
        {"no end mark", std::string(kHead) + kMusic + "03 4B 69 6D 0A 43"},
    };
    for (const Case& c : cases) {
        Preferences p;
        EXPECT_EQ(ReadPreferences(p, Hex(c.hex)), FileLoad::Damaged) << c.why;
        EXPECT_EQ(p.windowRect, (std::array<int32_t, 4>{100, 200, 800, 600})) << c.why;
        EXPECT_EQ(p.backdropIndex, 5) << c.why;
    }
    Preferences p;
    // Reading fails at the folder's length, so the folder and the name after it keep their
    // defaults.
    ReadPreferences(p, Hex(cases[0].hex));
    EXPECT_EQ(p.musicFolder, "songs");
    EXPECT_EQ(p.playerName, "Unknown");
    ReadPreferences(p, Hex(cases[3].hex));
    EXPECT_EQ(p.playerName, "Kim");  // everything but the end mark was there
}

TEST(Preferences, FilesAreKeptWhenUnusable) {
    testing::TempFolder dir;
    Preferences p;
    EXPECT_EQ(LoadPreferences(p, dir / "PREFS.SAV"), FileLoad::Missing);
    EXPECT_EQ(dir.FileCount(), 0u);

    const Bytes foreign = Hex("01 02 03 04 05 06 07 08");
    testing::WriteFile(dir / "PREFS.SAV", foreign);
    EXPECT_EQ(LoadPreferences(p, dir / "PREFS.SAV"), FileLoad::UnknownTag);
    EXPECT_EQ(testing::ReadFile(dir / "PREFS.SAV.bak"), foreign);

    // Saving must leave the earlier backup alone; the final count of two is the new file plus that
    // backup.
    ASSERT_TRUE(SavePreferences(Expected(), dir / "PREFS.SAV"));
    EXPECT_EQ(testing::ReadFile(dir / "PREFS.SAV.bak"), foreign);
    Preferences back;
    EXPECT_EQ(LoadPreferences(back, dir / "PREFS.SAV"), FileLoad::Read);
    EXPECT_EQ(back, Expected());
    EXPECT_EQ(dir.FileCount(), 2u);
}

}  // namespace
}  // namespace fizzant
