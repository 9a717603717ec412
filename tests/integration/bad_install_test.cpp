// The real program on a broken install, broken saves or a machine without a display:
// it says what is wrong in a line that names the file, key or value, and either plays
// on with a sound fallback or stops with exit code 2; it never aborts or hangs.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/store.h"
#include "support/asset_mirror.h"
#include "support/game_process.h"

namespace {

namespace fs = std::filesystem;

// A content folder whose files link to the shipped ones until a case replaces one,
// and an empty data folder.
struct Install {
    // Every damage function works through these two folders. Both sit under the test's own
    // temporary root, so nothing a case does reaches the shipped content.
    fs::path assets, data;

    // Reads the shipped file, not the copy in `assets`, so two edits of the same file do not add
    // up: the second starts again from the shipped text. A file that cannot be opened reads as an
    // empty string.
    std::string Read(const std::string& rel) const {
        std::ifstream in(fs::path(SM_ASSET_DIR) / rel, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The link has to go first. Opening it for writing would follow it and overwrite the shipped
    // file that every other test reads.
    void Write(const std::string& rel, const std::string& text) const {
        fs::remove(assets / rel);
        std::ofstream(assets / rel, std::ios::binary) << text;
    }
    // Replaces the first `from` in the shipped file with `to`.
    void Edit(const std::string& rel, const std::string& from, const std::string& to) const {
        std::string text = Read(rel);
        const auto at = text.find(from);
        // Stops the case when the shipped text no longer holds the marker; otherwise the game
        // would run on an undamaged install and the failure would point at the wrong place.
        if (at == std::string::npos) throw std::runtime_error(rel + " has no " + from);
        Write(rel, text.replace(at, from.size(), to));
    }
    void Save(const std::string& key, int value) const {
        engine::KeyValueStore::OpenFile(data / "prefs.sqlite")->SetInt(key, value);
    }
    // Puts text under a key that the game reads as a number, which Save cannot do; "abc" for the
    // coins is such a case.
    void SaveText(const std::string& key, const std::string& value) const {
        engine::KeyValueStore::OpenFile(data / "prefs.sqlite")->SetString(key, value);
    }
};

constexpr const char* CarMesh = "Resources/Meshes/Cars/Citroen.json";
constexpr const char* WheelMesh = "Resources/Meshes/Wheels/Classic.json";
constexpr const char* Catalogue = "Resources/JSONs/Car Specifications.json";

struct BadCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; all they need
    // comes through the Install argument.
    void (*damage)(const Install&);
    // 0 when the game plays on with a fallback, 2 when it refuses to start. With 0 the test also
    // demands a race line in the output.
    int exitCode;
    const char* says;  // part of the output
    int levels = 1;    // races to win before the run stops by itself
};

class BadInstall : public ::testing::TestWithParam<BadCase> {
  protected:
    void SetUp() override {
        // The process id and the case name keep cases that run in parallel out of each other's
        // folders.
        root = fs::temp_directory_path() /
               ("sm-install-" + std::to_string(::getpid()) + "-" + GetParam().name);
        // Clears what an interrupted run with the same process id may have left behind.
        fs::remove_all(root);
        install.assets = root / "assets";
        install.data = root / "data";
        // The data folder has to exist before the damage runs, because Save opens its store file
        // inside it.
        fs::create_directories(install.data);
        test_support::MirrorAssets(install.assets);
    }
    // Removes the links themselves and not the shipped files they lead to.
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
    Install install;
};

TEST_P(BadInstall, SaysWhatIsWrongAndNeverAborts) {
    const BadCase& c = GetParam();
    c.damage(install);
    test_support::GameLaunch launch;
    launch.args = {"--headless",
                   "--assets",
                   install.assets.string(),
                   "--data-dir",
                   install.data.string(),
                   "--levels",
                   std::to_string(c.levels),
                   "--seconds",
                   "600"};
    const auto run = test_support::RunGame(launch, root / "output.txt");
    // A crash or an abort ends the process by a signal and has no exit code of its own, so it is
    // checked apart from the code.
    EXPECT_EQ(run.signal, 0) << run.output;
    EXPECT_EQ(run.code, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    // The message alone does not prove a fallback: the game could print it and then quit without
    // racing.
    if (c.exitCode == 0) {
        EXPECT_NE(run.output.find("race level="), std::string::npos) << "the game played on";
    }
}

// Each name becomes part of a test name and a folder name, so it must be unique and use only
// letters, digits and underscores. Expected columns count from one: in {"x": 1e999 the number
// starts at column 7, and in {"vertices": [[1e999 at column 16.
const BadCase Cases[] = {
    {"settings_missing", [](const Install& i) { fs::remove(i.assets / "settings.json"); }, 0,
     "warning: settings.json: file not found; every service setting takes its default."},
    {"settings_garbage",
     [](const Install& i) {
         // The literal is split after \x7f because a hex escape takes every hex digit that
         // follows, and the E of ELF is one.
         i.Write("settings.json",
                 "\x7f"
                 "ELF garbage");
     },
     0, "settings.json: line 1, column 1: malformed JSON"},
    {"settings_truncated",
     [](const Install& i) { i.Write("settings.json", "{ \"remoteConfigUrl\": \""); }, 0,
     "settings.json: line 1"},
    {"car_mesh_truncated",
     [](const Install& i) { i.Write(CarMesh, i.Read(CarMesh).substr(0, 500)); }, 2,
     "error: Resources/Meshes/Cars/Citroen.json: line "},
    {"wheel_mesh_bad_index",
     [](const Install& i) { i.Edit(WheelMesh, "\"indices\": [", "\"indices\": [99999999, "); }, 2,
     "error: Resources/Meshes/Wheels/Classic.json: indices"},
    {"track_mesh_short_vertex",
     [](const Install& i) {
         // Lists the shipped folder while Edit writes to the mirrored one, so the walk is not
         // disturbed. Each file there must hold the marker, or Edit throws.
         for (const auto& f :
              fs::directory_iterator(fs::path(SM_ASSET_DIR) / "Resources/Meshes/Tracks/Level 1")) {
             const std::string rel =
                 "Resources/Meshes/Tracks/Level 1/" + f.path().filename().string();
             i.Edit(rel, "\"vertices\": [", "\"vertices\": [[0, 1],");  // two numbers, not eight
         }
     },
     2, "error: Resources/Meshes/Tracks/Level 1/"},
    {"huge_number_in_build_list",
     [](const Install& i) { i.Edit("build.json", "{", "{\"x\": 1e999, "); }, 2,
     "error: build.json: line 1, column 7: a number is out of range"},
    {"huge_number_in_scene",
     [](const Install& i) {
         // 1e999 is well-formed JSON but far beyond the largest double, about 1.8e308, so the
         // complaint is about range and not about syntax.
         i.Edit("Scenes/Level 1.json", "\"objects\"", "\"x\": 1e999, \"objects\"");
     },
     2, "error: Scenes/Level 1.json: line "},
    {"huge_number_in_catalogue",
     [](const Install& i) { i.Edit(Catalogue, "\"price\": 0", "\"price\": 1e999"); }, 2,
     "error: Resources/JSONs/Car Specifications.json: line "},
    {"huge_number_in_mesh",
     [](const Install& i) { i.Edit(CarMesh, "\"vertices\": [", "\"vertices\": [[1e999, 0],"); }, 2,
     "error: Resources/Meshes/Cars/Citroen.json: line 1, column 16: a number is out of range"},
    {"two_level_scenes_third_win",
     [](const Install& i) {
         i.Write("build.json",
                 R"({"scenes": ["Scenes/Start", "Scenes/Level 1", "Scenes/Level 2"]})");
         // Saved levels count from zero and printed ones from one: a saved 2 prints level=3, one
         // race more than the list has level scenes.
         i.Save("level", 2);
     },
     0, "race level=3 "},
    {"one_level_scene_loops",
     [](const Install& i) {
         i.Write("build.json", R"({"scenes": ["Scenes/Start", "Scenes/Level 1"]})");
         // A saved 1 prints level=2 although only one level scene exists. The same step of one
         // explains the top of the accepted range: 2147483646 prints as 2147483647, the largest
         // int.
         i.Save("level", 1);
     },
     0, "race level=2 "},
    {"start_scene_only",
     [](const Install& i) { i.Write("build.json", R"({"scenes": ["Scenes/Start"]})"); }, 2,
     "error: build.json: scenes: the build list needs the start scene and at least one level "
     "scene"},
    {"level_scene_without_objects",
     [](const Install& i) { i.Write("Scenes/Level 1.json", R"({"objects": []})"); }, 2,
     "error: Scenes/Level 1.json: objects: a level scene needs an object with a Game component"},
    {"saved_level_negative", [](const Install& i) { i.Save("level", -5); }, 0, "race level=1 "},
    {"saved_level_int_min", [](const Install& i) { i.Save("level", INT_MIN); }, 0,
     "Saved \"level\" is -2147483648, outside 0 to 2147483646; the game uses 0 instead"},
    {"saved_level_int_max", [](const Install& i) { i.Save("level", INT_MAX); }, 0,
     "race level=2147483647 "},
    {"coins_near_int_max", [](const Install& i) { i.Save("coins", 2147483640); }, 0,
     "coins=2147483647"},
    {"coins_as_text", [](const Install& i) { i.SaveText("coins", "abc"); }, 0,
     "Store value \"coins\" holds the text 'abc', not an integer; read as 0 instead"},
    {"coins_negative", [](const Install& i) { i.Save("coins", -70); }, 0,
     "Saved \"coins\" is -70, outside 0 to 2147483647; the game uses 0 instead"},
    {"analytics_file_unwritable",
     [](const Install& i) { fs::create_directories(i.data / "analytics.jsonl"); }, 0,
     "analytics.jsonl\" cannot be written"},
};

// Names each test after its case instead of its index, so a failure or a filter shows which damage
// was done.
INSTANTIATE_TEST_SUITE_P(Cases, BadInstall, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A windowed start where there is no display says so and how to play instead, rather
// than running a game nobody can see; a driver asked for by name is still taken.
TEST(NoDisplay, AWindowedStartSaysToPlayHeadless) {
    const fs::path root =
        fs::temp_directory_path() / ("sm-nodisplay-" + std::to_string(::getpid()));
    fs::create_directories(root);
    test_support::GameLaunch launch;
    launch.args = {"--data-dir", (root / "data").string(), "--seconds", "1"};
    // None of the three gets a value, so a desktop session on the machine running the tests does
    // not lend the game its display.
    launch.env = {{"DISPLAY", std::nullopt},
                  {"WAYLAND_DISPLAY", std::nullopt},
                  {"SDL_VIDEODRIVER", std::nullopt}};
    const auto plain = test_support::RunGame(launch, root / "plain.txt");
    EXPECT_EQ(plain.code, 2) << plain.output;
    EXPECT_NE(plain.output.find("No display was found"), std::string::npos) << plain.output;
    EXPECT_NE(plain.output.find("--headless plays in a terminal"), std::string::npos)
        << plain.output;

    // The launch is reused with both display variables still unset, so the named driver is the
    // only difference between the two runs.
    launch.env["SDL_VIDEODRIVER"] = "offscreen";
    const auto asked = test_support::RunGame(launch, root / "asked.txt");
    EXPECT_EQ(asked.code, 0) << asked.output;
    fs::remove_all(root);
}

// A configuration server on this machine that takes 50 ms: a headless run (whose
// clock races ahead of the wall) still activates its values.
TEST(RemoteConfigServer, AHeadlessRunActivatesARealAnswer) {
    const fs::path root = fs::temp_directory_path() / ("sm-remote-" + std::to_string(::getpid()));
    fs::remove_all(root);
    test_support::MirrorAssets(root / "assets");
    httplib::Server server;
    // One request per connection, so no idle connection holds a server thread when the server is
    // told to stop.
    server.set_keep_alive_max_count(1);
    server.Get("/config", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        res.set_content(R"({"level_reward_mult": "2"})", "application/json");
    });
    // Binding before the thread starts gives the port for the settings file and lets the game
    // connect at once. The system picks a free port, so parallel runs do not collide.
    const int port = server.bind_to_any_port("127.0.0.1");
    // Has to come before the thread exists: a failed ASSERT returns from the test, and destroying
    // a thread that is still joinable ends the whole process.
    ASSERT_GT(port, 0);
    std::thread serving([&] { server.listen_after_bind(); });
    // The mirrored file is a link, so it is removed before writing, as in Install::Write.
    fs::remove(root / "assets" / "settings.json");
    std::ofstream(root / "assets" / "settings.json")
        << R"({"remoteConfigUrl": "http://127.0.0.1:)" << port << R"(/config"})";
    test_support::GameLaunch launch;
    launch.args = {"--headless",
                   "--assets",
                   (root / "assets").string(),
                   "--data-dir",
                   (root / "data").string(),
                   "--levels",
                   "1"};  // no --seconds: the wait for the answer runs virtual seconds by
    const auto run = test_support::RunGame(launch, root / "output.txt");
    // The serving thread stays inside listen_after_bind until the stop, so joining first would
    // wait forever. Both come before the checks, while the server the thread refers to is still
    // alive.
    server.stop();
    serving.join();
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("Remote data loaded and ready for use."), std::string::npos)
        << run.output;
    // The first message shows that an answer was taken; this one shows that the server's own value
    // arrived with it.
    EXPECT_NE(run.output.find("level_reward_mult : 2"), std::string::npos) << run.output;
    fs::remove_all(root);
}

}  // namespace
