/*
 * Builds camera matrices from the camera record and uses them to carry points between world space
 * and target pixels. World-to-screen projects with the combined matrix, and screen-to-ray inverts
 * that same matrix, so both directions agree on aspect and viewport offset. Screen-to-world
 * extends the ray until it reaches a depth measured along the camera's forward axis.
 */
#include "engine/render/camera_math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {
namespace {

glm::vec3 Forward(const CameraParams& camera) {
    return camera.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
}

float SafeSize(int size) { return static_cast<float>(std::max(size, 1)); }

// Undoes the pixel mapping in WorldToScreen: with viewport x 100 and width 800, pixel 300 becomes
// -0.5.
glm::vec2 ScreenToNdc(const Viewport& viewport, const glm::vec2& screen) {
    return {(screen.x - static_cast<float>(viewport.x)) / SafeSize(viewport.width) * 2.0f - 1.0f,
            (screen.y - static_cast<float>(viewport.y)) / SafeSize(viewport.height) * 2.0f - 1.0f};
}

}  // namespace

Viewport ResolveViewport(const Viewport& viewport, int targetWidth, int targetHeight) {
    Viewport v = viewport;
    // A zero or negative size takes what the target has left past the offset: x 100 on an 800-wide
    // target gives 700. An offset beyond the target still ends at one pixel.
    if (v.width <= 0) v.width = targetWidth - v.x;
    if (v.height <= 0) v.height = targetHeight - v.y;
    v.width = std::max(v.width, 1);
    v.height = std::max(v.height, 1);
    return v;
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float length = glm::length(forward);
    if (length < 1e-9f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 z = forward / length;
    glm::vec3 x = glm::cross(up, z);
    // An up that is zero or parallel to forward gives no sideways axis, so another is substituted.
    // Looking straight up with up = +Y falls back to +X, which the rotated +Y then points along.
    if (glm::length(x) < 1e-6f)
        x = glm::cross(std::abs(z.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), z);
    x = glm::normalize(x);
    const glm::vec3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

glm::mat4 ViewMatrix(const CameraParams& camera) {
    // The game's camera looks along +Z; OpenGL's view space looks along -Z. Mirroring
    // Z after the inverse pose keeps +X right and +Y up on screen.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), camera.position) *
                           glm::mat4_cast(glm::normalize(camera.rotation));
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::mat4 ProjectionMatrix(const CameraParams& camera, float aspect) {
    const float nearPlane = std::max(camera.nearPlane, 1e-4f);
    // Equal planes would divide by zero in either projection, so far is kept beyond near.
    const float farPlane = std::max(camera.farPlane, nearPlane * 1.001f);
    aspect = aspect > 0.0f ? aspect : 1.0f;
    if (camera.orthographic) {
        const float h = camera.orthographicSize;
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
    }
    const float fov = std::clamp(camera.fieldOfView, 0.01f, 179.0f);
    return glm::perspective(glm::radians(fov), aspect, nearPlane, farPlane);
}

float AspectOf(const CameraParams& camera, const Viewport& viewport) {
    if (camera.aspect > 0.0f) return camera.aspect;
    return SafeSize(viewport.width) / SafeSize(viewport.height);
}

glm::mat4 ViewProjection(const CameraParams& camera, const Viewport& viewport) {
    return ProjectionMatrix(camera, AspectOf(camera, viewport)) * ViewMatrix(camera);
}

glm::vec3 WorldToScreen(const CameraParams& camera, const Viewport& viewport,
                        const glm::vec3& world) {
    const glm::vec4 clip = ViewProjection(camera, viewport) * glm::vec4(world, 1.0f);
    // Taken in world space because an orthographic clip.w is 1 at any distance and carries no
    // depth.
    const float depth = glm::dot(world - camera.position, Forward(camera));
    // In perspective, w reaches zero for a point level with the camera.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const glm::vec2 ndc(clip.x / w, clip.y / w);
    return {static_cast<float>(viewport.x) + (ndc.x + 1.0f) * 0.5f * SafeSize(viewport.width),
            static_cast<float>(viewport.y) + (ndc.y + 1.0f) * 0.5f * SafeSize(viewport.height),
            depth};
}

Ray ScreenToRay(const CameraParams& camera, const Viewport& viewport, const glm::vec2& screen) {
    const glm::mat4 inverse = glm::inverse(ViewProjection(camera, viewport));
    const glm::vec2 ndc = ScreenToNdc(viewport, screen);
    // Unprojecting both clip depths, near and far, serves orthographic cameras too, whose rays run
    // parallel. Each point needs its own divide by w.
    const glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    const glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
    const glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
    return {a, glm::normalize(b - a)};
}

glm::vec3 ScreenToWorld(const CameraParams& camera, const Viewport& viewport,
                        const glm::vec2& screen, float depth) {
    const Ray ray = ScreenToRay(camera, viewport, screen);
    const glm::vec3 forward = Forward(camera);
    const float along = glm::dot(ray.direction, forward);
    const float start = glm::dot(ray.origin - camera.position, forward);
    // Depth runs along forward, not along the ray: depth 10 with start 1 and along 0.9 needs a
    // distance of 10.
    return ray.GetPoint((depth - start) / along);
}

}  // namespace engine::render
