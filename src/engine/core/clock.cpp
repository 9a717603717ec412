/*
 * Sleeps until one target interval after the previous frame, then returns the measured time, so a
 * late frame reports its full length and is not made up for later.
 */
#include "engine/core/clock.h"

#include <thread>

namespace engine {

double RealClock::NextFrameDelta(int targetFrameRate) {
    const double target = 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60);
    if (!_started) {
        _started = true;
        _last = Clk::now();
        return target;
    }
    auto due =
        _last + std::chrono::duration_cast<Clk::duration>(std::chrono::duration<double>(target));
    if (Clk::now() < due) std::this_thread::sleep_until(due);
    auto now = Clk::now();
    double dt = std::chrono::duration<double>(now - _last).count();
    _last = now;
    return dt;
}

}  // namespace engine
