#include "engine/base/store.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/base/log.h"

namespace engine {
namespace {

constexpr const char* CreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
// The value column has no declared type, so SQLite keeps each value as bound
// (INTEGER, REAL or TEXT) and its storage class tells the kind back.
constexpr const char* SelectValue = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* UpsertValue = "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)";
constexpr const char* DeleteValue = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DeleteEvery = "DELETE FROM prefs";

// Resets a prepared statement when the scope ends, so it never holds a read lock or
// a stale binding into the next call.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    sqlite3_stmt* _statement;
};

bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) return false;
    // Static: the text outlives the step, which happens before the call returns.
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_STATIC) == SQLITE_OK;
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    out += text;
    out += '"';
    return out;
}

}  // namespace

struct KeyValueStore::Connection {
    enum class OpenOutcome { Opened, BadFile, Busy };
    struct Opening;
    // Opens and checks a store database; on failure says whether the file is unusable
    // or only locked by someone else.
    static Opening Open(const std::string& target, bool inMemory);
    // A sound store file that cannot be written (a read-only folder or file): its
    // values copied into a store in memory. Null when the file cannot be read either.
    static std::unique_ptr<Connection> OpenSnapshot(const std::string& target, std::string& error);

    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    ~Connection() {
        for (sqlite3_stmt* s : {select, upsert, remove, removeAll}) sqlite3_finalize(s);
        sqlite3_close_v2(db);
    }

    std::string ErrorText() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    // Runs one statement to its end; `firstValue` receives the first column of its
    // first row.
    bool Exec(const char* sql, std::string* firstValue = nullptr) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
        int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW && firstValue) {
            const auto* text = sqlite3_column_text(statement, 0);
            *firstValue = text ? reinterpret_cast<const char*>(text) : "";
        }
        while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
        sqlite3_finalize(statement);
        return rc == SQLITE_DONE;
    }

    // The value the select statement is positioned on, for a warning.
    std::string Shown() const {
        switch (sqlite3_column_type(select, 0)) {
            case SQLITE_INTEGER:
                return "the integer " + std::to_string(sqlite3_column_int64(select, 0));
            case SQLITE_FLOAT: {
                std::string text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
                return "the number " + text;
            }
            case SQLITE_TEXT: {
                const auto* text = sqlite3_column_text(select, 0);
                std::string shown(text ? reinterpret_cast<const char*>(text) : "",
                                  static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
                if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
                return "the text '" + shown + "'";
            }
            case SQLITE_BLOB:
                return "a blob of " + std::to_string(sqlite3_column_bytes(select, 0)) + " bytes";
            default:
                return "NULL";
        }
    }

    // Looks up a key; the statement stays positioned on its row until `use` ends.
    std::optional<int> FindType(std::string_view key) {
        if (!BindText(select, 1, key)) return std::nullopt;
        const int rc = sqlite3_step(select);
        if (rc == SQLITE_ROW) return sqlite3_column_type(select, 0);
        if (rc != SQLITE_DONE)
            Log::Error("Store could not read " + Quoted(key) + ": " + ErrorText());
        return std::nullopt;
    }

    template <typename BindValue>
    void Write(std::string_view key, BindValue bindValue) {
        StatementUse use(upsert);
        if (!BindText(upsert, 1, key) || !bindValue(upsert)) {
            Log::Error("Store could not write " + Quoted(key) + ": " + ErrorText());
            return;
        }
        if (sqlite3_step(upsert) != SQLITE_DONE)
            Log::Error("Store could not write " + Quoted(key) + ": " + ErrorText());
    }
};

struct KeyValueStore::Connection::Opening {
    std::unique_ptr<Connection> connection;
    OpenOutcome outcome = OpenOutcome::BadFile;
    std::string error;
};

