/*
 * Checks ArchiveReader and ArchiveWriter against bytes spelled out by hand. Hex turns the spelled
 * bytes into a buffer, and a reader takes values from its front, each read returning success and
 * filling its argument. Strings carry a length prefix of one, two or four bytes, with a marker for
 * wide text. Failures are sticky: once a read has failed, later ones on that reader fail too and
 * leave their outputs as they were.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/Archive.h"
#include "tests/rules/fixtures/fixture_bytes.h"

namespace fizzant {
namespace {

using testing::Bytes;
using testing::Cat;
using testing::Hex;
using testing::Repeat;

TEST(Archive, Numbers) {
    // Numbers lie lowest byte first: FE FF FF FF is 0xFFFFFFFE, or -2. The first double is
    // 0xBFE0000000000000, which is -0.5; the second has every exponent bit set and a nonzero
    // fraction, so it is not a number.
    const Bytes bytes = Hex("FE FF FF FF | 55 7A E4 00 | 00 00 00 00 00 00 E0 BF | 01 00 00 00 00 00 F0 7F");
    ArchiveReader in(bytes);
    int32_t i = 0;
    uint32_t u = 0;
    double d = 0, nan = 0;
    EXPECT_TRUE(in.ReadInt32(i));
    EXPECT_TRUE(in.ReadUInt32(u));
    EXPECT_TRUE(in.ReadDouble(d));
    EXPECT_TRUE(in.ReadDouble(nan));
    EXPECT_EQ(i, -2);
    EXPECT_EQ(u, 0x00E47A55u);
    EXPECT_EQ(d, -0.5);
    EXPECT_TRUE(std::isnan(nan));  // taken as it stands
    EXPECT_EQ(in.Remaining(), 0u);

    ArchiveWriter out;
    out.WriteInt32(-2);
    out.WriteUInt32(0x00E47A55u);
    out.WriteDouble(-0.5);
    // Only the first 16 bytes (4 + 4 + 8) are compared, because the not-a-number value is read but
    // not written back.
    EXPECT_EQ(out.Bytes(), Bytes(bytes.begin(), bytes.begin() + 16));
}

// Each length form at its edges: the prefix the writer must produce and the
// reader must take.
TEST(Archive, StringLengthForms) {
    struct Case {
        size_t length;
        const char* prefix;
    };
    // FF is an escape, so 254 is the last length to fit one byte and 255 becomes FF plus two
    // bytes. Two bytes reach only to 65533: 65534 would give FF FE FF, the wide-text marker, so it
    // moves on to the four-byte form. 70000 is 0x00011170, hence 70 11 01 00.
    const Case cases[] = {
        {0, "00"},
        {1, "01"},
        {254, "FE"},
        {255, "FF FF 00"},
        {256, "FF 00 01"},
        {65533, "FF FD FF"},
        {65534, "FF FF FF FE FF 00 00"},
        {70000, "FF FF FF 70 11 01 00"},
    };
    for (const Case& c : cases) {
        const std::string text(c.length, 'q');
        const Bytes encoded = Cat({Hex(c.prefix), Repeat('q', c.length)});
        ArchiveWriter out;
        out.WriteString(text);
        EXPECT_EQ(out.Bytes(), encoded) << c.length;

        ArchiveReader in(encoded);
        // Starts non-empty so that the zero-length case proves an empty string replaces the old
        // text.
        std::string read = "old";
        EXPECT_TRUE(in.ReadString(read)) << c.length;
        EXPECT_EQ(read, text) << c.length;
        EXPECT_EQ(in.Remaining(), 0u);
    }

    // A 4-byte length below 65534 and a 2-byte one below 255 are read too.
    for (const char* prefix : {"FF FF FF 03 00 00 00", "FF 03 00"}) {
        const Bytes encoded = Cat({Hex(prefix), testing::Text("abc")});
        ArchiveReader in(encoded);
        std::string read;
        EXPECT_TRUE(in.ReadString(read)) << prefix;
        EXPECT_EQ(read, "abc");
    }
}

TEST(Archive, WideStrings) {
    struct Case {
        const char* hex;
        std::string expected;
    };
    // After the marker FF FE FF the length counts 16-bit units, not characters. The pair 3D D8 00
    // DE takes two of the three units in the last case, yet yields one '?'.
    const Case cases[] = {
        // 'H', e acute, the euro sign, a character beyond the code page.
        {"FF FE FF 04 | 48 00 E9 00 AC 20 00 01", "H\xE9\x80?"},
        {"FF FE FF 00", ""},
        // A surrogate pair is one character.
        {"FF FE FF 03 | 61 00 3D D8 00 DE", "a?"},
    };
    for (const Case& c : cases) {
        const Bytes bytes = Hex(c.hex);
        ArchiveReader in(bytes);
        std::string read;
        EXPECT_TRUE(in.ReadString(read)) << c.hex;
        EXPECT_EQ(read, c.expected) << c.hex;
        EXPECT_EQ(in.Remaining(), 0u);
    }

    // The wide form with a 2-byte and a 4-byte length.
    for (const char* prefix : {"FF FE FF FF 2C 01", "FF FE FF FF FF FF 2C 01 00 00"}) {
        // 2C 01 is 300 units, so 600 bytes of text must follow.
        Bytes encoded = Hex(prefix);
        for (int i = 0; i < 300; ++i) {
            encoded.push_back('z');
            encoded.push_back(0);
        }
        ArchiveReader in(encoded);
        std::string read;
        EXPECT_TRUE(in.ReadString(read)) << prefix;
        EXPECT_EQ(read, std::string(300, 'z'));
    }
}

TEST(Archive, FailedReads) {
    struct Case {
        const char* hex;
        const char* why;
    };
    // The wide length FF FF FF 7F is 2147483647 units, and doubling it for bytes gives 4294967294,
    // too much for a signed 32-bit number. The odd-byte case promises two units, four bytes, and
    // holds three.
    const Case cases[] = {
        {"05 61 62 63 64", "string shorter than its length"},
        {"FF 2C 01 61", "2-byte length beyond the end"},
        {"FF FF FF FF FF FF FF 61", "4-byte length of 4 GiB"},
        {"FF FE FF 02 61 00 62", "wide text with an odd byte short"},
        {"FF FE FF FF FF FF FF FF FF 7F", "wide length whose byte count overflows"},
        {"FF FE FF FF FE FF 01 61 00", "two wide markers"},
        {"FF FF", "length cut short"},
        {"FF FF FF 01 00", "4-byte length cut short"},
        {"", "nothing at all"},
    };
    for (const Case& c : cases) {
        const Bytes bytes = Hex(c.hex);
        ArchiveReader in(bytes);
        std::string read = "kept";
        EXPECT_FALSE(in.ReadString(read)) << c.why;
        EXPECT_FALSE(in.Ok()) << c.why;
        EXPECT_EQ(read, "kept") << c.why;
    }

    // Short numbers and raw blocks.
    const Bytes three = Hex("01 02 03");
    {
        ArchiveReader in(three);
        int32_t v = 7;
        EXPECT_FALSE(in.ReadInt32(v));
        EXPECT_EQ(v, 7);
    }
    {
        ArchiveReader in(three);
        uint8_t block[4] = {9, 9, 9, 9};
        EXPECT_FALSE(in.ReadBytes(block));
        EXPECT_EQ(block[0], 9);
        double d = 1.5;
        EXPECT_FALSE(in.ReadDouble(d));
        EXPECT_EQ(d, 1.5);
    }

    // After a failure every read fails and leaves its output alone, even
    // where the data would be there.
    const Bytes data = Hex("01 00 00 00 | 02 00 00 00");
    ArchiveReader in(data);
    // Eight good bytes are still unread here, so a reader that looked only at the remaining data
    // would store 1 in v.
    in.Fail();
    int32_t v = 5;
    EXPECT_FALSE(in.ReadInt32(v));
    EXPECT_EQ(v, 5);
}

TEST(Archive, CountsAreBoundedByTheData) {
    struct Case {
        const char* hex;
        size_t itemBytes;
        bool ok;
    };
    // A count passes when it is not negative and that many items fit in the bytes after it: 2 * 4
    // fits in 8, 3 * 4 does not. The product has to be worked out without wrapping, as 2147483647
    // * 96 is far beyond 32 bits. Zero passes with nothing left to read.
    const Case cases[] = {
        {"02 00 00 00 | 11 11 11 11 22 22 22 22", 4, true},
        {"03 00 00 00 | 11 11 11 11 22 22 22 22", 4, false},  // one item too many
        {"FF FF FF 7F | 11 11 11 11", 96, false},             // 2^31 - 1 records
        {"FF FF FF FF", 4, false},                            // negative
        {"00 00 00 00", 96, true},
    };
    for (const Case& c : cases) {
        const Bytes bytes = Hex(c.hex);
        ArchiveReader in(bytes);
        // No case encodes -7, so finding it afterwards shows that a refused count was not stored.
        int32_t count = -7;
        EXPECT_EQ(in.ReadCount(count, c.itemBytes), c.ok) << c.hex;
        if (!c.ok) {
            EXPECT_EQ(count, -7) << c.hex;
        }
    }
}

}  // namespace
}  // namespace fizzant
