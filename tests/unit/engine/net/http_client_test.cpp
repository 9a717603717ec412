/*
 * Runs HttpClient against a small HTTP server in the same process and checks what its completions
 * report and when they run. Transfers go on away from the test's thread; a finished one queues its
 * completion on engine::MainThread, and the test must pump that queue with PumpUntil or RunPending
 * before the callback is run. HeldReply keeps the answer of one route back until it is released,
 * which lets a test look at a request while it is surely under way. TearDown undoes all this in a
 * fixed order.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

#include "unit/engine/net/local_http_server.h"

namespace {

using engine::HttpClient;
using engine::HttpResponse;
using test_support::HeldReply;
using test_support::LocalHttpServer;
using test_support::PumpUntil;

class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::MainThread::RunPending();  // nothing left over from another test
        auto& r = server.Routes();
        r.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello there", "text/plain");
        });
        // Sends the query value back, so that each of many requests can be matched with its
        // answer.
        r.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("n"), "text/plain");
        });
        r.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        r.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("server trouble", "text/plain");
        });
        r.Get("/moved",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        // Leads from http to a file address, a redirect the client must not follow.
        r.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        // Blocks the server's handler until the test or TearDown calls held.Release(). It uses
        // held through this, so the handler must have finished before the fixture goes away.
        r.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            held.Wait();
            res.set_content("finally", "text/plain");
        });
        r.Post("/upload", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        // The routes are all in place before the server takes its first request.
        ASSERT_TRUE(server.Start());
    }

    void TearDown() override {
        // Order matters. The waiting handler is let go first, then the client is destroyed, and
        // only when no handler uses held any more is the server stopped. The last pump empties the
        // queue, so nothing left in it runs during the next test.
        held.Release();
        client.reset();
        held.WaitUntilIdle();
        server.Stop();
        engine::MainThread::RunPending();
    }

    // Sends one GET and pumps the main thread until its completion has run.
    std::optional<HttpResponse> GetAndWait(const std::string& url, double timeout = 5.0) {
        std::optional<HttpResponse> result;
        // EXPECT and not ASSERT, because gtest's ASSERT macros need a function returning void. If
        // no completion arrives, the result is empty, so callers check has_value() before they
        // read it.
        EXPECT_TRUE(client->Get(url, timeout, [&](const HttpResponse& r) { result = r; }));
        EXPECT_TRUE(PumpUntil([&] { return result.has_value(); }));
        return result;
    }

    LocalHttpServer server;
    HeldReply held;
    std::unique_ptr<HttpClient> client = std::make_unique<HttpClient>();
};

TEST_F(HttpClientTest, GetDeliversBodyAndStatusOnTheMainThread) {
    std::optional<HttpResponse> result;
    std::thread::id ranOn;
    ASSERT_TRUE(client->Get(server.Url("/hello"), 5.0, [&](const HttpResponse& r) {
        result = r;
        ranOn = std::this_thread::get_id();
    }));
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
    // The callback stored the id of its thread; it must be the one that pumps, which is the test's
    // own.
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(result->ok);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, "hello there");
    EXPECT_EQ(result->error, "");
}

TEST_F(HttpClientTest, CompletionWaitsForTheMainThreadPump) {
    bool called = false;
    ASSERT_TRUE(
        client->Get(server.Url("/hello"), 5.0, [&](const HttpResponse&) { called = true; }));
    // The completion is queued for the frame loop, never run from the worker.
    for (int i = 0; i < 3000 && !engine::MainThread::HasPending(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The loop above only looks at the queue, up to 3000 times with a pause of 1 ms, and never
    // runs it. So the completion is known to be waiting here while called is still false.
    ASSERT_TRUE(engine::MainThread::HasPending());
    EXPECT_FALSE(called);
    engine::MainThread::RunPending();
    EXPECT_TRUE(called);
}

struct FailureCase {
    const char* name;
    std::string path;  // on the test server, or a full address when it has a scheme
    // 0 when no HTTP answer was received, as with an address the client refuses.
    long status;
    // When empty, the test asks only that there is some error text.
    std::string error;  // expected exactly when not empty
    // Compared only when not empty.
    std::string body;
};

// An unusable address is no reason for Get to return false: GetAndWait expects every request to be
// accepted, and the failure comes through the completion like the others. The refused redirect
// keeps the 302 it received, since an answer did arrive.
TEST_F(HttpClientTest, FailuresReportStatusAndErrorText) {
    const std::vector<FailureCase> cases = {
        {"not found", "/missing", 404, "HTTP 404", "no such page"},
        {"server error", "/broken", 500, "HTTP 500", "server trouble"},
        {"redirect out of the web", "/to-file", 302, "", ""},
        {"file address", "file:///etc/hostname", 0, "", ""},
        {"ftp address", "ftp://127.0.0.1/", 0, "", ""},
        {"empty address", "", 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string url =
            c.path.empty() || c.path.find("://") != std::string::npos ? c.path : server.Url(c.path);
        auto r = GetAndWait(url);
        ASSERT_TRUE(r.has_value());
        EXPECT_FALSE(r->ok);
        EXPECT_EQ(r->status, c.status);
        EXPECT_FALSE(r->error.empty());
        if (!c.error.empty()) {
            EXPECT_EQ(r->error, c.error);
        }
        if (!c.body.empty()) {
            EXPECT_EQ(r->body, c.body);
        }
    }
}

TEST_F(HttpClientTest, ConnectionRefusedIsAFailureWithoutStatus) {
    // The address is taken while the server runs; after Stop nothing listens there, so the
    // connection fails before any status can arrive.
    const std::string url = server.Url("/hello");
    server.Stop();
    auto r = GetAndWait(url);
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->status, 0);
    EXPECT_FALSE(r->error.empty());
}

// The result is that of the final page: status 200 and the body of /hello, with no trace of the
// redirect.
TEST_F(HttpClientTest, RedirectsWithinTheWebAreFollowed) {
    auto r = GetAndWait(server.Url("/moved"));
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->ok);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, "hello there");
}

TEST_F(HttpClientTest, TimeOutEndsTheRequestWhileTheServerIsStillSilent) {
    // The limit is 0.2 s, and the handler stays blocked until TearDown, so only the time-out can
    // end this request.
    auto r = GetAndWait(server.Url("/held"), 0.2);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(held.IsHolding());  // the answer never came; the time-out ended it
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->status, 0);
    EXPECT_NE(r->error.find("timed out"), std::string::npos) << r->error;
}

TEST_F(HttpClientTest, PostSendsBodyAndContentType) {
    std::optional<HttpResponse> result;
    // 3000 filler bytes and 11 bytes of JSON; the route returns content type and body joined by
    // "|", so one comparison shows that both arrived whole.
    ASSERT_TRUE(client->Post(server.Url("/upload"), std::string(3000, 'x') + "{\"event\":1}",
                             "application/x-ndjson", 5.0,
                             [&](const HttpResponse& r) { result = r; }));
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->ok);
    EXPECT_EQ(result->body, "application/x-ndjson|" + std::string(3000, 'x') + "{\"event\":1}");
}

TEST_F(HttpClientTest, ASlowRequestDoesNotHoldUpOthers) {
    bool slowDone = false;
    ASSERT_TRUE(
        client->Get(server.Url("/held"), 30.0, [&](const HttpResponse&) { slowDone = true; }));
    // Makes sure the slow request has reached the server; otherwise the fast one might simply have
    // been first.
    ASSERT_TRUE(held.WaitUntilHolding());
    auto fast = GetAndWait(server.Url("/hello"));
    ASSERT_TRUE(fast.has_value());
    EXPECT_TRUE(fast->ok);
    EXPECT_FALSE(slowDone);
    held.Release();
    // The callback writes to a local variable, so the test waits for it before leaving.
    ASSERT_TRUE(PumpUntil([&] { return slowDone; }));
}

TEST_F(HttpClientTest, EveryRequestCompletesOnceWithItsOwnAnswer) {
    constexpr int kRequests = 24;
    std::vector<int> calls(kRequests, 0);
    std::vector<std::string> bodies(kRequests);
    for (int i = 0; i < kRequests; ++i) {
        ASSERT_TRUE(client->Get(server.Url("/echo?n=" + std::to_string(i)), 5.0,
                                [&, i](const HttpResponse& r) {
                                    // No lock is needed: completions run on the thread that pumps,
                                    // the same one that reads the counts. The index is captured by
                                    // value, since each callback needs its own i after the loop
                                    // has moved on.
                                    ++calls[i];
                                    bodies[i] = r.body;
                                }));
    }
    // Done when each request has been answered at least once; whether one was answered twice is
    // checked after the extra pumping.
    ASSERT_TRUE(PumpUntil([&] {
        for (int c : calls)
            if (c == 0) return false;
        return true;
    }));
    PumpUntil([] { return false; }, 20);  // any duplicate completion would land here
    for (int i = 0; i < kRequests; ++i) {
        EXPECT_EQ(calls[i], 1) << i;
        EXPECT_EQ(bodies[i], std::to_string(i));
    }
}

TEST_F(HttpClientTest, ShutdownAbandonsTransfersUnderWayWithoutCallingBack) {
    bool called = false;
    ASSERT_TRUE(
        client->Get(server.Url("/held"), 30.0, [&](const HttpResponse&) { called = true; }));
    ASSERT_TRUE(held.WaitUntilHolding());
    // Called while the handler is blocked, so it returns only if it gives up the transfer instead
    // of waiting for the reply.
    client->Shutdown();
    // Shutdown did not wait for the server: the reply is still being held.
    EXPECT_TRUE(held.IsHolding());
    EXPECT_TRUE(client->IsShutDown());
    held.Release();
    // The condition is never true, so PumpUntil uses up its limit and gives a late callback the
    // chance to show itself.
    PumpUntil([] { return false; }, 20);
    EXPECT_FALSE(called);
    // After Shutdown a new request is turned down by the return value alone, and its callback is
    // never run. A caller that waits for a completion must check this result first.
    EXPECT_FALSE(
        client->Get(server.Url("/hello"), 5.0, [&](const HttpResponse&) { called = true; }));
    PumpUntil([] { return false; }, 20);
    EXPECT_FALSE(called);
    client->Shutdown();  // twice is harmless
}

TEST_F(HttpClientTest, CompletionQueuedBeforeDestructionIsDropped) {
    bool called = false;
    ASSERT_TRUE(
        client->Get(server.Url("/hello"), 5.0, [&](const HttpResponse&) { called = true; }));
    for (int i = 0; i < 3000 && !engine::MainThread::HasPending(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(engine::MainThread::HasPending());
    // The completion is already in the queue when the client dies. Running the queue afterwards
    // must not reach the callback, which may refer to things that went away with the client's
    // owner.
    client.reset();
    engine::MainThread::RunPending();
    EXPECT_FALSE(called);
}

}  // namespace
