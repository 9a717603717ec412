/*
 * Turns presses on the stage car into a selected palette position, and colour changes in the
 * picker into a new colour for that position's row. Update polls for a press and hands it to
 * OnCarTap, which finds the position through CarAt, stores it and loads its row's base colour into
 * the picker. OnPickerChange later reads the stored position, so a picker change before the first
 * hit does nothing. ColorManager owns the palette; this component passes saving, resetting and
 * recolouring on to it.
 */
#include "game/paint/color_manager_ui.h"

#include "engine/core/layers.h"
#include "engine/input/input.h"
#include "engine/physics/components/physics.h"
#include "engine/tween/tweens.h"
#include "game/garage/merge/merge_panel.h"
#include "game/paint/cars_paint_manager.h"
#include "game/paint/color_manager.h"

SM_DEFINE_COMPONENT(ColorManagerUI) {
    f("saveBtn", &ColorManagerUI::saveBtn);
    f("resetBtn", &ColorManagerUI::resetBtn);
    f("colorPicker", &ColorManagerUI::colorPicker);
}

namespace {
// Far enough to cross the stage, short of anything else on the "Render Car" layer.
constexpr float TapReach = 60.0f;
}  // namespace

void ColorManagerUI::Awake() {
    // Read once, before PopPicker ever changes the scale. It is the end value of every pop, so
    // repeated taps cannot make the picker drift in size.
    if (colorPicker) _colorPickerDefaultScale = colorPicker->transform().localScale();
    if (saveBtn) saveBtn->onClick.Add([this] { OnSaveClick(); }, this);
    if (resetBtn) resetBtn->onClick.Add([this] { OnResetClick(); }, this);
    if (colorPicker) colorPicker->onColorChanged.Add([this] { OnPickerChange(); }, this);
}

void ColorManagerUI::OnDestroy() {
    // The handlers capture a plain this, so they have to be gone before the component is; the
    // owner given here matches the one given to Add in Awake.
    if (saveBtn) saveBtn->onClick.RemoveOwner(this);
    if (resetBtn) resetBtn->onClick.RemoveOwner(this);
    if (colorPicker) colorPicker->onColorChanged.RemoveOwner(this);
    _partPunch.Kill();
    _pickerPop.Kill();
}

void ColorManagerUI::OnEnable() {
    if (colorPicker) colorPicker->gameObject().SetActive(false);
    // Without this, a picker change after reopening the screen would recolour the row chosen on
    // the previous visit.
    selectedPalleteColor.reset();
}

void ColorManagerUI::PrepareCar(GameObject& car) {
    ColorManager* palette = ColorManager::Instance();
    if (!palette) {
        Log::Error("ColorManagerUI: no palette to paint with");
        return;
    }
    palette->ApplyCustomizedMaterials(car);
    palette->PrepareSkinForPainting(car);
}

void ColorManagerUI::Update() {
    // Every press counts, on the controls too: the car may lie behind them.
    if (engine::Input::PrimaryDown()) OnCarTap(engine::Input::PrimaryPosition());
}

// Casts a ray from the screen point against the "Render Car" layer and turns the texture
// coordinate of the hit into a palette pixel. It needs both managers, one for the ray and one for
// the texture size, and gives nullopt as soon as a step fails.
std::optional<ColorManagerUI::Hit> ColorManagerUI::CarAt(glm::vec2 screenPoint) const {
    const CarsPaintManager* manager = CarsPaintManager::Instance();
    const ColorManager* palette = ColorManager::Instance();
    if (!manager || !palette) return std::nullopt;
    const std::optional<engine::render::Ray> ray = manager->RayThrough(screenPoint);
    if (!ray) return std::nullopt;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray->origin, ray->direction, hit, TapReach,
                                  engine::Layers::Mask("Render Car"),
                                  engine::QueryTriggerInteraction::Ignore))
        return std::nullopt;
    // Only an exact mesh knows where on the palette it was hit.
    if (hit.triangleIndex < 0) return std::nullopt;
    const std::optional<glm::ivec2> position =
        PaletteLayout::PositionAt(hit.textureCoord, palette->TexSize());
    if (!position) return std::nullopt;
    return Hit{*position, hit.transform()};
}

