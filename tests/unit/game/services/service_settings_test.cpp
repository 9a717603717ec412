// The build settings of the services: good entries are taken, and each missing or
// malformed one falls back to its default with exactly one warning naming it.
#include "game/services/service_settings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"

namespace {

// The document both tests start from, which must read without a single warning. Only then does a
// warning in the second test belong to the entry that was changed.
nlohmann::json Good() {
    nlohmann::json doc = nlohmann::json::parse(R"({
      "remoteConfigUrl": "http://127.0.0.1:8080/config", "termsUrl": "https://a.example/terms", "privacyUrl": "https://a.example/privacy",
      "storeUrl": "https://a.example/store", "internetProbeUrl": "", "adClickUrl": "https://a.example/ad",
      "adSdkKey": "KEY",
      "interstitialAdUnitId": "0123456789abcdef", "rewardedAdUnitId": "FEDCBA9876543210",
      "consentSettingsId": "id", "attributionAppToken": "token", "debugPanel": false,
      "ads": {"fillRate": 0.5, "loadLatencySeconds": 2, "loadFailureRate": 0.1, "showFailureRate": 0.2,
              "cancelRate": 0.3, "interstitialSeconds": 9, "interstitialCloseAfter": 4, "rewardedSeconds": 14,
              "seed": 7, "countryCode": "FR"},
      "consent": {"consentRegion": false, "countryCode": "US", "initLatencySeconds": 1, "initFailure": true,
                  "screenFailure": true},
      "gamingServicesFailure": ""
    })");
    // Replaces the short "KEY" with one of the required length, 84 + 2 = 86 characters. The last
    // two are the ones that set URL-safe Base64 apart from the ordinary alphabet, so they are
    // shown to be accepted too.
    doc["adSdkKey"] = std::string(84, 'A') + "-_";
    return doc;
}

// Counts over the whole kept log, so a caller has to clear the lines before the read it wants to
// measure.
int Warnings() {
    int n = 0;
    for (const auto& line : engine::Log::Lines())
        if (line.level == engine::LogLevel::Warning) ++n;
    return n;
}

TEST(ServiceSettings, AGoodFileIsTakenAsItIsWithoutAWarning) {
    engine::Log::SetEcho(false);
    engine::Log::ClearLines();
    const ServiceSettings s = ServiceSettings::Read(Good());
    EXPECT_EQ(Warnings(), 0);
    EXPECT_EQ(s.storeUrl, "https://a.example/store");
    EXPECT_EQ(s.remoteConfigUrl, "http://127.0.0.1:8080/config");
    EXPECT_EQ(s.rewardedAdUnitId, "FEDCBA9876543210");
    EXPECT_EQ(s.adFaults.fillRate, 0.5);
    EXPECT_EQ(s.adFaults.cancelRate, 0.3);
    EXPECT_EQ(s.adTiming.rewardedSeconds, 14.0f);
    EXPECT_EQ(s.adSeed, 7u);
    EXPECT_EQ(s.adCountryCode, "FR");
    EXPECT_FALSE(s.consentFaults.consentRegion);
    EXPECT_TRUE(s.consentFaults.screenFailure);
}

// Changes one entry of the good document at a time and expects one warning, which shows that a bad
// entry does not disturb its neighbours.
TEST(ServiceSettings, EachBadEntryTakesItsDefaultWithOneWarningNamingIt) {
    struct Case {
        // A JSON pointer such as "/ads/fillRate"; the warning names the same entry with a dot,
        // "ads.fillRate".
        const char* pointer;   // where in the document
        nlohmann::json value;  // null: the entry is removed
        const char* warning;
    };
    // The values fail on a single point where they can: "0123456789abcdeg" has the right 16
    // characters and only its last is no hexadecimal digit, and the terms address begins well but
    // contains a line break. Replacing all of "ads" by 3 must give one warning for the object, not
    // one for each entry inside it.
    const Case cases[] = {
        {"/storeUrl", "javascript:alert(1)",
         "settings.json: \"storeUrl\" is not a web address; using the default."},
        {"/termsUrl", "https://a.example/\nterms",
         "settings.json: \"termsUrl\" is not a web address; using the default."},
        {"/privacyUrl", nullptr, "settings.json: \"privacyUrl\" is missing; using the default."},
        {"/internetProbeUrl", 42,
         "settings.json: \"internetProbeUrl\" is not a text; using the default."},
        {"/adSdkKey", "short",
         "settings.json: \"adSdkKey\" is not 86 URL-safe Base64 characters; using the default."},
        {"/interstitialAdUnitId", "0123456789abcdeg",
         "settings.json: \"interstitialAdUnitId\" is not 16 hexadecimal digits; using the "
         "default."},
        {"/ads/fillRate", 1.5,
         "settings.json: \"ads.fillRate\" is outside 0 to 1; using the default."},
        {"/ads/loadLatencySeconds", -1,
         "settings.json: \"ads.loadLatencySeconds\" is outside 0 to 600; using the default."},
        {"/ads/cancelRate", "often",
         "settings.json: \"ads.cancelRate\" is not a number; using the default."},
        {"/ads/seed", -3,
         "settings.json: \"ads.seed\" is not a whole number from 0 up; using the default."},
        {"/consent/consentRegion", "yes",
         "settings.json: \"consent.consentRegion\" is not true or false; using the default."},
        {"/ads", 3, "settings.json: \"ads\" is not an object; using the default."},
    };
    // Compared against a default-built object, so most default values need not be repeated here.
    const ServiceSettings defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        engine::Log::ClearLines();
        nlohmann::json doc = Good();
        const nlohmann::json::json_pointer at(c.pointer);
        // Null means removal here, so the table cannot hold a case whose entry is a literal null.
        // The entry is erased through its parent: for "/privacyUrl" that is the whole document and
        // the key "privacyUrl".
        if (c.value.is_null())
            doc[at.parent_pointer()].erase(at.back());
        else
            doc[at] = c.value;
        const ServiceSettings s = ServiceSettings::Read(doc);
        // The count and the text are needed together: the count alone would accept a warning about
        // another entry, and the text alone would accept further warnings beside it.
        EXPECT_EQ(Warnings(), 1);
        EXPECT_TRUE(engine::Log::Contains(c.warning, engine::LogLevel::Warning));
        const std::string key = c.pointer;
        // Five of the cases also check the value that was read; the others check the warning
        // alone. The consent region is a telling one, as the good document says false and the
        // default is true.
        if (key == "/storeUrl") EXPECT_EQ(s.storeUrl, defaults.storeUrl);
        if (key == "/adSdkKey") EXPECT_EQ(s.adSdkKey, "");
        if (key == "/ads/fillRate") EXPECT_EQ(s.adFaults.fillRate, defaults.adFaults.fillRate);
        if (key == "/ads") EXPECT_EQ(s.adFaults.cancelRate, defaults.adFaults.cancelRate);
        if (key == "/consent/consentRegion") EXPECT_TRUE(s.consentFaults.consentRegion);
    }
}

}  // namespace
