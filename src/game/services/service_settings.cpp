/*
 * Turns settings.json into one cached ServiceSettings. Current loads the file on first use, Read
 * goes through it entry by entry with Section, and the stored override then changes the result;
 * Reset drops the cache so that the next Current starts over. Read begins with a struct full of
 * defaults, and the Section readers change a value only after its checks pass, so a bad entry
 * leaves the default in place.
 */
#include "game/services/service_settings.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/base/log.h"
#include "engine/core/content_error.h"
#include "engine/core/resources.h"
#include "engine/net/url_opener.h"
#include "sdk/ads/ad_network.h"

namespace {

// A function-local static, so the cache is constructed on first use, whatever the order in which
// other statics are set up.
std::optional<ServiceSettings>& Cached() {
    static std::optional<ServiceSettings> cached;
    return cached;
}

std::function<void(ServiceSettings&)>& Override() {
    static std::function<void(ServiceSettings&)> override;
    return override;
}

// Expects the full dotted name: a fillRate of 1.5 under ads is logged as "ads.fillRate" is outside
// 0 to 1.
void Warn(const std::string& key, const std::string& why) {
    engine::Log::Warning("settings.json: \"" + key + "\" " + why + "; using the default.");
}

// One section of the document (the root, or an object under it), named for warnings.
class Section {
  public:
    // Keeps only a pointer into the document, which has to outlive the section.
    Section(const engine::Json* doc, std::string prefix) : _doc(doc), _prefix(std::move(prefix)) {}

    Section Child(const std::string& key) const {
        const std::string name = _prefix + key;
        if (!Has(key)) {
            Warn(name, "is missing");
            // The null document makes every read in this section return quietly, so a missing
            // section costs one warning and not one for each of its entries.
            return {nullptr, name + "."};
        }
        if (!(*_doc)[key].is_object()) {
            Warn(name, "is not an object");
            return {nullptr, name + "."};
        }
        return {&(*_doc)[key], name + "."};
    }

    // A text that `valid` accepts (an empty text stays empty: the feature is off).
    void Text(const std::string& key, std::string& out, bool (*valid)(const std::string&),
              const char* what) const {
        const engine::Json* v = Value(key);
        if (!v) return;
        if (!v->is_string()) return Warn(_prefix + key, "is not a text");
        const std::string text = v->get<std::string>();
        // An empty text skips the check and replaces the default: an empty countryCode under ads
        // overwrites "DE".
        if (!text.empty() && valid && !valid(text))
            return Warn(_prefix + key, std::string("is not ") + what);
        out = text;
    }
    void Number(const std::string& key, double& out, double min, double max) const {
        const engine::Json* v = Value(key);
        if (!v) return;
        if (!v->is_number()) return Warn(_prefix + key, "is not a number");
        const double d = v->get<double>();
        // Written as a negated in-range test so that NaN, which fails both comparisons, is
        // rejected too. Both limits themselves are allowed.
        if (!(d >= min && d <= max))
            return Warn(_prefix + key, "is outside " + Short(min) + " to " + Short(max));
        out = d;
    }
    void Number(const std::string& key, float& out, double min, double max) const {
        // Starts from the current value, so a rejected entry writes the same value back; float to
        // double and back is exact.
        double d = out;
        Number(key, d, min, max);
        out = static_cast<float>(d);
    }
    void Flag(const std::string& key, bool& out) const {
        const engine::Json* v = Value(key);
        if (!v) return;
        if (!v->is_boolean()) return Warn(_prefix + key, "is not true or false");
        out = v->get<bool>();
    }
    void Seed(const std::string& key, std::uint64_t& out) const {
        const engine::Json* v = Value(key);
        if (!v) return;
        // Not read through Number, since a double cannot hold every 64-bit integer above 2^53. In
        // parsed text both -1 and 1.0 fail this test.
        if (!v->is_number_unsigned()) return Warn(_prefix + key, "is not a whole number from 0 up");
        out = v->get<std::uint64_t>();
    }

  private:
    bool Has(const std::string& key) const {
        return _doc && _doc->is_object() && _doc->contains(key);
    }
    const engine::Json* Value(const std::string& key) const {
        if (!_doc) return nullptr;  // the section itself was reported
        if (!Has(key)) {
            Warn(_prefix + key, "is missing");
            return nullptr;
        }
        return &(*_doc)[key];
    }
    // Trims the six decimals of to_string: 600.000000 becomes 600, and 0.500000 becomes 0.5. The
    // zeros of 600 survive because the search stops at the point, which is removed afterwards.
    static std::string Short(double d) {
        std::string s = std::to_string(d);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    const engine::Json* _doc;
    std::string _prefix;
};

bool IsWebAddress(const std::string& s) { return engine::UrlOpener::IsWebAddress(s); }
bool IsSdkKey(const std::string& s) { return sdk::AdNetwork::IsValidSdkKey(s); }
bool IsUnitId(const std::string& s) { return ServiceSettings::IsAdUnitId(s); }
// "DE" passes, "de" and "DEU" fail. The unsigned char matters because isupper is undefined for
// most negative values.
bool IsCountry(const std::string& s) {
    return s.size() == 2 &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isupper(c); });
}
bool IsPlainText(const std::string& s) {
    // Rejects control characters such as tabs and line breaks. Bytes from 0x80 up, as in UTF-8
    // text, pass because c is unsigned; as negative signed values they would be rejected.
    return std::none_of(s.begin(), s.end(), [](unsigned char c) { return c < 0x20; });
}

}  // namespace

