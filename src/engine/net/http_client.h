#pragma once
// Web requests for the game and its services (remote configuration, the internet probe,
// analytics uploads). Requests run on one worker thread that drives every transfer at
// once, so a slow server never holds up the others and no thread is made per request.
// Each completion is handed to the main thread through MainThread::Post and runs from
// the frame loop's MainThread::RunPending, so callbacks may touch game state.
#include <functional>
#include <memory>
#include <string>

#include "engine/net/http_request.h"
#include "engine/net/http_response.h"

namespace engine {

class HttpClient {
  public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    // Shuts down (see Shutdown).
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queue a request. Returns false, and never calls `done`, once the client is shut
    // down. Any thread may send; `done` always runs on the main thread.
    bool Get(std::string url, double timeoutSeconds, Callback done);
    bool Post(std::string url, std::string body, std::string contentType, double timeoutSeconds,
              Callback done);
    bool Send(HttpRequest request, Callback done);

    // Aborts transfers under way, drops queued ones and joins the worker. Completions
    // not yet run on the main thread are dropped as well: their owners may be going
    // away with the client. Call on the main thread; calling twice is harmless.
    void Shutdown();
    bool IsShutDown() const;

  private:
    struct Worker;
    std::unique_ptr<Worker> _worker;
};

}  // namespace engine
