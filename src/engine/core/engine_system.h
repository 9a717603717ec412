#pragma once
// A platform service that the frame loop drives (physics, rendering, audio, input).
// Systems register with the engine; the loop calls them at fixed places:
// input -> fixed steps (components, then Simulate, then contact callbacks) -> frame
// updates -> routines -> tweens -> late updates -> Render -> end of frame.
namespace engine {

class Scene;
class GameObject;

class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void PollInput() {}
    // Around each whole fixed step (components, simulation, contacts), for probes that
    // measure what one step costs.
    virtual void BeforeFixedStep() {}
    virtual void AfterFixedStep() {}
    virtual void Simulate(float /*fixedDelta*/) {}
    virtual void DispatchContacts() {}
    virtual void Render() {}
    // An object is about to be torn down (components still attached).
    virtual void OnObjectDestroyed(GameObject&) {}
    virtual void OnSceneLoaded(Scene&) {}
};

}  // namespace engine
