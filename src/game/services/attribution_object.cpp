/*
 * Passes the app token from the current settings and the fixed environment name to the attribution
 * SDK.
 */
#include "game/services/attribution_object.h"

#include "game/services/service_settings.h"
#include "sdk/attribution/attribution_sdk.h"

SM_DEFINE_COMPONENT(AttributionObject) {}

void AttributionObject::Initialize() {
    sdk::AttributionSdk::Initialize(ServiceSettings::Current().attributionAppToken, Environment);
}
