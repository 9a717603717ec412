#pragma once
// The input of the paint screen: a tap on the car selects the palette row under the
// finger and loads its base colour into the picker; every change made in the picker
// re-colours that whole row, live on every painted car. Save stores the palette and
// goes back to the garage, reset brings the factory colours back.
#include <optional>

#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/color_picker.h"
#include "game/core/engine_names.h"

class ColorManagerUI : public Component {
    SM_COMPONENT(ColorManagerUI, Component)
  public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // Makes the stage car paintable: it draws with the working palette and its meshes
    // answer taps with their texture coordinates.
    void PrepareCar(GameObject& car);

    // The palette position a tap at this screen point would select; nullopt when it
    // misses the car (or lands where the car's texture coordinate is off the palette).
    std::optional<glm::ivec2> PalettePositionAt(glm::vec2 screenPoint) const;
    const std::optional<glm::ivec2>& SelectedPaletteColor() const { return selectedPalleteColor; }
    engine::ColorPicker* Picker() const { return colorPicker.Get(); }
    engine::Button* SaveButton() const { return saveBtn.Get(); }
    engine::Button* ResetButton() const { return resetBtn.Get(); }

    // Raised after each tap that hit the car.
    Event<> OnCarClick;

  private:
    struct Hit {
        glm::ivec2 position;
        Transform* part;
    };
    std::optional<Hit> CarAt(glm::vec2 screenPoint) const;
    void OnCarTap(glm::vec2 screenPoint);
    void PopPicker();
    void OnSaveClick();
    void OnResetClick();
    static void ReturnToGarage();
    void OnPickerChange();

    Ref<engine::Button> saveBtn;
    Ref<engine::Button> resetBtn;
    Ref<engine::ColorPicker> colorPicker;
    glm::vec3 _colorPickerDefaultScale{1.0f};
    std::optional<glm::ivec2> selectedPalleteColor;

    engine::Tween _partPunch;
    engine::Tween _pickerPop;
};
