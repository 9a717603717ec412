#pragma once
// A real HTTP server on 127.0.0.1 (an ephemeral port) for tests of code that makes web
// requests. Add routes through Routes(), then Start(); the destructor stops it.
// Also home of the bounded main-thread pump those tests wait with.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/base/main_thread.h"

namespace test_support {

class LocalHttpServer {
  public:
    LocalHttpServer() = default;
    ~LocalHttpServer() { Stop(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& Routes() { return _server; }

    // Returns false when no port could be had or the server did not come up.
    bool Start() {
        // Replies go out in two writes; without this a reused connection waits on the
        // peer's delayed acknowledgement for each one.
        _server.set_tcp_nodelay(true);
        _port = _server.bind_to_any_port("127.0.0.1");
        if (_port <= 0) return false;
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // stop() before the accept loop runs would be lost, so wait for it (bounded).
        for (int i = 0; i < 2000 && !_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return _server.is_running();
    }

    void Stop() {
        if (!_thread.joinable()) return;
        _server.stop();
        _thread.join();
    }

    int Port() const { return _port; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

  private:
    httplib::Server _server;
    std::thread _thread;
    int _port = -1;
};

// A handler that holds its reply until the test releases it (or a safety limit passes),
// for requests that must still be under way while the test looks.
class HeldReply {
  public:
    void Wait() {
        std::unique_lock lock(_mutex);
        ++_waiting;
        _changed.notify_all();
        _changed.wait_for(lock, std::chrono::seconds(10), [this] { return _released; });
        --_waiting;
        _changed.notify_all();
    }
    void Release() {
        std::lock_guard lock(_mutex);
        _released = true;
        _changed.notify_all();
    }
    bool IsHolding() {
        std::lock_guard lock(_mutex);
        return _waiting > 0;
    }
    // Blocks until a request is being held (bounded); false if none arrived.
    bool WaitUntilHolding() {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, std::chrono::seconds(5), [this] { return _waiting > 0; });
    }
    // Blocks until no request is held any more (bounded), so a server can stop.
    void WaitUntilIdle() {
        std::unique_lock lock(_mutex);
        _changed.wait_for(lock, std::chrono::seconds(10), [this] { return _waiting == 0; });
    }

  private:
    std::mutex _mutex;
    std::condition_variable _changed;
    int _waiting = 0;
    bool _released = false;
};

// Runs main-thread work until `done` holds, giving local I/O short sleeps in between.
// Bounded: gives up after about `maxIterations` milliseconds and returns false.
inline bool PumpUntil(const std::function<bool()>& done, int maxIterations = 3000,
                      const std::function<void()>& perFrame = {}) {
    for (int i = 0; i < maxIterations; ++i) {
        engine::MainThread::RunPending();
        if (perFrame) perFrame();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

}  // namespace test_support
