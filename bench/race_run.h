#pragma once
// One headless race on the test track (Level 1), the autopilot at the player's stick, as
// `stunt-merge --headless` runs it, with its steady part (after the start's wheelspin,
// before anyone finishes) measured whole fixed step by whole fixed step. More bots can
// join the grid, and the same track and cars can be stepped on bare Bullet alongside.
#include <cstdint>

namespace bench {

struct RaceRun {
    int cars = 3;                // the level's own three, then bots on a grid around the start line
    bool untilAllFinish = true;  // otherwise the run ends with the steady part
    bool bare = true;            // also step the steady scene on bare Bullet
    std::uint64_t seed = 7;
};

struct RaceFigures {
    int cars = 0;
    double simSeconds = 0, wallSeconds = 0;
    double stepNs = 0;                         // our whole fixed step
    double bareSweepStepNs = 0;                // bare Bullet, the same sphere sweeps for the wheels
    double bareRayStepNs = 0;                  // bare Bullet, ray tests for the wheels
    double steps = 0;                          // in the steady part
    double countedSteps = 0, allocations = 0;  // from the start until the first finish
};

RaceFigures RunRace(const RaceRun& run);

}  // namespace bench
