/*
 * Drives RemoteConfigService through fetching, activation, defaults, its saved file and forced
 * faults, against a local HTTP server and a clock set by hand. An operation is started with a
 * callback, which a later Update delivers, so the helpers run frames until it has arrived. Fetched
 * values pass through two stages: a successful fetch only holds them, and activation puts them
 * above the defaults and saves them in the data folder. The server's handlers run outside the
 * test's thread, so the reply they send is guarded by a mutex and the request count is atomic.
 */
#include "sdk/remote_config/remote_config_service.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>

#include "engine/base/log.h"
#include "sdk/remote_config/active_values_file.h"
#include "unit/engine/net/local_http_server.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using sdk::ConfigValueError;
using sdk::FetchFault;
using sdk::FetchStatus;
using sdk::RemoteConfigService;
using sdk::RemoteConfigTask;
using sdk::ValueSource;

// No document served below names edit_colors_reward_on, so that key shows whether defaults remain
// readable next to activated values.
const sdk::RemoteConfigDefaults kGameDefaults = {
    {"reward_x3_odd_levels_on", false},
    {"edit_colors_reward_on", true},
    {"level_reward_mult", 1.0f},
    {"first_car_name", "Citroen"},
};

class RemoteConfigServiceTest : public ::testing::Test {
  protected:
    // Main-thread work left queued by an earlier test is run before the log is cleared, so that
    // neither it nor its log lines count towards this test.
    void SetUp() override {
        engine::MainThread::RunPending();
        Log::ClearLines();
        dataFolder = fs::path(SM_TEST_OUT) / "remote_config" /
                     ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The folder is emptied here and not in TearDown: a test starts without a saved file, and
        // what it wrote stays on disk afterwards.
        fs::remove_all(dataFolder);
        auto& r = server.Routes();
        r.Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            std::lock_guard lock(documentMutex);
            res.status = answerStatus;
            res.set_content(document, "application/json");
        });
        r.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            held.Wait();
            res.set_content("{}", "application/json");
        });
        // The routes are registered before the server starts. A fatal failure here keeps the test
        // body from running.
        ASSERT_TRUE(server.Start());
    }

    void TearDown() override {
        // A handler blocked in held.Wait cannot finish by itself, so it is released and awaited
        // before the server is stopped. Main-thread work is run last, when no handler can be the
        // cause of more.
        held.Release();
        held.WaitUntilIdle();
        server.Stop();
        engine::MainThread::RunPending();
    }

    // Body and status change under one lock, so a request cannot get the new body with the old
    // status. Leaving out the status sets it back to 200, even after an earlier call served an
    // error.
    void Serve(std::string body, int status = 200) {
        std::lock_guard lock(documentMutex);
        document = std::move(body);
        answerStatus = status;
    }

    // The service asks for the time through the lambda, so assigning `clock` moves its time at
    // once. The lambda points into the fixture. Services made in one test share the data folder,
    // which is how a second one stands for a restart.
    std::unique_ptr<RemoteConfigService> MakeService(std::string address) {
        return std::make_unique<RemoteConfigService>(std::move(address), dataFolder,
                                                     [this] { return clock; });
    }
    std::unique_ptr<RemoteConfigService> MakeService() {
        return MakeService(server.Url("/config"));
    }

    // One frame after another (the frame loop's order: main-thread work, then the
    // service) until `done` holds; bounded.
    bool Frames(RemoteConfigService& service, const std::function<bool()>& done) {
        return test_support::PumpUntil(done, 3000, [&] { service.Update(); });
    }

    // Fetch and wait for the completion on the current clock.
    std::optional<RemoteConfigTask> Fetch(RemoteConfigService& service, double cacheSeconds = 0) {
        std::optional<RemoteConfigTask> task;
        service.FetchAsync(cacheSeconds, [&](const RemoteConfigTask& t) { task = t; });
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value. If the frames run out the result is nullopt, which is why callers check it before
        // reading the task.
        EXPECT_TRUE(Frames(service, [&] { return task.has_value(); }));
        return task;
    }

    // Gives nullopt when no completion came, otherwise whether new values became active. Comparing
    // the result with false therefore still fails if the callback is missing.
    std::optional<bool> Activate(RemoteConfigService& service) {
        std::optional<bool> activated;
        service.ActivateAsync([&](const RemoteConfigTask& t, bool a) {
            EXPECT_TRUE(t.IsCompletedSuccessfully());
            activated = a;
        });
        EXPECT_TRUE(Frames(service, [&] { return activated.has_value(); }));
        return activated;
    }

    // Returns once the defaults are readable. A fatal failure in here leaves only this helper, not
    // the calling test.
    void SetDefaults(RemoteConfigService& service) {
        bool done = false;
        service.SetDefaultsAsync(kGameDefaults, [&](const RemoteConfigTask&) { done = true; });
        ASSERT_TRUE(Frames(service, [&] { return done; }));
    }

    // For messages whose ending is not fixed, such as the reason a connection failed;
    // Log::Contains serves where the whole line is known.
    static bool LogHasPrefix(const std::string& prefix, LogLevel level) {
        for (const auto& line : Log::Lines())
            if (line.level == level && line.text.starts_with(prefix)) return true;
        return false;
    }

    test_support::LocalHttpServer server;
    test_support::HeldReply held;
    // Guards `document` and `answerStatus`, which the tests change while the server is running.
    std::mutex documentMutex;
    std::string document = "{}";
    int answerStatus = 200;
    std::atomic<int> hits{0};
    fs::path dataFolder;
    // Seconds as the service sees them. Time stands still until a test assigns a new value, so
    // latencies and cache spans can be checked at their exact limits without waiting.
    double clock = 100.0;
};