// A query without side effects; it shares CarAt with OnCarTap, so both agree on what a tap would
// select.
std::optional<glm::ivec2> ColorManagerUI::PalettePositionAt(glm::vec2 screenPoint) const {
    const std::optional<Hit> hit = CarAt(screenPoint);
    return hit ? std::optional<glm::ivec2>(hit->position) : std::nullopt;
}

void ColorManagerUI::OnCarTap(glm::vec2 screenPoint) {
    const std::optional<Hit> hit = CarAt(screenPoint);
    if (!hit) return;
    // Not tested for null, because CarAt gives no hit without a ColorManager.
    ColorManager* palette = ColorManager::Instance();
    // The selection already names the new row when the colour is loaded, so the colour is set
    // without notifying; otherwise OnPickerChange would write it straight back into that row.
    selectedPalleteColor = hit->position;
    if (colorPicker)
        colorPicker->SetColorWithoutNotify(
            engine::render::ToColor(palette->GetRowPaletteColor(hit->position)));

    // The part that was hit gives a little wobble.
    auto& tweens = engine::Engine::Current().tweens();
    // Rewinding first puts the part back to its resting scale. Killing a half-finished punch alone
    // would leave the part stretched, and the next punch would start from there.
    _partPunch.Rewind();
    _partPunch.Kill();
    if (Transform* part = hit->part) {
        // The tween may outlive the part, so its callbacks hold a Ref and test it on each call.
        Ref<Transform> t(part);
        _partPunch = tweens
                         .Punch([t] { return t ? t->localScale() : glm::vec3(1.0f); },
                                [t](glm::vec3 s) {
                                    if (t) t->SetLocalScale(s);
                                },
                                glm::vec3(0.07f), 0.3f, 10, 1.0f)
                         .SetTarget(part);
    }
    PopPicker();
    // Raised last, so listeners find the new selection and the picker already in place.
    OnCarClick.Raise();
}

void ColorManagerUI::PopPicker() {
    engine::ColorPicker* picker = colorPicker.Get();
    if (!picker) return;
    // Read before the picker is switched on, as it picks both start scale and duration. With a
    // default scale of 2, a visible picker restarts from 1.8 and takes 0.3, a hidden one grows
    // from 0.5 and takes 0.5.
    const bool shown = picker->gameObject().activeSelf();
    _pickerPop.Rewind();
    _pickerPop.Kill();
    Ref<Transform> t(&picker->transform());
    t->SetLocalScale(shown ? _colorPickerDefaultScale * 0.9f : glm::vec3(0.5f));
    _pickerPop = engine::Engine::Current()
                     .tweens()
                     .To([t] { return t ? t->localScale() : glm::vec3(1.0f); },
                         [t](glm::vec3 s) {
                             if (t) t->SetLocalScale(s);
                         },
                         _colorPickerDefaultScale, shown ? 0.3f : 0.5f)
                     .SetTarget(t.Get());
    // Comes after the start scale is set, so the picker does not appear at full size first.
    if (!shown) picker->gameObject().SetActive(true);
}

void ColorManagerUI::OnPickerChange() {
    if (!selectedPalleteColor || !colorPicker) return;
    if (ColorManager* palette = ColorManager::Instance())
        palette->SetRowPaletteColor(*selectedPalleteColor,
                                    engine::render::ToColor32(colorPicker->CurrentColor()));
}

void ColorManagerUI::OnSaveClick() {
    // Without a ColorManager nothing is stored, but the screen is still left.
    if (ColorManager* palette = ColorManager::Instance()) palette->SaveTextureToDisk();
    CarsPaintManager::Hide();
    ReturnToGarage();
}

void ColorManagerUI::ReturnToGarage() {
    // The garage screen of this level, switched off while the paint screen was shown.
    if (auto* garage = engine::Engine::Current().FindObjectOfType<CarsMerge::MergePanel>(true))
        garage->Open();
}

void ColorManagerUI::OnResetClick() {
    if (ColorManager* palette = ColorManager::Instance()) palette->ResetTexture();
}
