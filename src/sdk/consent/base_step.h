#pragma once
// One step of the consent flow. The flow asks each step in turn whether it has work
// to do and, if so, runs it and waits for the task it hands back.
#include <memory>

#include "sdk/consent/consent_types.h"

namespace sdk {

class BaseStep {
  public:
    virtual ~BaseStep() = default;
    virtual bool IsStepReadyToDo(const ConsentContext& context) const = 0;
    virtual std::shared_ptr<StepTask> DoStep(const ConsentFlowSettings& settings,
                                             const ConsentTexts& texts,
                                             ConsentContext& context) = 0;
};

}  // namespace sdk
