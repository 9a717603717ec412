#pragma once
// The persistent key-value store behind saved progress: string keys mapping to an
// int, a float or a string, kept in an SQLite file in the data folder.
//
// Write-through: every Set / Delete is its own committed transaction before the call
// returns, so a process that is killed right after loses nothing it wrote. The file
// runs in WAL mode with synchronous=NORMAL: a committed write sits in the WAL and
// survives any process crash or kill, and the database can never be left corrupt;
// only an operating-system crash or power cut may roll back the last few writes.
// (synchronous=FULL would add an fsync per write for that case too.)
//
// Each key holds one value of one kind. A getter only returns values of its own
// kind: GetInt on a key written with SetFloat or SetString returns the default, as
// player-prefs stores do. Writing a key with another kind replaces it. HasKey is
// true whatever the kind.
//
// Main thread only.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore {
  public:
    // Opens the store file, creating it (and its folder) when missing. Never fails:
    // a sound file that cannot be written (a read-only folder) is read into memory and
    // played from there, with a warning that progress will not be saved; a file that
    // is not a usable store (garbage bytes, corruption, a foreign database) is renamed
    // to "<file>.broken-<n>" with a warning and a fresh store is started in its place.
    // If even that is impossible, or the file is locked by another process, an error
    // is logged and the store lives in memory only.
    static std::unique_ptr<KeyValueStore> OpenFile(const std::filesystem::path& file);
    // A store that lives in memory only (tests, and the fallback above).
    static std::unique_ptr<KeyValueStore> OpenInMemory();

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    void SetInt(std::string_view key, int value);
    // A value of another kind (or beyond 32 bits) reads as the default, with one
    // warning per key and value that names both.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    // NaN cannot be stored (SQLite keeps it as NULL); it is refused with a warning.
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // False for an in-memory store, including the fallback when the file was unusable.
    bool IsPersistent() const;
    // The file this store writes to; empty when in memory.
    const std::filesystem::path& File() const;

    // The store's file name inside the data folder.
    static constexpr std::string_view FileName = "prefs.sqlite";

  private:
    struct Connection;
    KeyValueStore(std::unique_ptr<Connection> connection, std::filesystem::path file);

    void WarnWrongKind(std::string_view key, const char* wanted, int defaultValue) const;

    std::unique_ptr<Connection> _connection;
    std::filesystem::path _file;
    mutable std::set<std::string> _warned;
};

}  // namespace engine
