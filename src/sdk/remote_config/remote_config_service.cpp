/*
 * Runs defaults, fetches and activations as queued completions that take effect only when
 * delivered. Each operation puts a closure with a due time into the shared state's queue; a fetch
 * that goes to the server does so once its answer arrives. Update takes out what is due and runs
 * it in order, and there the values and the final status change before the caller's callback runs.
 * A fetched document stays invisible to GetValue until an activation copies it over the active
 * values.
 */
#include "sdk/remote_config/remote_config_service.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/net/http_client.h"
#include "sdk/remote_config/active_values_file.h"
#include "sdk/remote_config/config_document.h"

namespace sdk {
namespace {

using engine::Log;

// What a fetch brought back, decided when the answer arrives and applied when the
// completion is delivered.
struct FetchOutcome {
    bool succeeded = false;
    ConfigValues values;
    std::vector<std::string> skippedKeys;
    // Set on every failed path of ReadAnswer; it ends up in both the log line and the task's
    // error.
    std::string failure;
};

// Status 0 is taken as no HTTP answer at all, so the client's error text is used, or "no answer"
// if it gave none. Any code but 200 fails, so a 304 ends as "HTTP 304" and its body is never
// parsed.
FetchOutcome ReadAnswer(const engine::HttpResponse& response) {
    FetchOutcome outcome;
    if (response.status == 0) {
        outcome.failure = response.error.empty() ? "no answer" : response.error;
        return outcome;
    }
    if (response.status != 200) {
        outcome.failure = "HTTP " + std::to_string(response.status);
        return outcome;
    }
    std::string error;
    auto parsed = ParseConfigDocument(response.body, ValueSource::Remote, &error);
    if (!parsed) {
        outcome.failure = "the answer is " + error;
        return outcome;
    }
    outcome.succeeded = true;
    outcome.values = std::move(parsed->values);
    outcome.skippedKeys = std::move(parsed->skippedKeys);
    return outcome;
}

void LogFetchFailure(const std::string& reason) {
    Log::Warning("Remote config fetch failed: " + reason + ".");
}

// The steady clock never runs backwards, so due times and cache ages stay valid. Its zero point is
// arbitrary: only differences between readings mean anything.
RemoteConfigService::Clock SteadyClockIfEmpty(RemoteConfigService::Clock now) {
    if (now) return now;
    return [] {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    };
}

}  // namespace

struct RemoteConfigService::State {
    struct Delivery {
        double due;
        std::uint64_t order;
        std::function<void()> run;
    };

    std::string address;
    ActiveValuesFile file;
    Clock now;
    std::shared_ptr<engine::HttpClient> http;
    RemoteConfigFaults faults;
    double requestTimeout = DefaultRequestTimeoutSeconds;

    ConfigValues defaults;
    ConfigValues active;
    // The last successfully fetched document; also the cache that fetches within the
    // cache span are answered from.
    ConfigValues fetched;
    bool fetchedNotActivated = false;
    // Empty until a server fetch succeeds, which keeps "never fetched" apart from a success at
    // time 0. It is not saved, so the first fetch after a restart cannot be answered from the
    // cache.
    std::optional<double> lastSuccessTime;
    FetchStatus status = FetchStatus::Pending;

    std::vector<Delivery> ready;
    // Breaks ties between completions with equal due times: the one scheduled first runs first.
    std::uint64_t nextOrder = 0;
    // Counts requests from sending to answer. An answered fetch moves from here into `ready`, so
    // the sum in PendingOperations counts it once.
    std::size_t requestsInFlight = 0;
    bool closed = false;

    State(std::string address, std::filesystem::path dataFolder, Clock clock)
        : address(std::move(address)), file(std::move(dataFolder)), now(std::move(clock)) {}

    // The closures hold a plain State pointer. They live inside that same State, so an owning
    // pointer would form a cycle and keep it alive.
    void Schedule(double due, std::function<void()> run) {
        ready.push_back({due, nextOrder++, std::move(run)});
    }

    // A cached answer changes only the status. The fetch time stays, so repeated cached fetches
    // cannot stretch the cache span, and a document already activated is not offered for
    // activation again.
    void SucceedFetch(FetchOutcome outcome, bool fromCache, const TaskCallback& done) {
        if (!fromCache) {
            for (const auto& key : outcome.skippedKeys)
                Log::Warning("Remote config key \"" + key +
                             "\" is not a boolean, number or text; ignored.");
            fetched = std::move(outcome.values);
            fetchedNotActivated = true;
            lastSuccessTime = now();
            Log::Info("Remote config fetch succeeded (" + std::to_string(fetched.size()) +
                      (fetched.size() == 1 ? " key)." : " keys)."));
        }
        status = FetchStatus::Success;
        if (done) done(RemoteConfigTask(RemoteConfigTask::State::Succeeded));
    }

