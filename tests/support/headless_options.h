#pragma once
// The shipped game the way tests and benchmarks run it: headless (the virtual clock, so
// the same frames on every run), an in-memory store, this checkout's content, and a
// fresh empty data folder of its own (the painted palette and other files of one run
// never reach the player's folder or the next run), removed when the process ends.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/game_session.h"
#include "game/services/service_settings.h"

namespace test_support {

inline std::string FreshDataFolder() {
    struct Folders {
        std::vector<std::filesystem::path> made;
        ~Folders() {
            std::error_code ec;
            for (const auto& f : made) std::filesystem::remove_all(f, ec);
        }
    };
    static Folders folders;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("stunt-merge-run-" + std::to_string(::getpid()) +
                                                  "-" + std::to_string(folders.made.size()));
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    folders.made.push_back(folder);
    return folder.string();
}

inline SessionOptions HeadlessOptions(std::uint64_t seed = SessionOptions{}.seed) {
    SessionOptions options;
    options.headless = true;
    options.persistentStore = false;
    options.assetDir = SM_ASSET_DIR;
    options.seed = seed;
    options.dataDir = FreshDataFolder();
    // A player where the law asks for no consent screen: the first level comes straight
    // after start-up. Tests of the consent screen put the knob back.
    options.serviceSettings = [](ServiceSettings& s) { s.consentFaults.consentRegion = false; };
    return options;
}

}  // namespace test_support
