#pragma once
// The analytics service stand-in: each event is appended as one JSON line to
// "analytics.jsonl" in the data folder (once started with a folder), and the recent
// events are kept in memory for tests and the debug panel.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace sdk {

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;

struct AnalyticsParam {
    std::string name;
    AnalyticsValue value;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParam> params;
    // Milliseconds since 1970 on the system clock, when it was logged.
    long long timestamp = 0;
    const AnalyticsValue* Find(const std::string& param) const;
};

class AnalyticsSdk {
  public:
    // Events logged before Start are kept and written once a folder is given.
    static void Start(const std::filesystem::path& folder);
    static void Stop();
    static void LogEvent(std::string name, std::vector<AnalyticsParam> params);
    static std::vector<AnalyticsEvent> Recent();
    static std::optional<AnalyticsEvent> Last(const std::string& name);
    static void ClearRecent();
    static constexpr std::size_t KeptEvents = 256;
    // The predefined event that carries ad revenue.
    static constexpr const char* EventPurchase = "purchase";

    // Set-up, as the game's start-up services do it once per run. The dependency check
    // answers through the main thread's queue with "Available" or the reason it is not.
    enum class DependencyStatus {
        Available,
        UnavailableMissing,
        UnavailableUpdateRequired,
        UnavailableOther
    };
    static const char* StatusName(DependencyStatus status);
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    static void SetDependencyStatus(DependencyStatus status);  // the knob
    static void SetSessionTimeoutSeconds(double seconds);
    static double SessionTimeoutSeconds();
    // With collection off, events are dropped.
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool IsAnalyticsCollectionEnabled();
};

}  // namespace sdk
