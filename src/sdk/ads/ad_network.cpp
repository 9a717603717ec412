/*
 * Simulates an ad network inside the program: seeded random rolls decide whether loads and shows
 * succeed, and the answers come back later as events. Each kind and ad unit has a slot that goes
 * from empty to loading to ready, and showing the ad empties it again. Nearly all answers wait in
 * one timed queue that `Update` drains, so the owner must keep calling it. Queued calls and screen
 * callbacks hold the shared `State` weakly and do nothing once the network is gone.
 */
#include "sdk/ads/ad_network.h"

#include <algorithm>
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/random_generator.h"
#include "sdk/ads/ad_screen.h"

namespace sdk {

namespace {
const char* KindName(AdKind kind) { return kind == AdKind::Rewarded ? "rewarded" : "interstitial"; }

// Both flags false means empty. They are never true together: a load starts only from empty, and
// its answer clears `loading`.
struct Slot {
    bool loading = false;
    bool ready = false;
};

struct Due {
    double at = 0;
    std::function<void()> run;
};
}  // namespace

struct AdNetwork::State {
    Clock now;
    engine::RandomGenerator random;
    std::string sdkKey;
    bool ageRestricted = true;
    bool initializing = false;
    bool initialized = false;
    bool consent = false;
    std::string country = "DE";
    AdNetworkFaults faults;
    AdScreenTiming timing;
    std::string clickUrl;
    // This array and the others of size 2 are indexed by the value of `AdKind`: 0 interstitial, 1
    // rewarded.
    double ecpm[2] = {8.0, 15.0};
    int loadRequests[2] = {0, 0};
    AdEvents events[2];
    std::map<std::pair<int, std::string>, Slot> slots;
    std::deque<Due> due;
    bool showing = false;

    explicit State(Clock c, std::uint64_t seed) : now(std::move(c)), random(seed) {}

    void At(double when, std::function<void()> run) { due.push_back({when, std::move(run)}); }
    // Even a call due at once goes through the queue, so a handler never runs inside the method
    // that caused it.
    void Soon(std::function<void()> run) { At(now(), std::move(run)); }
    // A chance of zero or less draws no random number, so a fault that is switched off does not
    // shift the later rolls.
    bool Roll(double chance) { return chance > 0.0 && random.Value() < static_cast<float>(chance); }
    AdInfo Info(AdKind kind, const std::string& unit) {
        const int k = static_cast<int>(kind);
        // The rate is per thousand impressions. For the default rewarded rate of 15, a roll of 0.5
        // gives a jitter of 1.0 and pays 15 / 1000 = 0.015 dollars; a roll of 0 pays 0.012.
        const double jitter = 0.8 + 0.4 * random.Value();
        return {kind, unit, NetworkName, ecpm[k] / 1000.0 * jitter};
    }
};

AdNetwork::AdNetwork(Clock now, std::uint64_t seed)
    : _state(std::make_shared<State>(std::move(now), seed)) {}

AdNetwork::~AdNetwork() {
    // An ad still on show keeps its screen but no longer reports to a network that is gone.
    _state->due.clear();
}

bool AdNetwork::IsValidSdkKey(const std::string& key) {
    return key.size() == 86 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_';
           });
}

void AdNetwork::SetSdkKey(const std::string& key) {
    if (!IsValidSdkKey(key))
        engine::Log::Error("Ad network: the SDK key is not 86 URL-safe Base64 characters.");
    _state->sdkKey = key;
}

void AdNetwork::SetIsAgeRestrictedUser(bool restricted) { _state->ageRestricted = restricted; }
bool AdNetwork::IsAgeRestrictedUser() const { return _state->ageRestricted; }

void AdNetwork::InitializeSdk() {
    auto& s = *_state;
    if (s.initialized || s.initializing) return;
    s.initializing = true;
    std::weak_ptr<State> weak = _state;
    s.At(s.now() + InitializeSeconds, [this, weak] {
        auto state = weak.lock();
        if (!state) return;
        // The flags change before the event is raised, so a handler can load its first ad straight
        // away.
        state->initializing = false;
        state->initialized = true;
        sdkInitialized.Raise();
    });
}

