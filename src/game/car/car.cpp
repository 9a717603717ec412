/*
 * Watches a car's wheel contact and posture each physics step and turns trigger and collision
 * callbacks into events. Being stuck and entering the world bounds both lead to ResetOnTrack,
 * which schedules PlaceOnTrack after a delay; _resetingOnTrack spans that wait so that only one
 * reset runs at a time. The wheel check maintains _onAir, which the roof check reads. Handlers for
 * tagged triggers live in tables shared by all cars, while the events, apart from the static start
 * and finish ones, belong to the single car.
 */
#include "game/car/car.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/maths.h"
#include "engine/physics/components/physics.h"
#include "engine/physics/components/wheel_collider.h"
#include "game/car/bot_car_control.h"
#include "game/car/car_controller.h"
#include "game/car/car_math.h"
#include "game/car/i_car_triggerable.h"
#include "game/car/waypoints.h"
#include "game/core/delayed_call.h"
#include "game/core/race_events.h"

SM_DEFINE_COMPONENT(Car) { f("_pushForce", &Car::_pushForce); }

namespace {

struct TagTriggers {
    std::vector<std::pair<std::string, Car::TagTrigger>> list;

    void Set(const std::string& tag, Car::TagTrigger handler) {
        // One handler per tag: setting a known tag again replaces its handler instead of adding a
        // second.
        for (auto& [known, h] : list)
            if (known == tag) {
                h = handler;
                return;
            }
        list.emplace_back(tag, handler);
    }
    Car::TagTrigger For(const GameObject& object) const {
        for (const auto& [tag, handler] : list)
            if (object.CompareTag(tag)) return handler;
        return nullptr;
    }
};

TagTriggers& EnterTriggers() {
    // Built on first use, so handlers can be registered before any car exists.
    static TagTriggers triggers;
    return triggers;
}

TagTriggers& StayTriggers() {
    static TagTriggers triggers;
    return triggers;
}

}  // namespace

void Car::SetEnterTrigger(const std::string& tag, TagTrigger handler) {
    EnterTriggers().Set(tag, handler);
}

void Car::SetStayTrigger(const std::string& tag, TagTrigger handler) {
    StayTriggers().Set(tag, handler);
}

void Car::Awake() {
    _rb.Reset(gameObject().GetComponent<engine::Rigidbody>());
    _controller.Reset(gameObject().GetComponent<CarController>());
    RaceEvents::OnStartGameAction.Add([this] { _started = true; }, this);
}

void Car::Start() { OnCarStart.Raise(*this); }

void Car::OnDestroy() {
    RaceEvents::OnStartGameAction.RemoveOwner(this);
    // The pending call holds a raw pointer to this car, so it must not outlive it.
    _placeOnTrackCall.Kill();
    // When a whole car goes, its body, switching off after the model's colliders already
    // left the physics world, puts them back in as static ones; they would stay behind
    // as invisible walls. Take out whatever is still in, once the body itself is gone.
    if (_rb && _rb->handle()) return;
    for (engine::Collider* collider : gameObject().GetComponentsInChildren<engine::Collider>(true))
        if (collider->handle()) collider->OnDisable();
}

void Car::FixedUpdate() {
    // Goes first so that the rotation check sees this step's _onAir.
    CheckWheelsCollision();
    CheckRotationRespawn();
}

void Car::CheckWheelsCollision() {
    CarController* controller = _controller.Get();
    if (!controller) return;
    const auto& wheels = controller->WheelColliders();
    engine::WheelHit hit;
    if (!_onAir) {
        bool anyHit = false;
        // Stops querying at the first wheel that touches; the car is airborne only when none does.
        for (const auto& wheel : wheels) anyHit = anyHit || (wheel && wheel->GetGroundHit(hit));
        if (!anyHit) _onAir = true;
        return;
    }
    for (const auto& wheel : wheels) {
        if (!wheel || !wheel->GetGroundHit(hit)) continue;
        // Landing speed is relative to a moving ground: falling at -6 onto a platform sinking at
        // -2 gives 4. The first wheel to touch reports it, and clearing _onAir keeps the others
        // from raising it again.
        float vy = _rb ? _rb->velocity().y : 0.0f;
        if (hit.collider)
            if (engine::Rigidbody* ground = hit.collider->attachedRigidbody())
                vy -= ground->velocity().y;
        OnWheelCollision.Raise(std::fabs(vy));
        _onAir = false;
        return;
    }
}

