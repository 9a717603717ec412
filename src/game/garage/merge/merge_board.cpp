/*
 * Converts between the saved text and cell levels, and works out progress, prices and free cells
 * from the arguments alone; nothing is kept between calls. Loading is all or nothing: the first
 * bad field drops the whole text and yields an empty board with the reason.
 */
#include "game/garage/merge/merge_board.h"

#include <algorithm>
#include <charconv>

namespace CarsMerge {

namespace {

// The whole field must be used up: "3x" stops at the x, and an empty field, a leading space or a
// number too large for int fails too. "-1" passes here.
std::optional<int> ParseLevel(std::string_view field) {
    int value = 0;
    const char* end = field.data() + field.size();
    auto [at, error] = std::from_chars(field.data(), end, value);
    if (error != std::errc() || at != end || field.empty()) return std::nullopt;
    return value;
}

LoadedBoard EmptyBoard(int cellCount, std::string problem) {
    return {std::vector<int>(static_cast<std::size_t>(cellCount), EmptyCell), std::move(problem)};
}

}  // namespace

LoadedBoard ParseBoard(std::string_view saved, int cellCount) {
    if (cellCount <= 0) return {{}, std::nullopt};
    if (saved.empty()) {
        LoadedBoard board{std::vector<int>(static_cast<std::size_t>(cellCount), EmptyCell),
                          std::nullopt};
        // With four cells or fewer there is no fifth cell, so a new player's board stays empty.
        if (cellCount > FirstCarCell) board.cells[FirstCarCell] = 0;
        return board;
    }
    std::vector<int> cells;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = saved.find(',', from);
        const std::string_view field = saved.substr(
            from, comma == std::string_view::npos ? std::string_view::npos : comma - from);
        const std::optional<int> level = ParseLevel(field);
        if (!level)
            return EmptyBoard(
                cellCount, "field " + std::to_string(cells.size() + 1) + " is not a whole number");
        if (*level < EmptyCell)
            return EmptyBoard(cellCount,
                              "field " + std::to_string(cells.size() + 1) + " is below -1");
        cells.push_back(*level);
        // The loop ends only after the field is stored, so the text after the last comma counts
        // too: "1,2," has an empty third field and is refused.
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    if (static_cast<int>(cells.size()) != cellCount)
        return EmptyBoard(cellCount, std::to_string(cells.size()) + " fields for " +
                                         std::to_string(cellCount) + " cells");
    return {std::move(cells), std::nullopt};
}

std::string FormatBoard(const std::vector<int>& cells) {
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) out += ',';
        out += std::to_string(cells[i]);
    }
    return out;
}

// Both formulas meet at 1.0 for 7 purchases. 3 gives about 0.43, 9 gives 1.5, 11 gives 2.0.
float FillValue(int spawnCount) {
    // Seven purchases for the first step up, then four for each further one.
    if (spawnCount < 7) return static_cast<float>(spawnCount) / 7.0f;
    return 1.0f + static_cast<float>(spawnCount - 7) * 0.25f;
}

// The cast drops the fraction: counts 0 to 6 sell level 0, 7 to 10 level 1, 11 to 14 level 2.
int PurchaseLevel(int spawnCount) { return static_cast<int>(FillValue(spawnCount)); }

int PriceFor(const std::vector<int>& prices, int spawnCount) {
    if (prices.empty()) return 0;
    const int last = static_cast<int>(prices.size()) - 1;
    // With prices {10, 20, 30}, a count of 5 is clamped to index 2 and costs 30; a negative count
    // takes the first price.
    return prices[static_cast<std::size_t>(std::clamp(spawnCount, 0, last))];
}

std::vector<int> FreeCells(const std::vector<int>& cells) {
    std::vector<int> free;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i] == EmptyCell) free.push_back(static_cast<int>(i));
    return free;
}

int HighestLevel(const std::vector<int>& cells) {
    int top = 0;
    for (int level : cells) top = std::max(top, level);
    return top;
}

}  // namespace CarsMerge
