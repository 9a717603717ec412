#pragma once
// Puts the level's nickname label above this bot car when the race scene starts.
#include "game/core/engine_names.h"

class BotNicknameInfo;

class BotNickname : public Component {
    SM_COMPONENT(BotNickname, Component)
  public:
    void Start() override;

    // The label this car created; null before Start or when none could be made.
    BotNicknameInfo* Info() const { return _info.Get(); }

  private:
    float _height = 3.0f;  // metres of the label above the car
    Ref<BotNicknameInfo> _info;
};
