/*
 * Checks a key-value store kept in a SQLite file, from typed reads and writes up to runs that are
 * killed, denied write access or handed a damaged file. Tests of persistence open a store on one
 * path, let it close, then open that path again, so the second object can know only what reached
 * the disk. The log is shared by the whole process and serves as a second output: tests count its
 * warnings to tell a quiet open from one that moved a file aside. Two tests fork child processes,
 * which report back by exit status or by the signal that ended them. The last test drives the same
 * storage through the static Prefs functions, whose current store outlives a single test.
 */
#include "engine/base/store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/prefs.h"
#include "temp_folder.h"

namespace engine {
namespace {

class StoreTest : public ::testing::Test {
  protected:
    // The log belongs to the process, not to the fixture, so lines left by an earlier test would
    // be counted by Warnings() and Logged() here.
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearLines();
    }
    void TearDown() override { Log::SetEcho(true); }

    std::filesystem::path StoreFile() const {
        // Several tests spell out "prefs.sqlite.broken-1" and "prefs.sqlite-wal", so a change to
        // FileName has to be matched there.
        return _folder / std::string(KeyValueStore::FileName);
    }
    // Gives the caller a new store object on the same path. A test that wants a real reopen must
    // first destroy the previous one, by leaving a scope or calling reset().
    std::unique_ptr<KeyValueStore> Open() const { return KeyValueStore::OpenFile(StoreFile()); }

    static std::vector<std::string> Warnings() {
        std::vector<std::string> out;
        for (const auto& line : Log::Lines())
            if (line.level == LogLevel::Warning) out.push_back(line.text);
        return out;
    }
    static bool Logged(LogLevel level) {
        for (const auto& line : Log::Lines())
            if (line.level == level) return true;
        return false;
    }

