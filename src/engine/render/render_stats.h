#pragma once
// Counters of one frame (everything between two Present calls). The null device
// counts exactly what a GPU device would draw, so headless runs can check budgets.

namespace engine::render {

struct RenderStats {
    int passes = 0;     // BeginFrame .. EndFrame pairs
    int drawCalls = 0;  // sky, meshes and overlay batches
    int triangles = 0;
    int meshDraws = 0;     // DrawMesh calls that drew
    int overlayQuads = 0;  // quads drawn in overlay passes (text glyphs included)
    int overlayBatches = 0;
    int glyphs = 0;
    int meshUploads = 0;        // meshes whose GPU copy was refreshed
    int textureUploads = 0;     // textures whose GPU copy was refreshed
    int bufferAllocations = 0;  // GPU buffers (re)created for meshes and the overlay
};

}  // namespace engine::render
