// CPU cost of one rendered frame at the game's portrait size: a race-like scene of
// about 150 meshes, 60 UI quads and 5 labels, drawn offscreen on the software
// rasteriser and waited for, so the figure includes the GL driver's own threads.
// The same scene on the null device shows what the engine itself spends.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/camera_math.h"
#include "engine/render/mesh_primitives.h"
#include "engine/render/render_device.h"
#include "summary.h"
#include "support/heap_counter.h"

namespace {

using namespace engine::render;

// Sums the CPU time of every thread in the process, so work on other threads counts and time
// asleep does not; over an interval the result can exceed the wall time.
double ProcessCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

struct RaceScene {
    std::vector<Mesh> meshes;
    std::vector<Material> materials;
    std::vector<glm::mat4> models;
    // Parallel to models: entry i of the three lists describes one draw, with meshOf and
    // materialOf holding indices into meshes and materials. Only the add lambda appends to them,
    // which keeps their lengths equal.
    std::vector<int> meshOf, materialOf;
    Mesh skid{MeshUsage::Dynamic};
    std::shared_ptr<Texture> palette =
        std::make_shared<Texture>(256, 256, TextureFormat::Rgb8, true);
    // May come back null; RunFrames checks it before the first Frame, which dereferences it
    // unconditionally.
    std::shared_ptr<Font> font = Font::LoadDefault();
    Texture icon{64, 64};

    RaceScene() {
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                palette->SetPixel(
                    x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 90, 255});
        palette->Apply();
        icon.Fill({250, 200, 40, 255});
        icon.Apply();
        // The add calls below name meshes by their position here, 0 to 4, so a new shape belongs
        // at the end.
        meshes.push_back(MakeBox({8, 0.5f, 12}));         // track piece
        meshes.push_back(MakeBox({1.8f, 1.0f, 4.0f}));    // car body
        meshes.push_back(MakeCylinder(0.35f, 0.3f, 10));  // wheel
        meshes.push_back(MakeSphere(0.8f, 8, 6));         // tree top
        meshes.push_back(MakeCylinder(0.2f, 2.0f, 6));    // trunk
        // Materials go by position too, 0 to 3; Frame also takes number 2 for the skid marks.
        materials.push_back({.shader = ShaderKind::LitTextured, .mainTexture = palette});
        materials.push_back({.shader = ShaderKind::LitTextured, .color = {0.9f, 0.3f, 0.2f, 1}});
        materials.push_back({.shader = ShaderKind::Unlit, .color = {0.2f, 0.2f, 0.2f, 1}});
        materials.push_back({.shader = ShaderKind::Additive, .color = {1, 0.7f, 0.2f, 1}});
        auto add = [&](int mesh, int material, glm::vec3 at) {
            meshOf.push_back(mesh);
            materialOf.push_back(material);
            models.push_back(glm::translate(glm::mat4(1), at));
        };
        for (int i = 0; i < 30; ++i) add(0, 0, {0, 0, i * 12.0f});  // 30 pieces
        for (int c = 0; c < 3; ++c) {                               // 3 cars
            add(1, 1, {c * 2.5f - 2.5f, 1, 5});
            // w % 2 picks the side and the integer division w / 2 the axle: for car 0, w = 3 gives
            // x = -3.4 + 1.8 = -1.6 and z = 4 + 2.5 = 6.5.
            for (int w = 0; w < 4; ++w)
                add(2, 2, {c * 2.5f - 3.4f + (w % 2) * 1.8f, 0.6f, 4 + (w / 2) * 2.5f});
        }
        for (int t = 0; t < 46; ++t) {  // 46 trees
            const float side = t % 2 ? 7.0f : -7.0f;
            add(3, 0, {side, 2.5f, t * 7.0f});
            add(4, 0, {side, 1.0f, t * 7.0f});
        }
        for (int s = 0; s < 12; ++s) add(3, 3, {s * 0.3f - 1.5f, 0.8f, 2.0f});  // 12 sparks
        // Four vertices and six indices for each of the 64 quads that Frame adds; the two counts
        // go together.
        skid.Reserve(4 * 64, 6 * 64);
    }

