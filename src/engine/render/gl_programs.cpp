/*
 * Holds the GLSL 3.30 sources of the renderer's three programs and turns them into linked GL
 * programs. Each Build function passes its two sources to Link, which compiles both stages through
 * Compile, and then looks up the uniform locations by name into the caller's struct. Failure
 * travels upwards as a GL name of 0: Compile returns it to Link, Link to the Build function, which
 * then returns false. A GL context must be current for all of this.
 */
#include "engine/render/gl_programs.h"

#include <string>

#include "engine/base/log.h"

namespace engine::render::detail {
namespace {

// Meshes: texture x vertex colour x tint; lit ones get a lambert sun plus ambient,
// which with flat face normals gives the low-poly look. Fog blends by distance.
const char* MeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// The uMode numbers are the ones ModeOf in gl_renderer.cpp returns, so the two must change
// together. Modes 0 and 1 write alpha 1, while 2 and 3 keep base.a for the blend stage. Additive
// colours fade to black in fog, because adding the fog colour would brighten what lies behind.
// With a fog range of 10 to 50, a distance of 20 gives f = 0.25.
const char* MeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uTint;
uniform int uMode;  // 0 lit, 1 unlit, 2 transparent, 3 additive
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform int uFogOn;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 oColor;
void main() {
    vec4 base = texture(uTexture, vUv) * vColor * uTint;
    vec3 rgb = base.rgb;
    if (uMode == 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        rgb *= uAmbient + uLightColor * max(dot(n, uToLight), 0.0);
    }
    if (uFogOn == 1) {
        float d = distance(vWorld, uCameraPosition);
        float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
        rgb = uMode == 3 ? rgb * (1.0 - f) : mix(rgb, uFogColor, f);
    }
    oColor = vec4(rgb, uMode >= 2 ? base.a : 1.0);
}
)";

// Sky: one triangle over the viewport, drawn after the opaque meshes so the pixels
// they cover are never shaded twice. The view ray is linear in screen position, so
// the vertex stage works it out and the fragment stage only normalises it: the sky
// covers every pixel and is the costliest thing on a software rasteriser.
const char* SkyVertex = R"(#version 330 core
uniform mat3 uNdcToDirection;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vDirection = uNdcToDirection * vec3(p, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: only where nothing was drawn
}
)";

// h is the sine of the ray's elevation: 0 at the horizon, 1 straight up, -1 straight down. At h =
// 0.5 an exponent of 1 mixes half and half, while 2 gives t = 0.25 and so lets the horizon colour
// reach higher.
const char* SkyFragment = R"(#version 330 core
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExponent;
out vec4 oColor;
void main() {
    float h = normalize(vDirection).y;
    float t = abs(h);
    if (uExponent != 1.0) t = pow(t, uExponent);
    oColor = vec4(mix(uHorizon, h >= 0.0 ? uTop : uBottom, t), 1.0);
}
)";

// Overlay: pixels from the lower-left corner; untextured quads ignore the texture so
// they can share a draw with text and images.
const char* OverlayVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aTextured;
uniform vec2 uTargetSize;
out vec2 vUv;
out vec4 vColor;
out float vTextured;
void main() {
    vUv = aUv;
    vColor = aColor;
    vTextured = aTextured;
    gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With vTextured at 0 the mix yields white, so the quad shows its plain vertex colour; at 1 it
// yields the texel times that colour.
const char* OverlayFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vTextured;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    vec4 t = mix(vec4(1.0), texture(uTexture, vUv), vTextured);
    oColor = t * vColor;
}
)";

// Returns 0 on failure after logging, with the shader object already deleted, so the caller has
// nothing to clean up.
GLuint Compile(GLenum stage, const char* source, const char* name) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        Log::Error(std::string("RenderDevice: shader ") + name + " does not compile: " + info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint Link(const char* vertex, const char* fragment, const char* name) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, name);
    // Both stages are compiled before this test, so one run logs the errors of both. The stage
    // that did compile still has to be deleted here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetProgramInfoLog(program, sizeof info, nullptr, info);
        Log::Error(std::string("RenderDevice: shader ") + name + " does not link: " + info);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace

// On failure p.id is 0 and the locations are left as they were. GL gives -1 for a name that is
// misspelt or optimised out, and setting a uniform at -1 is silently ignored, so a wrong name here
// raises no error.
bool BuildMeshProgram(MeshProgram& p) {
    p.id = Link(MeshVertex, MeshFragment, "mesh");
    if (!p.id) return false;
    auto at = [&](const char* n) { return glGetUniformLocation(p.id, n); };
    p.model = at("uModel");
    p.normalMatrix = at("uNormalMatrix");
    p.viewProjection = at("uViewProjection");
    p.texture = at("uTexture");
    p.tint = at("uTint");
    p.mode = at("uMode");
    p.toLight = at("uToLight");
    p.lightColor = at("uLightColor");
    p.ambient = at("uAmbient");
    p.cameraPosition = at("uCameraPosition");
    p.fogOn = at("uFogOn");
    p.fogColor = at("uFogColor");
    p.fogRange = at("uFogRange");
    return true;
}

// The sky's vertex stage has no attributes: from gl_VertexID 0, 1 and 2 it derives the corners
// (-1,-1), (3,-1) and (-1,3), which cover the viewport. The draw call must therefore start at
// vertex 0 and use three vertices.
bool BuildSkyProgram(SkyProgram& p) {
    p.id = Link(SkyVertex, SkyFragment, "sky");
    if (!p.id) return false;
    auto at = [&](const char* n) { return glGetUniformLocation(p.id, n); };
    p.ndcToDirection = at("uNdcToDirection");
    p.top = at("uTop");
    p.horizon = at("uHorizon");
    p.bottom = at("uBottom");
    p.exponent = at("uExponent");
    return true;
}

// The vertex stage divides by uTargetSize, which has to be set in pixels before drawing: on a
// target 800 wide, x = 200 lands at 200 / 800 * 2 - 1 = -0.5.
bool BuildOverlayProgram(OverlayProgram& p) {
    p.id = Link(OverlayVertexShader, OverlayFragment, "overlay");
    if (!p.id) return false;
    p.targetSize = glGetUniformLocation(p.id, "uTargetSize");
    p.texture = glGetUniformLocation(p.id, "uTexture");
    return true;
}

}  // namespace engine::render::detail