bool AdNetwork::IsInitialized() const { return _state->initialized; }
void AdNetwork::SetHasUserConsent(bool consent) { _state->consent = consent; }
bool AdNetwork::HasUserConsent() const { return _state->consent; }

void AdNetwork::LoadAd(AdKind kind, const std::string& adUnit) {
    auto& s = *_state;
    const int k = static_cast<int>(kind);
    // Every request counts, including those ignored below because the slot is already loading or
    // ready; these get no event of their own.
    ++s.loadRequests[k];
    Slot& slot = s.slots[{k, adUnit}];
    if (slot.ready || slot.loading) return;  // one ad per unit at a time
    slot.loading = true;
    // The answer is decided now and told after the latency.
    std::string failure;
    // The first reason that applies wins, and the fill roll is made only after the failure roll
    // has passed. With a load failure rate of 0.1 and a fill rate of 0.9, about 0.9 * 0.9 = 81% of
    // loads succeed. A load asked for before initialization fails even if the SDK is ready by the
    // time the answer is told.
    if (!s.initialized)
        failure = "SDK not initialized";
    else if (adUnit.empty())
        failure = "no ad unit";
    else if (s.Roll(s.faults.loadFailureRate))
        failure = "network error";
    else if (!s.Roll(s.faults.fillRate))
        failure = "no fill";
    std::weak_ptr<State> weak = _state;
    s.At(s.now() + std::max(0.0, s.faults.loadLatencySeconds), [weak, kind, k, adUnit, failure] {
        auto state = weak.lock();
        if (!state) return;
        Slot& slot = state->slots[{k, adUnit}];
        // The slot is settled before the event, so a handler of `loadFailed` can ask for the same
        // unit again at once.
        slot.loading = false;
        slot.ready = failure.empty();
        if (failure.empty())
            state->events[k].loaded.Raise(adUnit);
        else
            state->events[k].loadFailed.Raise(adUnit, failure);
    });
}

bool AdNetwork::IsAdReady(AdKind kind, const std::string& adUnit) const {
    auto it = _state->slots.find({static_cast<int>(kind), adUnit});
    // While an ad is on show this is false for every unit, though loaded ads keep their slots and
    // count as ready again afterwards. Using `find` keeps a mere question from adding an empty
    // slot.
    return it != _state->slots.end() && it->second.ready && !_state->showing;
}

void AdNetwork::ShowAd(AdKind kind, const std::string& adUnit) {
    auto& s = *_state;
    const int k = static_cast<int>(kind);
    // Made once, so all the events of this show carry the same revenue.
    AdInfo info = s.Info(kind, adUnit);
    std::weak_ptr<State> weak = _state;
    auto fail = [&](std::string reason) {
        s.Soon([weak, k, info, reason] {
            if (auto state = weak.lock()) state->events[k].displayFailed.Raise(info, reason);
        });
    };
    if (!IsAdReady(kind, adUnit)) {
        fail(s.showing ? "another ad is on show" : "no ad ready");
        return;
    }
    // Cleared before the failure roll, so a display error uses up the ad too and the unit needs a
    // new `LoadAd`.
    s.slots[{k, adUnit}].ready = false;  // an ad is shown once
    if (s.Roll(s.faults.showFailureRate)) {
        fail("display error");
        return;
    }
    s.showing = true;
    // `which` picks the event to raise. The state is locked again when the queued call runs,
    // because the network may have gone in between.
    auto raise = [weak, k, info](engine::Event<const AdInfo&> AdEvents::*which) {
        if (auto state = weak.lock())
            state->Soon([weak, k, info, which] {
                if (auto st = weak.lock()) (st->events[k].*which).Raise(info);
            });
    };
    AdScreen::Script script;
    script.kind = kind;
    const bool rewarded = kind == AdKind::Rewarded;
    script.duration = rewarded ? s.timing.rewardedSeconds : s.timing.interstitialSeconds;
    script.closeAfter = s.timing.interstitialCloseAfter;
    // A cancelled ad is left partway: with a duration of 30 s and a share of 0.5, at 15 s.
    if (s.Roll(s.faults.cancelRate)) script.leaveAt = script.duration * s.timing.cancelAtShare;
    script.clickUrl = s.clickUrl;
    script.pictureSeed = s.random.NextUInt();
    script.onClicked = [raise] { raise(&AdEvents::clicked); };
    script.onRewarded = [raise] { raise(&AdEvents::rewardReceived); };
    script.onClosed = [weak, raise] {
        // Cleared at once while `hidden` is only queued, so a handler of `hidden` can already show
        // the next ad.
        if (auto state = weak.lock()) state->showing = false;
        raise(&AdEvents::hidden);
    };
    AdScreen::Open(std::move(script));
    raise(&AdEvents::displayed);
    raise(&AdEvents::revenuePaid);
}

