/*
 * Either kind of return first kills the pending tween, so an old timer can't switch off a copy
 * that has since been reused.
 */
#include "game/world/pool_object.h"

#include "game/core/delayed_call.h"
#include "game/world/pool_manager.h"

SM_DEFINE_COMPONENT(PoolObject) {}

void PoolObject::OnDestroy() { _tween.Kill(); }

void PoolObject::ReturnToPool() {
    _tween.Kill();
    transform().SetParent(PoolManager::RootParent(), true);
    gameObject().SetActive(false);
}

void PoolObject::ReturnToPool(float time) {
    _tween.Kill();
    _tween = DelayedCall(time, [this] { ReturnToPool(); });
}
