#pragma once
// A view into the scene: field of view, clip planes, the layers it draws and where it
// draws (the screen or a render target). It looks along its object's +Z.
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/component.h"
#include "engine/render/camera_math.h"
#include "engine/render/render_target.h"

namespace engine {

enum class CameraClear { Sky = 0, SolidColor = 1, DepthOnly = 2, Nothing = 3 };

class Camera : public Component {
    SM_COMPONENT(Camera, Component)
  public:
    void OnEnable() override;
    void OnDisable() override;

    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0;  // lower draws first
    unsigned cullingMask = 0xFFFFFFFFu;
    CameraClear clearFlags = CameraClear::Sky;
    glm::vec4 backgroundColor{0.2f, 0.3f, 0.45f, 1.0f};
    bool orthographic = false;
    float orthographicSize = 5.0f;
    // Null: the screen.
    std::shared_ptr<render::RenderTarget> targetTexture;

    // The camera tagged "MainCamera" (or the first screen camera).
    static Camera* main();

    render::CameraParams Params() const;
    render::Viewport ScreenViewport() const;
    // Screen pixels, origin lower left; z is the distance in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    render::Ray ScreenPointToRay(const glm::vec2& screen) const;
};

}  // namespace engine
