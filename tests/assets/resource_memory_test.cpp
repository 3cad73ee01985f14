// The resources' memory given back: every resource reads the same bytes
// afterwards, and giving it back again changes nothing either.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "assets/Resources.h"

namespace fizzant {
namespace {

uint64_t Digest(std::span<const uint8_t> bytes) {
    uint64_t h = 1469598103934665603u;
    for (const uint8_t b : bytes) h = (h ^ b) * 1099511628211u;
    return h;
}

std::vector<uint64_t> Digests() {
    std::vector<uint64_t> all;
    for (const std::span<const EmbeddedResource> list : {BitmapResources(), WaveResources()}) {
        for (const EmbeddedResource& r : list) all.push_back(Digest(r.Bytes()));
    }
    return all;
}

TEST(ResourceMemory, GivenBackTheResourcesReadTheSame) {
    const std::vector<uint64_t> before = Digests();
    ASSERT_FALSE(before.empty());
    for (int round = 0; round < 2; ++round) {
        ReleaseResourceMemory();
        EXPECT_EQ(Digests(), before) << "after giving the memory back " << round + 1 << " time(s)";
    }
}

}  // namespace
}  // namespace fizzant