KeyValueStore::Connection::Opening KeyValueStore::Connection::Open(const std::string& target,
                                                                   bool inMemory) {
    Opening result;
    auto c = std::make_unique<Connection>();
    const auto fail = [&]() -> Opening {
        const int code = c->db ? (sqlite3_errcode(c->db) & 0xff) : SQLITE_NOMEM;
        result.error = c->ErrorText();
        result.outcome = (code == SQLITE_BUSY || code == SQLITE_LOCKED) ? OpenOutcome::Busy
                                                                        : OpenOutcome::BadFile;
        return std::move(result);
    };
    if (sqlite3_open_v2(target.c_str(), &c->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
        return fail();
    // A second copy of the game writing at the same moment waits instead of failing.
    sqlite3_busy_timeout(c->db, 2000);
    // Look before touching: nothing is written to a file until it is known to be a
    // sound store (or empty), so a file moved aside keeps exactly its old bytes.
    if (!inMemory) {
        // The first read of the header fails here on garbage.
        std::string check;
        if (!c->Exec("PRAGMA quick_check", &check)) return fail();
        if (check != "ok") {
            result.error = "integrity check failed: " + check;
            return result;
        }
    }
    // SQLite quietly opens a file it may not write read-only; every write would fail.
    if (!inMemory && sqlite3_db_readonly(c->db, "main") == 1) {
        result.error = "the file or its folder is read-only";
        return result;
    }
    if (!c->Exec(CreateTable)) return fail();
    // A database with a "prefs" table of another shape fails to prepare: not ours.
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {SelectValue, &c->select},
        {UpsertValue, &c->upsert},
        {DeleteValue, &c->remove},
        {DeleteEvery, &c->removeAll},
    };
    for (const auto& [sql, statement] : statements) {
        if (sqlite3_prepare_v3(c->db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) !=
            SQLITE_OK)
            return fail();
    }
    if (!inMemory && (!c->Exec("PRAGMA journal_mode=WAL") || !c->Exec("PRAGMA synchronous=NORMAL")))
        return fail();
    result.connection = std::move(c);
    result.outcome = OpenOutcome::Opened;
    return result;
}

namespace {

// SQLite file names as URIs, so the immutable flag can be given.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (const unsigned char ch : path) {
        if (ch == '%' || ch == '?' || ch == '#' || ch < 0x20) {
            static const char* hex = "0123456789abcdef";
            uri += '%';
            uri += hex[ch >> 4];
            uri += hex[ch & 15];
        } else {
            uri += static_cast<char>(ch);
        }
    }
    return uri + query;
}

}  // namespace

std::unique_ptr<KeyValueStore::Connection> KeyValueStore::Connection::OpenSnapshot(
    const std::string& target, std::string& error) {
    // Plain read-only first: it sees a write-ahead log a killed run left. A folder
    // that cannot hold the log's index file needs the immutable form, which reads the
    // main file alone (a cleanly closed store keeps everything there).
    for (const char* query : {"", "?immutable=1"}) {
        Connection source;
        if (sqlite3_open_v2(FileUri(target, query).c_str(), &source.db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
            error = source.ErrorText();
            continue;
        }
        std::string check;
        if (!source.Exec("PRAGMA quick_check", &check) || check != "ok") {
            error = check.empty() ? source.ErrorText() : "integrity check failed: " + check;
            continue;
        }
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(source.db, "SELECT key, value FROM prefs", -1, &rows, nullptr) !=
            SQLITE_OK) {
            error = source.ErrorText();
            continue;
        }
        Opening copy = Open(":memory:", true);
        if (!copy.connection) {
            sqlite3_finalize(rows);
            error = copy.error;
            return nullptr;
        }
        Connection& c = *copy.connection;
        int rc;
        while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
            StatementUse use(c.upsert);
            sqlite3_bind_value(c.upsert, 1, sqlite3_column_value(rows, 0));
            sqlite3_bind_value(c.upsert, 2, sqlite3_column_value(rows, 1));
            sqlite3_step(c.upsert);
        }
        sqlite3_finalize(rows);
        if (rc != SQLITE_DONE) {
            error = source.ErrorText();
            continue;
        }
        return std::move(copy.connection);
    }
    return nullptr;
}

namespace {

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path out = file;
    out += suffix;
    return out;
}

// Renames the unusable file (and the journal files that belong to it, so they are
// never replayed into the fresh store) to the first free "<file>.broken-<n>".
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string& error) {
    std::error_code ec;
    std::filesystem::path broken;
    for (int n = 1;; ++n) {
        broken = WithSuffix(file, ".broken-" + std::to_string(n));
        if (!std::filesystem::exists(broken, ec) &&
            !std::filesystem::exists(WithSuffix(broken, "-wal"), ec))
            break;
    }
    if (!std::filesystem::exists(file, ec)) {
        error = "there is no file to move";
        return std::nullopt;
    }
    std::filesystem::rename(file, broken, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        const auto from = WithSuffix(file, journal);
        if (std::filesystem::exists(from, ec)) {
            std::filesystem::rename(from, WithSuffix(broken, journal), ec);
            if (ec) {
                error = "cannot move " + Quoted(from.string()) + ": " + ec.message();
                return std::nullopt;
            }
        }
    }
    return broken;
}

}  // namespace

KeyValueStore::KeyValueStore(std::unique_ptr<Connection> connection, std::filesystem::path file)
    : _connection(std::move(connection)), _file(std::move(file)) {}

