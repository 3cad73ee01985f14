#pragma once
// Save-file fixtures for the tests, written by hand as hexadecimal text so
// that the readers are checked against the format, not against our writer.
#include <cassert>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <csignal>

#include <stdlib.h>
#include <sys/resource.h>

namespace fizzant::testing {

using Bytes = std::vector<uint8_t>;

// "55 7A E4 00" -> bytes; spaces, newlines and '|' separators are ignored.
inline Bytes Hex(std::string_view text) {
    Bytes out;
    int nibble = -1;
    for (const char c : text) {
        int v;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        else continue;
        if (nibble < 0) {
            nibble = v;
        } else {
            out.push_back(static_cast<uint8_t>(nibble << 4 | v));
            nibble = -1;
        }
    }
    assert(nibble < 0 && "an odd number of hex digits");
    return out;
}

inline Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

inline Bytes Text(std::string_view s) { return Bytes(s.begin(), s.end()); }
inline Bytes Repeat(uint8_t byte, size_t count) { return Bytes(count, byte); }

// Doubles of the fixtures, as their IEEE bytes.
inline const char* const kHalf = "00 00 00 00 00 00 E0 3F";          // 0.5
inline const char* const kThreeQuarters = "00 00 00 00 00 00 E8 3F"; // 0.75
inline const char* const kPoint6 = "33 33 33 33 33 33 E3 3F";        // 0.6
inline const char* const kPoint4 = "9A 99 99 99 99 99 D9 3F";        // 0.4

// The default high-score table of a record tagged 0x00E47A55: five times
// score, empty name, round 0.
inline const char* const kDefaultScores =
    "40 9C 00 00 00 00 00 00 00 | 20 4E 00 00 00 00 00 00 00 | 10 27 00 00 00 00 00 00 00 |"
    "88 13 00 00 00 00 00 00 00 | D0 07 00 00 00 00 00 00 00";

// The built-in "Hard" as a level record (tag 0x00E47A55).
inline Bytes HardRecord() {
    return Cat({Hex("55 7A E4 00 | 04"), Text("Hard"), Hex(kThreeQuarters), Hex(kPoint6), Hex(kPoint4),
                Hex(kPoint4), Hex("07 00 00 00 | 07 00 00 00 | 03 00 00 00"), Hex(kHalf), Hex(kHalf),
                Hex(kHalf), Hex(kHalf), Hex("01 00 00 00"), Hex(kDefaultScores), Hex("54 7A E4 00")});
}

// A level record: the tag, a short name, the hex of items 3 to 14 (rates,
// counts, per-level rates, flags) and of the high-score entries, the end mark.
inline Bytes LevelRecord(std::string_view name, std::string_view body, std::string_view scores = kDefaultScores,
                         std::string_view tag = "55 7A E4 00") {
    assert(name.size() < 255);
    return Cat({Hex(tag), Bytes{static_cast<uint8_t>(name.size())}, Text(name), Hex(body), Hex(scores),
                Hex("54 7A E4 00")});
}

// Items 3 to 14 of the built-in "Normal" and "Easy".
inline const std::string kNormalBody = std::string(kHalf) + kHalf + kPoint4 + kPoint4 +
                                       "07 00 00 00 07 00 00 00 03 00 00 00" + kHalf + kHalf + kHalf + kHalf +
                                       "01 00 00 00";
inline const std::string kEasyBody = std::string("00 00 00 00 00 00 00 00 | 33 33 33 33 33 33 D3 3F |") +
                                     "9A 99 99 99 99 99 E9 3F | 00 00 00 00 00 00 00 00 |" +
                                     "06 00 00 00 07 00 00 00 03 00 00 00" + kHalf +
                                     "00 00 00 00 00 00 D0 3F 00 00 00 00 00 00 D0 3F" + kHalf + "00 00 00 00";

// RULES.SAV around the given records: tag, count, records, end mark.
inline Bytes RulesFile(const char* count, std::initializer_list<Bytes> records,
                       const char* tag = "52 5F DF 01") {
    Bytes out = Cat({Hex(tag), Hex(count)});
    for (const Bytes& r : records) out.insert(out.end(), r.begin(), r.end());
    const Bytes end = Hex("51 5F DF 01");
    out.insert(out.end(), end.begin(), end.end());
    return out;
}

inline void WriteFile(const std::filesystem::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh empty folder, removed with everything in it at the end of the test.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fizzant-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const char* name) const { return path_ / name; }
    size_t FileCount() const {
        size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(path_)) ++n;
        return n;
    }

private:
    std::filesystem::path path_;
};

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

}  // namespace fizzant::testing
