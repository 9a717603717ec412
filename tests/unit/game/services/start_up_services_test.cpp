// The start-up services' outcomes go only to the log: the gaming services started in
// production or failing, analytics switched on or left off when its dependencies fail.
#include <gtest/gtest.h>

#include "engine/base/main_thread.h"
#include "game/services/gaming_services.h"
#include "sdk/gaming/gaming_services_sdk.h"
#include "unit/game/services/ads_fixture.h"

namespace ads_test {
namespace {

// Runs the component once with a failure text and once without, and expects the outcome both in
// the log and in the state of the SDK.
TEST_F(AdsFixture, GamingServicesLogWhetherTheyStarted) {
    struct Case {
        const char* failure;
        engine::LogLevel level;
        const char* line;
    };
    const Case cases[] = {
        {"", engine::LogLevel::Info,
         "GamingServices: the gaming services were initialized successfully."},
        {"the platform is offline", engine::LogLevel::Error,
         "GamingServices: the gaming services failed to initialize: the platform is offline."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        engine::Log::ClearLines();
        // The SDK's state is shared by the whole process, so it is reset before each case; the
        // settings must also be in place before the component is created.
        sdk::GamingServicesSdk::Reset();
        ServiceSettings::Reset([&c](ServiceSettings& s) { s.gamingServicesFailure = c.failure; });
        engine::GameObject::Create("GamingServices")->AddComponent<GamingServices>();
        // The outcome is looked for only after a frame has run with the new component in the
        // scene.
        e->RunFrame();
        EXPECT_TRUE(engine::Log::Contains(c.line, c.level));
        // A case without a failure text is the one that must end up initialized.
        EXPECT_EQ(sdk::GamingServicesSdk::IsInitialized(), *c.failure == '\0');
    }
}

TEST_F(AdsFixture, AnalyticsIsSwitchedOnOnlyWhenItsDependenciesAreThere) {
    using Status = sdk::AnalyticsSdk::DependencyStatus;
    for (Status status : {Status::Available, Status::UnavailableMissing}) {
        SCOPED_TRACE(sdk::AnalyticsSdk::StatusName(status));
        engine::Log::ClearLines();
        sdk::AnalyticsSdk::SetDependencyStatus(status);
        // Set before each pass to a value Initialize does not use. A 300 afterwards can then only
        // come from the component, and an unchanged 1800 shows that it left the SDK alone.
        sdk::AnalyticsSdk::SetSessionTimeoutSeconds(1800);
        engine::GameObject::Create("AnalyticsObject")
            ->AddComponent<AnalyticsObject>()
            ->Initialize();
        e->RunFrame();
        const bool available = status == Status::Available;
        EXPECT_EQ(sdk::AnalyticsSdk::SessionTimeoutSeconds(), available ? 300.0 : 1800.0);
        // Comparing the two flags checks both directions: the error must appear when the
        // dependencies are missing and must be absent when they are there.
        EXPECT_EQ(engine::Log::Contains(
                      "AnalyticsObject: not all dependencies of the analytics SDK could be "
                      "resolved: UnavailableMissing",
                      engine::LogLevel::Error),
                  !available);
    }
    // The status outlives this test, so the last pass would otherwise leave the dependencies
    // missing for tests that run later in the same process.
    sdk::AnalyticsSdk::SetDependencyStatus(Status::Available);
}

}  // namespace
}  // namespace ads_test
