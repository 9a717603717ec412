#pragma once
// Impact effects of a race car: sparks, dust, stones and debris at the contact points,
// by how hard it hit (half as hard counts against a bot), and spray sparks that trail
// from every contact point while the car scrapes along something faster than 5 m/s.
// It also hands the hits that land on a bolted panel to that panel.
#include <vector>

#include "engine/base/maths.h"
#include "game/core/engine_names.h"

class CarPart;
namespace engine {
class Collider;
class Rigidbody;
struct Collision;
struct ContactPoint;
}  // namespace engine

class CarEffects : public Component {
    SM_COMPONENT(CarEffects, Component)
  public:
    static constexpr float ScrapeSpeed = 5.0f;
    static constexpr float SparkReturnTime = 0.3f;
    // Sparks a scrape is expected to hold at once (more only cost an allocation).
    static constexpr std::size_t MaxSpraySparks = 16;
    // How far from a bolted panel a contact still lands on it.
    static constexpr float PanelReach = 0.15f;

    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

    void InitCollisionEffects(const engine::Collision& collision);
    void InitSpraySparks(const std::vector<engine::ContactPoint>& contacts);
    void RemoveAllSpraySparks();
    int SpraySparkCount() const { return static_cast<int>(_spraySparks.size()); }
    GameObject* SpraySparkAt(int i) const {
        return _spraySparks[static_cast<std::size_t>(i)].Get();
    }

    void Register(CarPart& part);
    // Calls `visit` for each bolted panel within `reach` of the collider.
    template <typename Visit>
    void ForBoltedPartsNear(const engine::Collider& collider, float reach, Visit&& visit);

  private:
    std::vector<Ref<GameObject>> _spraySparks;
    Ref<engine::Rigidbody> _rb;
    std::vector<Ref<CarPart>> _parts;
};

#include "engine/physics/components/collider.h"
#include "game/world/car_part.h"

template <typename Visit>
void CarEffects::ForBoltedPartsNear(const engine::Collider& collider, float reach, Visit&& visit) {
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        CarPart* part = _parts[i].Get();
        if (!part || part->GetState() != CarPart::State::fixedJoint) continue;
        if (part->DistanceTo(collider.ClosestPoint(part->Middle())) <= reach) visit(*part);
    }
}
