/*
 * Sets up the consent service in two stages: DoStep configures it directly, then posts the
 * initialisation to the main loop and returns a task that the posted call completes. The service's
 * answer arrives separately through two callbacks, which write into the context shared by the
 * flow's steps.
 */
#include "game/services/init_step.h"

#include "sdk/consent/consent_manager.h"

namespace {
const char* BoolText(bool b) { return b ? "True" : "False"; }
}  // namespace

// Ready in every context; a missing service or identifier is dealt with inside DoStep.
bool InitStep::IsStepReadyToDo(const sdk::ConsentContext&) const { return true; }

std::string InitStep::StatusLine(const sdk::ConsentStatus& status) {
    return std::string(sdk::ConsentManager::Name) + " says hello: its status was received. " +
           "Status: should collect " + BoolText(status.shouldCollectConsent) + "; " + "geo " +
           BoolText(status.isRequestLocationInEeaOrUnknown) + "; " + "consents " +
           std::to_string(status.consents.size()) + "location " + status.countryCode + " region " +
           status.regionCode;
}

std::shared_ptr<sdk::StepTask> InitStep::DoStep(const sdk::ConsentFlowSettings& settings,
                                                const sdk::ConsentTexts&,
                                                sdk::ConsentContext& context) {
    sdk::ConsentManager* consent = context.sdk;
    // Without a service the step counts as done, so the flow is not held up.
    if (!consent) return sdk::StepTask::Completed();
    if (settings.settingsId.empty()) {
        consent->FlowError(std::string(sdk::ConsentManager::Name) +
                           ": the settings identifier is not available in the consent settings.");
        return sdk::StepTask::Completed();
    }
    sdk::ConsentSdkConfig config;
    config.settingsId = settings.settingsId;
    config.initTimeoutMs = InitTimeoutMs;
    config.requestTimeoutMs = RequestTimeoutMs;
#ifdef NDEBUG
    config.debugMode = false;
#else
    config.debugMode = true;
#endif
    config.consentMediation = true;
    config.disableAndroidBackButton = true;
    config.objectName = sdk::ConsentManager::Name;
    consent->Configure(config);
    auto task = std::make_shared<sdk::StepTask>();
    // The callbacks keep this bare pointer and may run after the task has completed, so the
    // context has to outlive them.
    sdk::ConsentContext* shared = &context;
    // One pass of the main loop first, so the service's object is in place.
    consent->Post([consent, shared, task] {
        consent->Initialize(
            [consent, shared](const sdk::ConsentStatus& status) {
                shared->status = status;
                consent->FlowLog(StatusLine(status));
            },
            [consent, shared](const std::string& error) {
                consent->FlowWarning(std::string(sdk::ConsentManager::Name) +
                                     ": initialization failed: " + error);
                shared->initError = true;
            });
        // A false initError at this point does not yet mean success, as the callbacks may still be
        // pending.
        task->Complete();
    });
    return task;
}
