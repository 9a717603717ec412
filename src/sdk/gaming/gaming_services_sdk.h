#pragma once
// The gaming-services platform stand-in: initialised with an environment name, it
// answers success or failure (a knob) and writes the attempt as a JSON line to
// "gaming_services.jsonl" in the services' folder. The answer comes back through the
// main thread's queue, as a platform's completion would.
#include <functional>
#include <stdexcept>
#include <string>

namespace sdk {

struct GamingServicesOptions {
    std::string environmentName;
};

class GamingServicesSdk {
  public:
    static constexpr const char* FileName = "gaming_services.jsonl";
    // `done` gets an empty text on success, else the failure's message.
    using Done = std::function<void(const std::string& error)>;

    // Throws std::invalid_argument for an empty environment name, as the platform does.
    static void InitializeAsync(const GamingServicesOptions& options, Done done);
    static bool IsInitialized();
    // Non-empty: every initialisation fails with this message.
    static void SetFailure(std::string message);
    static void Reset();
};

}  // namespace sdk
