#include "game/world/bot_nickname_info.h"

#include <algorithm>

#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/components/text_mesh.h"
#include "game/world/nicknaming.h"

SM_DEFINE_COMPONENT(BotNicknameInfo) {
    f("_text", &BotNicknameInfo::_text);
    f("_spriteRenderer", &BotNicknameInfo::_spriteRenderer);
}

void BotNicknameInfo::Init(const glm::vec3& offset) {
    _offsetPosition = offset;
    if (Nicknaming* nicknaming = Nicknaming::Instance())
        _name = nicknaming->GetRandomNick(_flag);
    else
        Log::Warning("BotNicknameInfo on \"" + gameObject().name +
                     "\": no Nicknaming in the level; the label stays empty");
    ShowName();
    ShowFlag();
}

void BotNicknameInfo::ShowName() {
    if (engine::TextMesh* text = _text.Get()) {
        text->SetText(_name);
        // Built now, with the level, even while the label waits hidden by the camera:
        // showing it mid-race then only draws it.
        text->UpdateMesh();
    }
}

void BotNicknameInfo::ShowFlag() {
    engine::MeshRenderer* sprite = _spriteRenderer.Get();
    if (!sprite) return;
    // Without a picture the quad would show as a white card.
    sprite->SetEnabled(!_flag.empty());
    if (_flag.empty()) return;
    sprite->texture = _flag;
    sprite->Refresh();
}

void BotNicknameInfo::FixedUpdate() {
    Transform* car = transform().parent();
    if (!car) return;
    // A world-space offset, not the car's local up: the label stays straight above a
    // car that tilts or rolls over.
    transform().SetPosition(car->position() + _offsetPosition);
    if (engine::Camera* camera = engine::Camera::main())
        transform().SetRotation(camera->transform().rotation());
}

void BotNicknameInfo::LateUpdate() {
    // After the cameras have moved this frame. Scaled rather than hidden: the label keeps
    // drawing, so nothing about it is new to the renderer when the car pulls away.
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const float distance = glm::distance(camera->transform().position(), transform().position());
    const float scale = std::clamp(distance / FullSizeFrom, 0.05f, 1.0f);
    transform().SetLocalScale(glm::vec3(scale));
}

BotNicknameInfo* BotNicknameInfo::FindOn(const GameObject& car) {
    return car.GetComponentInChildren<BotNicknameInfo>(true);
}
