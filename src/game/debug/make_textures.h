#pragma once
// The icon renderer: puts a list of object templates (the car models) on stage one
// after another in front of its camera, reads each picture from the camera's render
// target and saves it as a PNG named after the template. A development tool; the
// game itself never starts it (stunt-merge --make-icons does).
#include <memory>
#include <string>
#include <vector>

#include "engine/render/components/camera.h"
#include "engine/render/render_target.h"
#include "engine/render/vertex.h"
#include "game/core/engine_names.h"

class MakeTextures : public Component {
    SM_COMPONENT(MakeTextures, Component)
  public:
    // Where the pictures go unless told otherwise, under the content folder.
    static inline const std::string DefaultFolder = "/Make Textures/Finish Textures/";
    // Game seconds an object stands on stage before its picture is taken.
    static constexpr float SettleTime = 0.5f;

    void Awake() override;

    // Starts a run over every object (a run already going is stopped first).
    void StartRendering();
    bool IsRendering() const { return _rendering; }

    void SetObjects(std::vector<std::string> templatePaths) { _objects = std::move(templatePaths); }
    void SetTextureSize(glm::vec2 size) { _textureSize = size; }
    void SetCenteringByBounds(bool on) { _centeringByBounds = on; }
    void SetOutputFolder(std::string folder) { _outputFolder = std::move(folder); }
    // Draws each picture this many times larger and shrinks it, for smooth edges.
    void SetSupersample(int factor) { _supersample = factor < 1 ? 1 : factor; }
    std::string OutputFolder() const;
    // Raised with each object as it comes on stage, before it is centred.
    Event<GameObject&> OnObjectPlaced;

    GameObject* ActiveObject() const { return _activeObject.Get(); }
    // PNG files written by the current (or last) run.
    const std::vector<std::string>& WrittenFiles() const { return _written; }

    // Shrinks `drawn` by `factor` in each direction; colours are averaged by their
    // opacity, so a transparent backdrop leaves no dark fringe round the model.
    static engine::render::Texture Shrink(const engine::render::Texture& drawn, int factor);
    // The world box around every mesh of `object` and the world origin.
    static engine::render::Bounds BoundsWithOrigin(GameObject& object);
    // Moves `object` so that BoundsWithOrigin is centred on the origin.
    static void CenterByBounds(GameObject& object);

  private:
    Routine RenderAll();
    bool SavePicture(const std::string& name);
    glm::ivec2 DrawSize() const;

    glm::vec2 _textureSize{512.0f, 512.0f};
    bool _centeringByBounds = false;
    std::vector<std::string> _objects;
    std::string _outputFolder;
    int _supersample = 1;
    Ref<engine::Camera> _camera;
    std::shared_ptr<engine::render::RenderTarget> _renderTexture;
    Ref<GameObject> _activeObject;
    bool _rendering = false;
    std::vector<std::string> _written;
};
