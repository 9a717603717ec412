#pragma once
// The merge board's rules as plain functions of the cell levels: the saved board text,
// the purchase price and the level of the next car sold, the free cells and the top
// level. The board component and its tests share them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CarsMerge {

// A cell's level when it holds no car.
inline constexpr int EmptyCell = -1;
// The player's model list has this many models; a level wears model level mod this.
inline constexpr int ModelCount = 20;
// Where a new player's first car stands.
inline constexpr int FirstCarCell = 4;

struct LoadedBoard {
    std::vector<int> cells;
    // Why the saved text could not be used (the board then starts empty); none when
    // it was read as it was.
    std::optional<std::string> problem;
};

// The saved board text into one level per cell. No text at all gives a new player's
// board (one level-0 car in the fifth cell). A text with a different number of fields
// than cells, a field that is not a whole number, or a level below -1 gives an empty
// board and says why.
LoadedBoard ParseBoard(std::string_view saved, int cellCount);
// The levels joined by commas, no spaces: "-1,-1,0".
std::string FormatBoard(const std::vector<int>& cells);

// Purchase progress after `spawnCount` purchases: its whole part is the level of the
// next car sold, the fraction the way toward the one after.
float FillValue(int spawnCount);
int PurchaseLevel(int spawnCount);
// The price of the purchase after `spawnCount` earlier ones; the last entry holds for
// every later purchase. 0 for an empty table.
int PriceFor(const std::vector<int>& prices, int spawnCount);

std::vector<int> FreeCells(const std::vector<int>& cells);
// The highest level on the board, at least 0.
int HighestLevel(const std::vector<int>& cells);

// The model a car of `level` wears, and the number on its label.
inline int ModelOf(int level) { return level % ModelCount; }
inline long long LabelOf(int level) { return static_cast<long long>(level) + 1; }

}  // namespace CarsMerge