    // Stores are locals of the test bodies, so they are destroyed before this member of the
    // fixture is.
    testing::TempFolder _folder;
};

TEST_F(StoreTest, MissingKeysReadAsTheDefault) {
    auto store = Open();
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("coins"), 0);
    EXPECT_EQ(store->GetInt("coins", 7), 7);
    EXPECT_EQ(store->GetFloat("volume"), 0.0f);
    EXPECT_EQ(store->GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(store->GetString("carsMergeData"), "");
    EXPECT_EQ(store->GetString("carsMergeData", "-1,-1"), "-1,-1");
    // Asked after all the reads: reading a missing key, with or without a default, must not create
    // it.
    EXPECT_FALSE(store->HasKey("coins"));
}

TEST_F(StoreTest, ValuesSurviveCloseAndReopen) {
    const std::string longText(100000, 'x');
    {
        // The inner scope closes this store, so the checks below read from the file and not from
        // this object.
        auto store = Open();
        store->SetInt("coins", 1500);
        store->SetInt("low", INT_MIN);
        store->SetInt("high", INT_MAX);
        // 0.1f has no exact binary form, FLT_TRUE_MIN is the smallest subnormal and -FLT_MAX the
        // lowest finite float, so rounding, flushing to zero or narrowing on the way to disk would
        // show.
        store->SetFloat("mult", 0.1f);
        store->SetFloat("tiny", FLT_TRUE_MIN);
        store->SetFloat("huge", -FLT_MAX);
        // Infinity is a value the store keeps, unlike NaN, which it refuses.
        store->SetFloat("far", INFINITY);
        store->SetString("carsMergeData", "-1,-1,0,-1");
        store->SetString("name", "关卡 ünïcode");
        store->SetString("long", longText);
        store->SetString("empty", "");
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("coins"), 1500);
    EXPECT_EQ(store->GetInt("low"), INT_MIN);
    EXPECT_EQ(store->GetInt("high"), INT_MAX);
    EXPECT_EQ(store->GetFloat("mult"), 0.1f);  // bit-exact, not just close
    EXPECT_EQ(store->GetFloat("tiny"), FLT_TRUE_MIN);
    EXPECT_EQ(store->GetFloat("huge"), -FLT_MAX);
    EXPECT_EQ(store->GetFloat("far"), INFINITY);
    EXPECT_EQ(store->GetString("carsMergeData"), "-1,-1,0,-1");
    EXPECT_EQ(store->GetString("name"), "关卡 ünïcode");
    EXPECT_EQ(store->GetString("long"), longText);
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_FALSE(Logged(LogLevel::Warning));
    EXPECT_FALSE(Logged(LogLevel::Error));
}

TEST_F(StoreTest, AKeyReadsOnlyAsTheKindItWasWritten) {
    auto store = KeyValueStore::OpenInMemory();
    store->SetInt("i", 3);
    store->SetFloat("f", 2.0f);  // integral, yet still a float
    store->SetString("s", "5");
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // The defaults -1, -1.0f and "d" differ from all stored values, so a default cannot pass for a
    // hit. Row "f" holds 2.0f: GetInt gives -1 even though 2.0 would convert exactly, GetFloat
    // gives 2, and GetString gives "d".
    const Case cases[] = {
        {"i", 3, -1.0f, "d"},
        {"f", -1, 2.0f, "d"},
        {"s", -1, -1.0f, "5"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(store->HasKey(c.key));
        EXPECT_EQ(store->GetInt(c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(store->GetFloat(c.key, -1.0f), c.asFloat) << c.key;
        EXPECT_EQ(store->GetString(c.key, "d"), c.asString) << c.key;
    }
    // Writing another kind replaces the value.
    store->SetString("i", "now text");
    EXPECT_EQ(store->GetInt("i", -1), -1);
    EXPECT_EQ(store->GetString("i"), "now text");
}

TEST_F(StoreTest, NanIsRefusedAndTheOldValueKept) {
    auto store = KeyValueStore::OpenInMemory();
    store->SetFloat("mult", 1.5f);
    // SQLite turns a bound NaN into NULL, so passing it on would wipe out the 1.5.
    store->SetFloat("mult", std::nanf(""));
    EXPECT_EQ(store->GetFloat("mult"), 1.5f);
    EXPECT_TRUE(Logged(LogLevel::Warning));
}

TEST_F(StoreTest, DeleteKeyAndDeleteAll) {
    {
        auto store = Open();
        for (const char* key : {"level", "coins", "sounds", "unlockSkin0"}) store->SetInt(key, 1);
        store->DeleteKey("coins");
        // Deleting a key that does not exist must leave the others alone.
        store->DeleteKey("never-written");
        EXPECT_FALSE(store->HasKey("coins"));
        EXPECT_TRUE(store->HasKey("level"));
    }
    {
        auto store = Open();
        EXPECT_FALSE(store->HasKey("coins"));
        EXPECT_EQ(store->GetInt("sounds"), 1);
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("level"));
        store->SetInt("level", 4);  // still usable after clearing
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("sounds"));
    EXPECT_FALSE(store->HasKey("unlockSkin0"));
    EXPECT_EQ(store->GetInt("level"), 4);
}

TEST_F(StoreTest, KeysAreDataNotSql) {
    const std::vector<std::string> keys = {
        "'; DROP TABLE prefs; --",
        "coins' OR '1'='1",
        "Robert\"); DELETE FROM prefs; --",
        "%",
        "_",
        "?1",
        "",
        "key with spaces and 'quotes' and \"doubles\"",
    };
    {
        auto store = Open();
        store->SetInt("victim", 99);
        // Key i holds i + 1, so the values are distinct and none equals 0, which GetInt returns
        // for a missing key. For example "_" at index 4 holds 5.
        for (std::size_t i = 0; i < keys.size(); ++i)
            store->SetInt(keys[i], static_cast<int>(i) + 1);
        // A LIKE-style wildcard key deletes only itself.
        store->DeleteKey("%");
    }
    auto store = Open();
    // Still there only if neither the DROP and DELETE texts nor the "%" deletion reached beyond
    // their own keys.
    EXPECT_EQ(store->GetInt("victim"), 99);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == "%") {
            EXPECT_FALSE(store->HasKey(keys[i]));
            continue;
        }
        EXPECT_EQ(store->GetInt(keys[i]), static_cast<int>(i) + 1) << keys[i];
    }
    // "coins" itself was not written; it would turn up here if the key that begins with "coins'"
    // were cut at its quote.
    EXPECT_FALSE(store->HasKey("coins"));
}

// What a damaged store file can look like on a player's disk.
enum class Damage { GarbageBytes, ForeignDatabase, DamagedPage, HalfAHeader };

class DamagedStoreTest : public StoreTest, public ::testing::WithParamInterface<Damage> {
  protected:
    // Puts one kind of damage at the path that Open() will use. It returns void because the ASSERT
    // macros leave the function with a plain return.
    void Inflict(Damage damage) {
        const auto file = StoreFile();
        switch (damage) {
            case Damage::GarbageBytes:
                ASSERT_TRUE(WriteFileAtomic(file, std::string(5000, '\x5a') + "not sqlite"));
                break;
            case Damage::HalfAHeader:
                // The length is passed because the text contains a NUL that would end it early.
                // The 18 bytes are the 16-byte SQLite signature and two more, out of a header of
                // 100.
                ASSERT_TRUE(WriteFileAtomic(file, std::string("SQLite format 3\0\x10", 18)));
                break;
            case Damage::ForeignDatabase: {
                // A sound SQLite file whose prefs table has other columns: nothing is corrupt, so
                // the shape of the table has to give it away.
                sqlite3* db = nullptr;
                ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
                ASSERT_EQ(
                    sqlite3_exec(db, "CREATE TABLE prefs (a, b); INSERT INTO prefs VALUES (1, 2)",
                                 nullptr, nullptr, nullptr),
                    SQLITE_OK);
                sqlite3_close(db);
                break;
            }
            case Damage::DamagedPage: {
                {
                    // The store must close before the file is read, since closing moves the
                    // write-ahead log into the main file. 500 values of 50 bytes make at least
                    // 25000 bytes, well over the 12288 checked below.
                    auto store = Open();
                    for (int i = 0; i < 500; ++i)
                        store->SetString("key" + std::to_string(i), std::string(50, 'v'));
                }
                auto bytes = ReadFile(file);
                // The size check keeps the overwrite inside the file. It covers bytes 4104 to
                // 6143, so the first page and its header stay intact and the file still begins
                // like a valid database.
                ASSERT_TRUE(bytes && bytes->size() > 3 * 4096);
                // Scribble over the middle of the second page: a b-tree page of the table.
                for (std::size_t i = 4096 + 8; i < 4096 + 2048; ++i) (*bytes)[i] = '\xff';
                ASSERT_TRUE(WriteFileAtomic(file, *bytes));
                break;
            }
        }
    }
};

TEST_P(DamagedStoreTest, IsMovedAsideWithAWarningAndAFreshStoreStarts) {
    Inflict(GetParam());
    // Taken before Open(), which renames the file, to compare with the copy moved aside.
    const auto damagedBytes = ReadFile(StoreFile());
    ASSERT_TRUE(damagedBytes);
    // The DamagedPage case has already opened a store of its own; its log lines must not count
    // below.
    Log::ClearLines();

    auto store = Open();
    ASSERT_TRUE(store->IsPersistent());
    // The DamagedPage file did hold "key1": a damaged store is given up whole, and its readable
    // rows are not carried over.
    EXPECT_FALSE(store->HasKey("key1"));
    store->SetInt("coins", 10);
    EXPECT_EQ(store->GetInt("coins"), 10);

    const auto broken = _folder / "prefs.sqlite.broken-1";
    EXPECT_TRUE(ReadFile(broken) == damagedBytes) << "the damaged file is kept as it was";
    const auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"" + StoreFile().string() + "\""), std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[0].find("prefs.sqlite.broken-1"), std::string::npos) << warnings[0];

    store.reset();
    EXPECT_EQ(Open()->GetInt("coins"), 10) << "the fresh store is a real file";
}

