/*
 * Collects callables from different threads in one mutex-guarded queue and hands them over as a
 * batch.
 */
#include "engine/base/main_thread.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_pending;
}  // namespace

void MainThread::Post(std::function<void()> work) {
    std::lock_guard lock(g_mutex);
    g_pending.push_back(std::move(work));
}

void MainThread::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(g_mutex);
        // Swapping lets the work run unlocked, so a callback may Post without deadlocking; that
        // work waits for the next RunPending.
        batch.swap(g_pending);
    }
    for (auto& w : batch) w();
}

bool MainThread::HasPending() {
    std::lock_guard lock(g_mutex);
    return !g_pending.empty();
}

}  // namespace engine
