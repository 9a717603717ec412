/*
 * Turns the preset asset into a list of Biom values and converts biome types to and from their
 * names. Load starts each entry from the struct's defaults and overwrites just the values it can
 * read, so a sparse entry is still complete. The same name table serves the asset, the scene codec
 * and log texts. A name it does not hold becomes a value outside the enum instead of stopping the
 * load.
 */
#include "game/world/biom_settings.h"

#include "engine/base/log.h"
#include "engine/core/content_error.h"
#include "engine/core/resources.h"

namespace {
// The position in this list is the enum's number, so the order must match BiomType and the bound
// of 4 used in the lookups.
constexpr const char* kNames[] = {"Default", "Clouds", "City", "Space"};
constexpr BiomType kUnknown = static_cast<BiomType>(-1);

// All or nothing: a missing key, fewer than three elements or a non-number among the first three
// returns the whole fallback. Elements past the third are ignored.
glm::vec3 Vec3(const nlohmann::json& j, const char* key, glm::vec3 fallback) {
    if (!j.contains(key) || !j[key].is_array() || j[key].size() < 3) return fallback;
    for (int i = 0; i < 3; ++i)
        if (!j[key][i].is_number()) return fallback;
    return {j[key][0].get<float>(), j[key][1].get<float>(), j[key][2].get<float>()};
}
float Float(const nlohmann::json& j, const char* key, float fallback) {
    return j.contains(key) && j[key].is_number() ? j[key].get<float>() : fallback;
}
}  // namespace

std::optional<BiomType> BiomTypeFromName(const std::string& name) {
    for (int i = 0; i < 4; ++i)
        if (name == kNames[i]) return static_cast<BiomType>(i);
    return std::nullopt;
}

const char* BiomTypeName(BiomType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < 4 ? kNames[i] : "unknown";
}

// The pointer leads into _bioms, so it must not outlive this object or be kept across an Add,
// which may move the elements.
const BiomSettings::Biom* BiomSettings::GetBiom(BiomType type) const {
    for (const Biom& b : _bioms)
        if (b.biomType == type) return &b;
    return nullptr;
}

BiomSettings BiomSettings::Load(const std::string& resourcePath) {
    BiomSettings settings;
    nlohmann::json doc;
    try {
        doc = engine::Resources::LoadJson(resourcePath);
    } catch (const engine::ContentError& e) {
        engine::Log::Error(std::string("Biome presets: ") + e.what());
        return settings;
    }
    // A document that isn't a JSON object ends here too, since contains() is false for it.
    if (!doc.contains("_bioms") || !doc["_bioms"].is_array()) {
        engine::Log::Error("Biome presets: \"" + resourcePath + "\" has no \"_bioms\" list.");
        return settings;
    }
    for (const auto& j : doc["_bioms"]) {
        // Entries that aren't objects are skipped without a log line, and the rest still load.
        if (!j.is_object()) continue;
        Biom b;
        if (j.contains("BiomType")) {
            const auto& t = j["BiomType"];
            // A number is taken as it is, with no range check. An entry without BiomType keeps
            // Default.
            if (t.is_number_integer())
                b.biomType = static_cast<BiomType>(t.get<int>());
            else if (t.is_string())
                b.biomType = BiomTypeFromName(t.get<std::string>()).value_or(kUnknown);
        }
        if (j.contains("Skybox") && j["Skybox"].is_object()) {
            const auto& s = j["Skybox"];
            BiomSky& sky = b.skybox;
            sky.top = Vec3(s, "top", sky.top);
            sky.horizon = Vec3(s, "horizon", sky.horizon);
            sky.bottom = Vec3(s, "bottom", sky.bottom);
            sky.exponent = Float(s, "exponent", sky.exponent);
            sky.clouds = Float(s, "clouds", sky.clouds);
            sky.cloudColor = Vec3(s, "cloudColor", sky.cloudColor);
            sky.stars = Float(s, "stars", sky.stars);
            sky.sunGlow = Float(s, "sunGlow", sky.sunGlow);
            sky.rotation = Float(s, "rotation", sky.rotation);
            sky.fog = s.value("fog", false);
            sky.fogColor = Vec3(s, "fogColor", sky.fogColor);
            sky.fogStart = Float(s, "fogStart", sky.fogStart);
            sky.fogEnd = Float(s, "fogEnd", sky.fogEnd);
        }
        // Exactly four elements are needed. If one of the first three isn't a number, the default
        // colour stays while the fourth is still read: [1, "x", 0, 0.5] gives (0.45, 0.45, 0.45,
        // 0.5).
        if (j.contains("AmbientLight") && j["AmbientLight"].is_array() &&
            j["AmbientLight"].size() == 4) {
            const glm::vec3 rgb = Vec3(j, "AmbientLight", glm::vec3(b.ambientLight));
            b.ambientLight = glm::vec4(
                rgb, j["AmbientLight"][3].is_number() ? j["AmbientLight"][3].get<float>() : 1.0f);
        }
        b.ambientIntensity = Float(j, "AmbientIntensity", b.ambientIntensity);
        b.lightAngles = Vec3(j, "LightAngles", b.lightAngles);
        b.sunColor = Vec3(j, "SunColor", b.sunColor);
        // Entries of the same type are all kept in file order. That order decides which one
        // GetBiom finds and which is the table's first.
        settings._bioms.push_back(b);
    }
    return settings;
}

namespace engine {
void FieldCodec<BiomType>::Read(BiomType& v, const Json& j, LoadContext& ctx) {
    if (j.is_number_integer()) {
        v = static_cast<BiomType>(j.get<int>());
        return;
    }
    if (!j.is_string()) ctx.Fail("expected a biome name or number, got " + detail::JsonKind(j));
    const auto type = BiomTypeFromName(j.get<std::string>());
    if (!type)
        engine::Log::Warning("Unknown biome \"" + j.get<std::string>() + "\" in " + ctx.file +
                             "; the first preset is used.");
    v = type.value_or(kUnknown);
}
// Types are saved by name even if they were read as numbers: 2 comes back as "City". A value
// outside the names is saved as "unknown", which reads back as kUnknown.
Json FieldCodec<BiomType>::Write(const BiomType& v, const SaveContext&) { return BiomTypeName(v); }
}  // namespace engine
