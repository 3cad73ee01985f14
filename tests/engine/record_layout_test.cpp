// The board cell and moving bubble records as GAME.SAV stores them: their
// offsets are fixed at compile time; here the bytes themselves.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/MovingBubble.h"

namespace fizzant {
namespace {

template <typename T>
std::array<uint8_t, sizeof(T)> Bytes(const T& value) {
    std::array<uint8_t, sizeof(T)> bytes{};
    std::memcpy(bytes.data(), &value, sizeof(T));
    return bytes;
}

int32_t Int32At(const uint8_t* p) {
    return static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
}

TEST(RecordLayout, HexCellBytesWithZeroPadding) {
    HexCell cell;
    cell.Init(7, -14);
    cell.settled = 1;
    cell.animFrame = 2;
    cell.redraw = 2;
    const auto bytes = Bytes(cell);
    EXPECT_EQ(Int32At(&bytes[0]), -14);
    EXPECT_EQ(Int32At(&bytes[4]), 1);
    EXPECT_EQ(Int32At(&bytes[8]), 2);
    EXPECT_EQ(Int32At(&bytes[36]), 2);
    EXPECT_EQ(Int32At(&bytes[40]), 7);
    EXPECT_EQ(bytes[32], cell.facing);
    double phase = 0.0;
    std::memcpy(&phase, &bytes[16], 8);
    EXPECT_EQ(phase, -0.1);
    // Padding goes to the file as zero.
    for (const size_t i : {12u, 13u, 14u, 15u, 33u, 34u, 35u, 44u, 45u, 46u, 47u}) EXPECT_EQ(bytes[i], 0) << i;
}

TEST(RecordLayout, MovingBubbleBytesAndFreshRecord) {
    MovingBubble b;
    EXPECT_EQ(b.state, MoverState::Dead);
    EXPECT_EQ(b.timer, 0);
    b.pos = {2.5, -1.0};
    b.cell.Init(Content::Wild, 12);
    b.SetState(MoverState::Docking);
    b.target = {6, 9};
    b.timer = 450;
    b.SetState(MoverState::Docking);  // the same state keeps the timer
    EXPECT_EQ(b.timer, 450);
    b.prevPos = {2.0, -0.5};
    const auto bytes = Bytes(b);
    double x = 0.0;
    std::memcpy(&x, &bytes[0], 8);
    EXPECT_EQ(x, 2.5);
    EXPECT_EQ(Int32At(&bytes[16 + 40]), Content::Wild);
    EXPECT_EQ(Int32At(&bytes[16 + 0]), 0);  // a wild bubble holds no creature
    EXPECT_EQ(Int32At(&bytes[64]), 2);
    EXPECT_EQ(Int32At(&bytes[68]), 6);
    EXPECT_EQ(Int32At(&bytes[72]), 9);
    EXPECT_EQ(Int32At(&bytes[76]), 450);
    std::memcpy(&x, &bytes[88], 8);
    EXPECT_EQ(x, -0.5);
    b.SetState(MoverState::Settling);
    EXPECT_EQ(b.timer, 0);
}

}  // namespace
}  // namespace fizzant
