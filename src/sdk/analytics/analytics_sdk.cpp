/*
 * Keeps analytics events in one process-wide state and writes them as JSON lines once a folder is
 * known. LogEvent sends each event two ways: to the file, or to a backlog while there is none, and
 * to a bounded list of recent events that Recent and Last read. Start empties the backlog into the
 * file, and Stop sends later events back to the backlog.
 */
#include "sdk/analytics/analytics_sdk.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "sdk/base/service_files.h"

namespace sdk {
namespace {
struct State {
    std::deque<AnalyticsEvent> recent;
    std::vector<AnalyticsEvent> unwritten;
    // Empty before Start and after Stop; LogEvent chooses between file and backlog by it.
    std::optional<std::filesystem::path> file;
    AnalyticsSdk::DependencyStatus dependencies = AnalyticsSdk::DependencyStatus::Available;
    double sessionTimeout = 30.0 * 60.0;
    bool collection = true;
};
State& S() {
    static State s;
    return s;
}

void Append(const std::filesystem::path& file, const AnalyticsEvent& e) {
    nlohmann::json params = nlohmann::json::object();
    // The visit stores each value under its own JSON type, text or number. If a name is repeated,
    // the last value is the one written.
    for (const auto& p : e.params) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    // A text that is not UTF-8 is written with replacement characters, not refused.
    const std::string line =
        nlohmann::json{{"name", e.name}, {"params", params}, {"timestamp", e.timestamp}}.dump(
            -1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::ofstream out(file, std::ios::app);
    out << line << "\n";
    // Pushes the line out now, so that a failed write shows in the stream state tested below.
    out.flush();
    // Said once per failing stretch, not once per event.
    static bool failing = false;
    if (!out) {
        if (!failing)
            engine::Log::Warning("Analytics file \"" + file.string() + "\" cannot be written (" +
                                 std::strerror(errno) + "); events are not recorded there");
        failing = true;
    } else {
        failing = false;
    }
}
}  // namespace

// Returns the first match, or null if there is none. The pointer leads into this event's own list,
// so it must not outlive the event.
const AnalyticsValue* AnalyticsEvent::Find(const std::string& param) const {
    for (const auto& p : params)
        if (p.name == param) return &p.value;
    return nullptr;
}

void AnalyticsSdk::Start(const std::filesystem::path& folder) {
    auto& s = S();
    s.file = folder / "analytics.jsonl";
    for (const auto& e : s.unwritten) Append(*s.file, e);
    s.unwritten.clear();
}

void AnalyticsSdk::Stop() { S().file.reset(); }

void AnalyticsSdk::LogEvent(std::string name, std::vector<AnalyticsParam> params) {
    auto& s = S();
    // With collection off the event reaches neither the file nor the backlog nor the recent list.
    if (!s.collection) return;
    AnalyticsEvent e{std::move(name), std::move(params), ServiceFiles::TimestampMs()};
    if (s.file)
        Append(*s.file, e);
    else if (s.unwritten.size() < KeptEvents)
        s.unwritten.push_back(e);
    if (s.recent.size() >= KeptEvents) s.recent.pop_front();
    s.recent.push_back(std::move(e));
}

std::vector<AnalyticsEvent> AnalyticsSdk::Recent() {
    return {S().recent.begin(), S().recent.end()};
}

std::optional<AnalyticsEvent> AnalyticsSdk::Last(const std::string& name) {
    // Searched from the back, so the newest event of that name wins.
    auto& r = S().recent;
    for (auto it = r.rbegin(); it != r.rend(); ++it)
        if (it->name == name) return *it;
    return std::nullopt;
}

// Dropping the backlog as well means events still waiting for Start are never written; lines
// already in the file stay.
void AnalyticsSdk::ClearRecent() {
    S().recent.clear();
    S().unwritten.clear();
}

const char* AnalyticsSdk::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enum, such as one cast from a number.
    return "UnavailableOther";
}

void AnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // Read at the time of the call, so a later SetDependencyStatus does not change an answer
    // already queued.
    const DependencyStatus status = S().dependencies;
    engine::MainThread::Post([status, done] {
        if (done) done(status);
    });
}

void AnalyticsSdk::SetDependencyStatus(DependencyStatus status) { S().dependencies = status; }
void AnalyticsSdk::SetSessionTimeoutSeconds(double seconds) { S().sessionTimeout = seconds; }
double AnalyticsSdk::SessionTimeoutSeconds() { return S().sessionTimeout; }
void AnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) { S().collection = enabled; }
bool AnalyticsSdk::IsAnalyticsCollectionEnabled() { return S().collection; }

}  // namespace sdk
