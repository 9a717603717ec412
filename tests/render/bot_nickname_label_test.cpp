// The bots of the shipped first level, seen through the level's own chase camera at
// the start line: each carries its nickname in white over its flag, above the car.
// The picture is kept under the test output folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/components/rigidbody.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/render_system.h"
#include "engine/render/components/text_mesh.h"
#include "engine/render/texture.h"
#include "game/game_session.h"
#include "game/race/game.h"
#include "game/world/bot_nickname.h"
#include "game/world/bot_nickname_info.h"
#include "support/offscreen_game.h"

namespace {

constexpr int Width = 540;
constexpr int Height = 960;

using engine::render::Color32;
using engine::render::Texture;

// Pixels that change when one part of a label is switched off.
struct Change {
    int count = 0;
    int nearWhite = 0;  // of those, drawn close to white
    int below = 0;      // of those, not above the given screen height
    double meanY = 0.0;
};

Change Compare(const Texture& with, const Texture& without, float aboveY) {
    Change c;
    for (int y = 0; y < with.Height(); ++y)
        for (int x = 0; x < with.Width(); ++x) {
            const Color32 a = with.GetPixel(x, y), b = without.GetPixel(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 30) continue;
            ++c.count;
            c.meanY += y;
            if (a.r > 220 && a.g > 220 && a.b > 220) ++c.nearWhite;
            if (static_cast<float>(y) <= aboveY) ++c.below;
        }
    if (c.count) c.meanY /= c.count;
    return c;
}

class BotNicknameLabel : public ::testing::Test {
  protected:
    void SetUp() override {
        auto game = test_support::MakeOffscreenGame(Width, Height);
        session = std::move(game.session);
        render = game.render;
        ASSERT_EQ(game.Mode(), engine::render::DeviceMode::Offscreen);
        session->Start();
        auto& e = session->engine();
        ASSERT_TRUE(test_support::RunUntil(
            e, [] { return Game::Instance() != nullptr; }, 10.0));
        test_support::RunSeconds(e, 0.5);  // labels placed, cars at rest
    }
    void TearDown() override { session.reset(); }

    // The chase camera's view of the scene alone, without the menu over it.
    Texture View(engine::Camera& camera) {
        render->RenderCamera(camera);
        Texture shot;
        EXPECT_TRUE(render->device().ReadScreenPixels(shot));
        return shot;
    }
    Texture ViewWithout(engine::Camera& camera, engine::Component& part) {
        part.SetEnabled(false);
        Texture shot = View(camera);
        part.SetEnabled(true);
        return shot;
    }

    std::unique_ptr<GameSession> session;
    engine::RenderSystem* render = nullptr;
};

TEST_F(BotNicknameLabel, EachBotShowsItsNameOverItsFlagAboveTheCar) {
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const auto bots = session->engine().FindObjectsOfType<BotNickname>();
    ASSERT_EQ(bots.size(), 2u);
    // At the start line the bots stand level with the player, at the edges of the
    // view; put them a few car lengths up the track, where the race soon has them.
    const glm::vec3 ahead[] = {{-1.6f, 0.0f, 9.0f}, {1.9f, 0.0f, 14.0f}};
    for (std::size_t i = 0; i < bots.size(); ++i) {
        auto* body = bots[i]->gameObject().GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        body->SetPosition(glm::vec3(0.0f, body->position().y, 0.0f) + ahead[i]);
    }
    test_support::RunSeconds(session->engine(), 0.5);

    const Texture shot = View(*camera);
    test_support::SavePicture(shot, "bot_nickname_labels");

    for (BotNickname* bot : bots) {
        BotNicknameInfo* info = bot->Info();
        ASSERT_NE(info, nullptr);
        auto* text = info->gameObject().GetComponentInChildren<engine::TextMesh>();
        auto* flag = info->gameObject().GetComponentInChildren<engine::MeshRenderer>();
        ASSERT_NE(text, nullptr);
        ASSERT_NE(flag, nullptr);
        const glm::vec3 car = camera->WorldToScreenPoint(bot->transform().position());
        ASSERT_GT(car.z, 0.0f) << "the car is in front of the camera";
        // The roof of the car on the screen: a metre and a half above its origin.
        const float roof =
            camera->WorldToScreenPoint(bot->transform().position() + glm::vec3(0, 1.5f, 0)).y;

        const Change name = Compare(shot, ViewWithout(*camera, *text), roof);
        const Change picture = Compare(shot, ViewWithout(*camera, *flag), roof);
        EXPECT_GT(name.nearWhite, 250) << info->Name() << ": the name is written in white";
        EXPECT_EQ(name.below, 0) << info->Name() << ": all of it above the car";
        EXPECT_GT(picture.count, 250) << info->Flag() << ": the flag shows";
        EXPECT_EQ(picture.below, 0) << "the flag floats above the car";
        EXPECT_GT(name.meanY, picture.meanY) << "the name is over the flag";
    }
}

}  // namespace
