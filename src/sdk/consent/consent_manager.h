#pragma once
// The consent-management service, played locally. It is configured and initialised by
// a step of the consent flow, reports the user's status, runs the flow (a list of
// steps) and shows its own screens over the game: the consent screen at first launch
// (with the terms and privacy links, accept and decline) and the settings screen where
// the decision can be changed later. The decision is kept in its own storage.
//
// Completions and screens' results are delivered from Update(), which the main thread
// calls once per frame.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/consent/base_step.h"
#include "sdk/consent/consent_faults.h"
#include "sdk/consent/consent_store.h"
#include "sdk/consent/consent_types.h"

namespace engine {
class GameObject;
}

namespace sdk {

class ConsentManager {
  public:
    using Clock = std::function<double()>;
    using ReadyCallback = std::function<void(const ConsentStatus&)>;
    using ErrorCallback = std::function<void(const std::string&)>;
    // True when the screen opened and was closed; false when it failed to open.
    using ScreenCallback = std::function<void(bool shown)>;

    static constexpr const char* Name = "LocalConsent";

    // `storeFolder` holds the decision file; without one the decision lives in memory.
    ConsentManager(Clock now, std::optional<std::filesystem::path> storeFolder);
    ~ConsentManager();
    ConsentManager(const ConsentManager&) = delete;
    ConsentManager& operator=(const ConsentManager&) = delete;

    void Configure(const ConsentSdkConfig& config);
    const ConsentSdkConfig& Config() const;
    bool IsConfigured() const;
    // Answers after the init latency: the ready status, or an error text.
    void Initialize(ReadyCallback onReady, ErrorCallback onError);
    bool IsReady() const;
    int InitializeRequests() const;

    // Runs the steps in order and calls `done` once the last one has finished.
    void RunConsentFlow(std::vector<std::shared_ptr<BaseStep>> steps, ConsentFlowSettings settings,
                        ConsentTexts texts, std::function<void()> done);
    // The service's own steps that end a flow: wait for the ready status (or the
    // init time-out), then ask for consent at first launch.
    static std::vector<std::shared_ptr<BaseStep>> StandardSteps();

    // The user accepted under the European data protection rules.
    bool HasGdprConsent() const;
    bool HasDecision() const;
    void Decide(bool accepted);
    // The law where the user is asks for a way back to the consent settings.
    bool IsConsentSettingsButtonRequired() const;
    ConsentStatus Status() const;

    void ShowConsentScreen(std::function<void()> done);
    void ShowConsentSettings(ScreenCallback done);
    void ShowPrivacySettings(ScreenCallback done);
    // The consent or settings screen on show, if any.
    engine::GameObject* ScreenShowing() const;

    // Runs `work` on the next Update.
    void Post(std::function<void()> work);
    void Update();

    // The flow's outputs.
    void FlowLog(const std::string& line) const;
    void FlowWarning(const std::string& line) const;
    void FlowError(const std::string& line) const;

    void SetFaults(const ConsentFaults& faults);
    const ConsentFaults& Faults() const;
    void SetLinks(std::string termsUrl, std::string privacyUrl);

    double Now() const;

  private:
    void ShowSettingsScreen(const std::string& title, const std::string& what, ScreenCallback done);
    struct State;
    std::shared_ptr<State> _state;
};

}  // namespace sdk
