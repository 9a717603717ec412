#pragma once
// The level's nickname source: hands each bot label a flag and a nickname that no
// other bot of this level carries. A new level (a new scene) starts a new list.
#include <string>
#include <vector>

#include "game/core/engine_names.h"
#include "game/world/nickname_data.h"

class BotNicknameInfo;

class Nicknaming : public Component {
    SM_COMPONENT(Nicknaming, Component)
  public:
    static Nicknaming* Instance() { return _instance.Get(); }

    void Awake() override;

    // The label template bots create above themselves; null (with an error line) when
    // the template is missing or has no BotNicknameInfo on its root.
    BotNicknameInfo* InfoTemplate() const;

    // A random flag (repeats allowed) and a nickname not yet handed out in this level.
    // Once every distinct name of the list is out, names repeat: a level with more bots
    // than names still gets a label on every bot instead of drawing forever.
    std::string GetRandomNick(NicknameData::Sprite& flag);

    // Nicknames handed out in this level, in order.
    const std::vector<std::string>& UsedNicknames() const { return _useNicknames; }
    const NicknameData& Data() const { return _data; }
    // Replaces the loaded source (tools, tests); names handed out so far stay taken.
    void SetData(NicknameData data) { _data = std::move(data); }

  private:
    bool IsUsed(const std::string& nickname) const;
    bool HasUnusedNickname() const;

    static inline Ref<Nicknaming> _instance;

    std::string _dataPath = "Nicknames/NicknameData";                 // field "_data"
    std::string _infoTemplatePath = "Prefabs/World/BotNicknameInfo";  // field "_infoTemplate"
    NicknameData _data;
    std::vector<std::string> _useNicknames;
    bool _warnedExhausted = false;
};
