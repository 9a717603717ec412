/*
 * Keeps one process-wide state and answers each initialisation through the main thread's queue. An
 * empty environment name throws before a line is written or an answer posted. IsInitialized turns
 * true only once a successful queued answer has run.
 */
#include "sdk/gaming/gaming_services_sdk.h"

#include <nlohmann/json.hpp>

#include "engine/base/main_thread.h"
#include "sdk/base/service_files.h"

namespace sdk {

namespace {
struct State {
    bool initialized = false;
    std::string failure;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void GamingServicesSdk::InitializeAsync(const GamingServicesOptions& options, Done done) {
    if (options.environmentName.empty())
        throw std::invalid_argument("the environment name is empty");
    // Copied now, so the logged "ok" and the later answer agree even if SetFailure is called in
    // between.
    const std::string failure = S().failure;
    ServiceFiles::AppendLine(FileName, {{"type", "initialize"},
                                        {"environment", options.environmentName},
                                        {"ok", failure.empty()},
                                        {"timestamp", ServiceFiles::TimestampMs()}});
    engine::MainThread::Post([failure, done] {
        if (failure.empty()) S().initialized = true;
        if (done) done(failure);
    });
}

bool GamingServicesSdk::IsInitialized() { return S().initialized; }
void GamingServicesSdk::SetFailure(std::string message) { S().failure = std::move(message); }
void GamingServicesSdk::Reset() { S() = State{}; }

}  // namespace sdk
