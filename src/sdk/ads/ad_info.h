#pragma once
// What the ad network tells about one ad: its kind, the unit it was loaded for, the
// network that filled it and what its impression paid.
#include <string>

namespace sdk {

enum class AdKind { Interstitial = 0, Rewarded = 1 };

struct AdInfo {
    AdKind kind = AdKind::Interstitial;
    std::string adUnitIdentifier;
    std::string networkName;
    // US dollars for this one impression; -1 when the network does not know it.
    double revenue = -1.0;
};

}  // namespace sdk
