#pragma once
// One run of the game: the engine, the saved store, the shared random sequence and
// the build list, set up the same way for the program, the tests and the benchmarks.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"

struct ServiceSettings;

struct SessionOptions {
    bool headless = true;
    std::string assetDir;                // empty: the shipped assets
    std::optional<std::string> dataDir;  // empty: the default data folder
    std::uint64_t seed = 1;
    bool persistentStore = true;  // false: an in-memory store (tests)
    std::string recordAudio;      // a WAV file the whole mix is written to; "" none
    // Changes to the outside services' settings of assets/settings.json (tests' knobs).
    std::function<void(ServiceSettings&)> serviceSettings;
};

class GameSession {
  public:
    explicit GameSession(const SessionOptions& options);
    ~GameSession();

    // Reads assets/build.json and asks for the first scene; throws ContentError
    // when the build list is missing, malformed or names no level scene. A level scene
    // that holds no race throws ContentError when it loads.
    void Start();
    engine::Engine& engine() { return *_engine; }

  private:
    std::unique_ptr<engine::Engine> _engine;
    engine::EventHandle _firstSceneHandle = 0;
    engine::EventHandle _levelCheckHandle = 0;
};
