/*
 * Checks that a car name served by a local config server ends up as model 0 of the player's list.
 * ABConfig loads the value through the service, and CarSkinManager answers with the built-in order
 * until that load is done. The skin lists are static, so they are reset before and after the test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "game/garage/car_skin_manager.h"
#include "game/services/ab_config.h"
#include "sdk/remote_config/remote_config_service.h"
#include "unit/game/services/local_config_server.h"

namespace {

// The first car comes from the remote switch first_car_name, read through ABConfig.
class FirstCarRemoteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CarSkinManager::ResetSkinLists();
        engine::Log::ClearLines();
        engine::Log::SetEcho(false);
        ASSERT_TRUE(remote.Start());
        service = remote.Service();
        // The service must be in place before the ABConfig component is created, or the load would
        // not go to the local server.
        ABConfig::UseService(service);
    }
    void TearDown() override {
        remote.Stop();
        CarSkinManager::ResetSkinLists();
        engine::Log::SetEcho(true);
    }

    engine::Engine e;
    test_support::LocalConfigServer remote{"first-car", R"({"first_car_name": "Tesla"})"};
    std::shared_ptr<sdk::RemoteConfigService> service;
};

TEST_F(FirstCarRemoteTest, RemoteNameBecomesModelZeroOnceLoaded) {
    ABConfig* config = GameObject::Create("ABConfig")->AddComponent<ABConfig>();
    // Still loading: the built-in "Citroen" answers and nothing is switched yet.
    EXPECT_EQ(CarSkinManager::PlayerSkins()[0], "Citroen");
    EXPECT_FALSE(CarSkinManager::abSkinCheck);

    const double end = e.time().unscaledTime + 5;
    ASSERT_TRUE(test_support::PumpUntil(
        [&] { return config->LoadingResult().has_value() || e.time().unscaledTime > end; }, 3000,
        [&] {
            // Frames wait while a request is in flight, so game time does not use up the 5 second
            // limit during the server's reply.
            if (!service->RequestsInFlight()) e.RunFrame();
        }));
    ASSERT_EQ(config->LoadingResult(), ABConfig::LoadingResultType::FetchedAndActivated);

    EXPECT_EQ(CarSkinManager::PlayerSkins()[0], "Tesla");
    // The built-in first car is not dropped: it moves to place 8.
    EXPECT_EQ(CarSkinManager::PlayerSkins()[8], "Citroen");
    EXPECT_TRUE(CarSkinManager::abSkinCheck);
    EXPECT_EQ(CarSkinManager::GetPlayerCarIconPath(0), "Sprites/Cars/Tesla");
}

}  // namespace
