/*
 * Registers Probe's data fields for reflection, each under its own member name.
 */
#include "probe.h"

namespace test {
SM_DEFINE_COMPONENT(Probe) {
    f("label", &Probe::label);
    f("counter", &Probe::counter);
    f("speed", &Probe::speed);
    f("target", &Probe::target);
    f("buddy", &Probe::buddy);
    f("points", &Probe::points);
}
}  // namespace test
