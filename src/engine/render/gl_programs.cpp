/*
 * Holds the GLSL sources for meshes, sky and overlay, and builds each into a program with its
 * uniform locations looked up once. Each Build function passes its pair of sources to Link, which
 * compiles both stages and returns 0 after logging any failure. The caller then gets false, with
 * the id at 0 and the locations not filled in. A GL context must be current on the calling thread,
 * and the attribute locations fixed in the vertex stages must match the vertex layouts that are
 * bound for drawing.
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

// Back faces flip the normal, so both sides of a thin sheet are lit. uToLight is used as it comes
// and must have unit length. Fog runs linearly over uFogRange: with 50 to 250, a point 100 away
// gets 0.25, and the 1e-4 floor avoids dividing by zero when both ends are equal. Additive
// surfaces fade to black instead of the fog colour, which would otherwise be added on top of the
// already fogged scene. Modes 0 and 1 write alpha 1 whatever the texture holds.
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

// Blends from the horizon by the height of the ray, then adds sun glow, stars and clouds in that
// order, so clouds cover the stars. Each effect is skipped at 0 to save its cost. Stars and clouds
// exist above the horizon only, and both fade in from it; the constants added to r.y keep the
// projection finite there. uStars at 1 lights cells whose hash reaches 0.96, roughly one in 25.
// uClouds at 0.5 starts clouds where the noise passes 0.5 and makes them full at 0.85. Only these
// two turn with uRotation; the sun glow follows uToSun.
const char* SkyFragment = R"(#version 330 core
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExponent;
uniform float uClouds;
uniform vec3 uCloudColor;
uniform float uStars;
uniform float uSunGlow;
uniform vec3 uToSun;
uniform vec2 uRotation;  // cos, sin of the dome's turn
out vec4 oColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}
void main() {
    vec3 d = normalize(vDirection);
    float h = d.y;
    float t = abs(h);
    if (uExponent != 1.0) t = pow(t, uExponent);
    vec3 rgb = mix(uHorizon, h >= 0.0 ? uTop : uBottom, t);
    if (uSunGlow > 0.0) {
        float s = max(dot(d, uToSun), 0.0);
        rgb += vec3(1.0, 0.9, 0.7) * uSunGlow * (pow(s, 8.0) * 0.35 + pow(s, 400.0) * 1.5);
    }
    if (h > 0.0 && (uClouds > 0.0 || uStars > 0.0)) {
        vec3 r = vec3(uRotation.x * d.x - uRotation.y * d.z, d.y, uRotation.y * d.x + uRotation.x * d.z);
        if (uStars > 0.0) {
            vec2 cell = floor(r.xz / (r.y + 0.3) * 90.0);
            float star = step(1.0 - 0.04 * uStars, hash(cell));
            rgb += vec3(star * smoothstep(0.0, 0.25, h) * (0.5 + 0.5 * hash(cell + 7.0)));
        }
        if (uClouds > 0.0) {
            vec2 p = r.xz / (r.y + 0.12) * 1.6;
            float n = noise(p) * 0.65 + noise(p * 2.7 + 3.1) * 0.35;
            float c = smoothstep(1.0 - uClouds, 1.0 - uClouds + 0.35, n) * smoothstep(0.0, 0.12, h);
            rgb = mix(rgb, uCloudColor, c * 0.9);
        }
    }
    oColor = vec4(rgb, 1.0);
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

// aTextured is 0 or 1 per vertex: 0 replaces the texel by white, leaving the plain vertex colour,
// and 1 keeps it. All corners of a quad need the same value, since it is interpolated. A font
// atlas page is white with coverage in alpha, so text takes its colour from the vertices.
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

// Returns 0 on failure, which is never a valid shader name, so callers can test the result
// directly. The shader object is already deleted by then.
GLuint Compile(GLenum stage, const char* source, const char* name) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log is cut to fit the buffer and stays null-terminated.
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
    // Both stages are compiled before either is tested, so one run logs the errors of both. The
    // stage that did compile must be deleted here, as no program will own it.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it together with the program. Doing this
    // before the link check covers the failure path too.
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

bool BuildMeshProgram(MeshProgram& p) {
    p.id = Link(MeshVertex, MeshFragment, "mesh");
    if (!p.id) return false;
    // A name that the linked program does not use yields -1, and GL silently ignores values set
    // there. A uniform renamed in the shader but not here therefore raises no error; it just keeps
    // its default of zero.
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

// The sky's vertex stage reads no attributes: gl_VertexID 0, 1 and 2 become (-1,-1), (3,-1) and
// (-1,3), one triangle that covers the viewport. It must be drawn as three vertices starting at 0.
// Its depth equals the far plane, so the depth test has to let equal values pass for it to show
// over a buffer cleared to 1.
bool BuildSkyProgram(SkyProgram& p) {
    p.id = Link(SkyVertex, SkyFragment, "sky");
    if (!p.id) return false;
    auto at = [&](const char* n) { return glGetUniformLocation(p.id, n); };
    p.ndcToDirection = at("uNdcToDirection");
    p.top = at("uTop");
    p.horizon = at("uHorizon");
    p.bottom = at("uBottom");
    p.exponent = at("uExponent");
    p.clouds = at("uClouds");
    p.cloudColor = at("uCloudColor");
    p.stars = at("uStars");
    p.sunGlow = at("uSunGlow");
    p.toSun = at("uToSun");
    p.rotation = at("uRotation");
    return true;
}

// uTargetSize must be set to the target's size in pixels before drawing, as the vertex stage
// divides by it: on a target 800 wide, x = 400 lands at clip position 0, the middle.
bool BuildOverlayProgram(OverlayProgram& p) {
    p.id = Link(OverlayVertexShader, OverlayFragment, "overlay");
    if (!p.id) return false;
    p.targetSize = glGetUniformLocation(p.id, "uTargetSize");
    p.texture = glGetUniformLocation(p.id, "uTexture");
    return true;
}

}  // namespace engine::render::detail
