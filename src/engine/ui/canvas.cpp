/*
 * Fits a root canvas to the screen so that world units are pixels, and gives its layout a size in
 * scaled units. OnEnable registers the root with the UISystem and calls Refresh, which gets the
 * scale from ScaleFor, cancels out the parent's transform and then resolves the rect. OnEnable
 * does nothing for a canvas nested under another.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/components/render_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

SM_DEFINE_COMPONENT(Canvas) {
    f("sortOrder", &Canvas::sortOrder);
    f("scaleMode", &Canvas::scaleMode);
    f("matchMode", &Canvas::matchMode);
    f("referenceResolution", &Canvas::referenceResolution);
    f("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    f("scaleFactor", &Canvas::scaleFactor);
}

void Canvas::Awake() { RectTransform::Of(gameObject()); }

bool Canvas::isRootCanvas() const {
    Transform* p = transform().parent();
    return !p || !p->gameObject().GetComponentInParent<Canvas>();
}

RectTransform& Canvas::rectTransform() const { return RectTransform::Of(gameObject()); }

void Canvas::OnEnable() {
    if (!isRootCanvas()) return;
    // Remembered so OnDisable undoes the registration even if the canvas has since been moved
    // under another one.
    _registered = true;
    rectTransform().SetCanvasRoot(this);
    UISystem::Get().Add(*this);
    Refresh();
}

void Canvas::OnDisable() {
    if (!_registered) return;
    _registered = false;
    if (auto* r = gameObject().GetComponent<RectTransform>()) r->SetCanvasRoot(nullptr);
    if (auto* ui = UISystem::TryGet()) ui->Remove(*this);
}

float Canvas::ScaleFor(glm::vec2 screen) const {
    // The floor keeps the scale above zero, since Refresh divides the screen size by it.
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return std::max(scaleFactor, 1e-4f);
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    const float w = screen.x / referenceResolution.x;
    const float h = screen.y / referenceResolution.y;
    switch (matchMode) {
        case CanvasMatchMode::Expand:
            return std::min(w, h);
        case CanvasMatchMode::Shrink:
            return std::max(w, h);
        case CanvasMatchMode::MatchWidthOrHeight:
            break;
    }
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms makes doubling and halving cancel out: w = 2, h = 0.5 and m = 0.5 give
    // 1, where a plain average would give 1.25.
    return std::exp2(std::log2(w) * (1.0f - m) + std::log2(h) * m);
}

glm::vec2 Canvas::CurrentScreenSize() {
    if (auto* ui = UISystem::TryGet()) return ui->ScreenSize();
    if (auto* r = RenderSystem::TryGet()) return glm::vec2(r->ScreenSize());
    return {1080.0f, 1920.0f};
}

void Canvas::Refresh() { Refresh(CurrentScreenSize()); }

void Canvas::Refresh(glm::vec2 screen) {
    _scale = ScaleFor(screen);
    Transform& t = transform();
    // World space is screen pixels: the canvas sits at the screen centre, unturned, at
    // its scale, whatever plain object it may hang under.
    glm::vec3 centre(screen * 0.5f, 0.0f);
    glm::vec3 scale(_scale, _scale, 1.0f);
    glm::quat rotation(1, 0, 0, 0);
    if (Transform* p = t.parent()) {
        centre = p->InverseTransformPoint(centre);
        const glm::vec3 ps = p->lossyScale();
        // Divides out the parent's scale: under a parent scaled by 2, a wanted scale of 1 becomes
        // 0.5 locally. An axis the parent scales to zero skips the division.
        scale = {ps.x != 0 ? _scale / ps.x : _scale, ps.y != 0 ? _scale / ps.y : _scale,
                 ps.z != 0 ? 1.0f / ps.z : 1.0f};
        rotation = glm::inverse(p->rotation());
    }
    if (t.localScale() != scale) t.SetLocalScale(scale);
    if (t.localRotation() != rotation) t.SetLocalRotation(rotation);
    RectTransform& r = rectTransform();
    r._pivot = glm::vec2(0.5f);
    // A 1080 by 1920 screen at scale 2 lays out as 540 by 960 units.
    r.DriveLayout(glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(centre), screen / _scale);
    r.ResolveUnder(LocalRect{});
}

}  // namespace engine
