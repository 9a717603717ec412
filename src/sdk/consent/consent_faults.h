#pragma once
// Knobs of the local consent service: where the user is (whether the law asks for
// consent there), how long initialising takes, and failures of its start and screens.
// Times are seconds of the engine's real-time clock (virtual in headless runs).
#include <string>

namespace sdk {

struct ConsentFaults {
    // The user's location asks for consent (a banner and a way back to the settings).
    bool consentRegion = true;
    std::string countryCode = "DE";
    std::string regionCode;
    double initLatencySeconds = 0.4;
    bool initFailure = false;
    // The settings screens fail to open.
    bool screenFailure = false;
};

}  // namespace sdk
