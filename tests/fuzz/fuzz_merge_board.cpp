// The saved merge board string ("carsMergeData"): a damaged or hand-edited save either
// reads as a board of the asked size or is refused, and what reads saves back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/garage/merge/merge_board.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int cellCount = 10;  // the garage's board
    const std::string_view saved(reinterpret_cast<const char*>(data), size);
    const CarsMerge::LoadedBoard board = CarsMerge::ParseBoard(saved, cellCount);
    if (static_cast<int>(board.cells.size()) != cellCount) __builtin_trap();
    for (const int level : board.cells)
        if (level < -1) __builtin_trap();  // -1 is an empty cell, 0 and up a car
    const CarsMerge::LoadedBoard again =
        CarsMerge::ParseBoard(CarsMerge::FormatBoard(board.cells), cellCount);
    if (again.problem || again.cells != board.cells) __builtin_trap();
    return 0;
}
