/*
 * Decodes and encodes the save format's little-endian values. Reads reach the data through Take,
 * which checks bounds, advances the position and sets the lasting failure flag; writes claim their
 * bytes through Extend and fill them in place. Values carry no type mark, so a loader must read
 * them in the order and with the types they were written. Strings alone have several length forms,
 * on which ReadLength and WriteString must agree.
 */
#include "base/Archive.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

#include "base/CodePage.h"

namespace fizzant {
namespace {

// Each byte is widened before its shift: as an int, p[3] << 24 would run into the sign bit from
// 0x80 up.
uint32_t LoadLE32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

uint16_t LoadLE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The marker of the wide string form, and of the 4-byte length.
constexpr uint16_t kWideMarker = 0xFFFE;
constexpr uint16_t kLongMarker = 0xFFFF;

}  // namespace

bool ArchiveReader::Take(size_t count, const uint8_t*& at) {
    // Comparing with Remaining() instead of testing pos_ + count keeps a huge count from
    // overflowing the sum. It also holds pos_ at or below the size, which the unsigned subtraction
    // in Remaining() needs. A refused read leaves pos_ and at unchanged.
    if (failed_ || count > Remaining()) {
        failed_ = true;
        return false;
    }
    at = bytes_.data() + pos_;
    pos_ += count;
    return true;
}

bool ArchiveReader::ReadUInt32(uint32_t& out) {
    const uint8_t* p;
    if (!Take(4, p)) return false;
    out = LoadLE32(p);
    return true;
}

bool ArchiveReader::ReadInt32(int32_t& out) {
    uint32_t u;
    if (!ReadUInt32(u)) return false;
    out = static_cast<int32_t>(u);
    return true;
}

bool ArchiveReader::ReadDouble(double& out) {
    const uint8_t* p;
    if (!Take(8, p)) return false;
    const uint64_t bits = static_cast<uint64_t>(LoadLE32(p)) | static_cast<uint64_t>(LoadLE32(p + 4)) << 32;
    out = std::bit_cast<double>(bits);
    return true;
}

// A length in one of its three forms; the wide marker may come first once.
bool ArchiveReader::ReadLength(uint32_t& length, bool& wide) {
    wide = false;
    // The second pass serves only the length behind a wide marker. Bytes FF FE FF 05 set wide on
    // the first pass and give 5 on the second; FF 2C 01 gives 300 at once.
    for (int pass = 0; pass < 2; ++pass) {
        const uint8_t* p;
        if (!Take(1, p)) return false;
        if (*p < 0xFF) {
            length = *p;
            return true;
        }
        if (!Take(2, p)) return false;
        const uint16_t word = LoadLE16(p);
        if (word == kWideMarker) {
            // Only one marker may stand before the real length.
            if (wide) break;
            wide = true;
            continue;
        }
        if (word != kLongMarker) {
            length = word;
            return true;
        }
        if (!Take(4, p)) return false;
        length = LoadLE32(p);
        return true;
    }
    failed_ = true;
    return false;
}

bool ArchiveReader::ReadString(std::string& out) {
    uint32_t length;
    bool wide;
    if (!ReadLength(length, wide)) return false;
    const size_t unit = wide ? 2 : 1;
    // Compare before multiplying: the length alone may exceed what is left.
    if (length > Remaining() / unit) {
        failed_ = true;
        return false;
    }
    const uint8_t* p;
    if (!Take(length * unit, p)) return false;
    if (!wide) {
        out.assign(reinterpret_cast<const char*>(p), length);
        return true;
    }
    std::u16string text(length, u'\0');
    for (uint32_t i = 0; i < length; ++i) text[i] = static_cast<char16_t>(LoadLE16(p + 2 * i));
    // The result can be shorter than length, since a surrogate pair becomes a single '?'.
    out = Utf16ToWindows1252(text);
    return true;
}

bool ArchiveReader::ReadBytes(std::span<uint8_t> out) {
    const uint8_t* p;
    if (!Take(out.size(), p)) return false;
    if (!out.empty()) std::memcpy(out.data(), p, out.size());
    return true;
}

bool ArchiveReader::ReadBytes(size_t count, std::string& out) {
    const uint8_t* p;
    if (!Take(count, p)) return false;
    out.assign(reinterpret_cast<const char*>(p), count);
    return true;
}

bool ArchiveReader::Skip(size_t count) {
    const uint8_t* p;
    return Take(count, p);
}

bool ArchiveReader::ReadCount(int32_t& out, size_t minItemBytes) {
    int32_t count;
    if (!ReadInt32(count)) return false;
    // The count itself is already consumed, so Remaining() covers what follows it: with 40 bytes
    // left and 8 per item, 5 passes and 6 fails. A minItemBytes of 0 leaves only the sign check.
    if (count < 0 || (minItemBytes > 0 && static_cast<size_t>(count) > Remaining() / minItemBytes)) {
        failed_ = true;
        return false;
    }
    out = count;
    return true;
}

// The writer keeps room ahead of what it wrote, so that each value is one
// copy into place: a level list writes a few values per field of each level.
uint8_t* ArchiveWriter::Extend(size_t count) {
    // Growth at least doubles the buffer, so small writes rarely resize: a full 68 bytes asked for
    // 4 more become max(136, 72) + 64 = 200. Resizing can move the data, so pointers from an
    // earlier Extend must not be used afterwards.
    if (bytes_.size() - size_ < count) bytes_.resize(std::max(bytes_.size() * 2, size_ + count) + 64);
    uint8_t* at = bytes_.data() + size_;
    size_ += count;
    return at;
}

void ArchiveWriter::WriteUInt32(uint32_t value) {
    uint8_t* at = Extend(4);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

void ArchiveWriter::WriteInt32(int32_t value) { WriteUInt32(static_cast<uint32_t>(value)); }

void ArchiveWriter::WriteDouble(double value) {
    const auto bits = std::bit_cast<uint64_t>(value);
    uint8_t* at = Extend(8);
    for (int i = 0; i < 8; ++i) at[i] = static_cast<uint8_t>(bits >> (8 * i));
}

void ArchiveWriter::WriteString(std::string_view text) {
    const size_t length = text.size();
    assert(length <= UINT32_MAX && "a string of the archive holds at most 4 GiB");
    // The reader takes byte FF as an escape and word FFFE as the wide marker, so neither may stand
    // for a length. Thus 254 is written as FE, 255 as FF FF 00, and 65534 in the 4-byte form.
    if (length < 0xFF) {
        *Extend(1) = static_cast<uint8_t>(length);
    } else if (length < kWideMarker) {
        uint8_t* at = Extend(3);
        at[0] = 0xFF;
        at[1] = static_cast<uint8_t>(length);
        at[2] = static_cast<uint8_t>(length >> 8);
    } else {
        uint8_t* at = Extend(3);
        at[0] = at[1] = at[2] = 0xFF;
        WriteUInt32(static_cast<uint32_t>(length));
    }
    WriteBytes(text);
}

// One copy of the whole block: a saved game's board is 57,600 bytes.
void ArchiveWriter::WriteBytes(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return;
    // The source must lie outside this writer's own buffer, which Extend may move.
    std::memcpy(Extend(bytes.size()), bytes.data(), bytes.size());
}

std::span<uint8_t> ArchiveWriter::WriteBlock(std::span<const uint8_t> bytes) {
    uint8_t* at = Extend(bytes.size());
    if (!bytes.empty()) std::memcpy(at, bytes.data(), bytes.size());
    return {at, bytes.size()};
}

void ArchiveWriter::WriteBytes(std::string_view bytes) {
    WriteBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace fizzant
