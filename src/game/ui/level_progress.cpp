/*
 * Fills the progress bar from the car's horizontal distance to the finish. Start takes the car,
 * finds the finish box, fixes the box's nearest point as the target and stores the starting
 * distance. Each Update then compares the current distance with that stored one, so the target
 * does not move when the car steers sideways. If the car or the finish is missing, Update leaves
 * the bar alone.
 */
#include "game/ui/level_progress.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/base/maths.h"
#include "engine/physics/components/collider.h"
#include "game/car/player_car_control.h"

SM_DEFINE_COMPONENT(LevelProgress) { f("_line", &LevelProgress::_line); }

namespace {

constexpr const char* FinishTag = "Finish";

// The world box around a box collider, whatever the object's rotation and scale.
bool FinishBounds(glm::vec3& boxMin, glm::vec3& boxMax) {
    for (engine::BoxCollider* box :
         engine::Engine::Current().FindObjectsOfType<engine::BoxCollider>()) {
        if (!box->gameObject().CompareTag(FinishTag)) continue;
        const Transform& t = box->transform();
        const glm::vec3 half = box->size * 0.5f;
        boxMin = glm::vec3(std::numeric_limits<float>::max());
        boxMax = glm::vec3(std::numeric_limits<float>::lowest());
        // The three bits of the number pick the signs: corner 5 (binary 101) is +x, -y, +z. All
        // eight are needed because a rotation can make any of them the outermost.
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 local = box->center + glm::vec3((corner & 1) ? half.x : -half.x,
                                                            (corner & 2) ? half.y : -half.y,
                                                            (corner & 4) ? half.z : -half.z);
            const glm::vec3 world = t.TransformPoint(local);
            boxMin = glm::min(boxMin, world);
            boxMax = glm::max(boxMax, world);
        }
        return true;
    }
    return false;
}

}  // namespace

void LevelProgress::Awake() { _instance = this; }

// With 100 at the start, 25 left gives 0.75; 120 left, after driving backwards, is held at 0.
float LevelProgress::ProgressFor(float distance, float maxDistance) {
    if (maxDistance <= 0.0f) return 1.0f;
    return std::clamp(1.0f - distance / maxDistance, 0.0f, 1.0f);
}

glm::vec3 LevelProgress::ClosestPointOnBox(const glm::vec3& boxMin, const glm::vec3& boxMax,
                                           const glm::vec3& point) {
    // Each axis is clamped on its own: for x from -5 to 5, a point at 8 gives 5 and one at 2 stays
    // 2. A point inside the box is returned unchanged.
    return glm::clamp(point, boxMin, boxMax);
}

void LevelProgress::Start() {
    SetFill(0.0f);
    if (PlayerCarControl* driver = PlayerCarControl::Instance()) _car.Reset(&driver->transform());
    glm::vec3 boxMin(0.0f), boxMax(0.0f);
    _hasFinish = FinishBounds(boxMin, boxMax);
    if (!_car || !_hasFinish) {
        // Every level has both; a scene without them keeps an empty bar.
        Log::Warning(std::string("LevelProgress: no ") + (_car ? "finish line" : "player car") +
                     " in the scene, the progress bar stays empty");
        _hasFinish = false;
        return;
    }
    const glm::vec3 car = _car->position();
    _finishPoint = ClosestPointOnBox(boxMin, boxMax, car);
    // Needs _car and _finishPoint to be set already.
    _maxDistance = DistanceToFinish();
}

float LevelProgress::DistanceToFinish() const {
    const glm::vec3 car = _car->position();
    // Level with the car: only the way along the ground counts.
    return glm::distance(car, glm::vec3(_finishPoint.x, car.y, _finishPoint.z));
}

void LevelProgress::Update() {
    if (!_hasFinish || !_car) return;
    _progress = ProgressFor(DistanceToFinish(), _maxDistance);
    SetFill(_progress);
}

void LevelProgress::SetFill(float value) {
    if (auto* line = _line.Get())
        line->SetAnchorMax(glm::vec2(std::clamp(value, 0.0f, 1.0f), 1.0f));
}
