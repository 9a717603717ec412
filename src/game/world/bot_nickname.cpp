/*
 * Makes one label per bot by cloning the template that Nicknaming holds, then lets the label
 * choose and show its own name and flag. A missing Nicknaming and a missing template end the same
 * way, with a warning and Info() left null.
 */
#include "game/world/bot_nickname.h"

#include "engine/base/maths.h"
#include "engine/core/instantiate.h"
#include "game/world/bot_nickname_info.h"
#include "game/world/nicknaming.h"

SM_DEFINE_COMPONENT(BotNickname) { f("_height", &BotNickname::_height); }

void BotNickname::Start() {
    const glm::vec3 offset(0.0f, _height, 0.0f);
    Nicknaming* nicknaming = Nicknaming::Instance();
    BotNicknameInfo* labelTemplate = nicknaming ? nicknaming->InfoTemplate() : nullptr;
    if (!labelTemplate) {
        Log::Warning("BotNickname on \"" + gameObject().name +
                     "\": no label template in the level; the bot goes without a nickname");
        return;
    }
    GameObject* label =
        engine::Instantiate(labelTemplate->gameObject(), transform().position() + offset,
                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &transform());
    _info = label->GetComponent<BotNicknameInfo>();
    // The label gets the same offset it was placed with, because it recomputes its position from
    // that offset in each FixedUpdate.
    _info->Init(offset);
}
