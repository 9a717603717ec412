#pragma once
// The consent flow's step that configures the consent service and starts its
// initialisation. The service's ready status and any initialisation error land in the
// flow's shared context, for the steps after it.
#include "sdk/consent/base_step.h"

class InitStep : public sdk::BaseStep {
  public:
    static constexpr int InitTimeoutMs = 10000;
    static constexpr int RequestTimeoutMs = 10000;

    bool IsStepReadyToDo(const sdk::ConsentContext& context) const override;
    // Complete once the initialisation has been asked for (not when it has finished).
    std::shared_ptr<sdk::StepTask> DoStep(const sdk::ConsentFlowSettings& settings,
                                          const sdk::ConsentTexts& texts,
                                          sdk::ConsentContext& context) override;

    // The log line of a received status.
    static std::string StatusLine(const sdk::ConsentStatus& status);
};
