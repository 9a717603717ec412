/*
 * Registers cameras with the render system while they are enabled and turns their settings into
 * the plain parameters used for drawing and for converting between screen and world. Params and
 * ScreenViewport both look at targetTexture, so projection and pixel size describe the same
 * surface. The two point conversions call both afresh and store nothing.
 */
#include "engine/render/components/camera.h"

#include "engine/core/game_object.h"
#include "engine/render/components/render_system.h"

namespace engine {

SM_DEFINE_COMPONENT(Camera) {
    f("fieldOfView", &Camera::fieldOfView);
    f("nearClipPlane", &Camera::nearClipPlane);
    f("farClipPlane", &Camera::farClipPlane);
    f("depth", &Camera::depth);
    f("cullingMask", &Camera::cullingMask);
    f("clearFlags", &Camera::clearFlags);
    f("backgroundColor", &Camera::backgroundColor);
    f("orthographic", &Camera::orthographic);
    f("orthographicSize", &Camera::orthographicSize);
}

void Camera::OnEnable() { RenderSystem::Get().Add(*this); }
// TryGet rather than Get: Get would install a new render system if none is left by the time the
// component is disabled.
void Camera::OnDisable() {
    if (auto* s = RenderSystem::TryGet()) s->Remove(*this);
}

Camera* Camera::main() {
    auto* s = RenderSystem::TryGet();
    if (!s) return nullptr;
    // The fallback follows registration order, not depth, and a tagged screen camera further along
    // still wins.
    Camera* first = nullptr;
    for (Camera* c : s->cameras()) {
        if (c->targetTexture) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

render::CameraParams Camera::Params() const {
    render::CameraParams p;
    p.position = transform().position();
    p.rotation = transform().rotation();
    p.fieldOfView = fieldOfView;
    p.nearPlane = nearClipPlane;
    p.farPlane = farClipPlane;
    p.orthographic = orthographic;
    p.orthographicSize = orthographicSize;
    // Cast before dividing: a 1920 by 1080 target gives about 1.78, where integer division would
    // give 1. For the screen, aspect keeps its CameraParams default.
    if (targetTexture)
        p.aspect = static_cast<float>(targetTexture->Width()) /
                   static_cast<float>(targetTexture->Height());
    return p;
}

render::Viewport Camera::ScreenViewport() const {
    render::Viewport v{};
    if (targetTexture) {
        v.width = targetTexture->Width();
        v.height = targetTexture->Height();
    } else {
        glm::ivec2 s = RenderSystem::Get().ScreenSize();
        v.width = s.x;
        v.height = s.y;
    }
    return v;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return render::WorldToScreen(Params(), ScreenViewport(), world);
}

render::Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return render::ScreenToRay(Params(), ScreenViewport(), screen);
}

}  // namespace engine