// A new Damage value is tested only once it is listed here and has a case in Inflict().
INSTANTIATE_TEST_SUITE_P(Damages, DamagedStoreTest,
                         ::testing::Values(Damage::GarbageBytes, Damage::ForeignDatabase,
                                           Damage::DamagedPage, Damage::HalfAHeader));

TEST_F(StoreTest, EachDamagedFileGetsItsOwnName) {
    ASSERT_TRUE(WriteFileAtomic(StoreFile(), "first garbage"));
    // The returned store is a temporary and closes at the end of this statement, so the next write
    // replaces the fresh database it left behind. With broken-1 taken, the second file becomes
    // broken-2.
    Open();
    ASSERT_TRUE(WriteFileAtomic(StoreFile(), "second garbage"));
    Open();
    EXPECT_EQ(ReadFile(_folder / "prefs.sqlite.broken-1"), "first garbage");
    EXPECT_EQ(ReadFile(_folder / "prefs.sqlite.broken-2"), "second garbage");
    EXPECT_EQ(Warnings().size(), 2u);
}

TEST_F(StoreTest, AStoreThatCannotBeCreatedFallsBackToMemory) {
    // The folder the store should live in is a plain file.
    ASSERT_TRUE(WriteFileAtomic(_folder / "blocker", "x"));
    auto store = KeyValueStore::OpenFile(_folder / "blocker" / "prefs.sqlite");
    EXPECT_FALSE(store->IsPersistent());
    store->SetInt("coins", 3);
    EXPECT_EQ(store->GetInt("coins"), 3);
    EXPECT_TRUE(Logged(LogLevel::Error));
    EXPECT_FALSE(Logged(LogLevel::Warning)) << "nothing was there to move aside";
}

