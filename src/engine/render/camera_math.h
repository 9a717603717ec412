#pragma once
// Camera maths shared by the renderer and the game: matrices, world-to-screen and
// screen-to-ray. Pure functions of the camera record and the viewport.
#include <glm/mat4x4.hpp>

#include "engine/render/render_types.h"

namespace engine::render {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A viewport with its zero sizes replaced by the target's size. The functions below
// expect a resolved viewport.
Viewport ResolveViewport(const Viewport& viewport, int targetWidth, int targetHeight);

// The rotation that turns +Z toward `forward` with +Y as close to `up` as it can be
// (how a camera or a light is aimed at something).
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));

// The camera's world-to-view matrix in OpenGL's view space (looking down -Z), so the
// projection below can be fed straight to the shaders.
glm::mat4 ViewMatrix(const CameraParams& camera);
// Perspective or orthographic projection with OpenGL's clip depth (-1..1).
glm::mat4 ProjectionMatrix(const CameraParams& camera, float aspect);
// The aspect the camera draws with: its own, or the viewport's when it has none.
float AspectOf(const CameraParams& camera, const Viewport& viewport);
glm::mat4 ViewProjection(const CameraParams& camera, const Viewport& viewport);

// A world point on screen: x and y in pixels from the target's lower-left corner
// (the viewport's offset included), z the distance in front of the camera along its
// forward axis (negative behind it, where x and y are meaningless).
glm::vec3 WorldToScreen(const CameraParams& camera, const Viewport& viewport,
                        const glm::vec3& world);
// The ray through a screen pixel, starting on the near plane.
Ray ScreenToRay(const CameraParams& camera, const Viewport& viewport, const glm::vec2& screen);
// The world point under a screen pixel at `depth` in front of the camera.
glm::vec3 ScreenToWorld(const CameraParams& camera, const Viewport& viewport,
                        const glm::vec2& screen, float depth);

}  // namespace engine::render
