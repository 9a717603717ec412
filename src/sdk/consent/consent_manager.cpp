/*
 * Plays the consent service on a timed queue that Update drains. Initialize and Post add work to
 * the queue; Update runs what is due and then moves the flow on, starting a step only when the
 * previous step's task is complete. Everything lives in a shared State, which the callbacks of
 * Initialize and of the screens hold weakly, so they can outlive the manager. Decisions from the
 * screens go to the ConsentStore, and Status combines that store with the faults. Update has to be
 * called repeatedly, or neither answers nor steps move.
 */
#include "sdk/consent/consent_manager.h"

#include <deque>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "sdk/consent/consent_screens.h"

namespace sdk {

namespace {
// The purposes a decision covers.
const std::vector<std::string> Purposes = {"analytics", "personalised_ads"};

// Waits until the service has answered its initialisation, or its time-out has passed.
class WaitForStatusStep : public BaseStep {
  public:
    bool IsStepReadyToDo(const ConsentContext& context) const override {
        return context.sdk != nullptr;
    }
    std::shared_ptr<StepTask> DoStep(const ConsentFlowSettings&, const ConsentTexts&,
                                     ConsentContext& context) override {
        ConsentManager& sdk = *context.sdk;
        // With nothing configured or Initialize never called, no answer can come, so the flow goes
        // on at once instead of sitting out the time-out.
        if (!sdk.IsConfigured() || sdk.InitializeRequests() == 0) return StepTask::Completed();
        auto task = std::make_shared<StepTask>();
        Poll(sdk, context, task, sdk.Now());
        return task;
    }

  private:
    // Checks once per Update by posting itself again. It ends when the context holds a status or
    // an error; Initialize only passes its result to its callbacks, so one of them has to write it
    // into the context.
    static void Poll(ConsentManager& sdk, ConsentContext& context, std::shared_ptr<StepTask> task,
                     double since) {
        if (context.status || context.initError) {
            task->Complete();
            return;
        }
        // The clock is in seconds and the limit in milliseconds: a wait begun at 5.0 with a limit
        // of 10000 ends at 15.0.
        if ((sdk.Now() - since) * 1000.0 >= sdk.Config().initTimeoutMs) {
            sdk.FlowWarning(
                "Consent flow: no status within the init time-out; going on without it.");
            context.initError = true;
            task->Complete();
            return;
        }
        sdk.Post([&sdk, &context, task, since] { Poll(sdk, context, task, since); });
    }
};

// At first launch where the law asks for it: the consent screen, until a choice is made.
class ConsentScreenStep : public BaseStep {
  public:
    bool IsStepReadyToDo(const ConsentContext& context) const override {
        // The status is a snapshot that may be older than a decision made since, so the store is
        // asked as well.
        return context.sdk && context.status && context.status->shouldCollectConsent &&
               !context.sdk->HasDecision();
    }
    std::shared_ptr<StepTask> DoStep(const ConsentFlowSettings&, const ConsentTexts&,
                                     ConsentContext& context) override {
        auto task = std::make_shared<StepTask>();
        context.sdk->ShowConsentScreen([task] { task->Complete(); });
        return task;
    }
};
}  // namespace

struct ConsentManager::State {
    Clock now;
    ConsentStore store;
    ConsentFaults faults;
    ConsentLinks links;
    ConsentSdkConfig config;
    bool configured = false;
    bool ready = false;
    int initRequests = 0;
    // Work paired with the clock time from which it may run, kept in the order of adding, not of
    // time.
    std::deque<std::pair<double, std::function<void()>>> due;
    engine::Ref<engine::GameObject> screen;
    // The flow under way.
    std::vector<std::shared_ptr<BaseStep>> steps;
    std::size_t next = 0;
    std::shared_ptr<StepTask> current;
    ConsentFlowSettings settings;
    ConsentTexts texts;
    ConsentContext context;
    std::function<void()> flowDone;
    bool flowRunning = false;

