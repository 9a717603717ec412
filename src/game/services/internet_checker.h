#pragma once
// Whether the device is online, for the ad reports: every 5 s of game time it asks
// the configured probe address (1 s time-out) through the engine's web requests. With
// no address configured it reports no connection and sends nothing.
#include <memory>
#include <string>

#include "game/core/engine_names.h"

namespace engine {
class HttpClient;
}

class InternetChecker : public Component {
    SM_COMPONENT(InternetChecker, Component)
  public:
    static constexpr float ProbeInterval = 5.0f;
    static constexpr double ProbeTimeout = 1.0;

    // The latest probe succeeded; false until the first one has answered.
    static bool HasConnection() { return _hasConnection; }
    // Once per run, when the first scene is in: the probe object and its routine.
    static void Initialize();

    void Start() override;
    void OnDestroy() override;
    // Probes sent so far by this checker.
    int ProbesSent() const { return _sent; }
    int ProbesAnswered() const { return _answers; }

  private:
    Routine Probe();

    static inline bool _hasConnection = false;
    std::string _address;
    std::unique_ptr<engine::HttpClient> _http;
    bool _answered = false;
    int _sent = 0;
    int _answers = 0;
};
