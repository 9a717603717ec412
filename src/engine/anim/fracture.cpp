/*
 * Breaks an object into flying pieces taken from a fixed pool. FractureCells holds the cell
 * meshes, FragmentPool creates its fragments once in Awake, and fracture::Shatter hides the
 * object, then dresses, places and launches one fragment per loaded cell. Each Fragment then moves
 * itself in Update and switches its object off at the end of its life, and being inactive is what
 * marks it as free for Take.
 */
#include "engine/anim/fracture.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/components/physics.h"
#include "engine/render/components/mesh_renderer.h"

namespace engine {

SM_DEFINE_COMPONENT(FractureCells) {
    f("cells", &FractureCells::cells);
    f("cellOffsets", &FractureCells::cellOffsets);
    f("lifetime", &FractureCells::lifetime);
    f("speed", &FractureCells::speed);
}
SM_DEFINE_COMPONENT(Fragment) {}
SM_DEFINE_COMPONENT(FragmentPool) {
    f("count", &FragmentPool::count);
    f("randomSeed", &FragmentPool::randomSeed);
}

namespace {
FragmentPool* g_pool = nullptr;
constexpr float kGravity = 9.81f;
constexpr float kShrinkTime = 0.4f;  // the last part of a fragment's life
}  // namespace

void FractureCells::Awake() {
    _meshes.clear();
    for (const std::string& cell : cells) {
        auto mesh = LoadRenderMesh(cell);
        if (!mesh)
            Log::Warning("FractureCells on \"" + gameObject().name + "\": cell \"" + cell +
                         "\" not found.");
        // A mesh that failed to load is stored as null, so that the index still matches
        // cellOffsets; Shatter skips it.
        _meshes.push_back(std::move(mesh));
    }
}

void Fragment::Launch(const glm::vec3& velocity, const glm::vec3& spin, float lifetime,
                      float ground) {
    _velocity = velocity;
    _spin = spin;
    _lifetime = std::max(lifetime, 0.05f);
    _ground = ground;
    _age = 0.0f;
    // Read from the transform as it stands, so the caller must set the scale before launching.
    // Update shrinks from this value and puts it back at the end.
    _scale = transform().localScale();
    _launchedAt = Time::time();
}

void Fragment::Update() {
    const float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    _age += dt;
    if (_age >= _lifetime) {
        transform().SetLocalScale(_scale);
        gameObject().SetActive(false);
        return;
    }
    _velocity.y -= kGravity * dt;
    glm::vec3 p = transform().position() + _velocity * dt;
    // Only a falling fragment bounces; one that is below the ground but on its way up is left to
    // rise.
    if (p.y < _ground && _velocity.y < 0.0f) {
        // A dull bounce: concrete and steel lose most of their speed on the road.
        p.y = _ground;
        // Landing at a speed of 5 sends it back up at 1.5.
        _velocity.y = -_velocity.y * 0.3f;
        _velocity.x *= 0.6f;
        _velocity.z *= 0.6f;
        _spin *= 0.5f;
    }
    // The spin is in degrees per second. Multiplying on the left turns the fragment about the
    // world's axes, and normalizing keeps rounding errors from building up over many frames.
    const glm::quat turn = glm::quat(glm::radians(_spin * dt));
    transform().SetPositionAndRotation(p, glm::normalize(turn * transform().rotation()));
    const float left = _lifetime - _age;
    // With 0.2 seconds left the fragment is at half its scale; the floor of 0.05 keeps the scale
    // from reaching zero.
    if (left < kShrinkTime) transform().SetLocalScale(_scale * std::max(left / kShrinkTime, 0.05f));
}

void FragmentPool::Awake() {
    g_pool = this;
    _random.Reseed(randomSeed);
    _fragments.clear();
    _fragments.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        GameObject* o = GameObject::Create("Fragment " + std::to_string(i), gameObject().scene());
        // Inactive from the start, so Take sees the new fragment as free.
        o->SetActive(false);
        o->transform().SetParent(&transform(), false);
        o->AddComponent<MeshRenderer>();
        _fragments.push_back(o->AddComponent<Fragment>());
    }
}

