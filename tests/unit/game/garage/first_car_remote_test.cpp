/*
 * Follows a first car name from a local HTTP server through RemoteConfigService and ABConfig into
 * the order of CarSkinManager's player models. The fixture starts the server and hands the service
 * to ABConfig before the test adds the component. The test then checks the built-in order while
 * loading, runs frames until loading ends, and checks the new order.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "game/garage/car_skin_manager.h"
#include "game/services/ab_config.h"
#include "sdk/remote_config/remote_config_service.h"
#include "unit/engine/net/local_http_server.h"

namespace {

// The first car comes from the remote switch first_car_name, read through ABConfig.
class FirstCarRemoteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CarSkinManager::ResetSkinLists();
        engine::Log::ClearLines();
        engine::Log::SetEcho(false);
        // The process id in the name keeps test runs going on at the same time out of each other's
        // folder.
        folder =
            std::filesystem::temp_directory_path() / ("sm-first-car-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        server.Routes().Get("/config", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"first_car_name": "Tesla"})", "application/json");
        });
        server.Routes().set_keep_alive_max_count(1);
        ASSERT_TRUE(server.Start());
        // The service is given the engine's unscaled time as its clock, so its time moves only
        // when frames run.
        service = std::make_shared<sdk::RemoteConfigService>(
            server.Url("/config"), folder, [] { return engine::Time::unscaledTime(); });
        ABConfig::UseService(service);
    }
    void TearDown() override {
        server.Stop();
        std::filesystem::remove_all(folder);
        // The skin lists are static and the test leaves Tesla in front, so they are put back for
        // whatever runs next.
        CarSkinManager::ResetSkinLists();
        engine::Log::SetEcho(true);
    }

    engine::Engine e;
    test_support::LocalHttpServer server;
    std::filesystem::path folder;
    std::shared_ptr<sdk::RemoteConfigService> service;
};

TEST_F(FirstCarRemoteTest, RemoteNameBecomesModelZeroOnceLoaded) {
    ABConfig* config = GameObject::Create("ABConfig")->AddComponent<ABConfig>();
    // Still loading: the built-in "Citroen" answers and nothing is switched yet.
    EXPECT_EQ(CarSkinManager::PlayerSkins()[0], "Citroen");
    EXPECT_FALSE(CarSkinManager::abSkinCheck);

    // A limit of five engine seconds also ends the wait, in which case the result is still empty
    // and the check after it fails.
    const double end = e.time().unscaledTime + 5;
    ASSERT_TRUE(test_support::PumpUntil(
        [&] { return config->LoadingResult().has_value() || e.time().unscaledTime > end; }, 3000,
        [&] {
            // No frame runs while a request is open, so engine time stands still during the real
            // network wait and a slow answer can't use up the loading time.
            if (!service->RequestsInFlight()) e.RunFrame();
        }));
    ASSERT_EQ(config->LoadingResult(), ABConfig::LoadingResultType::FetchedAndActivated);

    // The two names check that the old first model is moved to index 8 and not dropped from the
    // list.
    EXPECT_EQ(CarSkinManager::PlayerSkins()[0], "Tesla");
    EXPECT_EQ(CarSkinManager::PlayerSkins()[8], "Citroen");
    EXPECT_TRUE(CarSkinManager::abSkinCheck);
    EXPECT_EQ(CarSkinManager::GetPlayerCarIconPath(0), "Sprites/Cars/Tesla");
}

}  // namespace
