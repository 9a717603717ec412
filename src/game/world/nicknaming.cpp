/*
 * Loads the name source on waking and gives out names from it, remembering each one so that later
 * requests can avoid it. A request draws a flag and a name, then redraws a taken name while the
 * list still holds a free one. The result is recorded even when it repeats or is empty.
 */
#include "game/world/nicknaming.h"

#include <algorithm>

#include "engine/core/content_error.h"
#include "engine/core/resources.h"
#include "game/world/bot_nickname_info.h"

SM_DEFINE_COMPONENT(Nicknaming) {
    f("_data", &Nicknaming::_dataPath);
    f("_infoTemplate", &Nicknaming::_infoTemplatePath);
}

void Nicknaming::Awake() {
    _instance = this;
    _data = NicknameData::Load(_dataPath);
    if (_data.Nicknames().empty())
        Log::Warning("Nicknaming: no nicknames to give; bot labels stay empty");
}

BotNicknameInfo* Nicknaming::InfoTemplate() const {
    GameObject* root = nullptr;
    try {
        // A thrown ContentError and a null root both end as a null result, so the caller has one
        // case to handle.
        root = engine::Resources::LoadPrefab(_infoTemplatePath);
    } catch (const engine::ContentError& e) {
        Log::Error(std::string("Nicknaming: label template: ") + e.what());
        return nullptr;
    }
    BotNicknameInfo* info = root ? root->GetComponent<BotNicknameInfo>() : nullptr;
    if (!info)
        Log::Error("Nicknaming: label template \"" + _infoTemplatePath +
                   "\" is missing or has no BotNicknameInfo");
    return info;
}

std::string Nicknaming::GetRandomNick(NicknameData::Sprite& flag) {
    flag = _data.GetRandomFlag();
    std::string nickname = _data.GetRandomNickname();
    // Redraw while the name is taken, but only while some name is still free: with
    // every name out, the first draw stands.
    if (HasUnusedNickname()) {
        while (IsUsed(nickname)) nickname = _data.GetRandomNickname();
    } else if (!_warnedExhausted && !_data.Nicknames().empty()) {
        _warnedExhausted = true;
        Log::Warning("Nicknaming: more bots than nicknames in this level; names repeat");
    }
    // Recorded only after the checks; done earlier, the name would count as taken by its own
    // request.
    _useNicknames.push_back(nickname);
    return nickname;
}

bool Nicknaming::IsUsed(const std::string& nickname) const {
    return std::find(_useNicknames.begin(), _useNicknames.end(), nickname) != _useNicknames.end();
}

// Names are compared by text, so an entry listed twice is used up by one draw: with "Ann" and
// "Ann", the second request finds nothing free.
bool Nicknaming::HasUnusedNickname() const {
    const auto& names = _data.Nicknames();
    return std::any_of(names.begin(), names.end(),
                       [this](const std::string& n) { return !IsUsed(n); });
}
