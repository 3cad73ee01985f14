#pragma once
// The archive encoding of the save files: a sequential stream of
// little-endian values with no header of its own.
//
//   int32, uint32  4 bytes, little-endian, two's complement
//   double         8 bytes, IEEE 754 binary64, little-endian
//   string         a length L, then L bytes of Windows-1252 text:
//                    L < 255            one byte L
//                    255 <= L < 65534   0xFF, then L in 2 bytes
//                    L >= 65534         0xFF, 0xFF 0xFF, then L in 4 bytes
//                  Readers also take the wide form of other writers: 0xFF,
//                  0xFE 0xFF, then a length as above and L UTF-16LE units,
//                  converted to Windows-1252.
//   raw block      the bytes of a record, no length
//
// Save files are untrusted: every read is bounds-checked and reports failure
// instead of reading past the end. After the first failed read the reader
// stays failed and every later read fails without touching its output, so a
// loader can read field by field and check once. A count or length larger
// than what is left of the data is a failed read, so nothing is ever
// allocated beyond the size of the file.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fizzant {

// What came of reading one saved object, which begins with a tag of its own.
enum class RecordRead {
    Complete,    // the whole object was read
    UnknownTag,  // its tag was not accepted: nothing after it was read, the values stay
    FileError,   // the data ended or failed inside it; the values read so far stay
};

class ArchiveReader {
public:
    explicit ArchiveReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    explicit ArchiveReader(std::vector<uint8_t>&&) = delete;  // the bytes must outlive the reader

    bool Ok() const { return !failed_; }      // no read has failed yet
    size_t Position() const { return pos_; }  // bytes consumed
    size_t Remaining() const { return bytes_.size() - pos_; }

    // Each read stores into `out` only when it succeeds.
    bool ReadUInt32(uint32_t& out);
    bool ReadInt32(int32_t& out);
    bool ReadDouble(double& out);
    bool ReadString(std::string& out);       // all length forms and the wide form
    bool ReadBytes(std::span<uint8_t> out);  // a raw block of exactly out.size() bytes
    bool ReadBytes(size_t count, std::string& out);
    bool Skip(size_t count);

    // A count that announces `count` items of at least `minItemBytes` bytes
    // each: fails when it is negative or the items cannot fit in what is left.
    bool ReadCount(int32_t& out, size_t minItemBytes);

    void Fail() { failed_ = true; }  // a caller found the data unusable

private:
    bool Take(size_t count, const uint8_t*& at);
    bool ReadLength(uint32_t& length, bool& wide);

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    bool failed_ = false;
};

class ArchiveWriter {
public:
    void WriteUInt32(uint32_t value);
    void WriteInt32(int32_t value);
    void WriteDouble(double value);
    void WriteString(std::string_view text);  // the shortest 8-bit length form
    void WriteBytes(std::span<const uint8_t> bytes);
    void WriteBytes(std::string_view bytes);
    // WriteBytes that tells where the bytes went, for the writer to amend
    // (valid until the next write).
    std::span<uint8_t> WriteBlock(std::span<const uint8_t> bytes);
    // Room for this many bytes in all, made at once.
    void Reserve(size_t bytes) {
        if (bytes_.size() < bytes) bytes_.resize(bytes);
    }

    std::vector<uint8_t> Bytes() const { return {bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(size_)}; }
    std::vector<uint8_t> Take() {
        bytes_.resize(size_);
        size_ = 0;
        return std::move(bytes_);
    }

private:
    uint8_t* Extend(size_t count);  // room for `count` more bytes, counted as written
    std::vector<uint8_t> bytes_;    // [0, size_) written; the rest is room ahead
    size_t size_ = 0;
};

}  // namespace fizzant
