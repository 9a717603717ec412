#pragma once
// Built triangle-mesh shapes of colliders fixed in the world that went away, kept for a
// new collider of exactly the same mesh to take: a level loaded again, or the next level
// with the same pieces, then skips building Bullet's tree and seam data, which is most
// of what loading a track costs. One collider uses a shape at a time (a shape names its
// collider), so only gone colliders' shapes wait here. The shelf is kept for the run, as
// the parsed meshes are: a shape belongs to no world until a collider takes it.
#include <cstddef>
#include <vector>

#include "engine/physics/bullet/shape_factory.h"

namespace engine::physics::detail {

class MeshShelf {
  public:
    static MeshShelf& Shared();

    void Put(BuiltShape built);
    // A kept shape built from this very mesh, or an empty one.
    BuiltShape Take(const TriangleMeshShape& mesh);
    std::size_t size() const { return _kept.size(); }

    static constexpr std::size_t kMost = 32;

  private:
    std::vector<BuiltShape> _kept;  // oldest first
};

}  // namespace engine::physics::detail