// Values of another kind than asked for read as the default, and the log names the key
// and what it held; a balance stored as text is not lost without a word.
TEST_F(StoreTest, AValueOfAnotherKindIsNamedInOneWarning) {
    // Opening once creates the prefs table, and closing frees the file for the raw inserts below,
    // which plant kinds of value that the typed setters do not write.
    auto store = Open();
    store.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('text', 'abc'), ('real', 12.5), "
                           "('blob', x'0102'), ('null', NULL), ('huge', 4000000000)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    store = Open();
    const struct {
        const char* key;
        const char* warning;
    } cases[] = {
        {"text", "Store value \"text\" holds the text 'abc', not an integer; read as 7 instead"},
        {"real", "Store value \"real\" holds the number 12.5, not an integer; read as 7 instead"},
        {"blob", "Store value \"blob\" holds a blob of 2 bytes, not an integer; read as 7 instead"},
        {"null", "Store value \"null\" holds NULL, not an integer; read as 7 instead"},
        {"huge",
         "Store value \"huge\" holds the integer 4000000000, not an integer that fits 32 bits; "
         "read as 7 instead"},
    };
    for (const auto& c : cases) {
        // Read twice on purpose: five keys and ten reads must leave five warnings. The last key
        // holds 4000000000, above INT_MAX (2147483647), and must give the default 7 rather than a
        // wrapped number.
        EXPECT_EQ(store->GetInt(c.key, 7), 7) << c.key;
        EXPECT_EQ(store->GetInt(c.key, 7), 7) << c.key;
        EXPECT_TRUE(Log::Contains(c.warning, LogLevel::Warning)) << c.key;
    }
    EXPECT_EQ(Warnings().size(), std::size(cases)) << "once per key, not per read";
}

