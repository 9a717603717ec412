// Mesh files: whatever their spacing and number forms, a mesh reads exactly as a
// general JSON reading of the file says; broken files keep their error wording; and
// a mesh loaded again comes from memory until its file changes.
#include "engine/core/mesh_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/content_error.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The mesh as plain JSON reading gives it (numbers through the JSON library's own
// conversion to float).
MeshData ReadWithJson(const std::string& text) {
    // parse throws on malformed text, and the lookups below need "vertices" and "indices" to be
    // there, so only well-formed mesh documents may be passed in.
    const auto doc = nlohmann::json::parse(text);
    MeshData m;
    for (const auto& v : doc["vertices"]) {
        // A vertex is eight numbers in a fixed order: 0 to 2 position, 3 to 5 normal, 6 and 7
        // texture coordinates.
        m.positions.emplace_back(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        m.normals.emplace_back(v[3].get<float>(), v[4].get<float>(), v[5].get<float>());
        m.uvs.emplace_back(v[6].get<float>(), v[7].get<float>());
    }
    for (const auto& i : doc["indices"]) m.indices.push_back(i.get<std::uint32_t>());
    return m;
}

// Bit for bit: a -0 that should be 0 counts as a difference.
template <typename V>
bool SameBits(const std::vector<V>& a, const std::vector<V>& b) {
    // The sizes are compared first so that memcmp stays inside both buffers, and empty vectors
    // skip it because their data() may be null. Comparing with == would let -0.0 pass for 0.0.
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(V)) == 0);
}

// Uses EXPECT rather than ASSERT, so one run reports every array that differs. Bounds are not
// compared, since the JSON reading leaves them unset.
void ExpectSameMesh(const MeshData& got, const MeshData& want) {
    EXPECT_TRUE(SameBits(got.positions, want.positions));
    EXPECT_TRUE(SameBits(got.normals, want.normals));
    EXPECT_TRUE(SameBits(got.uvs, want.uvs));
    EXPECT_EQ(got.indices, want.indices);
}

TEST(MeshFile, ReadsAsTheJsonSaysInEveryForm) {
    const std::string tri = R"("indices": [0, 1, 2])";
    // Numbers where a shortcut would show. The JSON library reads -0 as the integer 0 and so gives
    // +0, while -0.0 keeps its sign. 16777217 is 2^24 + 1, which a float can't hold.
    // 3.4028235677973366e38 lies so close to the midpoint between the largest float and 2^128 that
    // going through double can round differently from going straight to float. 1e-46 is too small
    // for a float and becomes 0.
    const std::string three =
        R"([-7, 40, -20, 0, 1, 0, 0.2656, 0.9531], [1e-05, -0, 2.5E+2, -0.0, 1.0, 0, 0.1, 0.3333333333333333],
           [16777217, -16777219, 123456789012, 0.1e1, 3.4028235677973366e38, 1e-46, 0.5, 0.25])";
    const std::vector<std::string> documents = {
        // As the tools write them: one vertex per line, or all on one.
        "{\n \"vertices\": [\n  " + three + "\n ],\n " + tri + "\n}\n",
        "{\"vertices\":[" + three + "]," + tri + "}",
        // Tabs, carriage returns, keys the other way round.
        "\r\n\t{ " + tri + " ,\r\n\t\"vertices\" :\t[ " + three + " ] }\t",
        // Whatever else a file may hold is read the general way.
        "{\"name\": \"road\", \"vertices\": [" + three + "], " + tri + "}",
        "{\"vert\\u0069ces\": [" + three + "], " + tri + "}",
        "{\"vertices\": [], \"indices\": []}",
    };
    for (const std::string& text : documents) {
        SCOPED_TRACE(text);
        ExpectSameMesh(ParseMesh(text, "test.json"), ReadWithJson(text));
    }
    // The bounds have no counterpart in the JSON reading, so they are checked against literals.
    // Each component is taken on its own: the lowest x comes from the first vertex, the lowest y
    // from the third.
    const MeshData m = ParseMesh(documents[0], "test.json");
    EXPECT_EQ(m.boundsMin, glm::vec3(-7.0f, -16777219.0f, -20.0f));
    EXPECT_EQ(m.boundsMax, glm::vec3(16777217.0f, 40.0f, 123456789012.0f));
}

