// Breakable panels through damage (bolted, loose on the hinge, off), their health by the
// driver and the model's upgrade level, the 0.2 s gate on collisions; the pooled effects
// handed out and taken back; the impact bands and the spray sparks of a scraping car.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics/components/collider.h"
#include "engine/physics/components/collision.h"
#include "engine/physics/components/hinge_joint.h"
#include "engine/physics/components/physics_system.h"
#include "engine/physics/components/rigidbody.h"
#include "game/core/key_save.h"
#include "game/garage/car_skin.h"
#include "game/world/car_effects.h"
#include "game/world/car_part.h"
#include "game/world/particles.h"
#include "game/world/pool_manager.h"
#include "game/world/pool_object.h"
#include "support/heap_counter.h"
#include "unit/game/car/car_fixture.h"

namespace {

using car_test::CarWorld;

// Shared setup for the damage and effect tests on top of CarWorld. InUse reads the pool that
// Effects stores, so a test has to call Effects before it counts copies.
class CarDamage : public CarWorld {
  protected:
    // The three steps let the new car's components start before a test touches them. Panel health
    // is worked out at start, so a value set by SetHealth has to come after this.
    Car* Settled(const glm::vec3& at = {0, 0.05f, 0}) {
        Car* car = DrivenCar(at);
        Steps(3);
        return car;
    }
    static std::vector<CarPart*> Parts(Car* car) {
        return car->gameObject().GetComponentsInChildren<CarPart>(true);
    }
    // Writes the health field through the type's reflected field list, so the string has to match
    // the name registered for CarPart. No damage logic runs: the panel's state changes at the next
    // hit.
    static void SetHealth(CarPart& part, double hp) {
        part.GetType().Find("_hp")->setNumber(part, hp);
    }

    // The level's effects: a pool of `count` copies of each effect template.
    void Effects(int count) {
        GameObject* root = GameObject::Create("Effects");
        // The root stays inactive while it is being filled, so the pool manager and the particles
        // wake only when their lists and references are complete.
        root->SetActive(false);
        GameObject* templates = GameObject::Create("Templates");
        templates->transform().SetParent(&root->transform(), false);
        // Switched off in its own right, so the templates stay hidden after the root is activated
        // and only the copies can show up as active.
        templates->SetActive(false);
        auto* pools = root->AddComponent<PoolManager>();
        for (const char* name : {"SpraySpark", "ExplosionSpark", "WheelDust", "Stone", "CarParts",
                                 "CollisionDust", "Wreckage"}) {
            GameObject* t = GameObject::Create(name);
            t->transform().SetParent(&templates->transform(), false);
            // The order of the names fixes each pool's index: Stone is fourth, which is why a test
            // below looks at poolObjects[3].
            pools->poolList.push_back({Ref<GameObject>(t), count});
            templatesByName[name] = t;
        }
        auto* particles = root->AddComponent<Particles>();
        // Fields through the reflection list, as a scene sets them.
        const engine::TypeInfo& type = particles->GetType();
        engine::LoadContext ctx;
        // A reference in the JSON below carries a template's name as its id, and this lookup turns
        // it into the object created above.
        ctx.findById = [&](const std::string& id) -> engine::Object* {
            return templatesByName[id];
        };
        // Each pair is a reflected field of Particles and the template it should point to.
        for (const auto& [field, name] :
             std::vector<std::pair<std::string, std::string>>{{"_spraySpark", "SpraySpark"},
                                                              {"_explosionSpark", "ExplosionSpark"},
                                                              {"_wheelDust", "WheelDust"},
                                                              {"_stone", "Stone"},
                                                              {"_carParts", "CarParts"},
                                                              {"_collisionDust", "CollisionDust"},
                                                              {"_wreckage", "Wreckage"}})
            type.Find(field)->read(*particles, engine::Json{{"ref", name}}, ctx);
        // Reading a reference may queue the lookup instead of doing it at once. The queue has to
        // run before the root is activated, while ctx and its lookup are still alive.
        for (auto& d : ctx.deferred) d();
        root->SetActive(true);
        pool = pools;
    }
    // Counts the active copies of one effect. poolList and poolObjects run in parallel, so index i
    // means the same pool in both. A copy that was destroyed tests as null and adds nothing.
    int InUse(const std::string& name) {
        int n = 0;
        for (std::size_t i = 0; i < pool->poolList.size(); ++i)
            if (pool->poolList[i].name() == name)
                for (const auto& o : pool->poolObjects[i]) n += o && o->activeInHierarchy();
        return n;
    }
    // Looks for an error line whose whole text matches. Older lines count too, so a test clears
    // the log first.
    static bool Logged(const std::string& text) {
        for (const auto& line : Log::Lines())
            if (line.level == engine::LogLevel::Error && line.text == text) return true;
        return false;
    }

