// Component and system lookups: the fast paths (the reflected type chain, the kept answer
// of a system search) must give exactly what a plain dynamic_cast search would.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/engine_system.h"
#include "engine/core/game_object.h"

namespace {

using engine::Component;
using engine::ComponentAs;
using engine::Engine;
using engine::GameObject;

struct Touchable {
    virtual ~Touchable() = default;
};

class Vehicle : public Component {
    SM_COMPONENT(Vehicle, Component)
};
class Truck : public Vehicle, public Touchable {
    SM_COMPONENT(Truck, Vehicle)
};
// Derives without declaring itself: only dynamic_cast can tell it from a Truck.
class UnlistedTruck : public Truck {};
class Boat : public Component {
    SM_COMPONENT(Boat, Component)
};

}  // namespace

SM_DEFINE_COMPONENT(Vehicle) {}
SM_DEFINE_COMPONENT(Truck) {}
SM_DEFINE_COMPONENT(Boat) {}

namespace {

TEST(ComponentLookup, AgreesWithDynamicCastAcrossTheHierarchy) {
    Engine e;
    GameObject* o = GameObject::Create("Yard");
    Component* parts[] = {o->AddComponent<Vehicle>(), o->AddComponent<Truck>(),
                          o->AddComponent<UnlistedTruck>(), o->AddComponent<Boat>()};
    for (Component* c : parts) {
        EXPECT_EQ(ComponentAs<Vehicle>(c), dynamic_cast<Vehicle*>(c)) << TypeName(*c);
        EXPECT_EQ(ComponentAs<Truck>(c), dynamic_cast<Truck*>(c)) << TypeName(*c);
        EXPECT_EQ(ComponentAs<UnlistedTruck>(c), dynamic_cast<UnlistedTruck*>(c)) << TypeName(*c);
        EXPECT_EQ(ComponentAs<Boat>(c), dynamic_cast<Boat*>(c)) << TypeName(*c);
        EXPECT_EQ(ComponentAs<Touchable>(c), dynamic_cast<Touchable*>(c)) << TypeName(*c);
    }
    EXPECT_EQ(ComponentAs<Truck>(nullptr), nullptr);
    EXPECT_EQ(o->GetComponent<Truck>(), parts[1]);
    EXPECT_EQ(o->GetComponent<UnlistedTruck>(), parts[2]);
    EXPECT_EQ(o->GetComponents<Vehicle>().size(), 3u);
    EXPECT_EQ(o->GetComponents<Touchable>().size(), 2u);
}

TEST(SceneSearch, FindsWhatIsInTheScenesWhereverItCameFrom) {
    Engine e;
    EXPECT_EQ(e.FindObjectOfType<Boat>(true), nullptr);
    // A template (a prefab kept for copying) is not in any scene.
    GameObject* kept = GameObject::Create("Boat Template", &e.templateStore());
    kept->AddComponent<Boat>();
    EXPECT_EQ(e.FindObjectOfType<Boat>(true), nullptr);
    EXPECT_TRUE(e.FindObjectsOfType<Boat>(true).empty());
    // Its copy is, and so is the template once moved into a scene.
    GameObject* copy = GameObject::Create("Boat");
    Boat* boat = copy->AddComponent<Boat>();
    EXPECT_EQ(e.FindObjectOfType<Boat>(true), boat);
    engine::DestroyImmediate(copy);
    EXPECT_EQ(e.FindObjectOfType<Boat>(true), nullptr);
    e.MoveToScene(*kept, *e.activeScene());
    EXPECT_EQ(e.FindObjectOfType<Boat>(true), kept->GetComponent<Boat>());
    // A derived component answers for its base type too, until it goes.
    GameObject* yard = GameObject::Create("Yard");
    Truck* truck = yard->AddComponent<Truck>();
    EXPECT_EQ(e.FindObjectOfType<Vehicle>(true), truck);
    engine::DestroyImmediate(truck);
    EXPECT_EQ(e.FindObjectOfType<Vehicle>(true), nullptr);
    e.MoveToScene(*kept, e.templateStore());
    EXPECT_EQ(e.FindObjectOfType<Boat>(true), nullptr);
}

struct Radio : engine::EngineSystem {};
struct Lamp : engine::EngineSystem {};

TEST(SystemLookup, FollowsEveryChangeOfTheSystemList) {
    Radio radio;
    Lamp lamp;
    {
        Engine e;
        EXPECT_EQ(e.FindSystem<Radio>(), nullptr);
        e.AddSystem(&radio);
        EXPECT_EQ(e.FindSystem<Radio>(), &radio);
        EXPECT_EQ(e.FindSystem<Lamp>(), nullptr);
        e.AddSystem(&lamp);
        EXPECT_EQ(e.FindSystem<Lamp>(), &lamp);
        e.RemoveSystem(&radio);
        EXPECT_EQ(e.FindSystem<Radio>(), nullptr);
        EXPECT_EQ(e.FindSystem<Lamp>(), &lamp);
        e.RemoveSystem(&lamp);
    }
    // A new engine, perhaps at the same address, knows none of the old one's systems.
    Engine next;
    EXPECT_EQ(next.FindSystem<Lamp>(), nullptr);
    next.AddSystem(&radio);
    Engine nested;  // two engines alive: each answers for its own list
    EXPECT_EQ(nested.FindSystem<Radio>(), nullptr);
    EXPECT_EQ(next.FindSystem<Radio>(), &radio);
    next.RemoveSystem(&radio);
}

}  // namespace
