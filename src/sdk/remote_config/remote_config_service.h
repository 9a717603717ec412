#pragma once
// The remote configuration service: A/B values fetched as one JSON document over HTTP
// from a configured address, with built-in defaults, a cache of the last fetched
// document, and its own file of activated values so they survive a restart.
//
// Every operation completes asynchronously. Completions are delivered only from
// Update(), which the main thread calls once per frame (after MainThread::RunPending,
// which brings the HTTP answers in), so callbacks may touch game state. A completion is
// never delivered after the service is destroyed.
//
// Lifecycle of values: SetDefaultsAsync sets the defaults; FetchAsync brings a fetched
// document; ActivateAsync makes the fetched document the active values and saves them.
// GetValue reads the active value of a key, else its default.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/remote_config/config_defaults.h"
#include "sdk/remote_config/config_value.h"
#include "sdk/remote_config/fetch_status.h"
#include "sdk/remote_config/remote_config_faults.h"
#include "sdk/remote_config/remote_config_task.h"

namespace engine {
class HttpClient;
}

namespace sdk {

class RemoteConfigService {
  public:
    // Seconds; the engine passes its real-time clock (virtual in headless runs).
    using Clock = std::function<double()>;
    using TaskCallback = std::function<void(const RemoteConfigTask&)>;
    // `activated` is false when there was no newly fetched document to activate.
    using ActivateCallback = std::function<void(const RemoteConfigTask&, bool activated)>;

    // A fetch within this long of the last successful one is answered from the cache.
    static constexpr double DefaultCacheExpirationSeconds = 12.0 * 60.0 * 60.0;
    static constexpr double DefaultRequestTimeoutSeconds = 10.0;

    // `address` may be empty: fetches then fail at once. Activated values are kept in
    // "remote_config.json" in `dataFolder` and read back here. Without `http` the
    // service makes its own client.
    RemoteConfigService(std::string address, std::filesystem::path dataFolder, Clock now,
                        std::shared_ptr<engine::HttpClient> http = nullptr);
    ~RemoteConfigService();
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    // Replaces all defaults when it completes.
    void SetDefaultsAsync(RemoteConfigDefaults defaults, TaskCallback done = {});
    // Fetches with the default cache span.
    void FetchAsync(TaskCallback done = {});
    // A cache age of zero always asks the server.
    void FetchAsync(double cacheExpirationSeconds, TaskCallback done = {});
    void ActivateAsync(ActivateCallback done = {});

    // The active (Remote) value, else the default (Default), else an empty Static value.
    ConfigValue GetValue(std::string_view key) const;
    ConfigInfo Info() const;

    // Delivers every completion whose time has come, in the order they became due.
    void Update();
    // Operations started and not delivered yet.
    std::size_t PendingOperations() const;
    // Fetches waiting for the server's answer (those answered wait for their latency).
    std::size_t RequestsInFlight() const;

    void SetFaults(const RemoteConfigFaults& faults);
    const RemoteConfigFaults& Faults() const;
    // The HTTP time-out of later fetches.
    void SetRequestTimeout(double seconds);

    const std::string& Address() const;

  private:
    struct State;
    std::shared_ptr<State> _state;
};

}  // namespace sdk
