#include "game/tricks/simple_trick_popup.h"

#include <string>

#include "engine/core/instantiate.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/delayed_call.h"

namespace SimpleTrickPopup {

namespace {

engine::Tweens& Scheduler() { return engine::Engine::Current().tweens(); }

// Rises by `height` canvas units over `time`, fades out over the same time, and then
// goes away.
void RiseAndFade(GameObject& copy, float height, float time, engine::Ease riseEase,
                 engine::Ease fadeEase) {
    Ref<GameObject> object(&copy);
    Ref<Transform> target(&copy.transform());
    Scheduler()
        .To([target] { return target ? target->localPosition() : glm::vec3(0.0f); },
            [target](glm::vec3 p) {
                if (target) target->SetLocalPosition(p);
            },
            glm::vec3(0.0f, height, 0.0f), time)
        .SetRelative()
        .SetEase(riseEase)
        .SetTarget(&copy.transform());
    auto* group = copy.GetComponent<engine::CanvasGroup>();
    if (!group) {
        engine::Destroy(&copy);
        return;
    }
    Ref<engine::CanvasGroup> fading(group);
    Scheduler()
        .To([fading] { return fading ? fading->alpha : 0.0f; },
            [fading](float a) {
                if (fading) fading->alpha = a;
            },
            0.0f, time)
        .SetEase(fadeEase)
        .SetTarget(group)
        .OnComplete([object] {
            if (object) engine::Destroy(object.Get());
        });
}

}  // namespace

GameObject* Spawn(const engine::CanvasGroup& templateGroup, Transform& panel,
                  glm::vec2 screenPosition, CarTrickManager::SimpleTrickType type, int points) {
    GameObject* copy = engine::Instantiate(templateGroup.gameObject(), &panel);
    copy->SetActive(true);
    engine::RectTransform::Of(*copy).SetScreenPosition(screenPosition);

    Ref<Transform> grown(&copy->transform());
    Scheduler()
        .To([grown] { return grown ? grown->localScale() : glm::vec3(1.0f); },
            [grown](glm::vec3 s) {
                if (grown) grown->SetLocalScale(s);
            },
            glm::vec3(1.0f), PopTime)
        .SetTarget(copy);
    if (auto* group = copy->GetComponent<engine::CanvasGroup>()) group->alpha = 1.0f;
    engine::Text* label = copy->GetComponentInChildren<engine::Text>(true);
    if (label) label->SetText("+" + std::to_string(points));

    if (type == CarTrickManager::SimpleTrickType::springboard) {
        if (label) label->color = SpringboardColor;
        Ref<GameObject> object(copy);
        DelayedCall(
            SpringboardHold,
            [object] {
                if (object)
                    RiseAndFade(*object, SpringboardRise, SpringboardFadeTime, engine::DefaultEase,
                                engine::DefaultEase);
            },
            true);
    } else {
        if (label) label->color = WreckageColor;
        RiseAndFade(*copy, WreckageRise, WreckageFadeTime, engine::Ease::Linear,
                    engine::Ease::InExpo);
    }
    return copy;
}

}  // namespace SimpleTrickPopup