AdEvents& AdNetwork::Events(AdKind kind) { return _state->events[static_cast<int>(kind)]; }
bool AdNetwork::IsShowing() const { return _state->showing; }
std::string AdNetwork::CountryCode() const { return _state->country; }
void AdNetwork::SetCountryCode(std::string code) { _state->country = std::move(code); }

void AdNetwork::ShowMediationDebugger() const {
    const auto& s = *_state;
    engine::Log::Info(std::string("Mediation debugger: network ") + NetworkName + ", initialized " +
                      (s.initialized ? "yes" : "no") + ", consent " + (s.consent ? "yes" : "no") +
                      ", country " + s.country);
    for (const auto& [key, slot] : s.slots)
        engine::Log::Info(std::string("Mediation debugger: ") +
                          KindName(static_cast<AdKind>(key.first)) + " " + key.second +
                          (slot.ready     ? " ready"
                           : slot.loading ? " loading"
                                          : " empty"));
    engine::Log::Info("Mediation debugger: fill " + std::to_string(s.faults.fillRate) +
                      ", latency " + std::to_string(s.faults.loadLatencySeconds) +
                      " s, load failures " + std::to_string(s.faults.loadFailureRate) +
                      ", show failures " + std::to_string(s.faults.showFailureRate) + ", cancels " +
                      std::to_string(s.faults.cancelRate));
}

void AdNetwork::Update() {
    auto state = _state;  // a handler may destroy the network
    const double now = state->now();
    // Only what is due now, in the order it was queued; what a handler queues waits
    // for the next frame.
    std::vector<std::function<void()>> batch;
    // Due calls are moved out before any of them runs, because handlers add to `due` and that
    // would invalidate the iterator.
    for (auto it = state->due.begin(); it != state->due.end();) {
        if (it->at <= now) {
            batch.push_back(std::move(it->run));
            it = state->due.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& run : batch) {
        // The local copy is then the only owner left, so the rest of the batch is dropped.
        if (state.use_count() == 1) return;  // the network went away in a handler
        run();
    }
}

// Affects later loads and shows; a load already under way keeps the outcome and latency it was
// given.
void AdNetwork::SetFaults(const AdNetworkFaults& faults) { _state->faults = faults; }
const AdNetworkFaults& AdNetwork::Faults() const { return _state->faults; }
void AdNetwork::SetTiming(const AdScreenTiming& timing) { _state->timing = timing; }
void AdNetwork::SetClickUrl(std::string url) { _state->clickUrl = std::move(url); }
// The rate is read when an ad is shown, so a change also applies to ads already loaded.
void AdNetwork::SetEcpm(AdKind kind, double dollarsPerThousand) {
    _state->ecpm[static_cast<int>(kind)] = dollarsPerThousand;
}
int AdNetwork::LoadRequests(AdKind kind) const {
    return _state->loadRequests[static_cast<int>(kind)];
}

}  // namespace sdk
