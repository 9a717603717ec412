#pragma once
// The engine instance: owns the scenes, the clock and time, the update lists,
// routines, tweens and the registered platform systems, and runs the frame loop.
// One exists at a time; static facades (Time, SceneManager, Resources, ...) reach it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/core/clock.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class Transform;
class EngineSystem;

struct EngineOptions {
    bool virtualClock = true;
    std::string assetDir;  // empty: the shipped assets folder
    float fixedDeltaTime = 0.02f;
    int targetFrameRate = 60;
};

class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    // ---- frame loop ----
    void RunFrame();
    void RunFrames(int count);
    // Runs frames until the given game seconds have passed (or quit is asked).
    void RunSeconds(double seconds);
    void RequestQuit() { _quit = true; }
    bool quitRequested() const { return _quit; }
    bool isVirtualClock() const { return _clock->IsVirtual(); }
    const EngineOptions& options() const { return _options; }

    TimeState& time() { return _time; }
    Tweens& tweens() { return _tweens; }

    void AddSystem(EngineSystem* system);
    // Adds a system the engine owns; it outlives every scene object.
    EngineSystem& OwnSystem(std::unique_ptr<EngineSystem> system);
    void RemoveSystem(EngineSystem* system);
    // The first registered system that is a T. Asked on every physics and render
    // accessor call, so the answer is kept until the list of systems changes.
    template <typename T>
    T* FindSystem() const {
        struct Cache {
            std::uint64_t version = 0;
            T* system = nullptr;
        };
        static thread_local Cache cache;
        if (cache.version == _systemsVersion) return cache.system;
        T* found = nullptr;
        for (auto* s : _systems)
            if ((found = dynamic_cast<T*>(s))) break;
        cache = {_systemsVersion, found};
        return found;
    }

    // ---- scenes ----
    void SetBuildList(std::vector<std::string> scenePaths);
    const std::vector<std::string>& buildList() const { return _buildList; }
    Scene* activeScene() const { return _active; }
    Scene* persistentScene();
    Scene& templateStore();
    std::vector<Scene*> loadedScenes() const;
    // Makes a new empty active scene at once, replacing the current one (tests, tools).
    Scene& CreateScene(const std::string& name, int buildIndex = -1);
    void RequestSceneLoad(int buildIndex);
    void RequestSceneLoad(const std::string& name);
    int BuildIndexOf(const std::string& sceneName) const;
    // Raised after a scene load with the previous scene's name and the new scene.
    Event<const std::string&, Scene&> activeSceneChanged;
    void DontDestroyOnLoad(GameObject& object);

    // ---- objects (used by GameObject/Component) ----
    GameObject* NewObject(std::string name, Scene* scene);
    void RefreshActivation(GameObject& root);
    void OnComponentAttached(Component& c);
    void OnComponentEnabledChanged(Component& c);
    void DestroyLater(GameObject& o);
    void DestroyLater(Component& c);
    void DestroyNow(GameObject& o);
    void DestroyNow(Component& c);
    void MoveToScene(GameObject& root, Scene& scene);
    void AttachDuringBuild(GameObject& o, std::unique_ptr<Component> c);

    // Delays Awake/OnEnable while a hierarchy is being built (loading, cloning).
    // Commit() runs them and lets their errors (bad content found by an Awake) reach the
    // caller. A batch that ends without Commit() runs them too, unless the build itself
    // failed, but no exception may leave a destructor: there an error is only logged.
    class ActivationBatch {
      public:
        explicit ActivationBatch(Engine& e);
        ~ActivationBatch();
        ActivationBatch(const ActivationBatch&) = delete;
        ActivationBatch& operator=(const ActivationBatch&) = delete;
        void Commit();

      private:
        // True when this was the outermost batch and its objects are now to be activated.
        bool Close();
        Engine& _e;
        int _exceptionsAtStart;
        bool _closed = false;
    };

    // ---- routines ----
    void StartRoutine(Component& owner, Routine routine);
    void StopRoutines(Component& owner);
    int routineCount() const { return static_cast<int>(_routines.size()); }

    // ---- queries ----
    // Every live component of loaded scenes (not templates) of which `accept`
    // approves; inactive ones too when asked.
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const;

  private:
    void RunPendingStarts();
    void FixedStep();
    void ResumeRoutines();
    void EndOfFrame();
    void LoadPendingScene();
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void RegisterBehaviour(Component& c);
    void UnregisterBehaviour(Component& c);
    void CompactBehaviours();
    void ApplyActivation(GameObject& root);
    void ForgetPendingStart(Component& c);
    void TearDown(GameObject& o);
    void UnloadScene(Scene& s);
    template <typename F>
    void ForEachBehaviour(F&& f);

    EngineOptions _options;
    std::unique_ptr<Clock> _clock;
    TimeState _time;
    Tweens _tweens;
    std::vector<EngineSystem*> _systems;
    // Changes with every change of _systems, unique across engines (lookups key on it).
    std::uint64_t _systemsVersion = 0;
    void SystemsChanged();
    std::vector<std::unique_ptr<EngineSystem>> _ownedSystems;

    std::vector<std::string> _buildList;
    std::vector<std::unique_ptr<Scene>> _scenes;  // active + persistent
    std::unique_ptr<Scene> _templates;
    Scene* _active = nullptr;
    Scene* _persistent = nullptr;
    int _pendingLoad = -1;
    bool _hasPendingLoad = false;

    std::vector<Component*> _behaviours;
    bool _behavioursHaveHoles = false;
    int _iterating = 0;
    std::vector<Component*> _startQueue;
    std::vector<Ref<GameObject>> _activationPending;
    int _activationSuspended = 0;

    std::vector<Ref<GameObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    std::vector<Ref<GameObject>> _destroyingObjects;  // the batch EndOfFrame works through
    std::vector<Ref<Component>> _destroyingComponents;
    std::vector<GameObject*> _doomedScratch;  // DestroyNow's subtree, kept for its capacity
    std::vector<Transform*> _doomedStackScratch;
    bool _collectingDoomed = false;
    std::vector<Component*> _startBatch;  // the Starts RunPendingStarts works through
    bool _startingBatch = false;

    struct RoutineEntry {
        Component* owner;
        Routine::Handle handle;
    };
    std::vector<RoutineEntry> _routines;
    int _routinesRunning = 0;

    double _fixedAccumulator = 0;
    bool _quit = false;
    Engine* _previous = nullptr;
};

}  // namespace engine

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {
// The first of FindObjectsOfType, found without making the list: singletons look for
// themselves this way, some of them every frame.
template <typename T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    if constexpr (DeclaredComponent<T>)
        if (T::StaticType().liveCount == 0) return nullptr;
    for (const auto& s : _scenes)
        for (const auto& o : s->objects()) {
            if (o->IsDestroyed()) continue;
            if (!includeInactive && !o->activeInHierarchy()) continue;
            for (const auto& c : o->components())
                if (auto* t = ComponentAs<T>(c.get())) return t;
        }
    return nullptr;
}

template <typename T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    if constexpr (DeclaredComponent<T>)
        if (T::StaticType().liveCount == 0) return out;
    for (const auto& s : _scenes)
        for (const auto& o : s->objects()) {
            if (o->IsDestroyed()) continue;
            bool active = o->activeInHierarchy();
            if (!active && !includeInactive) continue;
            for (const auto& c : o->components()) {
                if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
            }
        }
    return out;
}
}  // namespace engine
