/*
 * Drives the game loop and owns the scenes, routines and owned systems behind it. RunFrame takes
 * time from the clock, polls input, runs as many fixed steps as the accumulated time allows, then
 * Starts, Update, routines, tweens, LateUpdate and Render. Calls to DestroyLater and scene load
 * requests are only recorded, and EndOfFrame carries them out. Callbacks can change the behaviour,
 * start and routine lists while they are walked, so removals leave null entries there that the
 * loops skip. Other code reaches the running engine through Current, which throws when there is
 * none.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/core/engine_system.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineOptions options)
    : _options(std::move(options)),
      _clock(_options.virtualClock ? std::unique_ptr<Clock>(new VirtualClock)
                                   : std::unique_ptr<Clock>(new RealClock)) {
    // Engines nest like a stack: the destructor puts the previous one back, so they must be
    // destroyed in the reverse order of their creation.
    _previous = g_current;
    g_current = this;
    _time.fixedDeltaTime = _options.fixedDeltaTime;
    _time.targetFrameRate = _options.targetFrameRate;
    _time.smoothDeltaTime = 1.0f / static_cast<float>(_options.targetFrameRate);
    _templates = std::make_unique<Scene>("Templates", -1);
    _templates->_templateStore = true;
    // Room for a busy frame's destroys (pop-ups, effects), so a race never grows them.
    for (auto* list : {&_destroyObjects, &_destroyingObjects}) list->reserve(64);
    for (auto* list : {&_destroyComponents, &_destroyingComponents}) list->reserve(64);
    _doomedScratch.reserve(64);
    _startQueue.reserve(64);
    _startBatch.reserve(64);
    _doomedStackScratch.reserve(64);
    Resources::SetRoot(_options.assetDir.empty() ? SM_DEFAULT_ASSET_DIR : _options.assetDir);
    CreateScene("Untitled");
}

Engine::~Engine() {
    // Tear down every scene so components get their OnDisable/OnDestroy. A callback
    // that throws (the engine may be going down because of bad content) is logged;
    // nothing may leave a destructor.
    try {
        // Scenes go before systems, because TearDown still tells each system about each object it
        // destroys.
        for (auto& s : _scenes) UnloadScene(*s);
        UnloadScene(*_templates);
    } catch (const std::exception& e) {
        Log::Error(std::string("Tearing down the scenes failed: ") + e.what());
    }
    _scenes.clear();
    Resources::ClearCache();
    for (auto& r : _routines)
        if (r.handle) r.handle.destroy();
    _routines.clear();
    _systems.clear();
    SystemsChanged();
    _ownedSystems.clear();
    g_current = _previous;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}
Engine* Engine::TryCurrent() { return g_current; }

void Engine::SystemsChanged() {
    // Shared by all engines, so a version seen under one engine is never repeated by another, and
    // each change to a system list gives a new number.
    static std::uint64_t versions = 0;
    _systemsVersion = ++versions;
}

void Engine::AddSystem(EngineSystem* system) {
    _systems.push_back(system);
    SystemsChanged();
}

EngineSystem& Engine::OwnSystem(std::unique_ptr<EngineSystem> system) {
    _systems.push_back(system.get());
    SystemsChanged();
    _ownedSystems.push_back(std::move(system));
    return *_ownedSystems.back();
}
void Engine::RemoveSystem(EngineSystem* system) {
    std::erase(_systems, system);
    SystemsChanged();
}

// ---------------------------------------------------------------- frame loop

void Engine::RunFrame() {
    // Times add up in double precision so a long virtual run stays on exact frames.
    const double dt = _clock->NextFrameDelta(_time.targetFrameRate);
    // The cap applies before the scale and only to game time: with a maximum of 0.1 and a
    // timeScale of 0.5, a frame of 0.4 s advances game time by 0.05 but unscaledTime by 0.4.
    const double scaledDt =
        std::min(dt, static_cast<double>(_time.maximumDeltaTime)) * _time.timeScale;
    _time.unscaledDeltaTime = static_cast<float>(dt);
    _time.unscaledTime += dt;
    const float scaled = static_cast<float>(scaledDt);
    _time.deltaTime = scaled;
    // Smoothed like a one-pole filter so a single slow frame barely moves it.
    _time.smoothDeltaTime += (scaled - _time.smoothDeltaTime) * 0.2f;
    ++_time.frameCount;

    MainThread::RunPending();
    // Indexed, like the other loops over systems, because a system added from inside a call may
    // reallocate the vector and would invalidate iterators.
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->PollInput();

    _fixedAccumulator += scaledDt;
    const double fixed = _time.fixedDeltaTime;
    // Whole steps are taken and the rest is carried over: 0.05 s at a step of 0.02 gives two steps
    // and leaves 0.01 for the next frame. The 1e-9 lets a sum that rounding left just short still
    // count as a step, and the test on fixed keeps a step of 0 from looping forever.
    while (_fixedAccumulator >= fixed - 1e-9 && fixed > 0) {
        _fixedAccumulator -= fixed;
        FixedStep();
    }

    // Moved on only after the fixed steps, so FixedUpdate still sees the previous frame's time
    // while Update sees the new one.
    _time.time += scaledDt;
    _time.deltaTime = scaled;
    RunPendingStarts();
    ForEachBehaviour([](Component& c) { c.Update(); });
    ResumeRoutines();
    _tweens.Advance(UpdateKind::Frame, scaled, _time.unscaledDeltaTime);
    ForEachBehaviour([](Component& c) { c.LateUpdate(); });
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->Render();
    EndOfFrame();
}

// Code that reads deltaTime in here gets the fixed step; the frame's value is put back before
// AfterFixedStep. All systems simulate before the first one dispatches contacts, so contacts go
// out only once the whole step has been computed.
void Engine::FixedStep() {
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->BeforeFixedStep();
    _time.inFixedStep = true;
    const float saved = _time.deltaTime;
    _time.deltaTime = _time.fixedDeltaTime;
    _time.fixedTime += _time.fixedDeltaTime;
    RunPendingStarts();
    ForEachBehaviour([](Component& c) { c.FixedUpdate(); });
    _tweens.Advance(UpdateKind::Fixed, _time.fixedDeltaTime, _time.fixedDeltaTime);
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->Simulate(_time.fixedDeltaTime);
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->DispatchContacts();
    _time.deltaTime = saved;
    _time.inFixedStep = false;
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->AfterFixedStep();
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !_quit; ++i) RunFrame();
}

void Engine::RunSeconds(double seconds) {
    const double end = _time.time + seconds;
    while (_time.time < end - 1e-9 && !_quit) RunFrame();
}

template <typename F>
void Engine::ForEachBehaviour(F&& f) {
    // While this is above 0 CompactBehaviours does nothing, so slots keep their index under the
    // running loop; it is a count because a callback may lead into another loop.
    ++_iterating;
    const std::size_t n = _behaviours.size();  // components enabled meanwhile wait a frame
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = _behaviours[i];
        if (c && c->_started) f(*c);
    }
    --_iterating;
    CompactBehaviours();
}

void Engine::RunPendingStarts() {
    // Works through a batch list swapped with the queue, so both keep their capacity
    // (a pop-up shown mid-race queues its Starts without going to the heap).
    if (_startingBatch) return;  // a Start that leads back here: the running loop takes it
    struct Running {
        Engine& e;
        explicit Running(Engine& engine) : e(engine) { e._startingBatch = true; }
        ~Running() {  // also when a Start throws
            e._startBatch.clear();
            e._startingBatch = false;
        }
    } running(*this);
    while (!_startQueue.empty()) {
        std::swap(_startQueue, _startBatch);
        for (Component* c : _startBatch) {
            if (!c) continue;  // destroyed while it waited
            c->_inStartQueue = false;
            if (c->_started || !c->_enableDelivered) continue;
            // Set before the call, so a Start that disables and re-enables its own component does
            // not queue a second Start.
            c->_started = true;
            c->Start();
        }
        _startBatch.clear();
    }
}

void Engine::EndOfFrame() {
    // Destroys asked for this frame (including ones asked for by OnDestroy).
    // The lists swap with working copies rather than move out, so their capacity stays
    // and a frame that destroys a pop-up does not go to the heap for the list.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        std::swap(_destroyComponents, _destroyingComponents);
        for (auto& c : _destroyingComponents)
            if (c) DestroyNow(*c);
        _destroyingComponents.clear();
        std::swap(_destroyObjects, _destroyingObjects);
        for (auto& o : _destroyingObjects)
            if (o) DestroyNow(*o);
        _destroyingObjects.clear();
    }
    LoadPendingScene();
}

// ---------------------------------------------------------------- behaviours

void Engine::RegisterBehaviour(Component& c) {
    if (c._behaviourSlot >= 0) return;
    c._behaviourSlot = static_cast<int>(_behaviours.size());
    _behaviours.push_back(&c);
}

void Engine::UnregisterBehaviour(Component& c) {
    if (c._behaviourSlot < 0) return;
    // Left as a hole, since closing the gap now would shift entries that a running
    // ForEachBehaviour has yet to visit.
    _behaviours[static_cast<std::size_t>(c._behaviourSlot)] = nullptr;
    c._behaviourSlot = -1;
    _behavioursHaveHoles = true;
    CompactBehaviours();
}

void Engine::CompactBehaviours() {
    if (_iterating > 0 || !_behavioursHaveHoles) return;
    // Shifts survivors down in order and renumbers them: A, null, C becomes A, C, and C's slot
    // goes from 2 to 1.
    std::size_t w = 0;
    for (std::size_t r = 0; r < _behaviours.size(); ++r) {
        Component* c = _behaviours[r];
        if (!c) continue;
        c->_behaviourSlot = static_cast<int>(w);
        _behaviours[w++] = c;
    }
    _behaviours.resize(w);
    _behavioursHaveHoles = false;
}

void Engine::EnableComponent(Component& c) {
    if (c._enableDelivered) return;
    c._enableDelivered = true;
    RegisterBehaviour(c);
    if (!c._started && !c._inStartQueue) {
        c._inStartQueue = true;
        _startQueue.push_back(&c);
    }
    c.OnEnable();
}

void Engine::DisableComponent(Component& c) {
    if (!c._enableDelivered) return;
    c._enableDelivered = false;
    UnregisterBehaviour(c);
    StopRoutines(c);
    c.OnDisable();
}

// ---------------------------------------------------------------- activation

GameObject* Engine::NewObject(std::string name, Scene* scene) {
    if (!scene) scene = _active;
    auto* o = new GameObject(std::move(name), scene);
    scene->_objects.emplace_back(o);
    return o;
}

// While a batch is open, RefreshActivation queues objects instead of waking them, so an Awake
// finds the whole build in place. Batches nest by count, and only the one that brings it back to 0
// applies the queue. The exception count is kept so that a batch opened during unwinding can tell
// a new failure from the one already under way.
Engine::ActivationBatch::ActivationBatch(Engine& e)
    : _e(e), _exceptionsAtStart(std::uncaught_exceptions()) {
    ++_e._activationSuspended;
}

bool Engine::ActivationBatch::Close() {
    if (_closed) return false;
    _closed = true;
    return --_e._activationSuspended == 0;
}

void Engine::ActivationBatch::Commit() {
    if (!Close()) return;
    // Taken out of the engine first, because an Awake may open a batch of its own and add to that
    // list during the loop.
    auto pending = std::move(_e._activationPending);
    _e._activationPending.clear();
    for (auto& o : pending)
        if (o) _e.ApplyActivation(*o);
}

Engine::ActivationBatch::~ActivationBatch() {
    if (!Close()) return;
    auto pending = std::move(_e._activationPending);
    _e._activationPending.clear();
    // The build failed: its half-made objects are never woken.
    if (std::uncaught_exceptions() > _exceptionsAtStart) return;
    try {
        for (auto& o : pending)
            if (o) _e.ApplyActivation(*o);
    } catch (const std::exception& e) {
        Log::Error(std::string("Activation failed after a build: ") + e.what());
    }
}

void Engine::RefreshActivation(GameObject& root) {
    // Objects in the template store never get Awake or OnEnable from here, whatever their active
    // flags say.
    if (root._scene && root._scene->_templateStore) return;
    if (_activationSuspended > 0) {
        _activationPending.emplace_back(&root);
        return;
    }
    ApplyActivation(root);
}

void Engine::ApplyActivation(GameObject& root) {
    if (root._scene && root._scene->_templateStore) return;
    const bool now = root.activeInHierarchy();
    if (now != root._wasActiveInHierarchy) {
        root._wasActiveInHierarchy = now;
        // Index loop: Awake may add components to this object.
        for (std::size_t i = 0; i < root._components.size(); ++i) {
            Component& c = *root._components[i];
            if (&c == root._transform) continue;
            if (now) {
                if (!c._awoken) {
                    // Set before the call: an Awake that adds a component leads back into this
                    // method for the same object, and must not be run again.
                    c._awoken = true;
                    c.Awake();
                    // An Awake that destroyed or switched off its object ends the pass here,
                    // before OnEnable and before the children are visited.
                    if (root.IsDestroyed() || !root.activeInHierarchy()) return;
                }
                if (c._enabled) EnableComponent(c);
            } else {
                DisableComponent(c);
            }
        }
    } else if (now) {
        // Components added while the object was already active.
        for (std::size_t i = 0; i < root._components.size(); ++i) {
            Component& c = *root._components[i];
            if (&c == root._transform) continue;
            if (!c._awoken) {
                c._awoken = true;
                c.Awake();
            }
            if (c._enabled && !c._enableDelivered) EnableComponent(c);
        }
    }
    auto children = root.transform().children();  // copy: callbacks may reparent
    for (Transform* t : children) ApplyActivation(t->gameObject());
}

void Engine::AttachDuringBuild(GameObject& o, std::unique_ptr<Component> c) {
    o.Attach(std::move(c));
}

void Engine::OnComponentAttached(Component& c) { RefreshActivation(c.gameObject()); }

void Engine::OnComponentEnabledChanged(Component& c) {
    GameObject& o = c.gameObject();
    if (o._scene && o._scene->_templateStore) return;
    // A component without its Awake yet is left to ApplyActivation, which wakes it first and then
    // reads the same _enabled flag.
    if (!o.activeInHierarchy() || !c._awoken) return;
    if (c._enabled)
        EnableComponent(c);
    else
        DisableComponent(c);
}

// ---------------------------------------------------------------- destroy

void Engine::DestroyLater(GameObject& o) {
    if (o._destroyPending) return;
    o._destroyPending = true;
    _destroyObjects.emplace_back(&o);
}

void Engine::DestroyLater(Component& c) {
    if (c._destroyPending) return;
    c._destroyPending = true;
    _destroyComponents.emplace_back(&c);
}

void Engine::DestroyNow(Component& c) {
    if (c.IsDestroyed()) return;
    if (dynamic_cast<Transform*>(&c)) {
        Log::Warning("Destroying a Transform is not allowed; destroy its GameObject instead.");
        return;
    }
    GameObject& o = c.gameObject();
    DisableComponent(c);
    if (c._awoken) c.OnDestroy();
    // DisableComponent stopped them already, but OnDisable and OnDestroy may start new ones while
    // the object still reads active, and those would keep a pointer to a freed owner.
    StopRoutines(c);
    ForgetPendingStart(c);
    auto& v = o._components;
    auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == &c; });
    if (it == v.end()) return;
    std::unique_ptr<Component> doomed = std::move(*it);
    v.erase(it);
    doomed->ReleaseToken();
}

// A component freed before its Start came round leaves no pointer behind in the
// queue, nor in the batch being started right now.
void Engine::ForgetPendingStart(Component& c) {
    if (!c._inStartQueue) return;
    c._inStartQueue = false;
    for (auto* list : {&_startQueue, &_startBatch})
        for (Component*& queued : *list)
            if (queued == &c) queued = nullptr;
}

// Runs the callbacks and frees nothing; DestroyNow does that afterwards, so callbacks can still
// reach the whole subtree. Children come before their parent, and on each object every OnDisable
// comes before the first OnDestroy.
void Engine::TearDown(GameObject& o) {
    auto children = o.transform().children();
    for (Transform* t : children) TearDown(t->gameObject());
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnObjectDestroyed(o);
    for (auto& c : o._components) DisableComponent(*c);
    for (auto& c : o._components) {
        StopRoutines(*c);
        if (c->_awoken) c->OnDestroy();
    }
    for (auto& c : o._components) ForgetPendingStart(*c);
    o._wasActiveInHierarchy = false;
    for (auto& c : o._components) c->ReleaseToken();
    o.ReleaseToken();
}

void Engine::DestroyNow(GameObject& o) {
    if (o.IsDestroyed()) return;
    TearDown(o);
    // Collect the subtree, detach it from its parent, then free it. The scratch lists
    // keep their capacity between calls; a destroy from inside one (an object's
    // destructor) gets lists of its own.
    std::vector<GameObject*> ownDoomed;
    std::vector<Transform*> ownStack;
    const bool nested = _collectingDoomed;
    _collectingDoomed = true;
    std::vector<GameObject*>& doomed = nested ? ownDoomed : _doomedScratch;
    std::vector<Transform*>& stack = nested ? ownStack : _doomedStackScratch;
    doomed.clear();
    // Parents are listed before their children: A with children B and C yields A, C, B, as the
    // stack gives back the last one pushed first.
    stack.assign(1, &o.transform());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        doomed.push_back(&t->gameObject());
        for (Transform* c : t->children()) stack.push_back(c);
    }
    if (Transform* p = o.transform().parent()) std::erase(p->_children, &o.transform());
    o.transform()._parent = nullptr;
    for (GameObject* d : doomed) {
        Scene* s = d->_scene;
        auto& v = s->_objects;
        auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == d; });
        if (it != v.end()) {
            // Erased from the list before it is freed at the end of this block, because its
            // destructor may destroy other objects and change the same list.
            std::unique_ptr<GameObject> owned = std::move(*it);
            v.erase(it);
        }
    }
    doomed.clear();
    if (!nested) _collectingDoomed = false;
}

// ---------------------------------------------------------------- routines

void Engine::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    h.resume();  // runs until its first wait, like a plain call
    if (h.done()) {
        h.destroy();
        return;
    }
    _routines.push_back({&owner, h});
}

void Engine::StopRoutines(Component& owner) {
    for (auto& r : _routines)
        if (r.owner == &owner && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    // ResumeRoutines walks by index, so while it runs the emptied entries stay and it erases them
    // itself at the end.
    if (_routinesRunning == 0) std::erase_if(_routines, [](auto& r) { return !r.handle; });
}

void Engine::ResumeRoutines() {
    ++_routinesRunning;
    // A routine started during this pass has already run to its first wait, so it is not looked at
    // before the next frame.
    const std::size_t n = _routines.size();
    for (std::size_t i = 0; i < n; ++i) {
        Routine::Handle h = _routines[i].handle;
        if (!h) continue;
        auto& w = h.promise().wait;
        bool ready = false;
        switch (w.kind) {
            case RoutineWait::Kind::None:
                ready = true;
                break;
            case RoutineWait::Kind::Frames:
                // Counts this pass too: a wait of 1 is over on the first pass after it was set, a
                // wait of 3 on the third.
                ready = --w.frames <= 0;
                break;
            case RoutineWait::Kind::GameSeconds:
                ready = _time.time >= w.until - 1e-9;
                break;
            case RoutineWait::Kind::RealSeconds:
                ready = _time.unscaledTime >= w.until - 1e-9;
                break;
            case RoutineWait::Kind::Until:
                ready = w.condition && w.condition();
                break;
        }
        if (!ready) continue;
        // Cleared before resuming, because the routine sets its next wait in the same promise;
        // clearing afterwards would wipe it.
        w = {};
        h.resume();
        // The routine may have stopped itself (its owner disabled) while running.
        if (_routines[i].handle && h.done()) {
            h.destroy();
            _routines[i].handle = {};
        }
    }
    --_routinesRunning;
    std::erase_if(_routines, [](auto& r) { return !r.handle; });
}

// ---------------------------------------------------------------- scenes

void Engine::SetBuildList(std::vector<std::string> scenePaths) {
    _buildList = std::move(scenePaths);
}

Scene* Engine::persistentScene() {
    if (!_persistent) {
        // Added at the back and never made _active, so CreateScene leaves it and its objects alone
        // when it replaces the active scene.
        _scenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1));
        _persistent = _scenes.back().get();
    }
    return _persistent;
}

Scene& Engine::templateStore() { return *_templates; }

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : _scenes) out.push_back(s.get());
    return out;
}

void Engine::UnloadScene(Scene& s) {
    // Roots first; each takes its subtree with it.
    while (!s._objects.empty()) {
        GameObject* root = nullptr;
        for (auto& o : s._objects)
            if (!o->transform().parent()) {
                root = o.get();
                break;
            }
        // Each remaining object has a parent, as can happen when the parent belongs to another
        // scene; taking the first keeps the loop moving.
        if (!root) root = s._objects.front().get();
        // DestroyNow returns at once for such an object, so without dropping it here the loop
        // would never end.
        if (root->IsDestroyed()) {
            std::erase_if(s._objects, [&](auto& p) { return p.get() == root; });
            continue;
        }
        DestroyNow(*root);
    }
}

Scene& Engine::CreateScene(const std::string& name, int buildIndex) {
    Scene* old = _active;
    if (_active) {
        // _active still points to the old scene during its callbacks, so an object made in an
        // OnDestroy without a scene lands there and is destroyed by the same loop.
        UnloadScene(*_active);
        std::erase_if(_scenes, [&](auto& p) { return p.get() == old; });
    }
    _scenes.insert(_scenes.begin(), std::make_unique<Scene>(name, buildIndex));
    _active = _scenes.front().get();
    return *_active;
}

int Engine::BuildIndexOf(const std::string& sceneName) const {
    for (std::size_t i = 0; i < _buildList.size(); ++i) {
        const std::string& p = _buildList[i];
        // "tracks/Oval" gives Oval; with no slash find_last_of returns npos, and npos + 1 wraps to
        // 0, so the whole string is kept. With equal names the first entry wins.
        std::string last = p.substr(p.find_last_of('/') + 1);
        if (last == sceneName || p == sceneName) return static_cast<int>(i);
    }
    return -1;
}

void Engine::RequestSceneLoad(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_buildList.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the build list.");
        return;
    }
    _pendingLoad = buildIndex;
    _hasPendingLoad = true;
}

void Engine::RequestSceneLoad(const std::string& name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not in the build list.");
        return;
    }
    RequestSceneLoad(index);
}

void Engine::LoadPendingScene() {
    if (!_hasPendingLoad) return;
    // Cleared first, so a load that throws is not tried again each frame, and a request made by an
    // Awake of the new scene is kept for the next frame.
    _hasPendingLoad = false;
    const int index = _pendingLoad;
    const std::string& path = _buildList[static_cast<std::size_t>(index)];
    // Read before CreateScene unloads anything, so if reading throws the old scene is still in
    // place.
    Json doc = Resources::LoadJsonFile(path + ".json", path + ".json");
    std::string oldName = _active ? _active->name() : "";
    std::string name = path.substr(path.find_last_of('/') + 1);
    Scene& scene = CreateScene(name, index);
    {
        ActivationBatch batch(*this);
        SceneLoader::Build(doc, path + ".json", scene, nullptr);
        batch.Commit();
    }
    // Awake and OnEnable of the new objects have run by now, their Starts have not: those wait for
    // the next RunPendingStarts.
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnSceneLoaded(scene);
    activeSceneChanged.Raise(oldName, scene);
}

void Engine::MoveToScene(GameObject& root, Scene& scene) {
    std::vector<GameObject*> subtree;
    std::vector<Transform*> stack{&root.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        subtree.push_back(&t->gameObject());
        for (Transform* c : t->children()) stack.push_back(c);
    }
    for (GameObject* o : subtree) {
        Scene* from = o->_scene;
        if (from == &scene) continue;
        auto it = std::find_if(from->_objects.begin(), from->_objects.end(),
                               [&](auto& p) { return p.get() == o; });
        scene._objects.push_back(std::move(*it));
        from->_objects.erase(it);
        o->_scene = &scene;
        for (const auto& c : o->_components) c->SetCounted(!scene._templateStore);
    }
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // The whole tree moves, even when a child is passed in, because unloading a scene destroys
    // subtrees from their root.
    GameObject& root = object.transform().root().gameObject();
    MoveToScene(root, *persistentScene());
}

}  // namespace engine
