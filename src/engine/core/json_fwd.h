#pragma once
// The engine's JSON document type without the whole parser, for headers that only pass
// documents around; include engine/core/resources.h to read or build one.
#include <nlohmann/json_fwd.hpp>

namespace engine {
using Json = nlohmann::json;
}  // namespace engine
