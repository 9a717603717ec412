#pragma once
// The shipped game the way tests and benchmarks run it: headless (the virtual clock, so
// the same frames on every run), an in-memory store, this checkout's content.
#include <cstdint>

#include "game/core/game_session.h"
#include "game/services/service_settings.h"

namespace test_support {

inline SessionOptions HeadlessOptions(std::uint64_t seed = SessionOptions{}.seed) {
    SessionOptions options;
    options.headless = true;
    options.persistentStore = false;
    options.assetDir = SM_ASSET_DIR;
    options.seed = seed;
    // A player where the law asks for no consent screen: the first level comes straight
    // after start-up. Tests of the consent screen put the knob back.
    options.serviceSettings = [](ServiceSettings& s) { s.consentFaults.consentRegion = false; };
    return options;
}

}  // namespace test_support
