#pragma once
// FNV-1a over 64 bits: a quick fingerprint of bytes for the replays' digests
// and checksums. It finds a changed byte; it is no defence against a forger.
#include <cstddef>
#include <cstdint>
#include <span>

namespace fizzant {

class Fnv1a {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ULL;
    }
    // A value's bytes as they lie in memory (little-endian on every machine we build for).
    template <typename T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
    uint64_t Result() const { return value_; }

private:
    uint64_t value_ = 0xcbf29ce484222325ULL;
};

inline uint64_t Fnv1a64(std::span<const uint8_t> bytes) {
    Fnv1a h;
    h.Bytes(bytes.data(), bytes.size());
    return h.Result();
}

}  // namespace fizzant
