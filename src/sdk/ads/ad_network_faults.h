#pragma once
// Knobs of the local ad network, so tests and the settings file can drive every path:
// empty fills, slow or failing loads, ads that fail to show, viewers who leave early.
// Rates are chances from 0 to 1; times are seconds of the engine's real-time clock
// (virtual in headless runs), so nothing waits on the wall clock.

namespace sdk {

struct AdNetworkFaults {
    // Share of loads that find an ad; the others fail with "no fill".
    double fillRate = 0.9;
    // From a load request to its answer (loaded or failed).
    double loadLatencySeconds = 1.5;
    // Share of loads that fail with a network error, before the fill is looked at.
    double loadFailureRate = 0.0;
    // Share of shows that fail to display.
    double showFailureRate = 0.0;
    // Share of shown ads that the viewer leaves early (before a rewarded ad pays).
    double cancelRate = 0.0;
};

}  // namespace sdk
