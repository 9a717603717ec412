#include "engine/physics/bullet/bullet_scene.h"

#include "engine/base/block_pool.h"
#include "engine/physics/bullet/bullet_hooks.h"

namespace engine::physics::detail {

// Layers first; then the usual game-engine rule: solid pairs need a dynamic body, trigger
// pairs need a body (dynamic or kinematic) on either side. Parts of one body never pair.
class BulletScene::PairFilter : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const ObjectTag* a = TagOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const ObjectTag* b = TagOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return true;  // a query's own probe object
        if (a->ownerBody != kNoSlot && a->ownerBody == b->ownerBody) return false;
        if ((a->layerBits & b->collideMask) == 0 || (b->layerBits & a->collideMask) == 0)
            return false;
        if (a->trigger || b->trigger) return a->moving || b->moving;
        return a->dynamic || b->dynamic;
    }
};

namespace {

// Bullet's solver keeps its working arrays between steps and grows them to the busiest
// step so far: a pile-up late in a race would reach the heap. They are sized for a crowd
// when the world is made instead.
class PresizedSolver : public btSequentialImpulseConstraintSolver {
  public:
    PresizedSolver() {
        constexpr int kBodies = 256, kContacts = 1024;
        m_tmpSolverBodyPool.reserve(kBodies);
        m_tmpSolverContactConstraintPool.reserve(kContacts);
        m_tmpSolverContactFrictionConstraintPool.reserve(2 * kContacts);
        m_tmpSolverContactRollingFrictionConstraintPool.reserve(kContacts);
        m_tmpSolverNonContactConstraintPool.reserve(kBodies);
        m_orderTmpConstraintPool.reserve(kContacts);
        m_orderFrictionConstraintPool.reserve(2 * kContacts);
        m_orderNonContactConstraintPool.reserve(kBodies);
        m_tmpConstraintSizesPool.reserve(kBodies);
    }
};

}  // namespace

void BulletScene::StockBlocks(int waitingBodies) {
    // Bullet grows its working arrays (islands, manifold lists, pair caches of cars that
    // meet) to the busiest moment so far; blocks set aside now serve that growth.
    // Small blocks come and go by the hundred (pair caches, manifold lists, routines); a
    // body coming on takes a few (its proxy, tree node, compound, hinge).
    for (std::size_t size = 32; size <= 64 * 1024; size *= 2)
        block_pool::Stock(size, size <= 512 ? 1024 + 4 * waitingBodies : 8 + waitingBodies);
}

BulletScene::BulletScene() {
    InstallBulletHooks();
    StockBlocks(0);
    btDefaultCollisionConstructionInfo info;
    // Pools sized for a race (three cars, a track, obstacles) with plenty to spare; the
    // pools are what keeps new contacts from reaching the heap.
    info.m_defaultMaxPersistentManifoldPoolSize = 2048;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 2048;
    _configuration = std::make_unique<btDefaultCollisionConfiguration>(info);
    _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<PresizedSolver>();
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(),
                                                       _solver.get(), _configuration.get());
    _filter = std::make_unique<PairFilter>();
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    // Static objects never move on their own; their bounds are refreshed when we move them.
    _world->setForceUpdateAllAabbs(false);
    btContactSolverInfo& solver = _world->getSolverInfo();
    solver.m_numIterations = 10;
    solver.m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
    _world->setGravity(btVector3(0.0f, -9.81f, 0.0f));
}

BulletScene::~BulletScene() {
    // Objects and constraints belong to the records, which remove them first.
    _world.reset();
}

void BulletScene::RefreshPairs(btCollisionObject& object) {
    if (object.getBroadphaseHandle()) _world->refreshBroadphaseProxy(&object);
}

void BulletScene::ForgetContacts(btCollisionObject& object) {
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
        _world->getPairCache()->cleanProxyFromPairs(proxy, _dispatcher.get());
    }
}

}  // namespace engine::physics::detail
