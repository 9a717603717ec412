/*
 * Turns attribution reports into JSON lines. Send stamps each report, remembers it for Sent, and
 * either appends it to the file or holds it until Initialize writes the held ones out.
 */
#include "sdk/attribution/attribution_sdk.h"

#include "engine/base/log.h"
#include "sdk/base/service_files.h"

namespace sdk {

namespace {
struct State {
    bool initialized = false;
    std::vector<nlohmann::json> sent;
    std::vector<nlohmann::json> waiting;
};
State& S() {
    static State s;
    return s;
}

void Send(nlohmann::json line) {
    auto& s = S();
    // Stamped when reported, so a line that waits for Initialize keeps its own time.
    line["timestamp"] = ServiceFiles::TimestampMs();
    s.sent.push_back(line);
    if (s.initialized)
        ServiceFiles::AppendLine(AttributionSdk::FileName, line);
    else
        s.waiting.push_back(std::move(line));
}
}  // namespace

void AttributionSdk::Initialize(const std::string& appToken, const std::string& environment) {
    auto& s = S();
    // A second call changes nothing, so a run gets one session start unless Reset comes between.
    if (s.initialized) return;
    if (appToken.empty())
        engine::Log::Warning("Attribution: no app token; reports are kept locally only.");
    s.initialized = true;
    // The token names the app to the service; it is not a secret, but it stays out of the log.
    ServiceFiles::AppendLine(FileName, {{"type", "session_start"},
                                        {"environment", environment},
                                        {"timestamp", ServiceFiles::TimestampMs()}});
    // Written after the session start, in the order they were reported, though their timestamps
    // may be earlier than its own.
    for (const auto& line : s.waiting) ServiceFiles::AppendLine(FileName, line);
    s.waiting.clear();
    engine::Log::Info("Attribution: started in the " + environment + " environment.");
}

bool AttributionSdk::IsInitialized() { return S().initialized; }

void AttributionSdk::TrackAdRevenue(const AttributionAdRevenue& revenue) {
    Send({{"type", "ad_revenue"},
          {"source", revenue.source},
          {"revenue", revenue.revenue},
          {"currency", revenue.currency},
          {"ad_revenue_network", revenue.adRevenueNetwork}});
}

std::vector<nlohmann::json> AttributionSdk::Sent() { return S().sent; }

// Back to the unstarted state: held reports are dropped unwritten, while the file is left as it
// is.
void AttributionSdk::Reset() { S() = State{}; }

}  // namespace sdk
