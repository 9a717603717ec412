/*
 * Answers configuration lookups from a remote service, with built-in defaults to fall back on.
 * Awake starts a chain of callbacks: defaults set, values fetched, values activated, while Update
 * drives the service each frame. Beside it WaitForLoading watches the clock and settles for the
 * defaults when the chain takes too long. Both routes end by setting _loadingResult, which
 * releases the waiting subscribers; until then the getters return defaults only.
 */
#include "game/services/ab_config.h"

#include <chrono>

#include "engine/base/data_folder.h"
#include "engine/base/numbers.h"
#include "game/services/service_settings.h"
#include "sdk/remote_config/remote_config_service.h"

SM_DEFINE_COMPONENT(ABConfig) {
    f("zeroCacheTimeSpan", &ABConfig::zeroCacheTimeSpan);
    f("fetchTimeout", &ABConfig::fetchTimeout);
}

namespace {
std::string SettingsAddress() { return ServiceSettings::Current().remoteConfigUrl; }

// Network answers come in real seconds, also when the game runs on a virtual clock.
double RealSeconds() {
    using namespace std::chrono;
    // A steady clock ignores changes to the system time. Its start is arbitrary, so only
    // differences between two readings mean anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n\f\v";
    auto b = s.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    // For " 1.5\n" the first kept index is 1 and the last 3, so the length is 3 - 1 + 1 = 3.
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

const char* BoolText(bool b) { return b ? "True" : "False"; }
}  // namespace

// Has to be called before Awake, which picks the service; the same goes for UseClock.
void ABConfig::UseService(std::shared_ptr<sdk::RemoteConfigService> service) {
    _injected = std::move(service);
}

void ABConfig::UseClock(Clock clock) { _injectedClock = std::move(clock); }

double ABConfig::Now() const { return _clock(); }

void ABConfig::Awake() {
    if (_instance && _instance.Get() != this) {
        // The first one stays in charge; this one does nothing.
        Log::Error("ABConfig: an instance already exists; the second one is ignored.");
        return;
    }
    // Set only past the check above; Start and Update test it, which keeps a second instance idle.
    _active = true;
    engine::Engine::Current().DontDestroyOnLoad(gameObject());
    _instance = this;
    cachedValues.clear();
    _clock = _injectedClock ? _injectedClock : Clock(RealSeconds);
    if (_injected) {
        _service = std::move(_injected);
    } else {
        _service = std::make_shared<sdk::RemoteConfigService>(SettingsAddress(),
                                                              engine::DataFolder::Path(), _clock);
    }
    sdk::RemoteConfigDefaults defaults;
    // The visit copies each default over with whatever type its variant holds.
    for (const auto& entry : ABConfigDefaults::GetDefaultValues())
        std::visit([&](const auto& v) { defaults[entry.first] = v; }, entry.second);
    // Stamped here already, so the timeout also covers a service that never confirms the defaults.
    // OnDefaultsSet stamps both times again for the fetch itself.
    lastTimeFetchSent = Now();
    _frameTimeFetchSent = Time::unscaledTime();
    // The answer may come after this object is destroyed; the Ref turns the callback into a no-op
    // then.
    Ref<ABConfig> self(this);
    _service->SetDefaultsAsync(std::move(defaults), [self](const sdk::RemoteConfigTask&) {
        if (self) self->OnDefaultsSet();
    });
}

void ABConfig::OnDefaultsSet() {
    _isDefaultsSet = true;
    Ref<ABConfig> self(this);
    auto done = [self](const sdk::RemoteConfigTask& task) {
        if (self) self->FetchCheck(task);
    };
    // A cache time of 0 is passed for fresh values; the other call leaves the cache time to the
    // service.
    if (zeroCacheTimeSpan)
        _service->FetchAsync(0.0, done);
    else
        _service->FetchAsync(done);
    lastTimeFetchSent = Now();
    _frameTimeFetchSent = Time::unscaledTime();
}

void ABConfig::FetchCheck(const sdk::RemoteConfigTask& task) {
    // Stays true on every path that brings no values, which allows TimedOut to use the game's
    // clock too.
    _fetchOver = true;
    if (!task.IsCompleted()) {
        Log::Error("Retrieval hasn't finished.");
        return;
    }
    auto info = _service->Info();
    if (info.LastFetchStatus != sdk::FetchStatus::Success) {
        Log::Error(std::string("FetchComplete was unsuccessful\nLastFetchStatus: ") +
                   std::string(sdk::ToString(info.LastFetchStatus)));
        return;
    }
    // Values that arrive late are not activated in this run.
    if (Now() - lastTimeFetchSent < fetchTimeout) {
        _fetchOver = false;  // the activation is still to come
        Ref<ABConfig> self(this);
        _service->ActivateAsync([self](const sdk::RemoteConfigTask&, bool) {
            if (self) self->CompleteAfterActivation();
        });
    }
}

void ABConfig::CompleteAfterActivation() {
    _isFetchedAndActivated = true;
    // Set before the callbacks run, so their lookups can already reach remote values. If the wait
    // has ended with DefaultsSet, this replaces that result, and subscribers already called are
    // not called again.
    _loadingResult = LoadingResultType::FetchedAndActivated;
    if (!onLoadingCompleted.empty()) {
        // The list is moved out first, so a callback that subscribes again cannot change the
        // vector being walked; with the result set, it is answered at once.
        auto callbacks = std::move(onLoadingCompleted);
        onLoadingCompleted.clear();
        for (auto& c : callbacks) c(LoadingResultType::FetchedAndActivated);
        if (zeroCacheTimeSpan) PrintDump();
    }
    Log::Info("Remote data loaded and ready for use. Last fetch time " +
              engine::ShortestFloat(static_cast<float>(_service->Info().FetchTime)) + ".");
    PrintDump();
}

void ABConfig::Start() {
    if (_active) StartRoutine(WaitForLoading());
}

void ABConfig::Update() {
    if (_active && _service) _service->Update();
}

void ABConfig::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

Routine ABConfig::WaitForLoading() {
    co_await engine::NextFrame{};  // the first frame is skipped
    for (;;) {
        // Tested before the timeout, so activated values win when both hold in the same frame. The
        // subscribers were then already served by CompleteAfterActivation.
        if (_isFetchedAndActivated) {
            FinishLoading(LoadingResultType::FetchedAndActivated);
            co_return;
        }
        if (TimedOut()) {
            FinishLoading(LoadingResultType::DefaultsSet);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

bool ABConfig::TimedOut() const {
    if (Now() - lastTimeFetchSent >= fetchTimeout) return true;
    // Once the fetch has ended without values nothing more can come, and the game's own
    // clock (virtual in a headless run) may end the wait as well.
    return _fetchOver && Time::unscaledTime() - _frameTimeFetchSent >= fetchTimeout;
}

void ABConfig::FinishLoading(LoadingResultType result) {
    _loadingResult = result;
    if (onLoadingCompleted.empty()) return;
    auto callbacks = std::move(onLoadingCompleted);
    onLoadingCompleted.clear();
    for (auto& c : callbacks) c(result);
    if (zeroCacheTimeSpan) PrintDump();
}

// Calls back at once when loading is over, otherwise queues the callback; either way it runs a
// single time.
void ABConfig::SubscribeToLoadingCompleted(LoadingCallback callback) {
    if (_loadingResult)
        callback(*_loadingResult);
    else
        onLoadingCompleted.push_back(std::move(callback));
}

// Shared path of the typed getters: work out the default, then try the cache, then the service
// through read, which converts the raw value to T.
template <typename T, typename Read>
T ABConfig::Get(ABConfigKeys key, const char* errorPrefix, Read read) {
    ABConfigDefaults::GetDefaultValues();
    // This lookup lies outside the try block, so a key without a default entry throws to the
    // caller.
    const auto& d = ABConfigDefaults::Dictionary().at(key);
    T fallback{};
    if constexpr (std::is_same_v<T, int>) {
        // An int lookup takes its default from a float entry and cuts it towards zero: 2.7 gives
        // 2.
        if (auto* f = std::get_if<float>(&d)) fallback = static_cast<int>(*f);
    } else if (auto* v = std::get_if<T>(&d)) {
        fallback = *v;
    }
    // Defaults handed out this early are not cached, so a later call can still get the remote
    // value.
    if (!_loadingResult || !_service) return fallback;
    auto it = cachedValues.find(key);
    if (it != cachedValues.end())
        if (auto* v = std::get_if<T>(&it->second)) return *v;
    try {
        T value = read(_service->GetValue(ABConfigKeyName(key)));
        cachedValues[key] = value;
        return value;
    } catch (const std::exception& e) {
        // The fallback is not cached either, so the next call asks the service again.
        Log::Info(std::string(errorPrefix) + e.what());
        return fallback;
    }
}

int ABConfig::GetInt(ABConfigKeys key) {
    return Get<int>(key, "AB GetInt error:", [](const sdk::ConfigValue& v) {
        return static_cast<int>(v.LongValue());
    });
}

float ABConfig::GetFloat(ABConfigKeys key) {
    return Get<float>(key, "AB GetFloat error:", [](const sdk::ConfigValue& v) {
        std::string error;
        auto parsed = engine::ParseFloatInvariant(Trim(v.StringValue()), error);
        // Caught in Get, which logs the text and returns the default.
        if (!parsed) throw std::runtime_error(error);
        return *parsed;
    });
}

std::string ABConfig::GetString(ABConfigKeys key) {
    return Get<std::string>(
        key, "AB GetString error:", [](const sdk::ConfigValue& v) { return v.StringValue(); });
}

bool ABConfig::GetBool(ABConfigKeys key) {
    return Get<bool>(
        key, "AB GetBool error:", [](const sdk::ConfigValue& v) { return v.BooleanValue(); });
}

// Reads through the public getters, so it shows what the game would get, and also fills the cache
// for these keys.
void ABConfig::PrintDump() {
    Log::Info("Ab config -------------------------------------");
    Log::Info(std::string("reward_x3_odd_levels_on : ") +
              BoolText(GetBool(ABConfigKeys::reward_x3_odd_levels_on)));
    Log::Info("level_reward_mult : " +
              engine::ShortestFloat(GetFloat(ABConfigKeys::level_reward_mult)));
    Log::Info(std::string("edit_colors_reward_on : ") +
              BoolText(GetBool(ABConfigKeys::edit_colors_reward_on)));
    Log::Info("first_car_name : " + GetString(ABConfigKeys::first_car_name));
    Log::Info("-------------------------------------");
}
