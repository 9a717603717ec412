#pragma once
// Plain records the renderer is driven with. Screen space everywhere is pixels with
// the origin at the lower-left corner of the target and y pointing up, the same
// space the game's screen points, touches and UI rects use.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::render {

class RenderTarget;

// A rectangle in pixels: (x, y) is its lower-left corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool Contains(glm::vec2 p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
};

// The part of a target a camera draws into, in whole pixels from the lower-left
// corner. A zero width or height means the whole target.
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A camera as the renderer needs it. The camera looks along its local +Z with +X to
// the right and +Y up, the world convention the tracks and the chase rig are built on.
struct CameraParams {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    float aspect = 0.0f;  // width / height; 0 takes the viewport's
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
};

// The one sun of a frame. `direction` is the way the light travels (from the sun
// toward the scene), as a light object's forward axis.
struct DirectionalLight {
    glm::vec3 direction{0.0f, -1.0f, 0.0f};
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
};

// Linear distance fog; a level's biome picks its colour.
struct Fog {
    bool enabled = false;
    glm::vec3 color{0.7f, 0.8f, 0.9f};
    float start = 30.0f;
    float end = 300.0f;
};

// A sky drawn behind everything: `top` straight up, `horizon` level, `bottom`
// straight down. `exponent` bends the blend toward the horizon colour (1 = even).
struct SkyGradient {
    glm::vec3 top{0.25f, 0.5f, 0.9f};
    glm::vec3 horizon{0.75f, 0.87f, 1.0f};
    glm::vec3 bottom{0.55f, 0.6f, 0.65f};
    float exponent = 1.0f;
    // A procedural dome over the gradient: soft clouds above the horizon, stars in the
    // dark, a glow around the sun; the pattern turns about the vertical by `rotation`.
    float clouds = 0.0f;  // 0 none .. 1 overcast
    glm::vec3 cloudColor{1.0f};
    float stars = 0.0f;    // 0 none .. 1 a dense field
    float sunGlow = 0.0f;  // 0 none .. 1 a bright halo toward the sun
    glm::vec3 toSun{0.0f, 1.0f, 0.0f};
    float rotation = 0.0f;  // degrees about world up
};

enum class ClearMode {
    Sky,        // sky gradient and depth
    Color,      // clearColor and depth
    DepthOnly,  // keeps what is there (a second camera over the first)
    Nothing,
};

// Everything one camera pass needs. `target` null draws to the screen.
struct FrameParams {
    CameraParams camera;
    Viewport viewport;
    ClearMode clear = ClearMode::Sky;
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    SkyGradient sky;
    DirectionalLight light;
    glm::vec3 ambient{0.35f};
    Fog fog;
    RenderTarget* target = nullptr;
};

}  // namespace engine::render