    void Frame(RenderDevice& device, int frame) {
        FrameParams p;
        p.camera.position = {0, 5, -6};
        p.camera.rotation = LookRotation({0, -0.45f, 1});
        p.camera.fieldOfView = 65;
        p.fog = {true, glm::vec3(0.75f, 0.85f, 0.95f), 60, 250};
        p.light.direction = glm::normalize(glm::vec3(0.4f, -1, 0.6f));
        device.BeginFrame(p);
        // 149 draws: 30 pieces, 3 bodies, 12 wheels, 92 for the trees (top and trunk each) and 12
        // sparks. The skid mesh makes the last one.
        for (std::size_t i = 0; i < models.size(); ++i)
            device.DrawMesh(meshes[meshOf[i]], materials[materialOf[i]], models[i]);
        // Emptied first, or each frame would add another 64 quads to the last one's.
        skid.Clear();
        for (int q = 0; q < 64; ++q) {
            // The strip shifts by 0.03 a frame and starts over every ten, so its vertices differ
            // from the frame before: quad 2 in frame 13 starts at 0.6 + 0.09 = 0.69.
            const float z = static_cast<float>(q) * 0.3f + static_cast<float>(frame % 10) * 0.03f;
            skid.AddQuad({{-1.2f, 0.26f, z}}, {{-0.9f, 0.26f, z}}, {{-0.9f, 0.26f, z + 0.3f}},
                         {{-1.2f, 0.26f, z + 0.3f}});
        }
        device.DrawMesh(skid, materials[2], glm::mat4(1));  // 150 meshes in all
        // Eight columns by five rows; the last rectangle starts at x = 7 * 65 + 10 = 465 and ends
        // at 525, inside the 540 width RunFrames asks for.
        for (int i = 0; i < 40; ++i)                        // stick, buttons, panels
            device.DrawRect(
                {static_cast<float>(i % 8) * 65 + 10, static_cast<float>(i / 8) * 50 + 40, 60, 40},
                {0, 0, 0, 0.4f});
        for (int i = 0; i < 20; ++i)  // coin and trick icons
            device.DrawImage({static_cast<float>(i) * 26 + 5, 900, 24, 24}, icon);
        device.DrawText(*font, "关卡 12", {20, 850}, 40, {1, 1, 1, 1});
        device.DrawText(*font, "1250", {400, 905}, 28, {1, 0.9f, 0.2f, 1});
        device.DrawText(*font, "DRIFT x3", {180, 600}, 36, {1, 1, 1, 1});
        device.DrawText(*font, "+350", {220, 560}, 32, {0.4f, 1, 0.4f, 1});
        device.DrawText(*font, "1st 00:42", {20, 800}, 24, {1, 1, 1, 1});
        device.EndFrame();
        device.Present();
    }
};

// Google Benchmark may call this several times while it settles on an iteration count. Each call
// builds a new device and scene, and its summary line replaces the previous one because the key is
// the line's first word.
void RunFrames(benchmark::State& state, DeviceMode mode, const char* key) {
    engine::Log::SetEcho(false);
    auto device = RenderDevice::Create({.mode = mode, .width = 540, .height = 960});
    if (!device) {
        state.SkipWithError("no offscreen GL device");
        return;
    }
    // Declared after the device, so it is destroyed first, while the device still exists.
    RaceScene scene;
    if (!scene.font) {
        state.SkipWithError("no font");
        return;
    }
    int frame = 0;
    for (; frame < 5; ++frame) scene.Frame(*device, frame);  // warm-up: uploads, glyphs
    // Waits out the warm-up's pending work, which would otherwise be charged to the first measured
    // frames; both baselines are read after it.
    device->Finish();
    const std::size_t allocationsBefore = heap_counter::HeapAllocations();
    const double cpuBefore = ProcessCpuSeconds();
    std::int64_t frames = 0;
    for (auto _ : state) {
        scene.Frame(*device, frame++);
        // Waiting inside the loop keeps each frame's drawing within its own iteration.
        device->Finish();
        ++frames;
    }
    // A mean over the timed frames only, the five warm-up frames left out. It can exceed the
    // table's CPU column, which by default covers just the main thread.
    const double cpuMs = (ProcessCpuSeconds() - cpuBefore) * 1000.0 / static_cast<double>(frames);
    const double allocs = static_cast<double>(heap_counter::HeapAllocations() - allocationsBefore) /
                          static_cast<double>(frames);
    char line[160];
    std::snprintf(line, sizeof line, "%s cpu_ms=%.3f draw_calls=%d allocs_per_frame=%.2f", key,
                  cpuMs, device->LastFrameStats().drawCalls, allocs);
    bench::Summary(line);
    // Both counters come from the last frame alone, which stands for the rest since every frame
    // issues the same draws.
    state.counters["draw_calls"] = device->LastFrameStats().drawCalls;
    state.counters["triangles"] = device->LastFrameStats().triangles;
}

void BM_RenderFrameOffscreen(benchmark::State& state) {
    RunFrames(state, DeviceMode::Offscreen, "render-bench");
}
void BM_RenderFrameNull(benchmark::State& state) {
    RunFrames(state, DeviceMode::Null, "render-bench-null");
}

BENCHMARK(BM_RenderFrameOffscreen)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RenderFrameNull)->Unit(benchmark::kMicrosecond);

}  // namespace
