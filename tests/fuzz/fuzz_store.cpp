// The store's value reads: whatever a damaged or hand-edited store file holds under a
// key (any SQLite value: integers of any size, reals, texts, blobs, NULL) reads back
// as a value of the asked kind or the default, never more.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/base/store.h"

namespace {

struct Files {
    std::filesystem::path file;
    std::unique_ptr<engine::KeyValueStore> store;
    sqlite3* raw = nullptr;
    Files() {
        engine::Log::SetEcho(false);
        // In memory where the machine offers it: the file system is not what is tested.
        const std::filesystem::path shm = "/dev/shm";
        file = (std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) /
               ("sm-fuzz-store-" + std::to_string(::getpid())) / "prefs.sqlite";
        std::filesystem::remove_all(file.parent_path());
        store = engine::KeyValueStore::OpenFile(file);
        sqlite3_open(file.c_str(), &raw);
    }
};

Files& Shared() {
    static Files files;
    return files;
}

// Input: records of [kind][length][bytes]: 0 an integer from 8 bytes, 1 a real from 8
// bytes, 2 a text, 3 a blob, 4 NULL; each under the next of a few keys.
void Insert(sqlite3* db, const std::string& key, std::uint8_t kind, const std::uint8_t* bytes,
            std::size_t length) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1, &s,
                       nullptr);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, length < 8 ? length : 8);
    switch (kind % 5) {
        case 0:
            sqlite3_bind_int64(s, 2, static_cast<sqlite3_int64>(word));
            break;
        case 1: {
            double d;
            std::memcpy(&d, &word, sizeof d);
            sqlite3_bind_double(s, 2, d);
            break;
        }
        case 2:
            sqlite3_bind_text(s, 2, reinterpret_cast<const char*>(bytes), static_cast<int>(length),
                              SQLITE_TRANSIENT);
            break;
        case 3:
            sqlite3_bind_blob(s, 2, bytes, static_cast<int>(length), SQLITE_TRANSIENT);
            break;
        default:
            sqlite3_bind_null(s, 2);
            break;
    }
    sqlite3_step(s);
    sqlite3_finalize(s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Files& f = Shared();
    engine::Log::ClearLines();
    sqlite3_exec(f.raw, "BEGIN; DELETE FROM prefs", nullptr, nullptr, nullptr);
    static const char* keys[] = {"coins", "level", "carsMergeData", "sounds", "unlockSkin3", ""};
    std::size_t at = 0, next = 0;
    while (at + 2 <= size && next < std::size(keys)) {
        const std::uint8_t kind = data[at];
        const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
        Insert(f.raw, keys[next++], kind, data + at + 2, length);
        at += 2 + length;
    }
    sqlite3_exec(f.raw, "COMMIT", nullptr, nullptr, nullptr);
    for (const char* key : keys) {
        const bool has = f.store->HasKey(key);
        const int i = f.store->GetInt(key, -7);
        const float x = f.store->GetFloat(key, -7.0f);
        const std::string s = f.store->GetString(key, "-7");
        if (!has && (i != -7 || x != -7.0f || s != "-7")) __builtin_trap();
        // The value still reads the same the second time (a read never changes it).
        if (f.store->GetInt(key, -7) != i || f.store->GetString(key, "-7") != s) __builtin_trap();
    }
    return 0;
}