void Car::CheckRotationRespawn() {
    if (!_started || _finished) return;
    const float speed = _rb ? glm::length(_rb->velocity()) : 0.0f;
    float limit;
    // Below -0.5 means tipped more than 120 degrees from upright. The order of the cases matters,
    // as the first match sets the limit.
    if (transform().up().y < -0.5f && _onAir) {
        limit = UpsideDownResetTime;
    } else if (transform().forward().z < -0.5f && speed < 3.0f) {
        limit = FacingBackResetTime;
    } else if (speed < 1.0f) {
        limit = StandingResetTime;
    } else {
        _curRotationResetOnTrackTime = 0.0f;
        return;
    }
    // The cases share one timer, and switching between them doesn't clear it: after 2.6 s standing
    // still, a car that turns to face back is over the 2.5 s limit at once.
    _curRotationResetOnTrackTime += Time::deltaTime();
    if (_curRotationResetOnTrackTime > limit) ResetOnTrack();
}

void Car::ResetOnTrack() {
    if (_resetingOnTrack) return;
    _resetingOnTrack = true;
    _curRotationResetOnTrackTime = 0.0f;
    OnDropInWorldBounds.Raise();
    // The car keeps falling meanwhile; the screen has faded by the time it is placed.
    // The call holds only the car's address (small enough to stay off the heap); a car
    // destroyed meanwhile cancels it.
    _placeOnTrackCall = DelayedCall(
        ResetDelay, [this] { PlaceOnTrack(); }, true);
}

// Moves the car before tilting it, because ResetOnTrackUpVector casts its rays from the
// transform's current position. With neither a checkpoint nor a controller the car is set upright
// where it is.
void Car::PlaceOnTrack() {
    if (_rb) {
        // Without this the car would carry the speed of its fall into the new place.
        _rb->SetVelocity(glm::vec3(0.0f));
        _rb->SetAngularVelocity(glm::vec3(0.0f));
    }
    Navigation::Point* point = nullptr;
    if (Navigation::Waypoints* waypoints = Navigation::Waypoints::Instance()) {
        // The last place on the track is a better start for the search than the car's own
        // position, which may be far below it by now.
        const glm::vec3 from =
            _controller ? _controller->LastTrackPosition() : transform().position();
        point = waypoints->FindClosestCheckpoint(from);
    }
    glm::vec3 position = transform().position();
    if (point) {
        position = point->GetRandomPosition();
    } else if (_controller) {
        // A level without a waypoint graph: back to where the car last touched the ground.
        position = _controller->LastTrackPosition();
    }
    // Through the body, so the placement wins over any move the body still has queued.
    SetPose(position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Facing down the track (+Z), then tilted like the ground under the new place.
    SetPose(position,
            car_math::FromToRotation(glm::vec3(0.0f, 1.0f, 0.0f), ResetOnTrackUpVector()));
    // The point is null when no checkpoint was found, so listeners must accept that. The flag
    // clears only afterwards, so a reset requested by a listener is ignored.
    OnResetOnTrack.Raise(point);
    _resetingOnTrack = false;
}

void Car::SetPose(const glm::vec3& position, const glm::quat& rotation) {
    if (_rb) {
        _rb->SetPosition(position);
        _rb->SetRotation(rotation);
    } else {
        transform().SetPositionAndRotation(position, rotation);
    }
}

glm::vec3 Car::ResetOnTrackUpVector() const {
    const glm::vec3 position = transform().position();
    glm::vec3 sum(0.0f);
    int hits = 0;
    // The offsets run along world z, not the car's own axis. Rays that miss are left out of the
    // mean: hits of (0, 1, 0) and (0, 0.8, 0.6) give (0, 0.9, 0.3), which is shorter than unit
    // length.
    for (float dz : {-2.0f, 0.0f, 2.0f}) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(
                position + glm::vec3(0.0f, 0.0f, dz), glm::vec3(0.0f, -1.0f, 0.0f), hit, 10.0f,
                engine::Physics::DefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore)) {
            sum += hit.normal;
            ++hits;
        }
    }
    return hits > 0 ? sum / static_cast<float>(hits) : glm::vec3(0.0f, 1.0f, 0.0f);
}