TEST(MeshFile, TheGameMeshesReadAsTheJsonSays) {
    for (const char* path :
         {"Meshes/Tracks/Level 1/Road 1", "Meshes/Cars/Citroen", "Meshes/Wheels/Classic"}) {
        SCOPED_TRACE(path);
        std::ifstream in(fs::path(SM_ASSET_DIR) / "Resources" / (std::string(path) + ".json"));
        std::stringstream text;
        text << in.rdbuf();
        // A file that can't be opened leaves the text empty; stopping here reports that instead of
        // a parse error.
        ASSERT_FALSE(text.str().empty());
        const MeshData m = ParseMesh(text.str(), path);
        ExpectSameMesh(m, ReadWithJson(text.str()));
        // Two empty meshes would also compare equal, so the mesh must hold something.
        EXPECT_GT(m.indices.size(), 0u);
    }
}

TEST(MeshFile, ABrokenFileSaysWhatIsWrongWithIt) {
    const std::string v = "[0, 0, 0, 0, 1, 0, 0, 0]";
    // Each entry pairs a text with a part of the message it must cause. -0 and 0.0 equal the valid
    // index 0 but are refused for their form, and 4294967296 is 2^32, which would wrap to 0 in 32
    // bits. In the last text the eighth number starts at column 37.
    const struct {
        std::string text;
        std::string says;
    } cases[] = {
        {"{\"vertices\": [" + v + "], \"indices\": [0, 0, 0]", "malformed JSON"},
        {"{\"vertices\": [" + v + "], \"indices\": [0, 0, 0]} x", "malformed JSON"},
        {"{\"vertices\": [" + v + "]}", "a mesh needs \"vertices\" and \"indices\" arrays"},
        {"{\"vertices\": [[0, 0, 0]], \"indices\": []}", "vertices[0]: expected 8 numbers"},
        {"{\"vertices\": [[0, 0, 0, 0, 1, 0, 0, \"a\"]], \"indices\": []}",
         "vertices[0]: expected numbers"},
        {"{\"vertices\": [" + v + "], \"indices\": [0, 0]}",
         "indices: not a whole number of triangles"},
        {"{\"vertices\": [" + v + "], \"indices\": [0, 0, 1]}", "indices[2]: not a vertex index"},
        {"{\"vertices\": [" + v + "], \"indices\": [0, 0, -0]}", "indices[2]: not a vertex index"},
        {"{\"vertices\": [" + v + "], \"indices\": [0, 0, 0.0]}", "indices[2]: not a vertex index"},
        {"{\"vertices\": [" + v + "], \"indices\": [0, 0, 4294967296]}",
         "indices[2]: not a vertex index"},
        {"{\"vertices\": [[0, 0, 0, 0, 1, 0, 0, 01]], \"indices\": []}", "malformed JSON"},
        {"{\"vertices\": [[0, 0, 0, 0, 1, 0, 0, 1.]], \"indices\": []}", "malformed JSON"},
        {"{\"vertices\": [[0, 0, 0, 0, 1, 0, 0, +1]], \"indices\": []}", "malformed JSON"},
        {"{\"vertices\": [[0, 0, 0, 0, 1, 0, 0, 1e999]], \"indices\": []}",
         "line 1, column 37: a number is out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParseMesh(c.text, "Resources/Meshes/Bad.json");
            // ADD_FAILURE doesn't leave the test, so the remaining cases still run.
            ADD_FAILURE() << "read without an error";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("Resources/Meshes/Bad.json"), std::string::npos);
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(MeshFile, ALoadedMeshComesFromMemoryUntilItsFileChanges) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("sm-meshes-" + std::to_string(::getpid()));
    fs::create_directories(root / "Resources" / "Meshes");
    const fs::path file = root / "Resources" / "Meshes" / "Ramp.json";
    const auto write = [&](float y) {
        // The temporary stream closes at the end of the statement, so the whole text is on disk
        // before the next LoadMesh.
        std::ofstream(file) << "{\"vertices\": [[0, " << y
                            << ", 0, 0, 1, 0, 0, 0]], \"indices\": [0, 0, 0]}";
    };
    write(1.5f);
    Engine e{EngineOptions{.assetDir = root.string()}};
    const auto first = LoadMesh("Meshes/Ramp");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->positions[0].y, 1.5f);
    EXPECT_EQ(first->name, "Meshes/Ramp");
    // Compares the pointers, not the contents: a second reading would give an equal mesh at
    // another address.
    EXPECT_EQ(LoadMesh("Meshes/Ramp"), first) << "the same mesh, not read again";

    write(22.25f);  // a new picture of the ramp, and a longer file
    const auto second = LoadMesh("Meshes/Ramp");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->positions[0].y, 22.25f);
    EXPECT_EQ(first->positions[0].y, 1.5f) << "whoever holds the old mesh keeps it";

    fs::remove(file);
    // Having been loaded before doesn't help: once the file is gone the result is null, not the
    // remembered mesh.
    EXPECT_EQ(LoadMesh("Meshes/Ramp"), nullptr);
    fs::remove_all(root);
}

}  // namespace
}  // namespace engine
