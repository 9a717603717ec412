#pragma once
// Prints one line each time the player leaves the garage for the race: the shown
// level, the cars bought and the merges made since the last such line, the highest
// merge level on the board and the coin balance.
#include <functional>
#include <string>

class GarageReporter {
  public:
    explicit GarageReporter(std::function<void(const std::string&)> print);
    ~GarageReporter();
    GarageReporter(const GarageReporter&) = delete;
    GarageReporter& operator=(const GarageReporter&) = delete;

    // Call once per frame.
    void Tick();
    int visits() const { return _visits; }
    int bought() const { return _totalBought; }
    int merged() const { return _totalMerged; }

  private:
    std::function<void(const std::string&)> _print;
    bool _open = false;
    int _bought = 0;
    int _merged = 0;
    int _top = 0;
    int _visits = 0;
    int _totalBought = 0;
    int _totalMerged = 0;
};
