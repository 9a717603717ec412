/*
 * Runs a routine that walks the template list: it clears the stage, places a copy, lets it settle,
 * then reads the camera's target and writes a file. StartRendering prepares the camera target
 * first, at the picture size times the supersample factor. SavePicture shrinks the result back to
 * picture size. A template that fails to load or a picture that fails to save is logged, and the
 * run goes on.
 */
#include "game/debug/make_textures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/base/maths.h"
#include "engine/core/content_error.h"
#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/texture.h"

SM_DEFINE_COMPONENT(MakeTextures) {
    f("_textureSize", &MakeTextures::_textureSize);
    f("_centeringByBounds", &MakeTextures::_centeringByBounds);
    f("_objects", &MakeTextures::_objects);
    f("_outputFolder", &MakeTextures::_outputFolder);
    f("_supersample", &MakeTextures::_supersample);
}

glm::ivec2 MakeTextures::DrawSize() const {
    // The size is cut to whole pixels before scaling: 512.9 with a factor of 2 draws 1024 pixels,
    // not 1025.
    return glm::ivec2(static_cast<int>(_textureSize.x), static_cast<int>(_textureSize.y)) *
           std::max(_supersample, 1);
}

void MakeTextures::Awake() {
    _camera.Reset(gameObject().GetComponent<engine::Camera>());
    // A target already set on the camera is reused, and StartRendering then resizes that same
    // shared target.
    if (auto* camera = _camera.Get()) _renderTexture = camera->targetTexture;
}

std::string MakeTextures::OutputFolder() const {
    if (!_outputFolder.empty()) return _outputFolder;
    return engine::Resources::AssetRoot() + DefaultFolder;
}

void MakeTextures::StartRendering() {
    engine::Camera* camera = _camera.Get();
    if (!camera) {
        Log::Error("MakeTextures: no camera on " + gameObject().name);
        return;
    }
    const int width = DrawSize().x, height = DrawSize().y;
    if (!_renderTexture) {
        _renderTexture = std::make_shared<engine::render::RenderTarget>(width, height);
        camera->targetTexture = _renderTexture;
    } else {
        _renderTexture->Resize(width, height);
    }
    // A new run starts over from the first object.
    StopAllRoutines();
    StartRoutine(RenderAll());
}

Routine MakeTextures::RenderAll() {
    _rendering = true;
    _written.clear();
    _camera->SetEnabled(false);
    co_await engine::NextFrame{};
    _camera->SetEnabled(true);
    for (const std::string& path : _objects) {
        // Goes at once so that two models never share a picture. The first pass also clears what
        // an earlier run left, since the last object stays on stage when a run ends.
        if (GameObject* old = _activeObject.Get()) engine::DestroyImmediate(old);
        _activeObject.Reset();
        GameObject* original = nullptr;
        try {
            original = engine::Resources::LoadPrefab(path);
        } catch (const engine::ContentError& e) {
            // One broken template costs its own picture, not the run's.
            Log::Error(std::string("MakeTextures: ") + e.what());
            continue;
        }
        if (!original) {
            Log::Error("MakeTextures: no object template at " + path);
            continue;
        }
        GameObject* object = engine::Instantiate(*original);
        _activeObject.Reset(object);
        // Listeners can change the object here, before its bounds are measured and its picture is
        // taken.
        OnObjectPlaced.Raise(*object);
        if (_centeringByBounds) CenterByBounds(*object);
        co_await engine::WaitSeconds{SettleTime};
        SavePicture(original->name);
    }
    // Counts the templates asked for, skipped ones included; WrittenFiles lists the pictures that
    // were saved.
    Log::Info("Success make textures for " + std::to_string(_objects.size()) + " objects");
    _rendering = false;
}

bool MakeTextures::SavePicture(const std::string& name) {
    // The pixels must be read back before ColorTexture is used below.
    if (!_renderTexture || !_renderTexture->ReadPixels()) {
        Log::Error("MakeTextures: nothing was drawn for " + name + " (no GPU picture)");
        return false;
    }
    const engine::render::Texture picture =
        Shrink(*_renderTexture->ColorTexture(), std::max(_supersample, 1));
    const std::filesystem::path folder = OutputFolder();
    std::error_code error;
    // The error code overload reports a failure without throwing; the code isn't read, and a
    // missing folder shows up when SavePng fails.
    std::filesystem::create_directories(folder, error);
    // Templates with the same name share one file path.
    const std::string file = (folder / (name + ".png")).string();
    if (!picture.SavePng(file)) {
        Log::Error("MakeTextures: could not write " + file);
        return false;
    }
    _written.push_back(file);
    return true;
}

engine::render::Texture MakeTextures::Shrink(const engine::render::Texture& drawn, int factor) {
    // Whole division drops leftover pixels at the far edges: 5 pixels at factor 2 give 2.
    const int width = drawn.Width() / factor, height = drawn.Height() / factor;
    engine::render::Texture picture(width, height, engine::render::TextureFormat::Rgba8, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const engine::render::Color32 p =
                        drawn.GetPixel(x * factor + dx, y * factor + dy);
                    // Weighted by opacity: in a 2 by 2 block with one opaque pixel of red 200 and
                    // three clear ones, the sum is 200 * 255 and a is 255, so red stays 200, while
                    // opacity becomes 255 / 4, rounded to 64.
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    a += p.a;
                }
            const float n = static_cast<float>(factor * factor);
            auto channel = [a](float sum) {
                // A fully clear block has no weight to divide by and becomes black.
                return static_cast<std::uint8_t>(a > 0.0f ? std::lround(sum / a) : 0);
            };
            picture.SetPixel(x, y,
                             {channel(r), channel(g), channel(b),
                              static_cast<std::uint8_t>(std::lround(a / n))});
        }
    picture.Apply();
    return picture;
}

engine::render::Bounds MakeTextures::BoundsWithOrigin(GameObject& object) {
    engine::render::Bounds box;
    // Starting from the origin keeps the box valid for an object without meshes; its centre is
    // then the origin.
    box.Encapsulate(glm::vec3(0.0f));
    for (engine::MeshRenderer* renderer : object.GetComponentsInChildren<engine::MeshRenderer>()) {
        const auto& mesh = renderer->sharedMesh();
        if (!mesh) continue;
        const engine::render::Bounds& local = mesh->GetBounds();
        if (local.Empty()) continue;
        const glm::mat4& toWorld = renderer->transform().localToWorldMatrix();
        // The world box of a renderer: its mesh box's eight corners carried over.
        for (int corner = 0; corner < 8; ++corner) {
            // The three low bits of the corner number pick max or min for x, y and z: corner 5 is
            // max x, min y, max z.
            const glm::vec3 p{corner & 1 ? local.max.x : local.min.x,
                              corner & 2 ? local.max.y : local.min.y,
                              corner & 4 ? local.max.z : local.min.z};
            box.Encapsulate(glm::vec3(toWorld * glm::vec4(p, 1.0f)));
        }
    }
    return box;
}

void MakeTextures::CenterByBounds(GameObject& object) {
    // A box from (-1, 0, -2) to (1, 2, 2) has its centre at (0, 1, 0), so the object is placed at
    // (0, -1, 0).
    object.transform().SetPosition(-BoundsWithOrigin(object).Center());
}
