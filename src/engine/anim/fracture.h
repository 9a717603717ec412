#pragma once
// Breaking an object's mesh into flying fragments. The cells are cut ahead of time by
// the content tools (convex pieces of the object's mesh, each centred on its own
// middle, with that middle's offset in the object's frame); at run time a shattered
// object hides its renderer and hands each cell to a fragment from the level's pool.
// Fragments fly ballistically, tumble, bounce on the ground found under them when they
// start, shrink away at the end of their short life and go back to the pool. The pool
// is filled once when the level loads; when it runs dry the oldest fragment in flight
// is taken, so breaking things never allocates.
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/random_generator.h"
#include "engine/core/component.h"

namespace engine {

class MeshRenderer;
namespace render {
class Mesh;
}

// On a breakable mesh object: its pre-cut cells.
class FractureCells : public Component {
    SM_COMPONENT(FractureCells, Component)
  public:
    void Awake() override;

    std::vector<std::string> cells;      // mesh resource paths, one per cell
    std::vector<glm::vec3> cellOffsets;  // each cell's middle in the object's frame
    float lifetime = 2.5f;               // seconds a fragment flies
    float speed = 5.0f;                  // m/s outward from the object's middle

    const std::vector<std::shared_ptr<render::Mesh>>& CellMeshes() const { return _meshes; }

  private:
    std::vector<std::shared_ptr<render::Mesh>> _meshes;
};

// One flying piece.
class Fragment : public Component {
    SM_COMPONENT(Fragment, Component)
  public:
    void Update() override;

    void Launch(const glm::vec3& velocity, const glm::vec3& spinDegreesPerSecond, float lifetime,
                float groundHeight);
    double LaunchTime() const { return _launchedAt; }
    glm::vec3 Velocity() const { return _velocity; }

  private:
    glm::vec3 _velocity{0.0f};
    glm::vec3 _spin{0.0f};
    glm::vec3 _scale{1.0f};
    float _age = 0.0f;
    float _lifetime = 1.0f;
    float _ground = -1e9f;
    double _launchedAt = 0.0;
};

// The level's fragments.
class FragmentPool : public Component {
    SM_COMPONENT(FragmentPool, Component)
  public:
    void Awake() override;
    void OnDestroy() override;

    int count = 48;
    unsigned randomSeed = 1;

    static FragmentPool* Instance();
    // Free ones first; the oldest in flight when none is free.
    Fragment* Take();
    int Size() const { return static_cast<int>(_fragments.size()); }
    int InFlight() const;
    RandomGenerator& Random() { return _random; }

  private:
    std::vector<Fragment*> _fragments;
    RandomGenerator _random{1};
};

namespace fracture {
// Breaks `object` (it must carry FractureCells and a MeshRenderer) into fragments that
// fly apart, pushed along `push` as well; the object's renderer is switched off. False
// when the object has no cells or the level has no fragment pool: then it is only hidden.
bool Shatter(GameObject& object, const glm::vec3& push = glm::vec3(0.0f));
}  // namespace fracture

}  // namespace engine
