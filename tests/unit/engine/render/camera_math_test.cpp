/*
 * Checks the conversions between world points, screen pixels and view rays. Cameras of several
 * shapes first send pixels out to world points and back, which shows that the conversions agree
 * with each other but not which way the axes run. The later tests therefore fix the signs, edges
 * and roll with a simple camera and plain directions. The last one covers how a viewport with zero
 * sizes is filled in.
 */
#include "engine/render/camera_math.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace engine::render {
namespace {

struct CameraCase {
    const char* name;
    CameraParams camera;
    Viewport viewport;
};

// The direction need not be unit length; the cases below pass it unnormalised.
CameraParams Perspective(glm::vec3 position, glm::vec3 forward, float fov) {
    CameraParams c;
    c.position = position;
    c.rotation = LookRotation(forward);
    c.fieldOfView = fov;
    return c;
}

std::vector<CameraCase> Cases() {
    // The small Z keeps the view just off vertical, so world up still settles which way the
    // picture is turned.
    CameraParams ortho = Perspective({0, 10, 0}, {0, -1, 0.001f}, 60);
    ortho.orthographic = true;
    ortho.orthographicSize = 8;
    CameraParams fixedAspect = Perspective({1, 2, 3}, {0.3f, -0.2f, 1}, 75);
    // Twice as wide as high, while its viewport below is square, so a conversion that took the
    // aspect from the viewport would differ from one that used this value.
    fixedAspect.aspect = 2.0f;
    return {
        {"portrait chase", Perspective({0, 3, -6}, {0, -0.4f, 1}, 60), {0, 0, 540, 960}},
        {"landscape side", Perspective({-5, 1, 2}, {1, 0, 0.2f}, 80), {0, 0, 1280, 720}},
        {"offset viewport", Perspective({2, 2, 2}, {-1, -1, -1}, 45), {100, 50, 300, 200}},
        {"orthographic top", ortho, {0, 0, 512, 512}},
        {"fixed aspect", fixedAspect, {0, 0, 400, 400}},
    };
}

TEST(CameraMath, WorldToScreenAndScreenToRayRoundTrip) {
    const glm::vec2 pixels[] = {{10, 10}, {0.5f, 0.5f}, {123.25f, 77.5f}, {250, 180}, {399, 150}};
    for (const CameraCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        for (glm::vec2 p : pixels) {
            // The pixels are laid out on a 400 by 200 grid and scaled to each viewport, so they
            // stay inside all of them. In the 540 by 960 one, (399, 150) becomes (538.65, 720).
            const glm::vec2 screen(c.viewport.x + p.x * c.viewport.width / 400.0f,
                                   c.viewport.y + p.y * c.viewport.height / 200.0f);
            for (float depth : {0.5f, 7.0f, 90.0f}) {
                const glm::vec3 world = ScreenToWorld(c.camera, c.viewport, screen, depth);
                const glm::vec3 back = WorldToScreen(c.camera, c.viewport, world);
                EXPECT_NEAR(back.x, screen.x, 0.02f);
                EXPECT_NEAR(back.y, screen.y, 0.02f);
                // The allowed error grows with depth: 0.0015 at depth 0.5 and 0.091 at depth 90.
                EXPECT_NEAR(back.z, depth, 1e-3f * depth + 1e-3f);
                // The point lies on the ray through the same pixel.
                const Ray ray = ScreenToRay(c.camera, c.viewport, screen);
                EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
                const glm::vec3 toPoint = world - ray.origin;
                const float along = glm::dot(toPoint, ray.direction);
                // Taking away the part of the offset that runs along the ray leaves the distance
                // from the ray. This holds only for a unit direction, which is why the length is
                // checked first.
                EXPECT_LT(glm::length(toPoint - ray.direction * along), 1e-3f * (1.0f + depth));
            }
        }
    }
}

TEST(CameraMath, ScreenAxesFollowTheGameConvention) {
    // Looking along +Z: +X is to the right, +Y up, and the screen origin is lower left.
    const CameraParams camera = Perspective({0, 0, 0}, {0, 0, 1}, 90);
    const Viewport vp{0, 0, 200, 100};
    const glm::vec3 center = WorldToScreen(camera, vp, {0, 0, 10});
    EXPECT_NEAR(center.x, 100, 1e-3);
    EXPECT_NEAR(center.y, 50, 1e-3);
    EXPECT_NEAR(center.z, 10, 1e-4);
    // 90 degrees vertical: the top edge is at 45 degrees up.
    EXPECT_NEAR(WorldToScreen(camera, vp, {0, 10, 10}).y, 100, 1e-2);
    EXPECT_NEAR(WorldToScreen(camera, vp, {0, -10, 10}).y, 0, 1e-2);
    // Aspect 2: the right edge is at x = 2 * z * tan(45).
    EXPECT_NEAR(WorldToScreen(camera, vp, {20, 0, 10}).x, 200, 1e-2);
    EXPECT_LT(WorldToScreen(camera, vp, {-5, 0, 10}).x, 100);
    // Depth is signed along the view direction, so a negative value is how a caller can tell that
    // a point is behind.
    EXPECT_LT(WorldToScreen(camera, vp, {0, 0, -10}).z, 0) << "behind the camera";

    const Ray ray = ScreenToRay(camera, vp, {100, 50});
    EXPECT_NEAR(ray.direction.z, 1.0f, 1e-5f);
    // The camera sits at the origin looking along +Z, so the ray origin's z is its distance from
    // the camera.
    EXPECT_NEAR(ray.origin.z, camera.nearPlane, 1e-4f) << "the ray starts on the near plane";
}

TEST(CameraMath, LookRotationAimsForwardAndKeepsUp) {
    // The last direction is parallel to world up, where the usual cross product with up vanishes;
    // the rotation must still aim correctly and keep its right axis level.
    const glm::vec3 directions[] = {{0, 0, 1}, {1, 0, 0}, {0, -1, 0.5f}, {-3, 2, -1}, {0, -1, 0}};
    for (glm::vec3 d : directions) {
        const glm::quat q = LookRotation(d);
        const glm::vec3 f = q * glm::vec3(0, 0, 1);
        EXPECT_NEAR(glm::dot(f, glm::normalize(d)), 1.0f, 1e-5f);
        const glm::vec3 right = q * glm::vec3(1, 0, 0);
        // A right axis without any Y part means the horizon stays level, however steep the view.
        EXPECT_NEAR(right.y, 0.0f, 1e-5f) << "no roll";
    }
    // Heading right (+X) turns the camera's right toward -Z.
    EXPECT_NEAR((LookRotation({1, 0, 0}) * glm::vec3(1, 0, 0)).z, -1.0f, 1e-5f);
}

TEST(CameraMath, ResolveViewportFillsZeroSizes) {
    const Viewport v = ResolveViewport({}, 540, 960);
    EXPECT_EQ(v.width, 540);
    EXPECT_EQ(v.height, 960);
    // Zero width means the rest of the target after the offset, 540 - 10 = 530, while the height
    // given as 100 is kept.
    const Viewport part = ResolveViewport({10, 20, 0, 100}, 540, 960);
    EXPECT_EQ(part.width, 530);
    EXPECT_EQ(part.height, 100);
}

}  // namespace
}  // namespace engine::render
