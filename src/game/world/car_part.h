#pragma once
// A breakable body panel (hood, door, bumper, boot lid). It starts bolted to the car,
// comes loose onto its hinge when its health falls to half, and falls off when it is
// gone. While bolted it rides on the car's own body with its physics switched off (no
// cost per step): the car hands it the hits that land on it. Once loose it is a body of
// its own, held to the car by its hinge, and takes its own hits.
#include <vector>

#include "engine/base/maths.h"
#include "engine/tween/tween.h"
#include "game/core/engine_names.h"

namespace engine {
class Collider;
class HingeJoint;
class Rigidbody;
struct Collision;
}  // namespace engine

class CarPart : public Component {
    SM_COMPONENT(CarPart, Component)
  public:
    enum class State { fixedJoint = 0, hingeJoint = 1, broken = 2 };

    // Health at which a panel comes loose, and the gap between hits that count.
    static constexpr float LooseHealth = 50.0f;
    static constexpr float CollisionGap = 0.2f;
    // Seconds a fallen panel lies on the road before it is cleared away.
    static constexpr float BrokenLifetime = 10.0f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

    void SetDamage(float damage);
    // A hit from another body: the rule a panel's own collision follows, also used by
    // the car for hits that land on a bolted panel.
    void OnHit(const engine::Collider* otherCollider, const engine::Rigidbody* otherBody);

    State GetState() const { return _state; }
    float Health() const { return _hp; }
    // The panel's middle in the world, and how far a world point is from the panel's
    // box (0 inside it).
    glm::vec3 Middle() const;
    float DistanceTo(const glm::vec3& worldPoint) const;

  private:
    void Loosen();
    void BreakOff();

    Ref<engine::Rigidbody> _carRb;
    Ref<engine::Rigidbody> _rb;
    Ref<engine::HingeJoint> _hingeJoint;
    Ref<engine::Rigidbody> _connectedBody;
    std::vector<Ref<engine::Collider>> _colliders;  // on the panel and below it
    float _hp = 100.0f;
    State _state = State::broken;
    float _lastCollisionTime = -1e9f;
    glm::vec3 _localMin{-0.25f}, _localMax{0.25f};
    engine::Tween _clearAway;
};