TEST_F(RemoteConfigServiceTest, FetchedValuesReplaceDefaultsOnlyOnceActivated) {
    Serve(R"({"reward_x3_odd_levels_on": true, "level_reward_mult": 1.5,
              "first_car_name": "Mini", "bonus_level": 4})");
    auto service = MakeService();
    // Before any defaults are set the key is unknown, and the read still returns a value, marked
    // Static.
    EXPECT_EQ(service->GetValue("first_car_name").Source(), ValueSource::Static);
    SetDefaults(*service);
    EXPECT_EQ(service->GetValue("first_car_name").StringValue(), "Citroen");
    EXPECT_EQ(service->GetValue("first_car_name").Source(), ValueSource::Default);

    // Moved away from the starting 100 so that the FetchTime checked below can only come from this
    // fetch.
    clock = 104.0;
    // The default cache span does not hold back this request, because there is no earlier
    // successful fetch to answer from.
    auto task = Fetch(*service, RemoteConfigService::DefaultCacheExpirationSeconds);
    ASSERT_TRUE(task);
    EXPECT_TRUE(task->IsCompletedSuccessfully());
    EXPECT_EQ(service->Info().LastFetchStatus, FetchStatus::Success);
    EXPECT_DOUBLE_EQ(service->Info().FetchTime, 104.0);
    // Fetched, not active yet.
    EXPECT_EQ(service->GetValue("first_car_name").StringValue(), "Citroen");

    EXPECT_EQ(Activate(*service), true);
    EXPECT_EQ(service->GetValue("first_car_name").StringValue(), "Mini");
    EXPECT_EQ(service->GetValue("first_car_name").Source(), ValueSource::Remote);
    EXPECT_TRUE(service->GetValue("reward_x3_odd_levels_on").BooleanValue());
    EXPECT_EQ(service->GetValue("level_reward_mult").StringValue(), "1.5");
    // bonus_level has no default: activation also adds keys the game did not declare.
    EXPECT_EQ(service->GetValue("bonus_level").LongValue(), 4);
    // Not in the document: still the default.
    EXPECT_TRUE(service->GetValue("edit_colors_reward_on").BooleanValue());
    EXPECT_EQ(service->GetValue("edit_colors_reward_on").Source(), ValueSource::Default);
    // Nothing new to activate a second time.
    EXPECT_EQ(Activate(*service), false);
}

