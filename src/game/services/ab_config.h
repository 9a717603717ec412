#pragma once
// The one gateway to the remote switches. At start-up it hands the built-in defaults
// to the remote configuration service, asks for fresh values and waits a short time
// for them; whatever has arrived by then is what the whole run uses. Until loading
// has ended every getter answers the built-in default.
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "game/core/engine_names.h"
#include "game/services/ab_config_defaults.h"

namespace sdk {
class RemoteConfigService;
class RemoteConfigTask;
}  // namespace sdk

class ABConfig : public Component {
    SM_COMPONENT(ABConfig, Component)
  public:
    enum class LoadingResultType { FetchedAndActivated = 0, DefaultsSet = 1 };
    using LoadingCallback = std::function<void(LoadingResultType)>;

    static ABConfig* Instance() { return _instance.Get(); }
    // The next ABConfig created talks to this service instead of the configured one.
    static void UseService(std::shared_ptr<sdk::RemoteConfigService> service);
    // Seconds that the fetch time-out is measured on; by default the real clock, so a
    // headless run on the virtual clock still gives a real server its two seconds.
    // Tests that fake latency on the virtual clock pass that clock here.
    using Clock = std::function<double()>;
    static void UseClock(Clock clock);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    int GetInt(ABConfigKeys key);
    float GetFloat(ABConfigKeys key);
    std::string GetString(ABConfigKeys key);
    bool GetBool(ABConfigKeys key);

    void SubscribeToLoadingCompleted(LoadingCallback callback);
    bool IsDefaultsSet() const { return _isDefaultsSet; }
    bool IsFetchedAndActivated() const { return _isFetchedAndActivated; }
    std::optional<LoadingResultType> LoadingResult() const { return _loadingResult; }
    float FetchTimeout() const { return fetchTimeout; }

  private:
    using Cached = std::variant<bool, int, float, std::string>;
    void OnDefaultsSet();
    void FetchCheck(const sdk::RemoteConfigTask& task);
    void CompleteAfterActivation();
    void FinishLoading(LoadingResultType result);
    bool TimedOut() const;
    void PrintDump();
    double Now() const;
    Routine WaitForLoading();
    template <typename T, typename Read>
    T Get(ABConfigKeys key, const char* errorPrefix, Read read);

    static inline Ref<ABConfig> _instance;
    static inline std::shared_ptr<sdk::RemoteConfigService> _injected;
    static inline Clock _injectedClock;
    Clock _clock;

    bool zeroCacheTimeSpan = false;
    float fetchTimeout = 2.0f;
    double lastTimeFetchSent = 0;
    double _frameTimeFetchSent = 0;  // the same moment on the game's clock
    bool _fetchOver = false;         // the fetch ended and brought nothing to activate
    bool _isDefaultsSet = false;
    bool _isFetchedAndActivated = false;
    bool _active = false;  // false for a second, refused instance
    std::optional<LoadingResultType> _loadingResult;
    std::vector<LoadingCallback> onLoadingCompleted;
    std::map<ABConfigKeys, Cached> cachedValues;
    std::shared_ptr<sdk::RemoteConfigService> _service;
};