KeyValueStore::~KeyValueStore() = default;

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
    Connection::Opening opened = Connection::Open(":memory:", true);
    if (!opened.connection) {
        // Only out of memory gets here; nothing sensible is left to do.
        Log::Error("Store could not start in memory: " + opened.error);
        std::abort();
    }
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(opened.connection), {}));
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenFile(const std::filesystem::path& file) {
    const std::string name = Quoted(file.string());
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    Connection::Opening opened = Connection::Open(file.string(), false);
    if (opened.outcome == Connection::OpenOutcome::Busy) {
        Log::Error("Store file " + name + " is locked by another process (" + opened.error +
                   "); progress of this run is kept in memory only");
        return OpenInMemory();
    }
    if (opened.outcome == Connection::OpenOutcome::BadFile) {
        opened.connection.reset();
        // A sound file that only cannot be written is played, never moved aside.
        std::string readError;
        if (std::filesystem::exists(file, ec))
            if (auto snapshot = Connection::OpenSnapshot(file.string(), readError)) {
                Log::Warning("Store file " + name + " cannot be written (" + opened.error +
                             "); playing from its saved progress, but progress will not be saved");
                return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(snapshot), {}));
            }
        std::string moveError;
        const auto broken = MoveAside(file, moveError);
        if (!broken) {
            Log::Error("Store file " + name + " could not be used (" + opened.error +
                       ") nor moved aside (" + moveError +
                       "); progress of this run is kept in memory only");
            return OpenInMemory();
        }
        Log::Warning("Store file " + name + " could not be used (" + opened.error +
                     "); moved it to " + Quoted(broken->string()) + " and started a fresh store");
        opened = Connection::Open(file.string(), false);
        if (!opened.connection) {
            Log::Error("Store file " + name + " could not be created (" + opened.error +
                       "); progress of this run is kept in memory only");
            return OpenInMemory();
        }
    }
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(opened.connection), file));
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    _connection->Write(
        key, [value](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 2, value) == SQLITE_OK; });
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    StatementUse use(_connection->select);
    const auto type = _connection->FindType(key);
    if (!type) return defaultValue;
    if (*type != SQLITE_INTEGER) {
        WarnWrongKind(key, "an integer", defaultValue);
        return defaultValue;
    }
    const sqlite3_int64 value = sqlite3_column_int64(_connection->select, 0);
    // Only this store writes the file, but a value beyond int is not ours to narrow.
    if (value < INT_MIN || value > INT_MAX) {
        WarnWrongKind(key, "an integer that fits 32 bits", defaultValue);
        return defaultValue;
    }
    return static_cast<int>(value);
}

void KeyValueStore::WarnWrongKind(std::string_view key, const char* wanted,
                                  int defaultValue) const {
    std::string shown = _connection->Shown();
    const std::string what = Quoted(key) + " holds " + shown;
    if (_warned.count(what)) return;
    _warned.insert(what);
    Log::Warning("Store value " + what + ", not " + wanted + "; read as " +
                 std::to_string(defaultValue) + " instead");
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Warning("Store refused to write NaN under " + Quoted(key));
        return;
    }
    _connection->Write(key, [value](sqlite3_stmt* s) {
        return sqlite3_bind_double(s, 2, static_cast<double>(value)) == SQLITE_OK;
    });
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    StatementUse use(_connection->select);
    if (_connection->FindType(key) != SQLITE_FLOAT) return defaultValue;
    return static_cast<float>(sqlite3_column_double(_connection->select, 0));
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    _connection->Write(key, [value](sqlite3_stmt* s) { return BindText(s, 2, value); });
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    StatementUse use(_connection->select);
    if (_connection->FindType(key) != SQLITE_TEXT) return std::string(defaultValue);
    const auto* text = sqlite3_column_text(_connection->select, 0);
    const int bytes = sqlite3_column_bytes(_connection->select, 0);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes))
                : std::string();
}

bool KeyValueStore::HasKey(std::string_view key) const {
    StatementUse use(_connection->select);
    return _connection->FindType(key).has_value();
}

void KeyValueStore::DeleteKey(std::string_view key) {
    StatementUse use(_connection->remove);
    if (!BindText(_connection->remove, 1, key) || sqlite3_step(_connection->remove) != SQLITE_DONE)
        Log::Error("Store could not delete " + Quoted(key) + ": " + _connection->ErrorText());
}

void KeyValueStore::DeleteAll() {
    StatementUse use(_connection->removeAll);
    if (sqlite3_step(_connection->removeAll) != SQLITE_DONE)
        Log::Error("Store could not delete all keys: " + _connection->ErrorText());
}

bool KeyValueStore::IsPersistent() const { return !_file.empty(); }

const std::filesystem::path& KeyValueStore::File() const { return _file; }

}  // namespace engine