TEST_F(RemoteConfigServiceTest, LatencyHoldsTheAnswerUntilTheClockReachesIt) {
    Serve(R"({"first_car_name": "Mini"})");
    auto service = MakeService();
    // With the clock at 100 the fetch falls due at 103.
    service->SetFaults({.fetchLatencySeconds = 3.0});
    std::optional<RemoteConfigTask> task;
    service->FetchAsync(0.0, [&](const RemoteConfigTask& t) { task = t; });
    EXPECT_EQ(service->Info().LastFetchStatus, FetchStatus::Pending);
    // The server answers at once; the answer waits for the clock.
    ASSERT_TRUE(Frames(*service, [&] { return service->RequestsInFlight() == 0; }));
    EXPECT_EQ(hits, 1);
    clock = 102.999;
    service->Update();
    EXPECT_FALSE(task.has_value());
    EXPECT_EQ(service->Info().LastFetchStatus, FetchStatus::Pending);
    // The request itself is over, but the fetch counts as pending until its completion has been
    // delivered.
    EXPECT_EQ(service->PendingOperations(), 1u);
    // The limit is inclusive: 102.999 is too early, and exactly 103.0 completes the fetch.
    clock = 103.0;
    service->Update();
    ASSERT_TRUE(task.has_value());
    EXPECT_TRUE(task->IsCompletedSuccessfully());
    EXPECT_EQ(service->Info().LastFetchStatus, FetchStatus::Success);
    // The time of completion is recorded, not the 100 at which the fetch was started.
    EXPECT_DOUBLE_EQ(service->Info().FetchTime, 103.0);
    EXPECT_EQ(service->PendingOperations(), 0u);
}

TEST_F(RemoteConfigServiceTest, BadAnswersFailTheFetchWithALogLine) {
    // The 500 row carries a valid document, so the status alone must be enough to reject it. 204
    // fails as well, although it is a success code, because it brings no document.
    const struct {
        const char* name;
        std::string body;
        int status;
        std::string logLine;
    } cases[] = {
        {"server error", R"({"first_car_name": "Mini"})", 500,
         "Remote config fetch failed: HTTP 500."},
        {"not found", "{}", 404, "Remote config fetch failed: HTTP 404."},
        {"empty success", "", 204, "Remote config fetch failed: HTTP 204."},
        {"garbage", "{first_car_name: Mini", 200,
         "Remote config fetch failed: the answer is not valid JSON."},
        {"array", R"(["first_car_name", "Mini"])", 200,
         "Remote config fetch failed: the answer is not a JSON object."},
        {"bare text", R"("Mini")", 200,
         "Remote config fetch failed: the answer is not a JSON object."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log::ClearLines();
        Serve(c.body, c.status);
        // A new service for each row, so that the status and the zero FetchTime checked below
        // cannot come from the row before.
        auto service = MakeService();
        SetDefaults(*service);
        auto task = Fetch(*service);
        ASSERT_TRUE(task);
        EXPECT_TRUE(task->IsCompleted());
        EXPECT_TRUE(task->IsFaulted());
        EXPECT_EQ(service->Info().LastFetchStatus, FetchStatus::Failure);
        // A failed fetch leaves the time at its initial 0 although the clock shows 100.
        EXPECT_DOUBLE_EQ(service->Info().FetchTime, 0.0);
        EXPECT_TRUE(Log::Contains(c.logLine, LogLevel::Warning));
        EXPECT_EQ(Activate(*service), false);
        EXPECT_EQ(service->GetValue("first_car_name").StringValue(), "Citroen");
    }
}

TEST_F(RemoteConfigServiceTest, UnreachableServerFails) {
    // Started and stopped only to obtain a well-formed address at which nothing answers any more.
    test_support::LocalHttpServer gone;
    ASSERT_TRUE(gone.Start());
    const std::string address = gone.Url("/config");
    gone.Stop();
    auto service = MakeService(address);
    auto task = Fetch(*service);
    ASSERT_TRUE(task);
    EXPECT_TRUE(task->IsFaulted());
    EXPECT_FALSE(task->Error().empty());
    EXPECT_EQ(service->Info().LastFetchStatus, FetchStatus::Failure);
    EXPECT_TRUE(LogHasPrefix("Remote config fetch failed: ", LogLevel::Warning));
}

TEST_F(RemoteConfigServiceTest, EmptyAddressFailsAtOnceWithoutARequest) {
    auto service = MakeService("");
    // The clock never moves in this test, so the completion after a single Update shows that this
    // failure does not wait for the latency.
    service->SetFaults({.fetchLatencySeconds = 5.0});
    std::optional<RemoteConfigTask> task;
    service->FetchAsync(0.0, [&](const RemoteConfigTask& t) { task = t; });
    // The status and the log line are set inside FetchAsync itself; only the callback is put off.
    EXPECT_EQ(service->Info().LastFetchStatus, FetchStatus::Failure);
    EXPECT_TRUE(
        Log::Contains("Remote config fetch failed: no address is configured.", LogLevel::Warning));
    EXPECT_FALSE(task.has_value());  // completions come from Update, never from inside the call
    service->Update();
    ASSERT_TRUE(task.has_value());
    EXPECT_TRUE(task->IsFaulted());
    EXPECT_EQ(hits, 0);
}

TEST_F(RemoteConfigServiceTest, UnreadableValuesReachTheGameAsTextAndThrowOnStrictReads) {
    Serve(R"({"level_reward_mult": "1,5", "reward_x3_odd_levels_on": "maybe",
              "first_car_name": 7, "skipped": [1, 2]})");
    auto service = MakeService();
    SetDefaults(*service);
    ASSERT_TRUE(Fetch(*service));
    ASSERT_EQ(Activate(*service), true);
    // The activated text hides the default 1.0 even though it is no number. The service does not
    // fall back by itself, so a caller using the typed readers has to handle the exception.
    const auto mult = service->GetValue("level_reward_mult");
    EXPECT_EQ(mult.StringValue(), "1,5");
    EXPECT_THROW(mult.LongValue(), ConfigValueError);
    EXPECT_THROW(mult.BooleanValue(), ConfigValueError);
    // The message names the key, so GetValue must hand out values that know the key they were read
    // under.
    try {
        service->GetValue("reward_x3_odd_levels_on").BooleanValue();
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(),
                     "Remote config value \"maybe\" of key \"reward_x3_odd_levels_on\" "
                     "cannot be read as a boolean.");
    }
    // A JSON number is readable as text, so a wrong type in the document does not make a text read
    // throw.
    EXPECT_EQ(service->GetValue("first_car_name").StringValue(), "7");
    // Only the list entry is dropped; the rest of the document is activated. With no default for
    // the key, the read ends at Static.
    EXPECT_EQ(service->GetValue("skipped").Source(), ValueSource::Static);
    EXPECT_TRUE(
        Log::Contains("Remote config key \"skipped\" is not a boolean, number or text; ignored.",
                      LogLevel::Warning));
}

