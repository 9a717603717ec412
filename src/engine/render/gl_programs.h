#pragma once
// Internal to the renderer (includes OpenGL): the three shader programs (meshes, sky,
// overlay) with their uniform locations.
#include <epoxy/gl.h>

namespace engine::render::detail {

struct MeshProgram {
    GLuint id = 0;
    GLint model = -1, normalMatrix = -1, viewProjection = -1, texture = -1, tint = -1, mode = -1;
    GLint toLight = -1, lightColor = -1, ambient = -1, cameraPosition = -1;
    GLint fogOn = -1, fogColor = -1, fogRange = -1;
};

struct SkyProgram {
    GLuint id = 0;
    GLint ndcToDirection = -1, top = -1, horizon = -1, bottom = -1, exponent = -1;
    GLint clouds = -1, cloudColor = -1, stars = -1, sunGlow = -1, toSun = -1, rotation = -1;
};

struct OverlayProgram {
    GLuint id = 0;
    GLint targetSize = -1, texture = -1;
};

// False (with an error log line naming the shader) when a program fails to build.
bool BuildMeshProgram(MeshProgram& program);
bool BuildSkyProgram(SkyProgram& program);
bool BuildOverlayProgram(OverlayProgram& program);

}  // namespace engine::render::detail
