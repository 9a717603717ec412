#pragma once
// One web request as the HTTP client queues it.
#include <string>

namespace engine {

enum class HttpMethod { Get, Post };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    // Only http and https addresses are fetched (redirects included); anything else fails.
    std::string url;
    // POST only.
    std::string body;
    std::string contentType = "application/json";
    // The whole request, connection and redirects included, must end within this time.
    // Zero or less means no limit, which only suits requests a person is waiting on.
    double timeoutSeconds = 10.0;
};

}  // namespace engine