bool ServiceSettings::IsAdUnitId(const std::string& id) {
    return id.size() == 16 &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c); });
}

ServiceSettings ServiceSettings::Read(const engine::Json& doc) {
    ServiceSettings s;
    if (!doc.is_object()) {
        engine::Log::Warning(
            "settings.json: not a JSON object; every service setting takes its default.");
        return s;
    }
    const Section root(&doc, "");
    root.Text("remoteConfigUrl", s.remoteConfigUrl, IsWebAddress, "a web address");
    root.Text("termsUrl", s.termsUrl, IsWebAddress, "a web address");
    root.Text("privacyUrl", s.privacyUrl, IsWebAddress, "a web address");
    root.Text("storeUrl", s.storeUrl, IsWebAddress, "a web address");
    root.Text("internetProbeUrl", s.internetProbeUrl, IsWebAddress, "a web address");
    root.Text("adClickUrl", s.adClickUrl, IsWebAddress, "a web address");
    root.Text("adSdkKey", s.adSdkKey, IsSdkKey, "86 URL-safe Base64 characters");
    root.Text("interstitialAdUnitId", s.interstitialAdUnitId, IsUnitId, "16 hexadecimal digits");
    root.Text("rewardedAdUnitId", s.rewardedAdUnitId, IsUnitId, "16 hexadecimal digits");
    root.Text("consentSettingsId", s.consentSettingsId, IsPlainText, "plain text");
    root.Text("attributionAppToken", s.attributionAppToken, IsPlainText, "plain text");
    root.Flag("debugPanel", s.debugPanel);

    const Section ads = root.Child("ads");
    ads.Number("fillRate", s.adFaults.fillRate, 0, 1);
    ads.Number("loadLatencySeconds", s.adFaults.loadLatencySeconds, 0, 600);
    ads.Number("loadFailureRate", s.adFaults.loadFailureRate, 0, 1);
    ads.Number("showFailureRate", s.adFaults.showFailureRate, 0, 1);
    ads.Number("cancelRate", s.adFaults.cancelRate, 0, 1);
    ads.Number("interstitialSeconds", s.adTiming.interstitialSeconds, 1, 120);
    ads.Number("interstitialCloseAfter", s.adTiming.interstitialCloseAfter, 0, 120);
    ads.Number("rewardedSeconds", s.adTiming.rewardedSeconds, 1, 120);
    ads.Seed("seed", s.adSeed);
    ads.Text("countryCode", s.adCountryCode, IsCountry, "two capital letters");

    const Section consent = root.Child("consent");
    consent.Flag("consentRegion", s.consentFaults.consentRegion);
    consent.Text("countryCode", s.consentFaults.countryCode, IsCountry, "two capital letters");
    consent.Number("initLatencySeconds", s.consentFaults.initLatencySeconds, 0, 60);
    consent.Flag("initFailure", s.consentFaults.initFailure);
    consent.Flag("screenFailure", s.consentFaults.screenFailure);

    root.Text("gamingServicesFailure", s.gamingServicesFailure, IsPlainText, "plain text");
    return s;
}

const ServiceSettings& ServiceSettings::Current() {
    auto& cached = Cached();
    if (!cached) {
        engine::Json doc;
        try {
            doc = engine::Resources::LoadJsonFile("settings.json", "settings.json");
        } catch (const engine::ContentError& e) {  // its text names the file already
            engine::Log::Warning(std::string(e.what()) +
                                 "; every service setting takes its default.");
            doc = nlohmann::json::object();
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("settings.json: ") + e.what() +
                                 "; every service setting takes its default.");
            doc = engine::Json::object();
        }
        // After a failed load doc is an empty object, so Read is skipped and the warning above is
        // not followed by one for every entry.
        cached = doc.is_object() && !doc.empty() ? Read(doc) : ServiceSettings{};
        // Runs after the file's values are in and is not range-checked, so it has the last word.
        // The cache is already filled, so an override that calls Current does not start another
        // load.
        if (Override()) Override()(*cached);
    }
    return *cached;
}

void ServiceSettings::Reset(std::function<void(ServiceSettings&)> override) {
    // Destroys the cached struct, so references from an earlier Current must not be used any more.
    // The file is read again only at the next Current.
    Cached().reset();
    Override() = std::move(override);
}
