/*
 * Turns a request for an effect at a point into a pooled copy placed there. The timed effects go
 * through SpawnObject, which looks the pool up by the template's name and then starts the copy's
 * return timer; SpraySpark asks the pool itself and starts none. Other code reaches the component
 * through Instance(), which is set in Awake and null before that.
 */
#include "game/world/particles.h"

#include "engine/base/maths.h"
#include "game/world/pool_manager.h"
#include "game/world/pool_object.h"

SM_DEFINE_COMPONENT(Particles) {
    f("_spraySpark", &Particles::_spraySpark);
    f("_explosionSpark", &Particles::_explosionSpark);
    f("_wheelDust", &Particles::_wheelDust);
    f("_stone", &Particles::_stone);
    f("_carParts", &Particles::_carParts);
    f("_collisionDust", &Particles::_collisionDust);
    f("_wreckage", &Particles::_wreckage);
}

namespace {
Particles* g_instance = nullptr;
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// Builds a rotation whose +Z axis points along the direction, from three perpendicular columns:
// right, up, forward. For (1, 0, 0), right is (0, 0, -1) and up stays (0, 1, 0). A near-zero
// direction gives no heading, so it yields the identity.
glm::quat Facing(const glm::vec3& direction) {
    const float length = glm::length(direction);
    if (length < 1e-5f) return kIdentity;
    const glm::vec3 f = direction / length;
    glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), f);
    // Straight up or down is parallel to the up vector and the cross product vanishes; any fixed
    // sideways axis avoids normalizing a zero vector.
    if (glm::length(right) < 1e-5f) right = glm::vec3(1, 0, 0);
    right = glm::normalize(right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, glm::cross(f, right), f)));
}
}  // namespace

void Particles::Awake() { g_instance = this; }
void Particles::OnDestroy() {
    // If a newer instance has already taken the slot, the old one must not clear it.
    if (g_instance == this) g_instance = nullptr;
}
Particles* Particles::Instance() { return g_instance; }

GameObject* Particles::SpawnObject(const Ref<GameObject>& templ, const glm::vec3& position,
                                   const glm::quat& rotation, Transform* parent) {
    // An unassigned template means the effect is skipped quietly, without the pool's error line.
    if (!templ) return nullptr;
    GameObject* o = PoolManager::GetObject(templ->name, position, rotation, parent);
    if (!o) return nullptr;
    if (auto* pooled = o->GetComponent<PoolObject>()) pooled->ReturnToPool(ReturnTime);
    return o;
}

GameObject* Particles::SpraySpark(const glm::vec3& point, const glm::vec3& direction,
                                  Transform* parent) {
    if (!_spraySpark) return nullptr;
    return PoolManager::GetObject(_spraySpark->name, point, Facing(direction), parent);
}

void Particles::ExplosionSpark(const glm::vec3& point) {
    SpawnObject(_explosionSpark, point, kIdentity, nullptr);
}
void Particles::WheelDust(const glm::vec3& point) {
    SpawnObject(_wheelDust, point, kIdentity, nullptr);
}
void Particles::Stone(const glm::vec3& point) { SpawnObject(_stone, point, kIdentity, nullptr); }
void Particles::CarParts(const glm::vec3& point) {
    SpawnObject(_carParts, point, kIdentity, nullptr);
}
void Particles::CollisionDust(const glm::vec3& point) {
    SpawnObject(_collisionDust, point, kIdentity, nullptr);
}
GameObject* Particles::Wreckage(const glm::vec3& point) {
    return SpawnObject(_wreckage, point, kIdentity, nullptr);
}
