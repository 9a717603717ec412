#include "game/world/bot_nickname.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <set>

#include "engine/base/random.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/text_mesh.h"
#include "game/car/bot_car_control.h"
#include "game/game_components.h"
#include "game/world/bot_nickname_info.h"
#include "game/world/nicknaming.h"
#include "unit/game/world/world_test_support.h"

namespace {

constexpr float Tolerance = 1e-4f;

// A level built in code with the shipped nickname source and label template: a main
// camera, the player's car and two bot cars.
class BotNicknameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::ClearLines();
        engine::Log::SetEcho(false);
        RegisterGameComponents();
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    void BuildLevel(std::uint64_t seed, bool withNicknaming = true) {
        engine::Random::InitState(seed);
        e.CreateScene("Level");
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().SetPosition({0, 6, -8});
        cam->transform().SetEulerAngles({25, 10, 0});
        camera = cam->AddComponent<engine::Camera>();
        if (withNicknaming)
            nicknaming = GameObject::Create("Nicknaming")->AddComponent<Nicknaming>();
        player = GameObject::Create("Player");
        bot1 = MakeBot("Bot 1", {-2, 0.5f, 4});
        bot2 = MakeBot("Bot 2", {2, 0.5f, 4});
        e.RunFrames(3);  // labels are made before the first frame, placed on physics steps
    }
    GameObject* MakeBot(const char* name, const glm::vec3& position) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(position);
        o->AddComponent<BotCarControl>();
        o->AddComponent<BotNickname>();
        return o;
    }
    // What the win screen does with a row of the finish list.
    static BotNicknameInfo* RowLabel(const GameObject& car) {
        return car.GetComponent<BotCarControl>() ? BotNicknameInfo::FindOn(car) : nullptr;
    }
    static void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
        EXPECT_NEAR(glm::distance(a, b), 0.0f, Tolerance) << a.x << " " << a.y << " " << a.z;
    }
    static void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, Tolerance);
    }

    engine::Engine e;
    engine::Camera* camera = nullptr;
    Nicknaming* nicknaming = nullptr;
    GameObject *player = nullptr, *bot1 = nullptr, *bot2 = nullptr;
};

TEST_F(BotNicknameTest, EachBotCarriesADistinctNameAndAFlagTheWinScreenReads) {
    BuildLevel(5);
    const auto& shippedNames = nicknaming->Data().Nicknames();
    const auto& shippedFlags = nicknaming->Data().Flags();
    std::vector<std::string> names;
    for (GameObject* bot : {bot1, bot2}) {
        BotNicknameInfo* info = RowLabel(*bot);
        ASSERT_NE(info, nullptr) << bot->name;
        EXPECT_EQ(bot->GetComponent<BotNickname>()->Info(), info);
        EXPECT_EQ(info->transform().parent(), &bot->transform());
        EXPECT_NE(std::find(shippedNames.begin(), shippedNames.end(), info->Name()),
                  shippedNames.end());
        EXPECT_NE(std::find(shippedFlags.begin(), shippedFlags.end(), info->Flag()),
                  shippedFlags.end());
        // The flag picture of the world label is the one the win screen shows.
        auto* sprite = info->gameObject().GetComponentInChildren<engine::MeshRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(sprite->enabled());
        ASSERT_TRUE(sprite->sharedMaterial().mainTexture);
        EXPECT_EQ(sprite->sharedMaterial().mainTexture->name, info->Flag());
        names.push_back(info->Name());
    }
    EXPECT_NE(names[0], names[1]);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              std::set<std::string>(nicknaming->UsedNicknames().begin(),
                                    nicknaming->UsedNicknames().end()));
    EXPECT_EQ(RowLabel(*player), nullptr);  // the player's row shows "YOU" instead
}

// The shipped label writes the nickname in the world, centred above the flag.
TEST_F(BotNicknameTest, TheLabelWritesTheNicknameAboveTheFlag) {
    BuildLevel(11);
    for (GameObject* bot : {bot1, bot2}) {
        BotNicknameInfo* info = BotNicknameInfo::FindOn(*bot);
        ASSERT_NE(info, nullptr);
        auto* text = info->gameObject().GetComponentInChildren<engine::TextMesh>();
        ASSERT_NE(text, nullptr) << bot->name;
        ASSERT_FALSE(info->Name().empty());
        EXPECT_EQ(text->text, info->Name());
        text->UpdateMesh();
        EXPECT_GT(text->GlyphCount(), info->Name().size() / 2) << info->Name();

        auto* flag = info->gameObject().GetComponentInChildren<engine::MeshRenderer>();
        ASSERT_NE(flag, nullptr);
        ASSERT_TRUE(flag->sharedMesh());
        // Compared in the label's own frame (the label turns with the camera).
        const Transform& label = info->transform();
        const auto inLabel = [&](const Transform& t, const glm::vec3& p) {
            return label.InverseTransformPoint(t.TransformPoint(p));
        };
        const engine::render::Bounds words = text->LocalBounds();
        const engine::render::Bounds picture = flag->sharedMesh()->GetBounds();
        const glm::vec3 wordsLow = inLabel(text->transform(), words.min);
        const glm::vec3 wordsHigh = inLabel(text->transform(), words.max);
        const glm::vec3 flagHigh = inLabel(flag->transform(), picture.max);
        EXPECT_GT(wordsLow.y, flagHigh.y) << "the name sits above the flag";
        EXPECT_NEAR(wordsLow.x + wordsHigh.x, 0.0f, 0.1f) << "centred over it";
        // Big enough to read from the chase camera, yet no wider than a lane or two.
        EXPECT_GT(wordsHigh.y - wordsLow.y, 0.3f);
        EXPECT_LT(wordsHigh.x - wordsLow.x, 7.0f);
    }
}

