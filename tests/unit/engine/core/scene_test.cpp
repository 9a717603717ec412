/*
 * Tests cloning, scene files with prefabs, scene changes and the errors that bad content gives. A
 * test writes its files into a folder of its own, calls Start to build an Engine on it, sets the
 * build list, requests a load and runs a frame; the load happens at the end of that frame, so
 * results and content errors appear only then. Probe components carry the fields that files fill
 * in, and the shared journal shows which callbacks ran.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/content_error.h"
#include "engine/core/engine.h"
#include "engine/core/instantiate.h"
#include "engine/core/mesh_data.h"
#include "engine/core/resources.h"
#include "engine/core/scene_loader.h"
#include "probe.h"

using engine::Engine;
using engine::GameObject;
using engine::Ref;
using test::Journal;
using test::Probe;
namespace fs = std::filesystem;

namespace {

// A throw-away asset folder with the files a test writes into it.
class AssetFolder {
  public:
    AssetFolder() {
        // The process id separates test runs going on at once, and the counter separates folders
        // made within one process.
        root = fs::temp_directory_path() /
               ("sm-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(root / "Resources");
    }
    ~AssetFolder() { fs::remove_all(root); }
    // Makes the parent folders as needed. The temporary stream closes at the end of the statement,
    // so the text is complete before an engine reads it.
    void Write(const std::string& rel, const std::string& text) {
        fs::path p = root / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    fs::path root;
    static inline int counter = 0;
};

// Reads a broken mesh when it wakes, as a renderer with a damaged model file does.
class ReadsBrokenMesh : public engine::Component {
    SM_COMPONENT(ReadsBrokenMesh, engine::Component)
  public:
    // The text ends inside the array, so ParseMesh throws a ContentError that names the path given
    // here, and it leaves through Awake.
    void Awake() override { engine::ParseMesh("{\"vertices\": [", "Resources/Meshes/Broken.json"); }
};
SM_DEFINE_COMPONENT(ReadsBrokenMesh) {}

class Scenes : public ::testing::Test {
  protected:
    // Scene files name component types as text, so both types must be registered before a load.
    // BadContent inherits this, and it runs once more for that suite.
    static void SetUpTestSuite() {
        engine::ComponentRegistry::Register<Probe>();
        engine::ComponentRegistry::Register<ReadsBrokenMesh>();
    }
    // The journal outlives each test, so entries from the one before are dropped here.
    void SetUp() override { Journal().clear(); }
    AssetFolder assets;
    // Declared after assets and so destroyed before it: the engine is gone by the time its folder
    // is removed.
    std::unique_ptr<Engine> engine;
    // Kept apart from SetUp so that a test can write its files first.
    void Start() {
        engine = std::make_unique<Engine>(engine::EngineOptions{true, assets.root.string()});
    }
};

TEST_F(Scenes, CloneRemapsReferencesInsideAndKeepsOutsideOnes) {
    Start();
    GameObject* outside = GameObject::Create("outside");
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child");
    child->transform().SetParent(&root->transform(), false);
    child->transform().SetLocalPosition({1, 2, 3});
    auto* a = root->AddComponent<Probe>();
    auto* b = child->AddComponent<Probe>();
    a->buddy = b;
    a->target = outside;
    // One list holds a transform from inside the cloned tree and one from outside, so each element
    // has to be remapped or kept on its own.
    a->points = {&child->transform(), &outside->transform()};
    a->counter = 7;

    GameObject* copy = engine::Instantiate(*root);
    auto* ca = copy->GetComponent<Probe>();
    engine::Transform* cchild = copy->transform().Find("child");
    ASSERT_NE(cchild, nullptr);
    auto* cb = cchild->gameObject().GetComponent<Probe>();
    EXPECT_EQ(ca->counter, 7);
    EXPECT_EQ(ca->buddy.Get(), cb);        // inside: remapped
    EXPECT_EQ(ca->target.Get(), outside);  // outside: kept
    EXPECT_EQ(ca->points[0].Get(), cchild);
    EXPECT_EQ(ca->points[1].Get(), &outside->transform());
    EXPECT_EQ(cchild->localPosition(), glm::vec3(1, 2, 3));
    // The buddy check above would also pass if both sides were the original, so the clone's probe
    // must be a different object.
    EXPECT_NE(cb, b);
}

TEST_F(Scenes, SceneFileWithPrefabInstanceOverridesAndReferences) {
    assets.Write("Resources/Prefabs/Thing.json", R"({"objects": [
        {"id": "r", "name": "Thing", "components": [{"type": "Probe", "fields": {"label": "thing", "speed": 2}}]},
        {"id": "w", "name": "Wheel", "parent": "r", "position": [0, 0.5, 1],
         "components": [{"type": "Probe", "fields": {"label": "wheel"}}]}
    ]})");
    // The instance gives its own name and position and changes one field on the child "Wheel". The
    // controller points both its fields at the id "car", though one holds a GameObject and the
    // other a Probe.
    assets.Write("Scenes/One.json", R"({"objects": [
        {"id": "car", "prefab": "Prefabs/Thing", "name": "Car", "position": [5, 0, 0],
         "overrides": [{"path": "Wheel", "component": "Probe", "field": "counter", "value": 4}]},
        {"id": "ctl", "name": "Controller", "components": [
            {"type": "Probe", "fields": {"label": "ctl", "target": {"ref": "car"}, "buddy": {"ref": "car"}}}]}
    ]})");
    assets.Write("build.json", R"({"scenes": ["Scenes/One"]})");
    Start();
    engine->SetBuildList(engine::SceneLoader::ReadBuildList(
        engine::Resources::LoadJsonFile("build.json", "build.json"), "build.json"));
    engine->RequestSceneLoad(0);
    engine->RunFrame();
    auto probes = engine->FindObjectsOfType<Probe>();
    // Two probes come from the prefab, on Thing and Wheel, and one from the controller.
    ASSERT_EQ(probes.size(), 3u);
    Probe* ctl = nullptr;
    // Searched by label, so the test doesn't depend on the order in which objects are found.
    for (auto* p : probes)
        if (p->label == "ctl") ctl = p;
    ASSERT_NE(ctl, nullptr);
    ASSERT_TRUE(ctl->target);
    EXPECT_EQ(ctl->target->name, "Car");
    // The reference names an object but the field wants a Probe, so it gets the one on the
    // instance's root, labelled "thing", not the wheel's.
    EXPECT_EQ(ctl->buddy->label, "thing");
    EXPECT_FLOAT_EQ(ctl->buddy->speed, 2.0f);
    auto* wheel = ctl->target->transform().Find("Wheel")->gameObject().GetComponent<Probe>();
    EXPECT_EQ(wheel->counter, 4);
    // The car stands at x = 5 and the wheel's local x is 0, so the world x is 5 only if the wheel
    // hangs under the placed instance.
    EXPECT_NEAR(wheel->transform().position().x, 5.0f, 1e-5);
    EXPECT_EQ(engine->activeScene()->name(), "One");
}

TEST_F(Scenes, LoadReplacesSceneButSurvivorsStayAndEventFires) {
    assets.Write(
        "Scenes/A.json",
        R"({"objects": [{"id": "a", "name": "InA", "components": [{"type": "Probe", "fields": {"label": "a"}}]}]})");
    assets.Write("Scenes/B.json", R"({"objects": [{"id": "b", "name": "InB"}]})");
    Start();
    engine->SetBuildList({"Scenes/A", "Scenes/B"});
    std::vector<std::string> changes;
    engine->activeSceneChanged.Add([&](const std::string& from, engine::Scene& to) {
        changes.push_back(from + ">" + to.name());
    });
    // Asked for by the last part of its path here, and by its index in the build list further
    // down.
    engine->RequestSceneLoad("A");
    engine->RunFrame();
    GameObject* keeper = GameObject::Create("keeper");
    engine->DontDestroyOnLoad(*keeper);
    // Held as a Ref, which turns false once its object is destroyed; a plain pointer couldn't
    // tell.
    Ref<GameObject> inA(&engine->FindObjectOfType<Probe>()->gameObject());
    ASSERT_TRUE(inA);
    // Drops what loading A logged, so the journal holds only the frame that replaces it.
    Journal().clear();
    engine->RequestSceneLoad(1);
    EXPECT_EQ(engine->activeScene()->name(), "A");  // takes effect at the end of the frame
    engine->RunFrame();
    EXPECT_EQ(engine->activeScene()->name(), "B");
    EXPECT_FALSE(inA);
    // The frame runs its updates first; the load at its end tears the old scene down.
    ASSERT_GE(Journal().size(), 2u);
    // Only the last two entries are compared, because the updates of the same frame come before
    // them.
    EXPECT_EQ(std::vector<std::string>(Journal().end() - 2, Journal().end()),
              (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    Ref<GameObject> kept(keeper);
    EXPECT_TRUE(kept);
    // The engine starts with a scene called "Untitled", so the first load counts as a change too.
    EXPECT_EQ(changes, (std::vector<std::string>{"Untitled>A", "A>B"}));
}

TEST_F(Scenes, FindObjectsOfTypeSkipsInactiveUnlessAsked) {
    Start();
    GameObject::Create("on")->AddComponent<Probe>();
    GameObject* off = GameObject::Create("off");
    off->AddComponent<Probe>();
    off->SetActive(false);
    EXPECT_EQ(engine->FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(engine->FindObjectsOfType<Probe>(true).size(), 2u);
}

// The loader hears of it (and the game can stop with the file named) instead of the
// process aborting.
TEST_F(Scenes, BadContentFoundWhileWakingReachesTheLoader) {
    // The first object holds a plain Probe and the second one throws in Awake, so the load breaks
    // off with objects already made.
    assets.Write("Scenes/Level.json",
                 R"({"objects": [{"name": "a", "components": [{"type": "Probe"}]},
                                 {"name": "b", "components": [{"type": "ReadsBrokenMesh"}]}]})");
    Start();
    engine->SetBuildList({"Scenes/Level"});
    engine->RequestSceneLoad(0);
    try {
        engine->RunFrame();
        FAIL() << "no error";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("Resources/Meshes/Broken.json"), std::string::npos);
    }
    // Done by hand rather than left to the fixture, so that tearing down is part of the test and
    // the journal can be looked at afterwards.
    engine.reset();  // tearing down the half-woken scene throws nothing either
    EXPECT_FALSE(Journal().empty());
}

// One row of the table below. The name also becomes part of the test's name, so it must be unique.
struct BadCase {
    const char* name;
    const char* text;
    const char* expect;  // part of the message
};

class BadContent : public Scenes, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadContent, NamesFileAndPlace) {
    assets.Write("Scenes/Bad.json", GetParam().text);
    // Written for every case, though only the override case uses it: there the prefab must load so
    // that the bad override is what fails.
    assets.Write("Resources/Prefabs/Probe.json",
                 R"({"objects": [{"components": [{"type": "Probe"}]}]})");
    Start();
    engine->SetBuildList({"Scenes/Bad"});
    engine->RequestSceneLoad(0);
    try {
        engine->RunFrame();
        FAIL() << "no error for " << GetParam().name;
    } catch (const engine::ContentError& e) {
        std::string msg = e.what();
        // The message must name the scene file as well as the fault, even when the fault concerns
        // a prefab.
        EXPECT_NE(msg.find("Scenes/Bad.json"), std::string::npos) << msg;
        EXPECT_NE(msg.find(GetParam().expect), std::string::npos) << msg;
    }
}

// Each text has one fault. In "huge number" the value 1e999 starts at column 20 of the second
// line, and 3000000000 is above 2147483647, the largest 32-bit int, so it must be refused rather
// than wrapped.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadContent,
    ::testing::Values(
        BadCase{"syntax", "{\"objects\": [\n  {\"name\": }\n]}", "line 2"},
        BadCase{"no objects", "{\"things\": []}", "\"objects\" array"},
        BadCase{"unknown type", R"({"objects": [{"components": [{"type": "Nope"}]}]})",
                "objects[0].components[0]: unknown component type \"Nope\""},
        BadCase{"unknown field",
                R"({"objects": [{"components": [{"type": "Probe", "fields": {"wat": 1}}]}]})",
                "unknown field \"wat\""},
        BadCase{"wrong type",
                R"({"objects": [{"components": [{"type": "Probe", "fields": {"counter": "x"}}]}]})",
                "fields.counter: expected int"},
        BadCase{
            "bad ref",
            R"({"objects": [{"components": [{"type": "Probe", "fields": {"target": {"ref": "ghost"}}}]}]})",
            "unknown id \"ghost\""},
        BadCase{"missing prefab", R"({"objects": [{"prefab": "Prefabs/Missing"}]})",
                "prefab \"Prefabs/Missing\" not found"},
        BadCase{"bad parent", R"({"objects": [{"id": "a", "parent": "zz"}]})", "unknown parent id"},
        BadCase{"huge number", "{\"objects\": [\n  {\"position\": [0, 1e999, 0]}]}",
                "line 2, column 20: a number is out of range"},
        BadCase{
            "override path not a text",
            R"({"objects": [{"prefab": "Prefabs/Probe", "overrides": [{"path": 5, "component": "Probe", "field": "counter", "value": 1}]}]})",
            "overrides[0]: \"path\" must be the name path of a child"},
        BadCase{
            "int beyond int",
            R"({"objects": [{"components": [{"type": "Probe", "fields": {"counter": 3000000000}}]}]})",
            "fields.counter: expected int"}),
    [](const auto& info) {
        // Test names can't contain spaces, so "no objects" becomes "no_objects".
        std::string n = info.param.name;
        for (auto& c : n)
            if (c == ' ') c = '_';
        return n;
    });

}  // namespace
