/*
 * Moves a car by tweens, and during a drag by a routine that follows the pointer frame by frame.
 * Initialize has to run once the car stands in its place at its full size, because the position
 * and scale it records are what later glides, punches and drags work from. Touch starts the
 * routine, Detouch ends it through the _drag flag, and Swap changes the resting place.
 */
#include "game/garage/merge/merge_car.h"

#include <cmath>

#include "engine/render/components/camera.h"
#include "game/garage/merge/board_touch_area.h"
#include "game/garage/merge/car_level.h"
#include "game/garage/merge/cars_merge_manager.h"
#include "game/garage/merge/merge_sound_cues.h"
#include "game/garage/merge/transform_tweens.h"

namespace CarsMerge {

// Registered under its full name: the race car body already answers to "Car".
const ::engine::TypeInfo& Car::StaticType() {
    static const ::engine::TypeInfo info =
        ::engine::MakeTypeInfo<Car, Car::BaseType>("CarsMerge.Car", &Car::Reflect);
    return info;
}
void Car::Reflect(::engine::Fields<Car>&) {}

void Car::Initialize(int id, bool scaleAnim, bool mainCar) {
    _id = id;
    _localScale = transform().localScale();
    _basePosition = transform().position();
    if (mainCar) {
        // The label stays where it is while the car drops in and squashes.
        if (CarLevel* label = gameObject().GetComponentInChildren<CarLevel>(true)) {
            _carLevel.Reset(label);
            label->transform().SetParent(transform().parent(), true);
        }
        if (scaleAnim) {
            transform().SetPosition(_basePosition + glm::vec3(0.0f, DropHeight, 0.0f));
            Ref<Car> self(this);
            auto& tweens = engine::Engine::Current().tweens();
            tweens.Sequence()
                .Append(TransformTweens::Move(transform(), _basePosition, DropTime)
                            .SetEase(engine::Ease::InQuad)
                            .OnComplete([self] {
                                // Raised between the fall and the squash, so the platform's
                                // landing burst comes at touchdown. The fall takes 0.5 and the
                                // three scale steps 0.15 each, 0.95 in all.
                                if (self) self->OnDropDown.Raise();
                            }))
                .Append(TransformTweens::Scale(
                    transform(), _localScale * glm::vec3(1.2f, 0.8f, 1.2f), SquashTime))
                .Append(TransformTweens::Scale(
                    transform(), _localScale * glm::vec3(0.9f, 1.1f, 0.9f), SquashTime))
                .Append(TransformTweens::Scale(transform(), _localScale, SquashTime))
                .SetTarget(&transform());
        }
    } else if (scaleAnim) {
        // The full scale was saved above, before this zero overwrites it; the tween grows back to
        // it.
        transform().SetLocalScale(glm::vec3(0.0f));
        TransformTweens::Scale(transform(), _localScale, GrowTime).SetEase(engine::Ease::OutBounce);
    }
}

void Car::Touch() {
    TransformTweens::Stop(transform());
    // A grow or punch cut short would leave the car at a size in between, so the full scale is put
    // back before the new punch starts.
    transform().SetLocalScale(_localScale);
    TransformTweens::PunchScale(transform(), _localScale * 0.2f, PunchTime, 10, 1.0f);
    StartRoutine(DragRoutine());
    SoundCues::touch.Raise();
}

// Returns false without a board or camera, or for a level ray, and then leaves `hit` untouched.
bool Car::PointerOnBoardPlane(glm::vec3& hit) const {
    CarsMergeManager* board = CarsMergeManager::Instance();
    engine::Camera* camera = board ? board->Camera() : nullptr;
    if (!camera) return false;
    const auto ray = camera->ScreenPointToRay(BoardTouchArea::PointerPosition());
    // A ray along the floor never meets it: the car keeps its place.
    if (std::abs(ray.direction.y) < 1e-6f) return false;
    // Solves for the ray reaching the resting height: from y = 10 with direction y = -0.5 down to
    // height 0, t is 20.
    const float t = (_basePosition.y - ray.origin.y) / ray.direction.y;
    hit = ray.origin + ray.direction * t;
    return true;
}

engine::Routine Car::DragRoutine() {
    _drag = true;
    glm::vec3 hit(0.0f);
    // Remembers where the car was grabbed, so its centre doesn't jump to the pointer: grabbed at x
    // 2.3 while resting at 2.0, the offset is 0.3, and a pointer at 5.3 puts the car at 5.0.
    _offset = PointerOnBoardPlane(hit) ? hit - _basePosition : glm::vec3(0.0f);
    _offset.y = 0.0f;
    while (_drag) {
        if (PointerOnBoardPlane(hit)) transform().SetPosition(hit - _offset);
        co_await engine::NextFrame{};
    }
}

// With `returnToBase` false the car stays where it was dropped, and the caller moves it on, as
// Platform does through the board's Swap. Otherwise dragging is allowed again when the glide home
// completes.
void Car::Detouch(bool returnToBase) {
    _drag = false;
    if (returnToBase)
        MoveToBase([] {
            if (CarsMergeManager* board = CarsMergeManager::Instance()) board->SetCanDragCar(true);
        });
    SoundCues::detouch.Raise();
}

void Car::MoveToBase(std::function<void()> callback) {
    auto tween = TransformTweens::Move(transform(), _basePosition, GlideTime);
    if (callback) tween.OnComplete(std::move(callback));
}

void Car::Swap(const glm::vec3& position, std::function<void()> callback) {
    // Set before the glide, since MoveToBase reads it as its target; later drags and returns use
    // the new cell too.
    _basePosition = position;
    MoveToBase(std::move(callback));
}

void Car::OnDestroy() {
    TransformTweens::Stop(transform());
    // The main car's label was moved out from under the car in Initialize, so it has to be
    // destroyed separately. For board cars the reference was never set.
    if (CarLevel* label = _carLevel.Get()) engine::Destroy(&label->gameObject());
}

}  // namespace CarsMerge