// A bot right by the lens would have its name fill the screen: nearer than the full-size
// distance the label shrinks with it, so it never looks bigger than from there.
TEST_F(BotNicknameTest, ALabelRightByTheCameraLooksNoBiggerThanFromAWayOff) {
    BuildLevel(11);
    BotNicknameInfo* info = BotNicknameInfo::FindOn(*bot1);
    ASSERT_NE(info, nullptr);
    const glm::vec3 label = info->transform().position();
    const float full = BotNicknameInfo::FullSizeFrom;
    struct Case {
        float distance;
        float scale;
    };
    for (const Case c : {Case{full * 0.25f, 0.25f}, Case{full * 0.5f, 0.5f}, Case{full, 1.0f},
                         Case{full * 3.0f, 1.0f}}) {
        camera->transform().SetPosition(label - glm::vec3(0.0f, 0.0f, c.distance));
        e.RunFrames(1);
        EXPECT_NEAR(info->transform().localScale().x, c.scale, 1e-3f) << c.distance;
        EXPECT_NEAR(info->transform().localScale().y, c.scale, 1e-3f) << c.distance;
        // Still drawn: a label that appeared mid-race would be new work for the renderer.
        EXPECT_TRUE(
            info->gameObject().GetComponentInChildren<engine::TextMesh>()->isActiveAndEnabled());
    }
}

TEST_F(BotNicknameTest, TheSameSeedGivesTheSameLabels) {
    auto labels = [&](std::uint64_t seed) {
        BuildLevel(seed);
        std::vector<std::string> out;
        for (GameObject* bot : {bot1, bot2}) {
            out.push_back(BotNicknameInfo::FindOn(*bot)->Name());
            out.push_back(BotNicknameInfo::FindOn(*bot)->Flag());
        }
        return out;
    };
    const auto first = labels(1234);
    EXPECT_EQ(labels(1234), first);
    EXPECT_NE(labels(4321), first);
}

TEST_F(BotNicknameTest, TheLabelStaysUprightAboveAFlippedCarAndFacesTheCamera) {
    BuildLevel(8);
    BotNicknameInfo* label = BotNicknameInfo::FindOn(*bot1);
    ASSERT_NE(label, nullptr);
    ExpectNear(label->OffsetPosition(), {0, 3, 0});
    ExpectNear(label->transform().position(), {-2, 3.5f, 4});
    ExpectSameRotation(label->transform().rotation(), camera->transform().rotation());

    // Upside down and further down the track; the camera turns to follow.
    bot1->transform().SetPositionAndRotation(
        {-1, 1, 30}, glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1)));
    camera->transform().SetEulerAngles({15, -20, 5});
    e.RunSeconds(0.05);
    ExpectNear(label->transform().position(), {-1, 4, 30});
    ExpectSameRotation(label->transform().rotation(), camera->transform().rotation());
}

TEST_F(BotNicknameTest, TheLabelHeightIsSetPerCar) {
    engine::Random::InitState(2);
    nicknaming = GameObject::Create("Nicknaming")->AddComponent<Nicknaming>();
    GameObject* bot = GameObject::Create("Bot");
    bot->transform().SetPosition({0, 1, 0});
    auto* nickname = bot->AddComponent<BotNickname>();
    BotNickname::StaticType().Find("_height")->setNumber(*nickname, 1.5);
    e.RunSeconds(0.05);
    ASSERT_NE(nickname->Info(), nullptr);
    ExpectNear(nickname->Info()->transform().position(), {0, 2.5f, 0});
}

TEST_F(BotNicknameTest, WithoutANicknameSourceTheBotGoesWithoutALabel) {
    BuildLevel(3, /*withNicknaming=*/false);
    EXPECT_EQ(BotNicknameInfo::FindOn(*bot1), nullptr);
    EXPECT_EQ(bot1->GetComponent<BotNickname>()->Info(), nullptr);
    EXPECT_TRUE(world_test::Logged("goes without a nickname", engine::LogLevel::Warning));
}

}  // namespace
