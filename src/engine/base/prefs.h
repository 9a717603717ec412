#pragma once
// The game's one saved-progress store, reached from anywhere like a player-prefs
// API: Prefs::GetInt("coins"). The program opens the file store in the data folder
// at start-up; until something is opened (unit tests of other modules), Prefs runs on
// a private in-memory store, so nothing touches the disk by accident.
// See KeyValueStore for write-through and how keys of another kind read.
// Main thread only.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/store.h"

namespace engine {

class Prefs {
  public:
    // Opens "prefs.sqlite" in the data folder, replacing whatever store was open.
    static void Open();
    // Opens a store file at `file`, replacing whatever store was open.
    static void Open(const std::filesystem::path& file);
    // Closes the open store; later calls run on a fresh, empty in-memory store.
    static void Close();

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // The store behind the facade (opened in memory on first use if none is).
    static KeyValueStore& Store();
};

}  // namespace engine
