#pragma once
// Knobs that let tests drive every path of the remote configuration: slow answers,
// failed fetches, fetches that stay pending. All times are seconds of the service's
// clock (virtual in headless runs), so nothing waits on the wall clock.

namespace sdk {

enum class FetchFault {
    None,
    // No request is made; the fetch ends faulted with status Failure.
    Failure,
    // No request is made; the fetch ends (not faulted) with the status still Pending.
    Pending,
    // No request is made; the completion arrives with a task that has not finished.
    Unfinished,
};

struct RemoteConfigFaults {
    // A completion is held back until the clock reads its start time plus this, even
    // when the answer came sooner: a fetch sent at t ends no earlier than t + latency.
    double fetchLatencySeconds = 0.0;
    double defaultsLatencySeconds = 0.0;
    double activateLatencySeconds = 0.0;
    FetchFault fetchFault = FetchFault::None;
};

}  // namespace sdk
