#pragma once
// The fuzzers' compact form of GAME.SAV. A saved game is mostly its board:
// 1200 cells of 48 bytes, most of them alike. Mutating those 57,600 bytes
// raw spends the fuzzer's time on copies, so its inputs carry the board as
// one cell for the playing field and one for the storage around it, then
// the cells that differ:
//
//   the items before the board, exactly as in the file (85 bytes)
//   the cell every playing-field cell starts as (48 bytes): columns 1 to 20
//     of rows 1 to 20, one column fewer in the even rows, as a new game lays
//     out the largest field
//   the cell every other cell starts as (48 bytes)
//   the number of differing cells p (2 bytes, little-endian)
//   p times: the cell's index (2 bytes, modulo 1200) and its 48 bytes
//   the items after the board, exactly as in the file
//
// Expanded, that is a file as the game writes it. An input that ends early
// gives a file that ends at the same place: inside the items before the
// board, or inside the board.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace fizzant::fuzz {

inline constexpr size_t kBeforeBoard = 4 + 11 * 4 + 2 * 8 + 2 * 4 + 8 + 5;
inline constexpr size_t kCells = 1200;
inline constexpr size_t kCellBytes = 48;
inline constexpr size_t kRows = 30;

inline bool InPlayingField(size_t cell) {
    const size_t col = cell / kRows, row = cell % kRows;
    return row >= 1 && row <= 20 && col >= 1 && col <= (row % 2 == 1 ? 20u : 19u);
}

// The field's cells as runs of neighbours in storage order: first, count.
inline const std::vector<std::pair<size_t, size_t>>& FieldRuns() {
    static const std::vector<std::pair<size_t, size_t>> runs = [] {
        std::vector<std::pair<size_t, size_t>> r;
        for (size_t cell = 0; cell < kCells; ++cell) {
            if (!InPlayingField(cell)) continue;
            if (!r.empty() && r.back().first + r.back().second == cell) {
                ++r.back().second;
            } else {
                r.push_back({cell, 1});
            }
        }
        return r;
    }();
    return runs;
}

inline std::vector<uint8_t> ExpandGameSave(const uint8_t* data, size_t size) {
    if (size <= kBeforeBoard) return {data, data + size};
    std::vector<uint8_t> file(data, data + kBeforeBoard);
    size_t at = kBeforeBoard;
    const auto cutInBoard = [&] {
        file.resize(kBeforeBoard + kCells / 2 * kCellBytes);
        return file;
    };
    if (size - at < 2 * kCellBytes + 2) return cutInBoard();
    file.reserve(kBeforeBoard + kCells * kCellBytes + size);
    file.resize(kBeforeBoard + kCells * kCellBytes);
    uint8_t* board = file.data() + kBeforeBoard;
    // The storage cell everywhere, copied in doubling blocks; then the
    // field's cell over each column's run of field rows.
    const uint8_t* field = data + at;
    std::memcpy(board, data + at + kCellBytes, kCellBytes);
    for (size_t done = 1; done < kCells; done *= 2) {
        std::memcpy(board + done * kCellBytes, board, std::min(done, kCells - done) * kCellBytes);
    }
    for (const auto& [first, run] : FieldRuns()) {
        uint8_t* start = board + first * kCellBytes;
        std::memcpy(start, field, kCellBytes);
        for (size_t done = 1; done < run; done *= 2) {
            std::memcpy(start + done * kCellBytes, start, std::min(done, run - done) * kCellBytes);
        }
    }
    at += 2 * kCellBytes;
    const size_t patches = (data[at] | (data[at + 1] << 8)) % (kCells + 1);
    at += 2;
    for (size_t p = 0; p < patches; ++p) {
        if (size - at < 2 + kCellBytes) return cutInBoard();
        const size_t cell = (data[at] | (data[at + 1] << 8)) % kCells;
        std::memcpy(board + cell * kCellBytes, data + at + 2, kCellBytes);
        at += 2 + kCellBytes;
    }
    file.insert(file.end(), data + at, data + size);
    return file;
}

}  // namespace fizzant::fuzz
