/*
 * Supplies the definitions of the two components the car fixture declares.
 */
#include "car_fixture.h"

namespace car_test {
SM_DEFINE_COMPONENT(TestDriver) {}
SM_DEFINE_COMPONENT(StepHook) {}
}  // namespace car_test