    std::map<std::string, GameObject*> templatesByName;
    PoolManager* pool = nullptr;
};

TEST_F(CarDamage, APanelComesLooseAtHalfHealthAndFallsOffAtNone) {
    struct Case {
        const char* name;
        double health;
        // Hits and states pair up by index: states[i] is expected right after hits[i], so both
        // lists need the same length.
        std::vector<float> hits;
        std::vector<CarPart::State> states;
    };
    using S = CarPart::State;
    const Case cases[] = {
        {"top model: 50 then 50", 100, {50, 50}, {S::hingeJoint, S::broken}},
        {"99.5 hit for 49 stays bolted", 99.5, {49}, {S::fixedJoint}},
        {"40 hit for 50: loose and off at once", 40, {50}, {S::broken}},
        {"a broken panel takes no more", 60, {60, 30}, {S::broken, S::broken}},
    };
    Ground();
    for (const Case& c : cases) {
        Car* car = Settled();
        CarPart* part = Parts(car).front();
        ASSERT_EQ(part->GetState(), S::fixedJoint) << c.name;
        SetHealth(*part, c.health);
        for (std::size_t i = 0; i < c.hits.size(); ++i) {
            part->SetDamage(c.hits[i]);
            EXPECT_EQ(part->GetState(), c.states[i]) << c.name << ", hit " << i;
        }
        auto* rb = part->gameObject().GetComponent<engine::Rigidbody>();
        auto* hinge = part->gameObject().GetComponent<engine::HingeJoint>();
        switch (part->GetState()) {
            // A bolted panel rides along as a child of the car, so its own body stays disabled.
            case S::fixedJoint:
                EXPECT_FALSE(rb->enabled()) << c.name << ": bolted panels cost the physics nothing";
                EXPECT_TRUE(part->transform().IsChildOf(car->transform()));
                break;
            case S::hingeJoint:
                EXPECT_TRUE(rb->enabled());
                EXPECT_FALSE(rb->isKinematic()) << c.name << ": it swings";
                ASSERT_NE(hinge, nullptr);
                EXPECT_TRUE(hinge->enabled());
                // The hinge has to hold on to this car's body, otherwise the loose panel would
                // swing from nothing that moves with the car.
                EXPECT_EQ(hinge->connectedBody.Get(), car->Rigidbody());
                break;
            case S::broken:
                EXPECT_FALSE(part->enabled());
                EXPECT_FALSE(part->transform().IsChildOf(car->transform()))
                    << c.name << ": it falls free";
                Steps(1);  // the hinge goes at the end of the frame
                EXPECT_EQ(part->gameObject().GetComponent<engine::HingeJoint>(), nullptr) << c.name;
                break;
        }
        // A panel that has left the car's hierarchy does not go when the car is destroyed, so it
        // is removed separately or it would lie in the way of the next case. This comes first
        // because the check still needs the car's transform.
        if (!part->transform().IsChildOf(car->transform()))
            engine::Engine::Current().DestroyNow(part->gameObject());
        engine::Engine::Current().DestroyNow(car->gameObject());
    }
}

// A hammer's blow in the middle of a race: the panel's body, collider and hinge were made
// with the car, switched off, so coming loose and swinging from the car allocates nothing.
TEST_F(CarDamage, APanelKnockedLooseMidRaceAllocatesNothingAndSwingsFromTheCar) {
    Ground();
    Car* car = Settled();
    driver->accel = 1.0f;
    Seconds(1.0);  // the car rolling, every buffer of a race grown
    std::vector<CarPart*> parts = Parts(car);
    ASSERT_GE(parts.size(), 2u);
    // What the physics does once a level is built.
    engine::PhysicsSystem::Get().world().SetAsideMemory();
    // Read after the warm-up and after the parts list was built, so neither counts. The difference
    // below covers the blows and the half second of swinging that follows.
    const std::size_t before = heap_counter::HeapAllocations();
    for (CarPart* part : parts) {
        // Health is set to a known 100 so that the blow of 51 leaves 49: low enough to come loose,
        // too high to fall off.
        SetHealth(*part, 100.0);
        part->SetDamage(51.0f);  // what a hammer does
    }
    Seconds(0.5);
    EXPECT_EQ(heap_counter::HeapAllocations() - before, 0u);
    for (CarPart* part : parts) {
        ASSERT_EQ(part->GetState(), CarPart::State::hingeJoint);
        auto* rb = part->gameObject().GetComponent<engine::Rigidbody>();
        EXPECT_TRUE(rb->enabled() && !rb->isKinematic()) << part->gameObject().name;
        EXPECT_EQ(part->gameObject().GetComponent<engine::HingeJoint>()->connectedBody.Get(),
                  car->Rigidbody());
        // Out of the car's hierarchy, yet held to it: it has come along with the car.
        EXPECT_LT(glm::distance(part->Middle(), car->transform().position()), 4.0f)
            << part->gameObject().name;
    }
}

TEST_F(CarDamage, PanelHealthFollowsTheDriverAndTheUpgradeLevel) {
    Ground();
    // Each level adds 10 points to a base of 60 up to level 4: level 1 gives 70, level 3 gives 90,
    // and levels 4 and 6 both give 100.
    for (int level : {0, 1, 2, 3, 4, 6}) {
        Car* car = DrivenCar({0, 0.05f, 0});
        // The first car serves only to learn the model's id, because the upgrade level is saved
        // under a key that ends in it.
        const int skin = car->gameObject().GetComponentInChildren<CarSkin>()->Id();
        KeySave::SetInt("skinUpgradeLevel" + std::to_string(skin), level);
        // Start reads the level: a fresh car of the same model.
        engine::Engine::Current().DestroyNow(car->gameObject());
        car = DrivenCar({0, 0.05f, 0});
        Steps(1);
        const float expected = 60.0f + 40.0f * std::min(1.0f, 0.25f * level);
        for (CarPart* p : Parts(car)) EXPECT_FLOAT_EQ(p->Health(), expected) << "level " << level;
        engine::Engine::Current().DestroyNow(car->gameObject());
    }
    // The test does not choose a bot's health, so it checks the range from 60 to 100 instead of an
    // exact value.
    Car* bot = RaceCar("Prefabs/Race Cars/Bot Car", {5, 0.05f, 0});
    Steps(1);
    // Without this check a bot with no panels would pass the loop below without testing anything.
    ASSERT_FALSE(Parts(bot).empty());
    for (CarPart* p : Parts(bot)) {
        EXPECT_GE(p->Health(), 60.0f);
        EXPECT_LE(p->Health(), 100.0f);
    }
}

TEST_F(CarDamage, CollisionsCountOncePerFifthOfASecondAndNeverBetweenPanels) {
    Ground();
    Car* car = Settled();
    CarPart* part = Parts(car).front();
    CarPart* other = Parts(car).back();
    SetHealth(*part, 100);
    // Damage comes from the car's speed at the moment of the hit, so the velocity is set just
    // before it. Ten points per m/s take 100 down to 70.
    car->Rigidbody()->SetVelocity({0, 0, 3});  // 3 m/s: 30 points
    part->OnHit(nullptr, nullptr);
    EXPECT_NEAR(part->Health(), 70.0f, 0.5f);
    Seconds(0.1);
    part->OnHit(nullptr, nullptr);
    EXPECT_NEAR(part->Health(), 70.0f, 0.5f) << "0.1 s later: ignored";
    // Now 0.22 s have passed since the hit that counted but only 0.12 s since the ignored one, so
    // the next hit gets through only if ignored hits leave the timer alone.
    Seconds(0.12);
    // 30 m/s would be 300 points; the cap of 50 takes 70 down to 20.
    car->Rigidbody()->SetVelocity({0, 0, 30});
    part->OnHit(nullptr, nullptr);
    EXPECT_NEAR(part->Health(), 20.0f, 0.5f)
        << "capped at 50; the ignored one did not refresh the gate";
    // Well past the 0.2 s gate, so an unchanged health can only come from the other collider
    // belonging to a panel.
    Seconds(0.3);
    const float before = part->Health();
    auto* panelCollider = other->gameObject().GetComponent<engine::Collider>();
    part->OnHit(panelCollider, nullptr);
    EXPECT_EQ(part->Health(), before) << "panels do not damage each other";
}

TEST_F(CarDamage, PoolsHandOutFreeCopiesAndTakeThemBackAfterTheirTime) {
    // Clears earlier errors so that the messages found below come from this test.
    Log::ClearLines();
    Effects(2);
    Particles* particles = Particles::Instance();
    ASSERT_NE(particles, nullptr);
    particles->Stone({1, 2, 3});
    particles->Stone({4, 5, 6});
    EXPECT_EQ(InUse("Stone"), 2);
    particles->Stone({7, 8, 9});
    EXPECT_TRUE(Logged("No objects for pool with name: Stone")) << "a dry pool spawns nothing";
    EXPECT_EQ(PoolManager::GetObject("Fireworks", {}, glm::quat(1, 0, 0, 0)), nullptr);
    EXPECT_TRUE(Logged("No objects with name: Fireworks"));
    // 2.9 s and then 3.1 s after the spawn bracket the 3 s lifetime from both sides.
    Seconds(2.9);
    EXPECT_EQ(InUse("Stone"), 2);
    Seconds(0.2);
    EXPECT_EQ(InUse("Stone"), 0) << "back after 3 s";
    for (const auto& o : pool->poolObjects[3])
        EXPECT_EQ(o->transform().parent(), PoolManager::RootParent());
    // A copy that went with a destroyed carrier is skipped, its pending return dropped.
    Car* car = Settled();
    // Parenting the spark to the car ties its life to the car's, which sets up the loss below.
    GameObject* spark = particles->SpraySpark({0, 1, 0}, {0, 0, -1}, &car->transform());
    ASSERT_NE(spark, nullptr);
    EXPECT_NEAR(glm::dot(spark->transform().forward(), glm::vec3(0, 0, -1)), 1.0f, 1e-3f);
    spark->GetComponent<PoolObject>()->ReturnToPool(1.0f);
    engine::Engine::Current().DestroyNow(car->gameObject());
    // Runs past the 1 s return that was pending when the car took the spark with it.
    Seconds(1.2);
    // Of the two copies one is destroyed, so the first request gets the survivor and the second
    // finds the pool dry.
    EXPECT_NE(particles->SpraySpark({0, 1, 0}, {0, 0, 1}, nullptr), nullptr);
    EXPECT_EQ(particles->SpraySpark({0, 1, 0}, {0, 0, 1}, nullptr), nullptr)
        << "one copy is gone for good";
}

TEST_F(CarDamage, ImpactsThrowEffectsByHowHardTheyHit) {
    struct Case {
        const char* name;
        float kmh;
        bool bot;
        // Expected copies for one contact. The collision below has two contacts, hence the factor
        // of 2 in the checks.
        int spark, dust, stone, parts;  // per contact
    };
    const Case cases[] = {
        {"20 km/h into a wall: nothing", 20, false, 0, 0, 0, 0},
        {"40 km/h into a wall", 40, false, 1, 1, 0, 0},
        {"60 km/h into a wall: sparks and stones", 60, false, 1, 0, 1, 0},
        {"60 km/h into a bot: sparks, dust and debris", 60, true, 1, 1, 0, 1},
        {"90 km/h into a wall", 90, false, 1, 1, 0, 1},
    };
    Ground();
    Effects(16);
    Car* car = Settled();
    auto* effects = car->gameObject().GetComponent<CarEffects>();
    ASSERT_NE(effects, nullptr);
    GameObject* wall = GameObject::Create("Wall");
    auto* wallCollider = wall->AddComponent<engine::BoxCollider>();
    for (const Case& c : cases) {
        // One collider plays both roles; the tag alone decides whether the car has hit a bot or a
        // wall.
        wall->tag = c.bot ? Car::BotTag : "Untagged";
        engine::Collision hit;
        hit.collider = wallCollider;
        // The table is in km/h and the collision in m/s: 60 km/h becomes about 16.7 m/s.
        hit.relativeVelocity = {0, 0, -c.kmh / 3.6f};
        hit.contacts = {{{0, 0.5f, 2}, {0, 0, -1}, 0, nullptr, wallCollider},
                        {{1, 0.5f, 2}, {0, 0, -1}, 0, nullptr, wallCollider}};
        effects->InitCollisionEffects(hit);
        EXPECT_EQ(InUse("ExplosionSpark"), 2 * c.spark) << c.name;
        EXPECT_EQ(InUse("WheelDust"), 2 * c.dust) << c.name;
        EXPECT_EQ(InUse("Stone"), 2 * c.stone) << c.name;
        EXPECT_EQ(InUse("CarParts"), 2 * c.parts) << c.name;
        Seconds(3.1);  // all back
    }
}

TEST_F(CarDamage, AScrapingCarTrailsOneSparkPerContactPoint) {
    Ground();
    Effects(8);
    Car* car = Settled();
    // The car moves along +z, so sparks thrown against the motion must face -z.
    car->Rigidbody()->SetVelocity({0, 0, 12});
    auto* effects = car->gameObject().GetComponent<CarEffects>();
    std::vector<engine::ContactPoint> three = {
        {{-1, 0.3f, 1}, {1, 0, 0}}, {{-1, 0.3f, 0}, {1, 0, 0}}, {{-1, 0.3f, -1}, {1, 0, 0}}};
    effects->InitSpraySparks(three);
    ASSERT_EQ(effects->SpraySparkCount(), 3);
    EXPECT_EQ(InUse("SpraySpark"), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(glm::distance(effects->SpraySparkAt(i)->transform().position(), three[i].point),
                    0.0f, 1e-3f);
        EXPECT_NEAR(effects->SpraySparkAt(i)->transform().forward().z, -1.0f, 1e-3f)
            << "against the motion";
    }
    GameObject* kept = effects->SpraySparkAt(0);
    std::vector<engine::ContactPoint> one = {{{-1, 0.3f, 2}, {1, 0, 0}}};
    // Going from three contacts to one keeps the first spark and moves it to the new point, while
    // the other two are released.
    effects->InitSpraySparks(one);
    EXPECT_EQ(effects->SpraySparkCount(), 1);
    EXPECT_EQ(effects->SpraySparkAt(0), kept);
    EXPECT_NEAR(glm::distance(kept->transform().position(), one[0].point), 0.0f, 1e-3f)
        << "follows the contact";
    Seconds(0.2);
    EXPECT_EQ(InUse("SpraySpark"), 3) << "released sparks linger 0.3 s";
    // 0.35 s after the release the two dropped sparks are back in the pool and the kept one is
    // still active.
    Seconds(0.15);
    EXPECT_EQ(InUse("SpraySpark"), 1);
    effects->RemoveAllSpraySparks();
    Seconds(0.35);
    EXPECT_EQ(InUse("SpraySpark"), 0);
}

}  // namespace