// A data folder that cannot be written: the saved progress is played (from memory)
// and left as it was on disk, with one warning. Root ignores file modes, so the
// opening side runs in a child that gives up root first.
TEST_F(StoreTest, AReadOnlyStoreIsPlayedFromItsSavedProgressAndLeftUntouched) {
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "a run was killed" : "closed cleanly");
        // The second pass must not find the store of the first.
        for (const auto& entry : std::filesystem::directory_iterator(_folder.Path()))
            std::filesystem::remove_all(entry.path());
        // Writing in a child lets the killed pass end with no destructor run, leaving the values
        // in the write-ahead log; the clean pass leaves them in the main file. A read-only open
        // has to cope with both.
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            auto store = Open();
            store->SetInt("coins", 250);
            store->SetInt("level", 6);
            if (killed) raise(SIGKILL);
            // _exit runs no destructors, so the store has to be closed by hand. Leaving that way
            // also keeps the child out of the parent's test cleanup.
            store.reset();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        namespace fs = std::filesystem;
        for (const auto& entry : fs::directory_iterator(_folder.Path()))
            fs::permissions(entry.path(),
                            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // Without write permission on the folder, SQLite cannot create its side files and nothing
        // can be renamed. The execute bits stay so that the files can still be reached.
        fs::permissions(_folder.Path(), fs::perms::owner_read | fs::perms::owner_exec |
                                            fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
        const pid_t player = fork();
        ASSERT_GE(player, 0);
        if (player == 0) {
            // The group is changed first, because after setuid the process no longer has the right
            // to call setgid.
            if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
            // fork copied the parent's log lines, and the child must count just its own. Its log
            // is out of the parent's reach, so the verdict travels as the exit code.
            Log::ClearLines();
            auto store = Open();
            if (store->GetInt("coins") != 250 || store->GetInt("level") != 6) _exit(11);
            store->SetInt("coins", 300);  // the run goes on with it
            if (store->GetInt("coins") != 300) _exit(12);
            const auto warnings = Warnings();
            if (warnings.size() != 1 ||
                warnings[0].find("progress will not be saved") == std::string::npos)
                _exit(13);
            _exit(0);
        }
        ASSERT_EQ(waitpid(player, &status, 0), player);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no user to drop to, 11: progress lost, "
                                             "12: the run cannot go on, 13: no single warning";
        // Write access comes back so that the store can be reopened normally and the next pass can
        // empty the folder.
        fs::permissions(_folder.Path(), fs::perms::owner_all);
        for (const auto& entry : fs::directory_iterator(_folder.Path()))
            fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write);
        auto store = Open();
        // 250 and not 300: the child's later write stayed in its memory.
        EXPECT_EQ(store->GetInt("coins"), 250) << "the file was left as it was";
        EXPECT_FALSE(fs::exists(_folder / "prefs.sqlite.broken-1"));
    }
}

// The process dies (SIGKILL) right after the write returns: no close, no checkpoint.
TEST_F(StoreTest, AWriteSurvivesTheProcessBeingKilled) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = Open();
        store->SetInt("coins", 4321);
        store->SetString("carsMergeData", "0,1,-1");
        raise(SIGKILL);
        _exit(1);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Proves that the child died at the raise; an ordinary exit could have closed the store and
    // emptied the log.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The values are only in the write-ahead log, which the next open recovers.
    EXPECT_TRUE(std::filesystem::exists(_folder / "prefs.sqlite-wal"));

    auto store = Open();
    EXPECT_EQ(store->GetInt("coins"), 4321);
    EXPECT_EQ(store->GetString("carsMergeData"), "0,1,-1");
    // Recovering the log after a kill is a normal open and must not be reported as damage.
    EXPECT_FALSE(Logged(LogLevel::Warning));
}

TEST_F(StoreTest, PrefsRunsInMemoryUntilAFileIsOpened) {
    // Prefs is static, so a store left by an earlier test is dropped first.
    Prefs::Close();
    EXPECT_FALSE(Prefs::Store().IsPersistent());
    Prefs::SetInt("coins", 5);
    EXPECT_EQ(Prefs::GetInt("coins"), 5);

    Prefs::Open(StoreFile());
    EXPECT_TRUE(Prefs::Store().IsPersistent());
    EXPECT_FALSE(Prefs::HasKey("coins")) << "the in-memory values are not carried over";
    Prefs::SetInt("level", 2);
    Prefs::SetFloat("mult", 1.25f);
    Prefs::SetString("carsMergeData", "-1");
    Prefs::Close();
    EXPECT_FALSE(Prefs::HasKey("level")) << "closed: a fresh in-memory store";

    Prefs::Open(StoreFile());
    EXPECT_EQ(Prefs::GetInt("level"), 2);
    EXPECT_EQ(Prefs::GetFloat("mult"), 1.25f);
    EXPECT_EQ(Prefs::GetString("carsMergeData"), "-1");
    Prefs::DeleteKey("level");
    EXPECT_EQ(Prefs::GetInt("level", -1), -1);
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("mult"));
    // Puts Prefs back in memory, so that no later test goes on writing to this test's folder.
    Prefs::Close();
}

}  // namespace
}  // namespace engine
