/*
 * Numbers objects from 1 upward and keeps each life token pointing at its object until
 * destruction.
 */
#include "engine/core/object.h"

namespace engine {
namespace {
std::uint64_t g_nextInstanceId = 0;
}

Object::Object() : _token(std::make_shared<LifeToken>()), _instanceId(++g_nextInstanceId) {
    _token->target = this;
}

Object::~Object() { _token->target = nullptr; }

}  // namespace engine
