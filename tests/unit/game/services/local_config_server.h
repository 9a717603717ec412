#pragma once
// A remote configuration server on this machine that answers "/config" with `body` (a
// test may change it between fetches), the scratch data folder the service keeps its
// values in, and services fetching from it on the game's clock.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/time.h"
#include "sdk/remote_config/remote_config_service.h"
#include "unit/engine/net/local_http_server.h"

namespace test_support {

class LocalConfigServer {
  public:
    // name: what the scratch folder is called after (unique per test file).
    LocalConfigServer(const std::string& name, std::string answer)
        : body(std::move(answer)),
          folder(std::filesystem::temp_directory_path() /
                 ("sm-" + name + "-" + std::to_string(::getpid()))) {}
    ~LocalConfigServer() { Stop(); }

    // False when the server could not listen.
    bool Start() {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        server.Routes().Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "application/json");
        });
        // One request per connection, so stopping the server never waits on an idle one.
        server.Routes().set_keep_alive_max_count(1);
        return server.Start();
    }
    void Stop() {
        server.Stop();
        std::filesystem::remove_all(folder);
    }

    // A service fetching "/config", each answer held back `latency` seconds of game time.
    std::shared_ptr<sdk::RemoteConfigService> Service(double latency = 0) const {
        auto service = std::make_shared<sdk::RemoteConfigService>(
            server.Url("/config"), folder, [] { return engine::Time::unscaledTime(); });
        sdk::RemoteConfigFaults faults;
        faults.fetchLatencySeconds = latency;
        service->SetFaults(faults);
        return service;
    }

    std::string body;
    const std::filesystem::path folder;
    LocalHttpServer server;
};

}  // namespace test_support