void Car::Finish() {
    if (_finished) return;
    // Set before the events, so listeners already see the car as finished and a nested call
    // returns at once.
    _finished = true;
    OnCarFinish.Raise(*this);
    OnFinish.Raise();
}

void Car::SpringboardTrigger() { OnSpringboardTrigger.Raise(); }

float Car::CollisionSoundVolume(float force, float power) {
    // A higher power needs a harder hit for the same volume: force 10 gives 0.8 at power 1 but 0.4
    // at power 2. Power must not be zero.
    return std::clamp(force / 10.0f / power, 0.0f, 1.0f) * 0.8f;
}

void Car::PlayCollisionSound(float force, float power) {
    OnImpactSound.Raise(CollisionSoundVolume(force, power));
}

void Car::OnTriggerEnter(engine::Collider& other) {
    GameObject& object = other.gameObject();
    // The first match wins, so a handler registered for one of these three tags would not be
    // reached, and ICarTriggerable is asked only when no handler is found.
    if (object.CompareTag(WorldBoundsTag)) {
        ResetOnTrack();
    } else if (object.CompareTag(FinishTag)) {
        Finish();
    } else if (object.CompareTag(BoosterTag)) {
        OnFovChange.Raise(1.5f, 0.1f);
    } else if (TagTrigger handler = EnterTriggers().For(object)) {
        handler(*this, other);
    } else if (auto* triggerable = object.GetComponent<ICarTriggerable>()) {
        triggerable->OnCarTrigger(*this);
    }
}

void Car::OnTriggerStay(engine::Collider& other) {
    if (TagTrigger handler = StayTriggers().For(other.gameObject())) handler(*this, other);
}

void Car::OnTriggerExit(engine::Collider& other) {
    // Undoes the widening from OnTriggerEnter, over a slower 1.0 against 0.1.
    if (other.gameObject().CompareTag(BoosterTag)) OnFovChange.Raise(1.0f, 1.0f);
}

void Car::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.collider) return;
    GameObject& other = collision.collider->gameObject();
    const glm::vec3 v = collision.relativeVelocity;
    float power = 1.0f;
    // Comes before the speed threshold, so even a slow touch pushes the bot. Once this car has
    // finished, bots are treated like any other obstacle.
    if (other.CompareTag(BotTag) && !_finished) {
        const glm::vec3 d =
            car_math::NormalizedOrZero(other.transform().position() - transform().position());
        if (auto* bot = other.GetComponentInParent<BotCarControl>())
            bot->AddPushForce(d * _pushForce * (_rb ? _rb->mass() : 0.0f));
        // Halves the threshold below to 2.5 m/s and makes the hit louder for its speed.
        power = 0.5f;
    }
    const float speed = glm::length(v);
    if (speed <= 5.0f * power) return;
    PlayCollisionSound(speed, power);
    glm::vec3 normal(0.0f);
    for (const auto& contact : collision.contacts) normal += contact.normal;
    if (!collision.contacts.empty()) normal /= static_cast<float>(collision.contacts.size());
    // The share of the speed that goes along the mean normal, with its sign: a 12 m/s hit at 60
    // degrees to the normal gives 6. Without contacts the normal stays zero and so does the value.
    OnCarCollision.Raise(glm::dot(normal, car_math::NormalizedOrZero(v)) * speed);
    if (other.GetComponentInParent<Car>() && !collision.contacts.empty())
        OnOtherCarCollision.Raise(collision.contacts.front().point);
}