    State(Clock c, std::optional<std::filesystem::path> folder)
        : now(std::move(c)), store(std::move(folder)) {}
};

ConsentManager::ConsentManager(Clock now, std::optional<std::filesystem::path> storeFolder)
    : _state(std::make_shared<State>(std::move(now), std::move(storeFolder))) {}

// A screen still up stays until it is answered; its answer then reaches nobody.
ConsentManager::~ConsentManager() = default;

void ConsentManager::Configure(const ConsentSdkConfig& config) {
    _state->config = config;
    _state->configured = true;
}

const ConsentSdkConfig& ConsentManager::Config() const { return _state->config; }
bool ConsentManager::IsConfigured() const { return _state->configured; }
double ConsentManager::Now() const { return _state->now(); }
bool ConsentManager::IsReady() const { return _state->ready; }
int ConsentManager::InitializeRequests() const { return _state->initRequests; }

void ConsentManager::Initialize(ReadyCallback onReady, ErrorCallback onError) {
    auto& s = *_state;
    ++s.initRequests;
    std::weak_ptr<State> weak = _state;
    // The latency is read now, but the failure and the settings identifier only when the answer
    // falls due, so a change in between still counts. The weak pointer is checked before Status()
    // uses the manager.
    s.due.emplace_back(s.now() + s.faults.initLatencySeconds, [this, weak, onReady, onError] {
        auto state = weak.lock();
        if (!state) return;
        if (state->faults.initFailure) {
            if (onError) onError("the consent service could not be reached");
            return;
        }
        if (state->config.settingsId.empty()) {
            if (onError) onError("no settings identifier");
            return;
        }
        state->ready = true;
        if (onReady) onReady(Status());
    });
}

ConsentStatus ConsentManager::Status() const {
    const auto& s = *_state;
    ConsentStatus status;
    status.isRequestLocationInEeaOrUnknown = s.faults.consentRegion;
    status.shouldCollectConsent = s.faults.consentRegion && !s.store.HasDecision();
    // Filled after a decline as well as an accept; HasGdprConsent tells the two apart.
    if (s.store.HasDecision()) status.consents = Purposes;
    status.countryCode = s.faults.countryCode;
    status.regionCode = s.faults.regionCode;
    return status;
}

// Only sets the flow up; the steps themselves run from Update. The context starts empty each time,
// so a status from an earlier flow is not carried over.
void ConsentManager::RunConsentFlow(std::vector<std::shared_ptr<BaseStep>> steps,
                                    ConsentFlowSettings settings, ConsentTexts texts,
                                    std::function<void()> done) {
    auto& s = *_state;
    s.steps = std::move(steps);
    s.next = 0;
    s.current.reset();
    s.settings = std::move(settings);
    s.texts = std::move(texts);
    s.context = ConsentContext{};
    s.context.sdk = this;
    s.flowDone = std::move(done);
    s.flowRunning = true;
}

std::vector<std::shared_ptr<BaseStep>> ConsentManager::StandardSteps() {
    return {std::make_shared<WaitForStatusStep>(), std::make_shared<ConsentScreenStep>()};
}

bool ConsentManager::HasGdprConsent() const { return _state->store.Accepted(); }
bool ConsentManager::HasDecision() const { return _state->store.HasDecision(); }
void ConsentManager::Decide(bool accepted) { _state->store.Decide(accepted); }
bool ConsentManager::IsConsentSettingsButtonRequired() const {
    return _state->faults.consentRegion;
}

void ConsentManager::ShowConsentScreen(std::function<void()> done) {
    std::weak_ptr<State> weak = _state;
    // The decision is stored before done runs, so whoever waits for the screen finds HasDecision()
    // already true.
    _state->screen = &OpenConsentScreen(_state->links, [weak, done](bool accepted) {
        if (auto state = weak.lock()) state->store.Decide(accepted);
        if (done) done();
    });
}

void ConsentManager::ShowConsentSettings(ScreenCallback done) {
    ShowSettingsScreen("同意设置", "consent settings", std::move(done));
}

void ConsentManager::ShowPrivacySettings(ScreenCallback done) {
    ShowSettingsScreen("隐私设置", "privacy settings", std::move(done));
}

void ConsentManager::ShowSettingsScreen(const std::string& title, const std::string& what,
                                        ScreenCallback done) {
    auto& s = *_state;
    // One screen at a time: a request while another is up is refused like a failed one. The
    // refusal is posted, so done does not run inside this call.
    if (s.faults.screenFailure || s.screen) {
        FlowWarning(std::string(Name) + ": the " + what + " could not be shown.");
        Post([done] {
            if (done) done(false);
        });
        return;
    }
    std::weak_ptr<State> weak = _state;
    s.screen = &OpenConsentSettingsScreen(s.links, s.store.Accepted(), title,
                                          [weak, done](std::optional<bool> d) {
                                              // Tests whether a choice was saved, not what it was:
                                              // a saved false is stored, while closing stores
                                              // nothing. Both end in done(true).
                                              if (auto state = weak.lock(); state && d)
                                                  state->store.Decide(*d);
                                              if (done) done(true);
                                          });
}

engine::GameObject* ConsentManager::ScreenShowing() const { return _state->screen.Get(); }

void ConsentManager::Post(std::function<void()> work) {
    _state->due.emplace_back(_state->now(), std::move(work));
}

void ConsentManager::Update() {
    // The local pointer keeps State alive if a callback destroys the manager; a use count of 1
    // then means that only this pointer is left.
    auto state = _state;
    const double now = state->now();
    std::vector<std::function<void()>> batch;
    // Due work is moved out first, because running it may add to the queue. What the batch posts
    // waits for a later Update, so Poll runs once per frame rather than endlessly. With a latency
    // of 0.4 from 10.0, an Update at 10.3 leaves the answer queued and one at 10.5 takes it.
    for (auto it = state->due.begin(); it != state->due.end();) {
        if (it->first <= now) {
            batch.push_back(std::move(it->second));
            it = state->due.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& run : batch) {
        if (state.use_count() == 1) return;
        run();
    }
    // The flow: one step at a time, the next once the current one's task is complete.
    while (state->flowRunning && state.use_count() > 1) {
        // A step that returned no task counts as finished. Completed and unready steps are passed
        // within the same Update; an open task stops the loop until the next one.
        if (state->current && !state->current->IsCompleted()) break;
        state->current.reset();
        if (state->next >= state->steps.size()) {
            // The flag is cleared and the callback moved out before it runs, so done may start a
            // new flow without its setup being overwritten here.
            state->flowRunning = false;
            auto done = std::move(state->flowDone);
            if (done) done();
            break;
        }
        auto step = state->steps[state->next++];
        if (!step || !step->IsStepReadyToDo(state->context)) continue;
        state->current = step->DoStep(state->settings, state->texts, state->context);
    }
}

void ConsentManager::FlowLog(const std::string& line) const { engine::Log::Info(line); }
void ConsentManager::FlowWarning(const std::string& line) const { engine::Log::Warning(line); }
void ConsentManager::FlowError(const std::string& line) const { engine::Log::Error(line); }

void ConsentManager::SetFaults(const ConsentFaults& faults) { _state->faults = faults; }
const ConsentFaults& ConsentManager::Faults() const { return _state->faults; }
void ConsentManager::SetLinks(std::string termsUrl, std::string privacyUrl) {
    _state->links = {std::move(termsUrl), std::move(privacyUrl)};
}

}  // namespace sdk
