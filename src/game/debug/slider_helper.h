#pragma once
// A tuning slider: on start it takes its range and shows the value it tunes; moving it
// writes the value back and shows it ("0.##"). A value outside the range is written
// back clamped at start, because the slider clamps and reports the change.
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/engine_names.h"

class SliderHelper : public Component {
    SM_COMPONENT(SliderHelper, Component)
  public:
    void Start() override;
    void OnDestroy() override;

    virtual float Value() = 0;
    virtual void SetValue(float value) = 0;

    static std::string Shown(float value);

  protected:
    engine::Slider* slider() const { return _slider.Get(); }

  private:
    void OnChange(float value);

    Ref<engine::Text> _text;
    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    Ref<engine::Slider> _slider;
};

// The drive model's defaults that cars created afterwards take.
class SliderAcceleration : public SliderHelper {
    SM_COMPONENT(SliderAcceleration, SliderHelper)
  public:
    float Value() override;
    void SetValue(float value) override;
};

class SliderInertia : public SliderHelper {
    SM_COMPONENT(SliderInertia, SliderHelper)
  public:
    float Value() override;
    void SetValue(float value) override;
};

class SliderMaxSpeed : public SliderHelper {
    SM_COMPONENT(SliderMaxSpeed, SliderHelper)
  public:
    float Value() override;
    void SetValue(float value) override;
};

class SliderRotatePower : public SliderHelper {
    SM_COMPONENT(SliderRotatePower, SliderHelper)
  public:
    float Value() override;
    void SetValue(float value) override;
};

// The running race car's upgrade level (slider 0..7 is 0..1) and the chase camera's
// field of view with it.
class SliderLevel : public SliderHelper {
    SM_COMPONENT(SliderLevel, SliderHelper)
  public:
    static constexpr float Steps = 7.0f;
    float Value() override;
    void SetValue(float value) override;
};

// Sliders kept in older panel layouts; they tune nothing.
class SliderAirHorizontalForce : public SliderHelper {
    SM_COMPONENT(SliderAirHorizontalForce, SliderHelper)
  public:
    float Value() override { return 0.0f; }
    void SetValue(float) override {}
};

class SliderFov : public SliderHelper {
    SM_COMPONENT(SliderFov, SliderHelper)
  public:
    float Value() override { return 0.0f; }
    void SetValue(float) override {}
};

class SliderMaxSteeringAngle : public SliderHelper {
    SM_COMPONENT(SliderMaxSteeringAngle, SliderHelper)
  public:
    float Value() override { return 0.0f; }
    void SetValue(float) override {}
};

class SliderTorque : public SliderHelper {
    SM_COMPONENT(SliderTorque, SliderHelper)
  public:
    float Value() override { return 0.0f; }
    void SetValue(float) override {}
};
