#pragma once
// One tile of the collection strip: a car model's icon, name and figures at its saved
// upgrade level, a frame on the model being viewed, a lock while it is not owned, a
// badge on the viewed model when it is the race car's, and a red dot when the coins at
// hand buy or upgrade it. A press views the model.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/engine_names.h"

class CollectionPanel;
class RedDotIndicator;

class CarSlot : public Component {
    SM_COMPONENT(CarSlot, Component)
  public:
    void Awake() override;
    void OnDestroy() override;

    void Init(CollectionPanel& panel, int id);
    void Select(int id);
    void Choose(int id);
    void CheckBuyStatus();
    void UpdateSpecifications();
    void OnBtnClick();

    int Id() const { return _id; }
    bool Buyed() const { return _buyed; }
    RedDotIndicator* RedDot() const { return _redDot.Get(); }

  private:
    Ref<engine::Text> _nameText;
    Ref<engine::Image> _icon;
    Ref<engine::Text> _hpText;
    Ref<engine::Text> _speedText;
    Ref<engine::Text> _steeringText;
    Ref<GameObject> _selectedFrame;
    Ref<GameObject> _lockObject;
    Ref<GameObject> _chooseObject;
    Ref<RedDotIndicator> _redDot;
    Ref<CollectionPanel> _panel;
    int _id = 0;
    bool _buyed = false;
};
