#pragma once
// The shipped game the way tests and benchmarks run it: headless (the virtual clock, so
// the same frames on every run), an in-memory store, this checkout's content.
#include <cstdint>

#include "game/core/game_session.h"

namespace test_support {

inline SessionOptions HeadlessOptions(std::uint64_t seed = SessionOptions{}.seed) {
    SessionOptions options;
    options.headless = true;
    options.persistentStore = false;
    options.assetDir = SM_ASSET_DIR;
    options.seed = seed;
    return options;
}

}  // namespace test_support
