#include "game/tricks/simple_trick_popup.h"

#include <string>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/delayed_call.h"

namespace SimpleTrickPopup {

namespace {

engine::Tweens& Scheduler() { return engine::Engine::Current().tweens(); }

// The tweens hold plain pointers (small enough for their callbacks to stay off the
// heap) and all target the copy's object: the pool kills them before the copy is
// switched off or goes with the panel.

// Rises by `height` canvas units over `time`, fades out over the same time, and then
// goes back to the pool.
void RiseAndFade(SimpleTrickPopupPool& pool, GameObject& copy, float height, float time,
                 engine::Ease riseEase, engine::Ease fadeEase) {
    Transform* target = &copy.transform();
    Scheduler()
        .To([target] { return target->localPosition(); },
            [target](glm::vec3 p) { target->SetLocalPosition(p); }, glm::vec3(0.0f, height, 0.0f),
            time)
        .SetRelative()
        .SetEase(riseEase)
        .SetTarget(&copy);
    auto* group = copy.GetComponent<engine::CanvasGroup>();
    if (!group) {
        pool.Give(copy);
        return;
    }
    SimpleTrickPopupPool* stock = &pool;
    GameObject* object = &copy;
    Scheduler()
        .To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f, time)
        .SetEase(fadeEase)
        .SetTarget(&copy)
        .OnComplete([stock, object] { stock->Give(*object); });
}

}  // namespace

GameObject* Spawn(SimpleTrickPopupPool& pool, const engine::CanvasGroup& templateGroup,
                  Transform& panel, glm::vec2 screenPosition, CarTrickManager::SimpleTrickType type,
                  int points) {
    GameObject* copy = pool.Take(templateGroup, panel);
    engine::RectTransform::Of(*copy).SetScreenPosition(screenPosition);

    Transform* grown = &copy->transform();
    Scheduler()
        .To([grown] { return grown->localScale(); },
            [grown](glm::vec3 s) { grown->SetLocalScale(s); }, glm::vec3(1.0f), PopTime)
        .SetTarget(copy);
    if (auto* group = copy->GetComponent<engine::CanvasGroup>()) group->alpha = 1.0f;
    engine::Text* label = copy->GetComponentInChildren<engine::Text>(true);
    if (label) label->SetText("+" + std::to_string(points));

    if (type == CarTrickManager::SimpleTrickType::springboard) {
        if (label) label->color = SpringboardColor;
        SimpleTrickPopupPool* stock = &pool;
        DelayedCall(
            SpringboardHold,
            [stock, copy] {
                RiseAndFade(*stock, *copy, SpringboardRise, SpringboardFadeTime,
                            engine::DefaultEase, engine::DefaultEase);
            },
            true)
            .SetTarget(copy);
    } else {
        if (label) label->color = WreckageColor;
        RiseAndFade(pool, *copy, WreckageRise, WreckageFadeTime, engine::Ease::Linear,
                    engine::Ease::InExpo);
    }
    return copy;
}

}  // namespace SimpleTrickPopup
