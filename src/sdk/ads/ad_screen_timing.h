#pragma once
// How long the local network's ads run and when they may be closed, in seconds of the
// engine's real-time clock.

namespace sdk {

struct AdScreenTiming {
    float interstitialSeconds = 8.0f;
    // An interstitial can be closed from this moment on; a rewarded ad only at its end.
    float interstitialCloseAfter = 3.0f;
    float rewardedSeconds = 12.0f;
    // A viewer who leaves early (the cancel knob) goes after this share of the ad.
    float cancelAtShare = 0.4f;
};

}  // namespace sdk
