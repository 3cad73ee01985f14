#pragma once
// Every creature the game knows, by its code: the friends 10..19 (13..17 the
// letters E X T R A), the crown 20 and the enemies -20..-7 (the odd ones come
// back). Each of them does something when it is freed and lands; any other
// code only lands. Tools and the manual list the creatures from here.
#include <array>
#include <cstdint>

namespace fizzant {

inline constexpr std::array<int32_t, 25> kCreatureCodes = {
    10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
    -20, -19, -18, -17, -16, -15, -14, -13, -12, -11, -10, -9, -8, -7,
};

}  // namespace fizzant