TEST_F(RemoteConfigServiceTest, ActivatedValuesSurviveARestartFetchedOnesDoNot) {
    Serve(
        R"({"first_car_name": "Mini", "level_reward_mult": 2.5, "reward_x3_odd_levels_on": true})");
    {
        auto service = MakeService();
        ASSERT_TRUE(Fetch(*service));
        ASSERT_EQ(Activate(*service), true);
        // A newer document fetched but never activated is not kept.
        Serve(R"({"first_car_name": "Lada"})");
        // The zero cache age forces a real request, so the newer document has been received when
        // the service is destroyed at the end of this block.
        ASSERT_TRUE(Fetch(*service, 0.0));
    }
    EXPECT_TRUE(fs::exists(dataFolder / "remote_config.json"));
    for (const auto& entry : fs::directory_iterator(dataFolder))
        EXPECT_EQ(entry.path().filename(), "remote_config.json");  // no temporary left over

    // With an empty address this service cannot fetch, so the values below can only come from the
    // saved file.
    auto restarted = MakeService("");
    SetDefaults(*restarted);
    const auto car = restarted->GetValue("first_car_name");
    EXPECT_EQ(car.StringValue(), "Mini");
    // Values loaded from the file still count as Remote and win over the defaults set just before.
    EXPECT_EQ(car.Source(), ValueSource::Remote);
    EXPECT_DOUBLE_EQ(restarted->GetValue("level_reward_mult").DoubleValue(), 2.5);
    EXPECT_TRUE(restarted->GetValue("reward_x3_odd_levels_on").BooleanValue());
    EXPECT_TRUE(restarted->GetValue("edit_colors_reward_on").BooleanValue());
}