void FragmentPool::OnDestroy() {
    // Another pool may have taken over in its own Awake by now, and its registration must survive
    // this one's end.
    if (g_pool == this) g_pool = nullptr;
}

FragmentPool* FragmentPool::Instance() { return g_pool; }

int FragmentPool::InFlight() const {
    return static_cast<int>(
        std::count_if(_fragments.begin(), _fragments.end(),
                      [](const Fragment* f) { return f->gameObject().activeSelf(); }));
}

// Prefers a free fragment and otherwise reuses the one launched longest ago, cutting its flight
// short. Null comes back only from an empty pool.
Fragment* FragmentPool::Take() {
    Fragment* oldest = nullptr;
    for (Fragment* f : _fragments) {
        if (!f->gameObject().activeSelf()) return f;
        if (!oldest || f->LaunchTime() < oldest->LaunchTime()) oldest = f;
    }
    return oldest;
}

namespace fracture {

bool Shatter(GameObject& object, const glm::vec3& push) {
    auto* renderer = object.GetComponent<MeshRenderer>();
    // Hidden before the checks below, so the object disappears even when no fragments can be
    // thrown and the result is false.
    if (renderer) renderer->SetEnabled(false);
    auto* cells = object.GetComponent<FractureCells>();
    FragmentPool* pool = FragmentPool::Instance();
    if (!cells || !pool || !renderer) return false;
    const Transform& t = object.transform();
    const glm::vec3 middle = t.position();
    // The ground under the object, for the fragments to bounce on.
    float ground = middle.y - 50.0f;
    // The ray starts 2 above the middle and reaches 58 below it. If it hits nothing, the ground
    // stays 50 below the middle.
    RaycastHit hit;
    if (Physics::Raycast(middle + glm::vec3(0, 2, 0), glm::vec3(0, -1, 0), hit, 60.0f,
                         Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore))
        ground = hit.point.y;
    RandomGenerator& random = pool->Random();
    const auto& meshes = cells->CellMeshes();
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        if (!meshes[i]) continue;
        Fragment* fragment = pool->Take();
        if (!fragment) return false;
        GameObject& o = fragment->gameObject();
        auto* fragmentRenderer = o.GetComponent<MeshRenderer>();
        fragmentRenderer->SetMesh(meshes[i]);
        fragmentRenderer->SetSharedMaterial(renderer->sharedMaterialHandle());
        const glm::vec3 offset =
            i < cells->cellOffsets.size() ? cells->cellOffsets[i] : glm::vec3(0.0f);
        const glm::vec3 start = t.TransformPoint(offset);
        o.transform().SetPositionAndRotation(start, t.rotation());
        o.transform().SetLocalScale(t.lossyScale());
        glm::vec3 out = start - middle;
        // A cell at the object's middle has no outward direction, and normalizing a zero vector
        // would divide by zero, so it flies straight up.
        out = glm::length(out) > 1e-4f ? glm::normalize(out) : glm::vec3(0, 1, 0);
        // With a cell speed of 10, a piece gets 6 to 12 outward and 2 to 5 upward, plus the push
        // that all pieces share.
        const glm::vec3 velocity = out * cells->speed * random.Range(0.6f, 1.2f) +
                                   glm::vec3(0.0f, random.Range(2.0f, 5.0f), 0.0f) + push;
        const glm::vec3 spin(random.Range(-400.0f, 400.0f), random.Range(-400.0f, 400.0f),
                             random.Range(-400.0f, 400.0f));
        // Activated before the next round, where Take would otherwise hand out the same fragment
        // again.
        o.SetActive(true);
        fragment->Launch(velocity, spin, cells->lifetime * random.Range(0.8f, 1.1f), ground);
    }
    return true;
}

}  // namespace fracture

}  // namespace engine
