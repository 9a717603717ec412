#pragma once
// The attribution service stand-in: it starts with the app token and environment and
// writes what it would send (the session start, ad revenue) as JSON lines to
// "attribution.jsonl" in the services' folder. Reports made before it started are
// kept and written when it starts, as the real service queues them.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace sdk {

struct AttributionAdRevenue {
    // The mediation network kind that served the ad.
    std::string source;
    double revenue = 0.0;
    std::string currency;
    std::string adRevenueNetwork;
};

class AttributionSdk {
  public:
    static constexpr const char* FileName = "attribution.jsonl";
    // The mediation kind the local ad network reports as.
    static constexpr const char* LocalMediationSource = "local_ads_mediation";

    static void Initialize(const std::string& appToken, const std::string& environment);
    static bool IsInitialized();
    static void TrackAdRevenue(const AttributionAdRevenue& revenue);
    // What was sent (or is waiting to be), newest last; tests read it.
    static std::vector<nlohmann::json> Sent();
    static void Reset();
};

}  // namespace sdk
