#pragma once
// How the remote configuration's last fetch went, as the game asks for it.
#include <string_view>

namespace sdk {

// Pending until a fetch has ended, and again while a new fetch is under way.
enum class FetchStatus { Success, Failure, Pending };

// "Success", "Failure" or "Pending".
std::string_view ToString(FetchStatus status);

struct ConfigInfo {
    FetchStatus LastFetchStatus = FetchStatus::Pending;
    // When the last successful fetch ended, on the service's clock; 0 before the first.
    // Answers served from the cache do not move it.
    double FetchTime = 0.0;
};

}  // namespace sdk
