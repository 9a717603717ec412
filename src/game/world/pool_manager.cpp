/*
 * Builds the copies for every listed pool in Awake and later hands them out by name through static
 * calls that go to the current instance. `poolObjects[i]` holds the copies of `poolList[i]`, so
 * the two lists must keep the same order and length. GetObject takes a copy by switching it on,
 * and PoolObject frees it by switching it off. Nothing is created on demand: an exhausted pool
 * gives null.
 */
#include "game/world/pool_manager.h"

#include "engine/core/instantiate.h"
#include "game/core/delayed_call.h"
#include "game/world/pool_object.h"

SM_DEFINE_COMPONENT(PoolManager) { f("poolList", &PoolManager::poolList); }

namespace engine {
// A key that is absent leaves its field as it was, so a pool without a count keeps the default of
// 0 and gets no copies.
void FieldCodec<PoolManager::Pool>::Read(PoolManager::Pool& v, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected {\"gameObject\": {\"ref\": ...}, \"count\": n}");
    if (j.contains("gameObject"))
        FieldCodec<Ref<GameObject>>::Read(v.gameObject, j["gameObject"], ctx);
    if (j.contains("count")) FieldCodec<int>::Read(v.count, j["count"], ctx);
}
Json FieldCodec<PoolManager::Pool>::Write(const PoolManager::Pool& v, const SaveContext& s) {
    return Json{{"gameObject", FieldCodec<Ref<GameObject>>::Write(v.gameObject, s)},
                {"count", v.count}};
}
void FieldCodec<PoolManager::Pool>::Copy(PoolManager::Pool& d, const PoolManager::Pool& s,
                                         const CloneContext& c) {
    FieldCodec<Ref<GameObject>>::Copy(d.gameObject, s.gameObject, c);
    d.count = s.count;
}
}  // namespace engine

namespace {
PoolManager* g_instance = nullptr;
// Pool::name() returns a reference, so the name of a pool without a template has to live in a
// lasting string and not a temporary.
const std::string kNoName;
}  // namespace

const std::string& PoolManager::Pool::name() const {
    return gameObject ? gameObject->name : kNoName;
}

PoolManager* PoolManager::Instance() { return g_instance; }

Transform* PoolManager::RootParent() { return g_instance ? &g_instance->transform() : nullptr; }

void PoolManager::Awake() {
    g_instance = this;
    poolObjects.clear();
    // Sized for all pools up front, so a pool skipped for its missing template still has an empty
    // list and later indexes stay matched.
    poolObjects.resize(poolList.size());
    for (std::size_t i = 0; i < poolList.size(); ++i) {
        const Pool& pool = poolList[i];
        if (!pool.gameObject) continue;
        // A negative count cast straight to an unsigned size would ask for an enormous
        // reservation.
        poolObjects[i].reserve(static_cast<std::size_t>(std::max(pool.count, 0)));
        for (int k = 0; k < pool.count; ++k) {
            GameObject* copy = engine::Instantiate(*pool.gameObject, &transform());
            copy->name = pool.gameObject->name;
            copy->SetActive(false);
            // SpawnObject in Particles starts the timed return only on a copy that has this
            // component, so templates without it get one here.
            if (!copy->GetComponent<PoolObject>()) copy->AddComponent<PoolObject>();
            poolObjects[i].emplace_back(copy);
        }
    }
    ReserveReturns();
}

void PoolManager::ReserveReturns() {
    // Every copy may wait on its delayed return at once: make the scheduler hold that many
    // tweens (and some more for whatever else runs) now, so handing effects out during
    // the race never grows it.
    std::size_t copies = 64;
    // Pools of 8 and 12 copies give 64 + 20 = 84 tweens.
    for (const auto& list : poolObjects) copies += list.size();
    std::vector<engine::Tween> warm;
    warm.reserve(copies);
    // The long delay keeps these calls from firing, and all of them must be alive together to
    // reach the peak; killing each one inside this loop would let a single slot serve them all.
    for (std::size_t k = 0; k < copies; ++k) warm.push_back(DelayedCall(1e6f, [] {}));
    for (engine::Tween& t : warm) t.Kill();
}

void PoolManager::OnDestroy() {
    if (g_instance == this) g_instance = nullptr;
}

GameObject* PoolManager::GetObject(const std::string& name, const glm::vec3& position,
                                   const glm::quat& rotation) {
    return GetObject(name, position, rotation, RootParent());
}

GameObject* PoolManager::GetObject(const std::string& name, const glm::vec3& position,
                                   const glm::quat& rotation, Transform* parent) {
    PoolManager* self = g_instance;
    if (!self) return nullptr;
    for (std::size_t i = 0; i < self->poolList.size(); ++i) {
        // The first pool with the name decides: when it has no free copy the search ends, even if
        // a later pool shares the name.
        if (self->poolList[i].name() != name) continue;
        for (const Ref<GameObject>& ref : self->poolObjects[i]) {
            GameObject* o = ref.Get();
            // A null entry is a copy that has been destroyed; it is passed over and not replaced,
            // so the pool shrinks.
            if (!o || o->activeInHierarchy()) continue;
            o->transform().SetPositionAndRotation(position, rotation);
            o->transform().SetParent(parent, true);
            // Switched on last, because components such as ParticleBurst act in OnEnable and need
            // the final pose and parent by then.
            o->SetActive(true);
            return o;
        }
        Log::Error("No objects for pool with name: " + name);
        return nullptr;
    }
    Log::Error("No objects with name: " + name);
    return nullptr;
}
