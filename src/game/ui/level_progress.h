#pragma once
// The race progress bar: how much of the way from the start to the finish the player's
// car has covered, measured in the horizontal plane to the nearest point of the finish
// line's box. Restart reports read Progress too.
#include "engine/base/maths.h"
#include "engine/ui/rect_transform.h"
#include "game/core/engine_names.h"

class LevelProgress : public Component {
    SM_COMPONENT(LevelProgress, Component)
  public:
    static LevelProgress* Instance() { return _instance.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;

    // Share of the way covered, 0..1.
    float Progress() const { return _progress; }

    // The rule itself: 1 - distance / maxDistance, kept within 0..1. A car that starts
    // on the finish has nothing left to cover.
    static float ProgressFor(float distance, float maxDistance);
    // The point of a world box closest to `point`.
    static glm::vec3 ClosestPointOnBox(const glm::vec3& boxMin, const glm::vec3& boxMax,
                                       const glm::vec3& point);

  private:
    void SetFill(float value);
    float DistanceToFinish() const;

    static inline Ref<LevelProgress> _instance;
    Ref<engine::RectTransform> _line;
    Ref<Transform> _car;
    glm::vec3 _finishPoint{0.0f};
    float _maxDistance = 0.0f;
    float _progress = 0.0f;
    bool _hasFinish = false;
};
