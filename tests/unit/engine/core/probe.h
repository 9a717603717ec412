/*
 * Each callback overridden here appends the probe's label and the callback's name, such as
 * "p.Awake", to one journal that all probes share, so a test can check order across objects.
 * Entries stay until a test clears them.
 */
#pragma once
// A component that records every callback it receives, for lifecycle tests.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

namespace test {

inline std::vector<std::string>& Journal() {
    // A static in an inline function is one list for all source files, built on first use.
    static std::vector<std::string> j;
    return j;
}

class Probe : public engine::Component {
    SM_COMPONENT(Probe, engine::Component)
  public:
    std::string label = "p";
    int counter = 0;
    float speed = 1.5f;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Probe> buddy;
    std::vector<engine::Ref<engine::Transform>> points;

    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

  private:
    void Log(const char* what) { Journal().push_back(label + "." + what); }
};

}  // namespace test
