#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "probe.h"

using engine::Engine;
using engine::GameObject;
using engine::Ref;
using test::Journal;
using test::Probe;

namespace {

class Lifecycle : public ::testing::Test {
  protected:
    void SetUp() override { Journal().clear(); }
    Engine engine;
    Probe* Make(const std::string& label, GameObject** out = nullptr) {
        GameObject* o = GameObject::Create(label);
        auto* p = o->AddComponent<Probe>();
        p->label = label;
        if (out) *out = o;
        return p;
    }
    std::vector<std::string> Take() {
        auto j = Journal();
        Journal().clear();
        return j;
    }
};

using V = std::vector<std::string>;

TEST_F(Lifecycle, CallbackOrderOverOneFrame) {
    // Awake and OnEnable run inside AddComponent; the label is set after, so the
    // probe reports with its default label there.
    Make("a");
    EXPECT_EQ(Take(), (V{"p.Awake", "p.OnEnable"}));
    // One 1/60 s frame holds no 0.02 s fixed step yet; the second frame holds one.
    engine.RunFrame();
    EXPECT_EQ(Take(), (V{"a.Start", "a.Update", "a.LateUpdate"}));
    engine.RunFrame();
    EXPECT_EQ(Take(), (V{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectDefersAwakeUntilActivated) {
    GameObject* o = GameObject::Create("o");
    o->SetActive(false);
    auto* p = o->AddComponent<Probe>();
    p->label = "x";
    engine.RunFrame();
    EXPECT_TRUE(Take().empty());
    o->SetActive(true);
    EXPECT_EQ(Take(), (V{"x.Awake", "x.OnEnable"}));
    o->SetActive(false);
    EXPECT_EQ(Take(), (V{"x.OnDisable"}));
    o->SetActive(true);  // no second Awake
    EXPECT_EQ(Take(), (V{"x.OnEnable"}));
}

TEST_F(Lifecycle, ParentDeactivationDisablesChildren) {
    GameObject* parent = nullptr;
    Make("parent", &parent);
    GameObject* child = nullptr;
    Make("child", &child);
    child->transform().SetParent(&parent->transform());
    Take();
    parent->SetActive(false);
    EXPECT_EQ(Take(), (V{"parent.OnDisable", "child.OnDisable"}));
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(Lifecycle, DeferredDestroyRunsAtEndOfFrameAndNullsRefs) {
    GameObject* o = nullptr;
    Probe* p = Make("d", &o);
    engine.RunFrame();
    Take();
    Ref<GameObject> ref(o);
    Ref<Probe> pref(p);
    engine::Destroy(o);
    EXPECT_TRUE(ref);  // still there until the frame ends
    engine.RunFrame();
    EXPECT_EQ(Take(),
              (V{"d.FixedUpdate", "d.Update", "d.LateUpdate", "d.OnDisable", "d.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    EXPECT_EQ(pref.Get(), nullptr);
}

TEST_F(Lifecycle, DestroyImmediateTakesChildrenAndSkipsOnDestroyForNeverAwoken) {
    GameObject* parent = nullptr;
    Make("p1", &parent);
    GameObject* asleep = GameObject::Create("asleep");
    asleep->SetActive(false);
    asleep->AddComponent<Probe>()->label = "z";
    asleep->transform().SetParent(&parent->transform());
    Ref<GameObject> childRef(asleep);
    Take();
    engine::DestroyImmediate(parent);
    EXPECT_EQ(Take(), (V{"p1.OnDisable", "p1.OnDestroy"}));
    EXPECT_FALSE(childRef);
}

// Things made and thrown away before their first frame (a display copy stripped of its
// parts, a pop-up's stand-in) must leave nothing behind in the queue of Starts, even
// when an earlier Start of the same batch is what destroys them.
TEST_F(Lifecycle, ComponentsDestroyedBeforeTheirStartAreNeverStarted) {
    struct Destroyer : Probe {
        Probe* victim = nullptr;
        void Start() override {
            Probe::Start();
            engine::DestroyImmediate(victim);
        }
    };
    GameObject* o = nullptr;
    Make("gone", &o);
    engine::DestroyImmediate(o->GetComponent<Probe>());
    GameObject* whole = nullptr;
    Make("whole", &whole);
    engine::DestroyImmediate(whole);
    auto* killer = GameObject::Create("killer")->AddComponent<Destroyer>();
    killer->label = "killer";
    killer->victim = Make("victim");
    Take();
    engine.RunFrame();
    V others;
    for (const std::string& line : Take())
        if (line.rfind("killer.", 0) != 0) others.push_back(line);
    // The victim only goes; the two thrown away earlier never show up again.
    EXPECT_EQ(others, (V{"victim.OnDisable", "victim.OnDestroy"}));
}

TEST_F(Lifecycle, ComponentDisabledDuringUpdateStopsUpdatingAndStartWaitsForEnable) {
    Probe* p = Make("e");
    p->SetEnabled(false);
    Take();
    engine.RunFrames(2);
    EXPECT_TRUE(Take().empty());  // never enabled: no Start either
    p->SetEnabled(true);
    engine.RunFrame();
    EXPECT_EQ(Take(), (V{"e.OnEnable", "e.Start", "e.FixedUpdate", "e.Update", "e.LateUpdate"}));
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    struct Spawner : Probe {
        bool spawned = false;
        void Update() override {
            Probe::Update();
            if (!spawned) {
                spawned = true;
                GameObject::Create("late")->AddComponent<Probe>()->label = "late";
            }
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>()->label = "s";
    Take();
    engine.RunFrame();
    auto first = Take();
    EXPECT_EQ(first, (V{"s.Start", "s.Update", "p.Awake", "p.OnEnable", "s.LateUpdate"}));
    engine.RunFrame();
    auto second = Take();
    EXPECT_EQ(second, (V{"late.Start", "s.FixedUpdate", "late.FixedUpdate", "s.Update",
                         "late.Update", "s.LateUpdate", "late.LateUpdate"}));
}

}  // namespace
