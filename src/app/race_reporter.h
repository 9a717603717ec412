#pragma once
// Watches the races of a run: presses start and continue where no player is at
// the controls, prints one line per won race and counts the wins.
#include <cstdint>
#include <functional>
#include <string>

class RaceReporter {
  public:
    explicit RaceReporter(std::function<void(const std::string&)> print)
        : _print(std::move(print)) {}
    // Call once per frame.
    void Tick(bool pressButtons);
    int wins() const { return _wins; }

  private:
    std::function<void(const std::string&)> _print;
    // Instance ids, not addresses: a new level's Game may reuse the old one's memory.
    std::uint64_t _startedGame = 0;
    std::uint64_t _reportedGame = 0;
    int _wins = 0;
};
