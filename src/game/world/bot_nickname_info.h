#pragma once
// The floating label over a bot car: its nickname and flag, kept straight above the
// car and turned to face the camera. The win screen reads the same name and flag.
#include <string>

#include "engine/base/maths.h"
#include "game/core/engine_names.h"
#include "game/world/nickname_data.h"

namespace engine {
class MeshRenderer;
class TextMesh;
}  // namespace engine

class BotNicknameInfo : public Component {
    SM_COMPONENT(BotNicknameInfo, Component)
  public:
    // Takes the world-space offset from the car, a nickname and a flag from the
    // level's Nicknaming, and shows them.
    void Init(const glm::vec3& offset);
    void FixedUpdate() override;
    void LateUpdate() override;

    // Nearer the camera than this (metres) the label shrinks with the distance, so a bot
    // right beside the lens never has its name fill the screen: it looks no bigger than
    // from this far off.
    static constexpr float FullSizeFrom = 10.0f;

    const std::string& Name() const { return _name; }
    const NicknameData::Sprite& Flag() const { return _flag; }
    const glm::vec3& OffsetPosition() const { return _offsetPosition; }

    // The label of a bot car: on the car or among its children; null when it has none.
    static BotNicknameInfo* FindOn(const GameObject& car);

  private:
    void ShowName();
    void ShowFlag();

    Ref<engine::TextMesh> _text;                // the nickname, drawn in the world
    Ref<engine::MeshRenderer> _spriteRenderer;  // the flag, a quad facing the camera
    glm::vec3 _offsetPosition{0.0f};
    std::string _name;
    NicknameData::Sprite _flag;
};
