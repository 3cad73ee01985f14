#pragma once
// A (column, row) pair naming one board cell.
#include <cstdint>

namespace fizzant {

struct CellCoord {
    int32_t col = 0;
    int32_t row = 0;
    constexpr bool operator==(const CellCoord&) const = default;
};

}  // namespace fizzant
