/*
 * Waits for the SDK's dependency check to answer through a callback, and sets the session time-out
 * and switches collection on only there, so a failed check logs an error and does neither.
 */
#include "game/services/analytics_object.h"

#include "sdk/analytics/analytics_sdk.h"

SM_DEFINE_COMPONENT(AnalyticsObject) {}

void AnalyticsObject::Initialize() {
    using Sdk = sdk::AnalyticsSdk;
    Sdk::CheckAndFixDependenciesAsync([](Sdk::DependencyStatus status) {
        if (status != Sdk::DependencyStatus::Available) {
            Log::Error(std::string("AnalyticsObject: not all dependencies of the analytics SDK "
                                   "could be resolved: ") +
                       Sdk::StatusName(status));
            return;
        }
        Sdk::SetSessionTimeoutSeconds(SessionTimeoutSeconds);
        Sdk::SetAnalyticsCollectionEnabled(true);
    });
}
