#include "game/garage/display_copy.h"

#include <array>
#include <vector>

namespace {

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

constexpr int StageCount = 6;

void SetLayerInHierarchy(GameObject& object, int layer) {
    object.layer = layer;
    for (Transform* child : object.transform().children())
        SetLayerInHierarchy(child->gameObject(), layer);
}

// Depth-first, inactive objects included: a switched-off wheel must not come alive later.
void CollectByStage(const GameObject& object,
                    std::array<std::vector<Ref<Component>>, StageCount>& stages) {
    for (const auto& component : object.components()) {
        const int stage = DisplayCopy::StripStage(TypeName(*component));
        if (stage >= 0) stages[static_cast<std::size_t>(stage)].emplace_back(component.get());
    }
    for (Transform* child : object.transform().children())
        CollectByStage(child->gameObject(), stages);
}

}  // namespace

int DisplayCopy::StripStage(std::string_view typeName) {
    if (EndsWith(typeName, "Collider")) return 0;
    if (EndsWith(typeName, "Joint")) return 1;
    if (typeName == "Rigidbody") return 2;
    if (typeName == "WheelEffects") return 3;
    if (typeName == "CarPart") return 4;
    if (typeName == "AudioSource") return 5;
    return -1;
}

void DisplayCopy::Make(GameObject& car) {
    SetLayerInHierarchy(car, RenderCarLayer);
    std::array<std::vector<Ref<Component>>, StageCount> stages;
    CollectByStage(car, stages);
    // At once rather than at the end of the frame: the copy takes no physics step and
    // makes no sound in between. A component may take another with it when it goes.
    for (auto& stage : stages)
        for (const Ref<Component>& component : stage)
            if (component) engine::DestroyImmediate(component.Get());
}
