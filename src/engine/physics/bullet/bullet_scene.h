#pragma once
// The Bullet machinery of one world: collision configuration, dispatcher, broadphase,
// solver and the discrete dynamics world, set up for fixed, deterministic steps, with
// the layer filter that decides which pairs Bullet looks at.
#include <btBulletDynamicsCommon.h>

#include <memory>

namespace engine::physics::detail {

class BulletScene {
  public:
    // Free blocks of every size class set aside for a race (see PhysicsWorld).
    static void StockBlocks(int waitingBodies);
    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    btDiscreteDynamicsWorld& World() { return *_world; }
    const btDiscreteDynamicsWorld& World() const { return *_world; }
    btCollisionDispatcher& Dispatcher() { return *_dispatcher; }

    // Drops every cached pair of the object and finds its overlaps again under the
    // current filter (after a layer, trigger or body-type change).
    void RefreshPairs(btCollisionObject& object);
    // Forgets the narrow-phase state of the object's pairs (after its shape changed).
    void ForgetContacts(btCollisionObject& object);

  private:
    class PairFilter;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<PairFilter> _filter;
};

}  // namespace engine::physics::detail
