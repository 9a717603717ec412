/*
 * Turns the car's collision callbacks into particles and panel hits. A new contact fires one-off
 * effects scaled by impact speed and is passed on to bolted panels that registered themselves. A
 * lasting contact keeps a list of spray sparks matched one to one with the contact points, and
 * slowing down or losing contact gives them back to their pool.
 */
#include "game/world/car_effects.h"

#include "engine/base/maths.h"
#include "engine/physics/components/collision.h"
#include "engine/physics/components/rigidbody.h"
#include "game/car/car.h"
#include "game/car/car_controller.h"
#include "game/world/particles.h"
#include "game/world/pool_object.h"

SM_DEFINE_COMPONENT(CarEffects) {}

void CarEffects::Awake() {
    _rb.Reset(gameObject().GetComponent<engine::Rigidbody>());
    // A scraping car holds a spark per contact point, and the ones let go ride along
    // until their return comes round.
    _spraySparks.reserve(MaxSpraySparks);
    // Twice the expected number, 32, leaves room for a full set of live sparks beside a full set
    // still waiting out its return delay.
    transform().ReserveChildren(2 * MaxSpraySparks);
    _parts.reserve(8);
}

// Registering the same panel again changes nothing, so a hit isn't passed to it twice.
void CarEffects::Register(CarPart& part) {
    for (const Ref<CarPart>& p : _parts)
        if (p.Get() == &part) return;
    _parts.emplace_back(&part);
}

void CarEffects::OnCollisionEnter(const engine::Collision& collision) {
    InitCollisionEffects(collision);
    // A hit that lands on a bolted panel is the panel's hit too (once per panel).
    for (std::size_t i = 0; i < _parts.size(); ++i) {
        CarPart* part = _parts[i].Get();
        // Panels that have come loose are skipped here; they take hits through their own
        // OnCollisionEnter.
        if (!part || part->GetState() != CarPart::State::fixedJoint) continue;
        for (const auto& contact : collision.contacts) {
            if (part->DistanceTo(contact.point) > PanelReach) continue;
            part->OnHit(collision.collider, collision.rigidbody);
            break;
        }
    }
}

void CarEffects::InitCollisionEffects(const engine::Collision& collision) {
    Particles* particles = Particles::Instance();
    if (!particles) return;
    const bool bot = collision.collider && collision.collider->gameObject().CompareTag(Car::BotTag);
    const float k = bot ? 0.5f : 1.0f;
    // Impact speed in km/h as a share of the default top speed. The limits are 0.25, 0.5 and 0.75,
    // halved against a bot. At a = 0.3 a wall gives sparks and dust, while a bot, with limits
    // 0.125, 0.25 and 0.375, gives sparks and a stone.
    const float a = glm::length(collision.relativeVelocity) * 3.6f / CarController::DefaultMaxSpeed;
    if (a <= 0.25f * k) return;
    for (const auto& contact : collision.contacts) {
        particles->ExplosionSpark(contact.point);
        if (a <= 0.5f * k) {
            particles->WheelDust(contact.point);
        } else if (a <= 0.75f * k) {
            particles->Stone(contact.point);
        } else {
            particles->WheelDust(contact.point);
            particles->CarParts(contact.point);
        }
    }
}

void CarEffects::OnCollisionStay(const engine::Collision& collision) {
    if (glm::length(collision.relativeVelocity) > ScrapeSpeed)
        InitSpraySparks(collision.contacts);
    else
        RemoveAllSpraySparks();
}

void CarEffects::OnCollisionExit(const engine::Collision&) { RemoveAllSpraySparks(); }

void CarEffects::InitSpraySparks(const std::vector<engine::ContactPoint>& contacts) {
    Particles* particles = Particles::Instance();
    const glm::vec3 back = _rb ? -_rb->velocity() : glm::vec3(0.0f);
    const std::size_t m = contacts.size();
    // Only the shortfall is created, so sparks from the previous step are reused. Spark i belongs
    // to contact i.
    if (particles)
        for (std::size_t i = _spraySparks.size(); i < m; ++i)
            _spraySparks.emplace_back(particles->SpraySpark(contacts[i].point, back, &transform()));
    // Surplus sparks go from the end: with five sparks and three contacts, the last two are
    // returned and the first three keep their places.
    while (_spraySparks.size() > m) {
        if (GameObject* spark = _spraySparks.back().Get())
            if (auto* pooled = spark->GetComponent<PoolObject>())
                pooled->ReturnToPool(SparkReturnTime);
        _spraySparks.pop_back();
    }
    for (std::size_t i = 0; i < _spraySparks.size(); ++i) {
        GameObject* spark = _spraySparks[i].Get();
        if (!spark) continue;
        spark->transform().SetPosition(contacts[i].point);
        // Points the spark's forward axis against the car's motion. When the car is nearly still
        // there is no direction to normalize, so the old rotation stays.
        if (glm::length(back) > 1e-4f) {
            const glm::vec3 f = glm::normalize(back);
            glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), f);
            // Straight up or down motion is parallel to the world up axis and makes the cross
            // product vanish, so the X axis stands in.
            if (glm::length(right) < 1e-5f) right = glm::vec3(1, 0, 0);
            right = glm::normalize(right);
            spark->transform().SetRotation(
                glm::quat_cast(glm::mat3(right, glm::cross(f, right), f)));
        }
    }
}

void CarEffects::RemoveAllSpraySparks() {
    for (const Ref<GameObject>& ref : _spraySparks)
        if (GameObject* spark = ref.Get())
            if (auto* pooled = spark->GetComponent<PoolObject>())
                pooled->ReturnToPool(SparkReturnTime);
    // Cleared at once although the sparks return later, so the next scrape starts with new ones
    // and doesn't move those fading out.
    _spraySparks.clear();
}
