/*
 * Forwards a static key-value API to a single KeyValueStore held in a function-local static
 * pointer. Open and Close replace or clear that pointer, and reads and writes go through Store,
 * which fills it when empty. Nothing is copied from the old store to the new one, so values set
 * before Open do not carry over.
 */
#include "engine/base/prefs.h"

#include <memory>

#include "engine/base/data_folder.h"
#include "engine/base/log.h"

namespace engine {
namespace {

std::unique_ptr<KeyValueStore>& Current() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

}  // namespace

void Prefs::Open() {
    const auto file = DataFolder::File(KeyValueStore::FileName);
    if (!file) {
        // Cannot happen for the constant name; keep the game running regardless.
        Log::Error("Prefs: no path for the store file; progress is kept in memory only");
        Current() = KeyValueStore::OpenInMemory();
        return;
    }
    Open(*file);
}

void Prefs::Open(const std::filesystem::path& file) {
    // Assignment alone would open the new store before destroying the old one.
    Current().reset();  // one connection at a time to the same file
    Current() = KeyValueStore::OpenFile(file);
}

void Prefs::Close() { Current().reset(); }

// The reference dies with the next Open or Close, so callers should fetch it again rather than
// keep it.
KeyValueStore& Prefs::Store() {
    auto& store = Current();
    if (!store) store = KeyValueStore::OpenInMemory();
    return *store;
}

void Prefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
void Prefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
bool Prefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void Prefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void Prefs::DeleteAll() { Store().DeleteAll(); }

}  // namespace engine
