#pragma once
// The level's impact effects, handed out from the pools named after their templates:
// sparks, dust, stones, flying debris and the wreck burst in front of the camera. Each
// (but the spray spark, which its caller returns) goes back to its pool 3 s later.
#include "engine/base/maths.h"
#include "game/core/engine_names.h"

class Particles : public Component {
    SM_COMPONENT(Particles, Component)
  public:
    static constexpr float ReturnTime = 3.0f;

    void Awake() override;
    void OnDestroy() override;
    static Particles* Instance();

    // Faces `direction`; parented to `parent` (the car), returned by the caller.
    GameObject* SpraySpark(const glm::vec3& point, const glm::vec3& direction, Transform* parent);
    void ExplosionSpark(const glm::vec3& point);
    void WheelDust(const glm::vec3& point);
    void Stone(const glm::vec3& point);
    void CarParts(const glm::vec3& point);
    void CollisionDust(const glm::vec3& point);
    GameObject* Wreckage(const glm::vec3& point);

  private:
    GameObject* SpawnObject(const Ref<GameObject>& templ, const glm::vec3& position,
                            const glm::quat& rotation, Transform* parent);

    Ref<GameObject> _spraySpark;
    Ref<GameObject> _explosionSpark;
    Ref<GameObject> _wheelDust;
    Ref<GameObject> _stone;
    Ref<GameObject> _carParts;
    Ref<GameObject> _collisionDust;
    Ref<GameObject> _wreckage;
};
