/*
 * Hands the configured failure text to the SDK and then starts it; an error can come back through
 * the callback or as an exception, and either way it ends as a log line.
 */
#include "game/services/gaming_services.h"

#include <exception>

#include "game/services/service_settings.h"
#include "sdk/gaming/gaming_services_sdk.h"

SM_DEFINE_COMPONENT(GamingServices) {}

void GamingServices::Awake() {
    // Set before InitializeAsync, so that this start already runs under it.
    sdk::GamingServicesSdk::SetFailure(ServiceSettings::Current().gamingServicesFailure);
    try {
        sdk::GamingServicesSdk::InitializeAsync({k_Environment}, [](const std::string& error) {
            if (error.empty())
                Log::Info("GamingServices: the gaming services were initialized successfully.");
            else
                Log::Error("GamingServices: the gaming services failed to initialize: " + error +
                           ".");
        });
    } catch (const std::exception& e) {
        Log::Error(std::string("GamingServices: the gaming services failed to initialize: ") +
                   e.what() + ".");
    }
}
