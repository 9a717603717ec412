#pragma once
// The menu's garage button: it opens the garage, and its red dot says that something in
// the collection can be bought or upgraded with the coins at hand. The dot ranks above
// the collection's own dots, so it also lights while any of theirs is lit.
#include "engine/ui/button.h"
#include "game/core/engine_names.h"

class RedDotIndicator;

class CollectionButton : public Component {
    SM_COMPONENT(CollectionButton, Component)
  public:
    void Awake() override;
    void OnDestroy() override;

    void OnBtnClick();

  private:
    Ref<RedDotIndicator> _redDot;
};
