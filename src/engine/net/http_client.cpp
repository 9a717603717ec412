/*
 * Runs web requests on one background thread through curl's multi interface and hands each result
 * to the main thread. Get and Post fill in a request for Send, which wraps it in a Transfer and
 * queues it with the Worker. The Worker's loop takes the queue, starts the transfers, lets curl
 * move the data and posts a completion for each one that ends. The queue and the stopping flag are
 * shared between threads under one mutex, while running transfers belong to the worker thread
 * alone. Shutdown ends the loop and joins the thread before the curl engine is freed.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/main_thread.h"

namespace engine {
namespace {

// A redirect must not lead a request out of the web (file:, ftp:, ...).
constexpr const char* kAllowedProtocols = "http,https";
constexpr long kMaxRedirects = 5;
constexpr const char* kUserAgent = "StuntMerge/1.0";
// Like a browser: a burst of requests to one server queues for a few connections
// instead of opening one each.
constexpr long kMaxConnectionsPerHost = 6;
// The worker also wakes on its own at this pace; new requests and shutdown wake it at once.
constexpr int kIdleWaitMilliseconds = 1000;

// curl's global set-up has to come before its other calls, and call_once keeps two clients created
// at the same moment from both running it.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One request with everything curl needs while it runs. curl keeps raw pointers to the body, the
// receive buffer, the error text and the header list, so a Transfer stays at one heap address and
// only its unique_ptr is moved.
struct Transfer {
    HttpRequest request;
    HttpClient::Callback done;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string received;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The easy handle goes first because it still refers to the header list.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

// curl calls this for each piece of the body as it arrives. Returning anything but the full byte
// count would make curl abort the transfer.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

HttpResponse FailedResponse(std::string error) {
    HttpResponse r;
    r.error = std::move(error);
    return r;
}

}  // namespace

struct HttpClient::Worker {
    // Read on the main thread by every posted completion: a completion that arrives
    // after shutdown is dropped instead of calling into an owner that may be gone.
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
    // Guards `queued` and `stopping`. While the thread runs, waking the multi handle is the one
    // curl call other threads make on it.
    std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> queued;
    bool stopping = false;
    CURLM* multi = nullptr;
    std::thread thread;

    Worker() {
        InitCurlOnce();
        multi = curl_multi_init();
        if (!multi) {
            Log::Error(
                "HTTP client: could not create the transfer engine; web requests will fail.");
            return;
        }
        curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxConnectionsPerHost);
        thread = std::thread([this] { Run(); });
    }

    ~Worker() { Stop(); }

    // False means shut down, and `done` will not be called. Without a transfer engine the request
    // still counts as accepted and its failure arrives as a posted completion, so callers handle
    // it like any other failed request.
    bool Submit(std::unique_ptr<Transfer> transfer) {
        std::lock_guard lock(mutex);
        if (stopping) return false;
        if (!multi) {
            Deliver(*transfer, FailedResponse("HTTP client is not available"));
            return true;
        }
        queued.push_back(std::move(transfer));
        // Under the lock, so Stop cannot free the multi handle in between.
        curl_multi_wakeup(multi);
        return true;
    }

    void Stop() {
        {
            std::lock_guard lock(mutex);
            if (stopping) return;
            stopping = true;
            alive->store(false);
            if (multi) curl_multi_wakeup(multi);
        }
        // The lock is released before this join because Run needs the mutex to see `stopping`;
        // holding it here would deadlock. Queue and multi handle are freed only after the thread
        // has ended, since Run uses both.
        if (thread.joinable()) thread.join();
        queued.clear();
        if (multi) curl_multi_cleanup(multi);
        multi = nullptr;
    }

    bool IsStopping() {
        std::lock_guard lock(mutex);
        return stopping;
    }

    void Deliver(Transfer& transfer, HttpResponse response) {
        if (!transfer.done) return;
        // The closure holds its own share of `alive`, so it can still be run after the Worker is
        // destroyed. The flag is checked when the closure runs, not when it is posted, which also
        // drops completions that were already waiting at shutdown.
        MainThread::Post(
            [alive = alive, done = std::move(transfer.done), response = std::move(response)] {
                if (alive->load()) done(response);
            });
    }

    // Sets up the easy handle and adds it to the multi handle; the transfer itself moves on in
    // Run's next perform call. On false the caller reports the failure, and the Transfer's
    // destructor frees whatever was created.
    bool Begin(Transfer& t) {
        t.easy = curl_easy_init();
        if (!t.easy) return false;
        CURL* e = t.easy;
        curl_easy_setopt(e, CURLOPT_URL, t.request.url.c_str());
        // Signals cannot be used for time-outs off the main thread.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(e, CURLOPT_USERAGENT, kUserAgent);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, AppendBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t.received);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
        if (t.request.timeoutSeconds > 0) {
            // curl reads 0 as no limit, so a tiny positive time-out is raised to 1 ms: 0.0004 s
            // rounds to 0 and becomes 1, while 2.5 s gives 2500.
            const long ms = std::max(1L, std::lround(t.request.timeoutSeconds * 1000.0));
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
        }
        if (t.request.method == HttpMethod::Post) {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // With the size given, curl does not look for a terminating zero, so a body may
            // contain zero bytes. curl does not copy the body, which therefore must not change
            // until the transfer ends.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(t.request.body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.request.body.data());
            const std::string type = "Content-Type: " + t.request.contentType;
            t.headers = curl_slist_append(t.headers, type.c_str());
            // No "100-continue" round: servers that ignore it would cost a second per upload.
            t.headers = curl_slist_append(t.headers, "Expect:");
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        }
        return curl_multi_add_handle(multi, e) == CURLM_OK;
    }

    // A transport error outranks the status, so a time-out halfway through a 200 answer gives
    // status 200 with `ok` false. A 404 gives "HTTP 404" and still passes on the body the server
    // sent.
    void Finish(Transfer& t, CURLcode result) {
        HttpResponse r;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        if (result != CURLE_OK) {
            // curl's error buffer is usually more specific than the general text for the code, but
            // it can be empty.
            r.error = t.errorText[0] ? std::string(t.errorText) : curl_easy_strerror(result);
        } else if (r.status >= 400) {
            r.error = "HTTP " + std::to_string(r.status);
        } else {
            r.ok = true;
        }
        r.body = std::move(t.received);
        Deliver(t, std::move(r));
    }

    void Run() {
        // Keyed by easy handle because that is how curl's completion messages name a transfer.
        std::map<CURL*, std::unique_ptr<Transfer>> active;
        while (true) {
            std::vector<std::unique_ptr<Transfer>> fresh;
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
                // Swapping empties the queue in one short step, so senders are not blocked while
                // the new transfers are set up.
                fresh.swap(queued);
            }
            for (auto& t : fresh) {
                if (!Begin(*t)) {
                    Deliver(*t, FailedResponse("could not start the request"));
                    continue;
                }
                CURL* key = t->easy;
                active.emplace(key, std::move(t));
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = active.find(msg->easy_handle);
                if (it == active.end()) continue;
                curl_multi_remove_handle(multi, it->first);
                Finish(*it->second, msg->data.result);
                active.erase(it);
            }
            // Sleeps until a socket is ready, curl has a timer due, a wakeup arrives or the idle
            // wait ends. A wakeup sent before this call is remembered and makes it return at once,
            // so a request queued since the swap above is not left waiting.
            curl_multi_poll(multi, nullptr, 0, kIdleWaitMilliseconds, nullptr);
        }
        // Shutting down: transfers under way are abandoned without a completion.
        for (auto& [easy, transfer] : active) curl_multi_remove_handle(multi, easy);
        // Frees the easy handles, already detached from the multi handle, before Stop cleans that
        // up.
        active.clear();
    }
};

HttpClient::HttpClient() : _worker(std::make_unique<Worker>()) {}

// Defined here because destroying `_worker` needs the complete Worker type. The Worker's
// destructor calls Stop again, which returns at once.
HttpClient::~HttpClient() { Shutdown(); }

bool HttpClient::Get(std::string url, double timeoutSeconds, Callback done) {
    HttpRequest request;
    request.url = std::move(url);
    request.timeoutSeconds = timeoutSeconds;
    return Send(std::move(request), std::move(done));
}

bool HttpClient::Post(std::string url, std::string body, std::string contentType,
                      double timeoutSeconds, Callback done) {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = std::move(url);
    request.body = std::move(body);
    request.contentType = std::move(contentType);
    request.timeoutSeconds = timeoutSeconds;
    return Send(std::move(request), std::move(done));
}

bool HttpClient::Send(HttpRequest request, Callback done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    return _worker->Submit(std::move(transfer));
}

void HttpClient::Shutdown() { _worker->Stop(); }

bool HttpClient::IsShutDown() const { return _worker->IsStopping(); }

}  // namespace engine
