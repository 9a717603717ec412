#pragma once
// The biome presets: the sky, ambient light and sun angles a level of each kind wears.
// The table is a data asset ("Settings/BiomSettings").
#include <optional>
#include <string>
#include <vector>

#include "engine/base/maths.h"
#include "engine/core/reflection.h"

enum class BiomType { Default = 0, Clouds = 1, City = 2, Space = 3 };

// A biome's name as the content writes it ("Clouds"); nullopt for an unknown one.
std::optional<BiomType> BiomTypeFromName(const std::string& name);
const char* BiomTypeName(BiomType type);

// The sky a biome draws: a gradient with clouds, stars and a glow toward the sun.
struct BiomSky {
    glm::vec3 top{0.25f, 0.5f, 0.9f};
    glm::vec3 horizon{0.75f, 0.87f, 1.0f};
    glm::vec3 bottom{0.55f, 0.6f, 0.65f};
    float exponent = 1.0f;
    float clouds = 0.0f;
    glm::vec3 cloudColor{1.0f};
    float stars = 0.0f;
    float sunGlow = 0.0f;
    float rotation = 0.0f;
    bool fog = false;
    glm::vec3 fogColor{0.75f, 0.85f, 0.95f};
    float fogStart = 150.0f;
    float fogEnd = 900.0f;
};

class BiomSettings {
  public:
    struct Biom {
        BiomType biomType = BiomType::Default;
        BiomSky skybox;
        glm::vec4 ambientLight{0.45f, 0.45f, 0.45f, 1.0f};
        float ambientIntensity = 1.0f;
        glm::vec3 lightAngles{50.0f, -30.0f, 0.0f};
        glm::vec3 sunColor{1.0f, 0.97f, 0.9f};
    };

    static inline const std::string ResourcePath = "Settings/BiomSettings";

    // The table in the asset; empty (with an error line) when it is missing or broken.
    static BiomSettings Load(const std::string& resourcePath = ResourcePath);

    // The first preset of that type, or null.
    const Biom* GetBiom(BiomType type) const;
    const std::vector<Biom>& Bioms() const { return _bioms; }
    void Add(const Biom& biom) { _bioms.push_back(biom); }

  private:
    std::vector<Biom> _bioms;
};

// Biome types in scene files: a name ("City") or its number. An unknown name reads as
// an out-of-range value, with a warning, and the level falls back to the first preset.
namespace engine {
template <>
struct FieldCodec<BiomType> {
    static constexpr const char* kind = "biome";
    static void Read(BiomType& v, const Json& j, LoadContext& ctx);
    static Json Write(const BiomType& v, const SaveContext&);
    static void Copy(BiomType& d, const BiomType& s, const CloneContext&) { d = s; }
};
}  // namespace engine