TEST_F(RemoteConfigServiceTest, CorruptSavedFileIsIgnoredWithAWarning) {
    const struct {
        const char* name;
        std::string content;
        std::string reason;
    } cases[] = {
        {"truncated", "{\"first_car_name\": \"Mi", "not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"array", "[\"Mini\"]", "not a JSON object"},
    };
    const fs::path file = dataFolder / "remote_config.json";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log::ClearLines();
        // SetUp removed the folder, and an ofstream does not create missing directories.
        fs::create_directories(dataFolder);
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before the service is constructed.
        std::ofstream(file, std::ios::trunc) << c.content;
        auto service = MakeService("");
        SetDefaults(*service);
        EXPECT_EQ(service->GetValue("first_car_name").StringValue(), "Citroen");
        EXPECT_TRUE(Log::Contains(
            "Ignoring corrupt remote config file \"" + file.string() + "\": " + c.reason + ".",
            LogLevel::Warning));
    }
    // The next activation replaces the corrupt file with a sound one.
    Serve(R"({"first_car_name": "Mini"})");
    {
        auto service = MakeService();
        ASSERT_TRUE(Fetch(*service));
        ASSERT_EQ(Activate(*service), true);
    }
    // No defaults are set on this service, so "Mini" proves that the file was replaced and can be
    // read again.
    EXPECT_EQ(MakeService("")->GetValue("first_car_name").StringValue(), "Mini");
}

// Timeline with a span of 60 s: a request at 100, a cached answer at 159, a forced request at 159
// and another request at 219.
TEST_F(RemoteConfigServiceTest, FetchWithinTheCacheSpanIsAnsweredWithoutARequest) {
    Serve(R"({"first_car_name": "Mini"})");
    auto service = MakeService();
    ASSERT_TRUE(Fetch(*service, 60.0));
    EXPECT_EQ(hits, 1);
    ASSERT_EQ(Activate(*service), true);

    Serve(R"({"first_car_name": "Lada"})");
    clock = 159.0;  // 59 s after the fetch
    auto cached = Fetch(*service, 60.0);
    ASSERT_TRUE(cached);
    EXPECT_TRUE(cached->IsCompletedSuccessfully());
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(service->Info().LastFetchStatus, FetchStatus::Success);
    // A cached answer does not renew the fetch time. Otherwise frequent calls could keep extending
    // the life of old values.
    EXPECT_DOUBLE_EQ(service->Info().FetchTime, 100.0);
    EXPECT_EQ(Activate(*service), false);  // the cache holds what is already active

    ASSERT_TRUE(Fetch(*service, 0.0));  // a cache age of zero always asks
    EXPECT_EQ(hits, 2);
    EXPECT_DOUBLE_EQ(service->Info().FetchTime, 159.0);

    // 219 - 159 is exactly 60, so an age equal to the span already counts as expired. The age runs
    // from the forced fetch at 159, not from the first one at 100.
    clock = 219.0;  // the span has passed since the last fetch
    ASSERT_TRUE(Fetch(*service, 60.0));
    EXPECT_EQ(hits, 3);
    ASSERT_EQ(Activate(*service), true);
    EXPECT_EQ(service->GetValue("first_car_name").StringValue(), "Lada");
}

TEST_F(RemoteConfigServiceTest, FailedFetchDoesNotServeAsCache) {
    Serve("{}", 500);
    auto service = MakeService();
    // Only checks that a completion arrived; the task itself is faulted because of the 500.
    ASSERT_TRUE(Fetch(*service, 60.0));
    Serve(R"({"first_car_name": "Mini"})");
    // One second later is well inside the 60 s span, so the second hit shows that only a
    // successful fetch can answer for later ones.
    clock = 101.0;
    auto task = Fetch(*service, 60.0);
    ASSERT_TRUE(task);
    EXPECT_TRUE(task->IsCompletedSuccessfully());
    EXPECT_EQ(hits, 2);
}