    // Leaves `fetched` and its flag alone, so a document from an earlier success can still be
    // activated after a failure.
    void FailFetch(const std::string& reason, RemoteConfigTask::State ending,
                   const TaskCallback& done) {
        status = FetchStatus::Failure;
        LogFetchFailure(reason);
        if (done) done(RemoteConfigTask(ending, reason));
    }

    // The age must be strictly below the span: with a success at 100 and a span of 60, a fetch
    // sent at 159 is answered from the cache and one sent at 160 asks the server. A span of zero
    // or less never matches.
    bool CacheAnswers(double sent, double cacheExpirationSeconds) const {
        return lastSuccessTime && cacheExpirationSeconds > 0 &&
               sent - *lastSuccessTime < cacheExpirationSeconds;
    }
};

RemoteConfigService::RemoteConfigService(std::string address, std::filesystem::path dataFolder,
                                         Clock now, std::shared_ptr<engine::HttpClient> http)
    : _state(std::make_shared<State>(std::move(address), std::move(dataFolder),
                                     SteadyClockIfEmpty(std::move(now)))) {
    _state->http = http ? std::move(http) : std::make_shared<engine::HttpClient>();
    _state->active = _state->file.Load();
}

RemoteConfigService::~RemoteConfigService() {
    // Update may be running (a completion destroying its service): it holds the state
    // and checks `closed` before each delivery.
    _state->closed = true;
    // Drops undelivered completions without running their callbacks. A batch that Update has
    // already taken lives in its own vector, so the running callback is not destroyed under
    // itself.
    _state->ready.clear();
}

void RemoteConfigService::SetDefaultsAsync(RemoteConfigDefaults defaults, TaskCallback done) {
    // Converted right away but installed whole at delivery, so GetValue sees the old defaults
    // until then.
    ConfigValues values;
    for (const auto& [key, value] : defaults) values.emplace(key, ToConfigValue(value));
    State* s = _state.get();
    s->Schedule(s->now() + s->faults.defaultsLatencySeconds,
                [s, values = std::move(values), done = std::move(done)]() mutable {
                    s->defaults = std::move(values);
                    if (done) done(RemoteConfigTask(RemoteConfigTask::State::Succeeded));
                });
}

void RemoteConfigService::FetchAsync(TaskCallback done) {
    FetchAsync(DefaultCacheExpirationSeconds, std::move(done));
}

void RemoteConfigService::FetchAsync(double cacheExpirationSeconds, TaskCallback done) {
    State* s = _state.get();
    const double sent = s->now();
    const double due = sent + s->faults.fetchLatencySeconds;
    using Ending = RemoteConfigTask::State;

    // The fault and the latency are read when the fetch starts; changing them later does not
    // affect a fetch already queued.
    switch (s->faults.fetchFault) {
        case FetchFault::None:
            break;
        case FetchFault::Failure:
            s->status = FetchStatus::Pending;
            s->Schedule(due, [s, done = std::move(done)] {
                s->FailFetch("failure forced for testing", Ending::Faulted, done);
            });
            return;
        case FetchFault::Pending:
        case FetchFault::Unfinished: {
            const Ending ending = s->faults.fetchFault == FetchFault::Pending ? Ending::Succeeded
                                                                              : Ending::Unfinished;
            s->status = FetchStatus::Pending;
            s->Schedule(due, [s, ending, done = std::move(done)] {
                // Set again because another fetch may have ended and changed the status while this
                // one waited.
                s->status = FetchStatus::Pending;
                if (done) done(RemoteConfigTask(ending));
            });
            return;
        }
    }

    if (s->address.empty()) {
        // Nothing to wait for: the status says so at once, the callback comes with the
        // next Update like every other completion.
        s->status = FetchStatus::Failure;
        LogFetchFailure("no address is configured");
        s->Schedule(sent, [done = std::move(done)] {
            if (done) done(RemoteConfigTask(Ending::Faulted, "no address is configured"));
        });
        return;
    }

    if (s->CacheAnswers(sent, cacheExpirationSeconds)) {
        s->status = FetchStatus::Pending;
        s->Schedule(due, [s, done = std::move(done)] { s->SucceedFetch({}, true, done); });
        return;
    }

    s->status = FetchStatus::Pending;
    // Raised before the request is handed over and taken back below if the client refuses it.
    ++s->requestsInFlight;
    // A weak pointer lets an answer that arrives after the service is gone find nothing and be
    // dropped. `done` is copied, not moved, since the refused path below still needs it.
    std::weak_ptr<State> weak = _state;
    const bool sentRequest = s->http->Get(
        s->address, s->requestTimeout, [weak, due, done](const engine::HttpResponse& r) {
            auto state = weak.lock();
            if (!state || state->closed) return;
            --state->requestsInFlight;
            State* st = state.get();
            // `due` counts from sending, not from the answer. With a latency of 2 and a fetch sent
            // at 10, an answer at 10.5 waits until 12, while one at 13 is already due and goes out
            // with the next Update.
            st->Schedule(due, [st, outcome = ReadAnswer(r), done]() mutable {
                if (outcome.succeeded)
                    st->SucceedFetch(std::move(outcome), false, done);
                else
                    st->FailFetch(outcome.failure, Ending::Faulted, done);
            });
        });
    if (!sentRequest) {
        --s->requestsInFlight;
        // Due at `sent`, so the configured latency does not hold it back; the status stays Pending
        // until it is delivered.
        s->Schedule(sent, [s, done = std::move(done)] {
            s->FailFetch("the HTTP client is shut down", Ending::Canceled, done);
        });
    }
}

void RemoteConfigService::ActivateAsync(ActivateCallback done) {
    State* s = _state.get();
    s->Schedule(s->now() + s->faults.activateLatencySeconds, [s, done = std::move(done)] {
        // Read at delivery, so a fetch delivered after this call but before its completion is
        // still activated.
        const bool activated = s->fetchedNotActivated;
        if (activated) {
            s->active = s->fetched;
            s->fetchedNotActivated = false;
            s->file.Save(s->active);
        }
        if (done) done(RemoteConfigTask(RemoteConfigTask::State::Succeeded), activated);
    });
}

ConfigValue RemoteConfigService::GetValue(std::string_view key) const {
    const std::string name(key);
    if (auto it = _state->active.find(name); it != _state->active.end())
        return it->second.WithKey(name);
    if (auto it = _state->defaults.find(name); it != _state->defaults.end())
        return it->second.WithKey(name);
    return ConfigValue().WithKey(name);
}

ConfigInfo RemoteConfigService::Info() const {
    ConfigInfo info;
    info.LastFetchStatus = _state->status;
    info.FetchTime = _state->lastSuccessTime.value_or(0.0);
    return info;
}

void RemoteConfigService::Update() {
    const std::shared_ptr<State> keep = _state;  // a completion may destroy this service
    State& s = *keep;
    // One clock reading decides the whole batch, however long the callbacks take.
    const double now = s.now();
    std::vector<State::Delivery> due;
    auto firstLater = std::stable_partition(
        s.ready.begin(), s.ready.end(), [now](const State::Delivery& d) { return d.due <= now; });
    due.assign(std::make_move_iterator(s.ready.begin()), std::make_move_iterator(firstLater));
    // The batch leaves the queue before any callback runs, because callbacks may schedule more and
    // reallocate `ready`.
    s.ready.erase(s.ready.begin(), firstLater);
    // Due 5 order 2, due 4 order 3 and due 5 order 1 run as 4/3, 5/1, 5/2.
    std::sort(due.begin(), due.end(), [](const State::Delivery& a, const State::Delivery& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // Completions started by these callbacks wait for the next Update.
    for (auto& d : due) {
        if (s.closed) break;
        d.run();
    }
}

std::size_t RemoteConfigService::PendingOperations() const {
    return _state->requestsInFlight + _state->ready.size();
}

std::size_t RemoteConfigService::RequestsInFlight() const { return _state->requestsInFlight; }

void RemoteConfigService::SetFaults(const RemoteConfigFaults& faults) { _state->faults = faults; }

const RemoteConfigFaults& RemoteConfigService::Faults() const { return _state->faults; }

void RemoteConfigService::SetRequestTimeout(double seconds) { _state->requestTimeout = seconds; }

const std::string& RemoteConfigService::Address() const { return _state->address; }

}  // namespace sdk
