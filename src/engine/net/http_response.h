#pragma once
// What a finished web request hands back to its caller on the main thread.
#include <string>

namespace engine {

struct HttpResponse {
    // True when the transfer finished and the server answered with a status below 400.
    // Callers that need one exact status (a document that must be 200) check `status`.
    bool ok = false;
    // The final HTTP status after redirects; 0 when no answer arrived at all.
    long status = 0;
    std::string body;
    // Empty exactly when `ok`: the transport's message ("Connection refused", "Timeout
    // was reached") or "HTTP <status>" for an error answer.
    std::string error;
};

}  // namespace engine