TEST_F(RemoteConfigServiceTest, ForcedFaultsEndFetchesWithoutARequest) {
    // The callback runs in all three cases, so its arrival alone says nothing about success.
    // Pending gives a completed task without a fault while the status never leaves Pending, and
    // Unfinished hands over a task that is not even completed.
    const struct {
        FetchFault fault;
        bool completed;
        bool faulted;
        FetchStatus status;
    } cases[] = {
        {FetchFault::Failure, true, true, FetchStatus::Failure},
        {FetchFault::Pending, true, false, FetchStatus::Pending},
        {FetchFault::Unfinished, false, false, FetchStatus::Pending},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        // The row before left the clock at 101; without the reset the due time of 101 would
        // already be wrong for this row.
        clock = 100.0;
        auto service = MakeService();
        // Forced faults keep to the latency too: started at 100, they are delivered at 101 and not
        // by the Update before that.
        service->SetFaults({.fetchLatencySeconds = 1.0, .fetchFault = c.fault});
        std::optional<RemoteConfigTask> task;
        service->FetchAsync(0.0, [&](const RemoteConfigTask& t) { task = t; });
        service->Update();
        EXPECT_FALSE(task.has_value());
        clock = 101.0;
        service->Update();
        ASSERT_TRUE(task.has_value());
        EXPECT_EQ(task->IsCompleted(), c.completed);
        EXPECT_EQ(task->IsFaulted(), c.faulted);
        EXPECT_EQ(ToString(service->Info().LastFetchStatus), ToString(c.status));
    }
    // Counted over all the rows, since `hits` is not reset between them.
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(ToString(FetchStatus::Success), "Success");
}

TEST_F(RemoteConfigServiceTest, DefaultsAndActivationWaitForTheirLatency) {
    Serve(R"({"first_car_name": "Mini"})");
    auto service = MakeService();
    ASSERT_TRUE(Fetch(*service));
    // Set after the fetch, which therefore completes without delay; only the two operations below
    // are slowed.
    service->SetFaults({.defaultsLatencySeconds = 0.5, .activateLatencySeconds = 2.0});
    bool defaultsDone = false;
    std::optional<bool> activated;
    service->SetDefaultsAsync(kGameDefaults, [&](const RemoteConfigTask&) { defaultsDone = true; });
    // Both waits start at 100 and run side by side: the defaults are due at 100.5 and the
    // activation at 102, not at 102.5.
    service->ActivateAsync([&](const RemoteConfigTask&, bool a) { activated = a; });
    service->Update();
    EXPECT_FALSE(defaultsDone);
    // The defaults themselves are held back, not just the callback: until 100.5 the key reads as
    // unknown.
    EXPECT_EQ(service->GetValue("first_car_name").Source(), ValueSource::Static);
    clock = 100.5;
    service->Update();
    EXPECT_TRUE(defaultsDone);
    EXPECT_EQ(service->GetValue("first_car_name").StringValue(), "Citroen");
    EXPECT_FALSE(activated.has_value());
    clock = 102.0;
    service->Update();
    EXPECT_EQ(activated, true);
    EXPECT_EQ(service->GetValue("first_car_name").StringValue(), "Mini");
}

TEST_F(RemoteConfigServiceTest, NoCompletionAfterTheServiceIsGone) {
    auto service = MakeService(server.Url("/held"));
    bool called = false;
    service->FetchAsync(0.0, [&](const RemoteConfigTask&) { called = true; });
    // Waits until the request has reached the handler, so that the service is destroyed with a
    // request really in flight.
    ASSERT_TRUE(held.WaitUntilHolding());
    service.reset();
    // Released only after the reset, so the answer comes when its service no longer exists.
    held.Release();
    // The condition never holds, so this runs to its limit and gives a late completion the chance
    // to show itself.
    test_support::PumpUntil([] { return false; }, 30);
    EXPECT_FALSE(called);
}

// Both operations are due in the same Update. The first callback destroys the service while that
// Update is still running, so Update must not touch its members afterwards and has to drop the
// second completion.
TEST_F(RemoteConfigServiceTest, CompletionMayDestroyItsServiceMidUpdate) {
    auto service = MakeService();
    int calls = 0;
    service->SetDefaultsAsync(kGameDefaults, [&](const RemoteConfigTask&) {
        ++calls;
        service.reset();
    });
    service->SetDefaultsAsync(kGameDefaults, [&](const RemoteConfigTask&) { ++calls; });
    service->Update();
    EXPECT_EQ(service, nullptr);
    // One call, not two: the second callback is discarded together with the service.
    EXPECT_EQ(calls, 1);
}

}  // namespace
