/*
 * One persistent object runs a coroutine that sends a probe, waits for its answer, pauses and
 * repeats, publishing the latest result in a static flag.
 */
#include "game/services/internet_checker.h"

#include "engine/net/http_client.h"
#include "game/services/service_settings.h"

SM_DEFINE_COMPONENT(InternetChecker) {}

void InternetChecker::Initialize() {
    _hasConnection = false;
    GameObject* object = GameObject::Create("Internet Checker");
    engine::Engine::Current().DontDestroyOnLoad(*object);
    object->AddComponent<InternetChecker>();
}

void InternetChecker::Start() {
    _address = ServiceSettings::Current().internetProbeUrl;
    if (_address.empty()) {
        Log::Info("InternetChecker: no probe address is set; the game counts as offline.");
        return;
    }
    _http = std::make_unique<engine::HttpClient>();
    StartRoutine(Probe());
}

void InternetChecker::OnDestroy() {
    if (_http) _http->Shutdown();
}

Routine InternetChecker::Probe() {
    for (;;) {
        // Cleared before the request, so an answer delivered during Get itself is not lost.
        _answered = false;
        ++_sent;
        const bool queued =
            _http->Get(_address, ProbeTimeout, [this](const engine::HttpResponse& response) {
                _hasConnection = response.error.empty();
                _answered = true;
                ++_answers;
            });
        if (!queued) co_return;
        co_await engine::WaitUntil{[this] { return _answered; }};
        // Counted from the answer, so an answer after 0.4 s puts the next probe about 5.4 s after
        // this one.
        co_await engine::WaitSeconds{ProbeInterval};
    }
}
