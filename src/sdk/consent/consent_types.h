#pragma once
// What the consent flow and its steps share: the SDK's ready status, the flow's
// settings and texts, the shared context and the completion a step hands back.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

class ConsentManager;

// What the consent service knows about the user once it is ready.
struct ConsentStatus {
    bool shouldCollectConsent = false;
    // The user's location asks for a consent banner (or is unknown).
    bool isRequestLocationInEeaOrUnknown = false;
    std::vector<std::string> consents;
    std::string countryCode;
    std::string regionCode;
};

// How the service is set up before it initialises.
struct ConsentSdkConfig {
    std::string settingsId;
    int initTimeoutMs = 10000;
    int requestTimeoutMs = 10000;
    bool debugMode = false;
    bool consentMediation = false;
    bool disableAndroidBackButton = false;
    std::string objectName;
};

// The flow's settings asset: the identifier of the service's settings.
struct ConsentFlowSettings {
    std::string settingsId;
};

// The flow's texts (its localisation), for steps that show something.
struct ConsentTexts {
    std::string language = "zh";
};

// The flow's shared state, handed to every step in turn.
struct ConsentContext {
    ConsentManager* sdk = nullptr;
    std::optional<ConsentStatus> status;
    bool initError = false;
};

// A step's work; the flow goes on to the next step once it is complete.
class StepTask {
  public:
    static std::shared_ptr<StepTask> Completed() {
        auto t = std::make_shared<StepTask>();
        t->Complete();
        return t;
    }
    void Complete() { _completed = true; }
    bool IsCompleted() const { return _completed; }

  private:
    bool _completed = false;
};

}  // namespace sdk
