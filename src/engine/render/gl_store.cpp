/*
 * Keeps the GPU copies of meshes, textures and render targets in a table of slots. The GpuLink of
 * a CPU object names its slot, the store that owns it and the version last uploaded. The Prepare
 * methods create a slot on first use, and for meshes and ordinary textures they upload again only
 * when the version differs. Release merely queues a slot number and needs no GL context;
 * FlushReleases later deletes the GL objects and offers the slot for reuse. The store must be
 * owned by a shared_ptr, because links are made with weak_from_this.
 */
#include "engine/render/gl_store.h"

#include <algorithm>
#include <cstddef>

#include "engine/base/log.h"
#include "engine/render/gpu_access.h"
#include "engine/render/sdl_window.h"

namespace engine::render::detail {

// Needs a current context, as it creates the white texel bound in place of a missing texture.
// Multiplying by white leaves vertex colour and tint unchanged.
GlStore::GlStore(SdlWindow& window, RenderStats& stats) : _window(window), _stats(stats) {
    _slots.reserve(256);
    _slots.emplace_back();  // slot 0 means "no GPU copy"
    _released.reserve(64);
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// Makes no GL calls, so DestroyAll has to run beforehand while the context is current.
GlStore::~GlStore() = default;

// False both for a link whose store is gone, which locks to null, and for one made by another
// store. In either case its slot number means nothing here.
bool GlStore::Owns(const GpuLink& link) const {
    auto s = link.store.lock();
    return s.get() == this;
}

// May grow _slots and so move it, which invalidates any Slot reference or MeshGpu pointer taken
// earlier.
std::uint32_t GlStore::NewSlot(Kind kind) {
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
        _slots[index] = Slot{};
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    _slots[index].kind = kind;
    return index;
}

void GlStore::Release(std::uint32_t slot) {
    // Besides slot 0, this drops numbers beyond the table, such as slot 7 released after
    // DestroyAll has cut the table down to one entry.
    if (slot == 0 || slot >= _slots.size()) return;
    _released.push_back(slot);
}

// GL names a slot does not use are 0, so the same code serves meshes, textures and targets.
void GlStore::Destroy(Slot& s) {
    if (s.mesh.vao) glDeleteVertexArrays(1, &s.mesh.vao);
    if (s.vertexBuffer) glDeleteBuffers(1, &s.vertexBuffer);
    if (s.indexBuffer) glDeleteBuffers(1, &s.indexBuffer);
    if (s.texture) glDeleteTextures(1, &s.texture);
    if (s.framebuffer) glDeleteFramebuffers(1, &s.framebuffer);
    if (s.depth) glDeleteRenderbuffers(1, &s.depth);
    s = Slot{};
}

void GlStore::FlushReleases() {
    for (std::uint32_t index : _released) {
        // Entering a free slot in _free a second time would later hand it to two objects.
        if (_slots[index].kind == Kind::Free) continue;
        Destroy(_slots[index]);
        _free.push_back(index);
    }
    _released.clear();
}

// Needs a current context. Slot 0 stays, as NewSlot counts on it being taken.
void GlStore::DestroyAll() {
    for (Slot& s : _slots) Destroy(s);
    _slots.resize(1);
    _free.clear();
    _released.clear();
    if (_white) glDeleteTextures(1, &_white);
    _white = 0;
}

// Uploads data into a buffer, replacing its storage only when it is too small. Static data gets
// the exact size. Dynamic data grows by at least half: with a capacity of 1000 bytes, 1100
// allocates 1500, while 1600 allocates 1600. Old bytes past the new data remain but lie beyond the
// count that is drawn.
void GlStore::Fill(GLenum kind, GLuint buffer, GLsizeiptr& capacity, const void* data,
                   GLsizeiptr bytes, bool dynamic) {
    glBindBuffer(kind, buffer);
    if (bytes > capacity) {
        // Dynamic meshes get headroom so a growing effect settles on one buffer.
        const GLsizeiptr size = dynamic ? std::max(bytes, capacity + capacity / 2) : bytes;
        glBufferData(kind, size, nullptr, dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
        capacity = size;
        ++_stats.bufferAllocations;
    }
    if (bytes > 0) glBufferSubData(kind, 0, bytes, data);
}

// Brings the GPU copy up to date and returns it, or null when there is nothing to draw. The result
// points into _slots, so use it before any call that may add a slot.
const GlStore::MeshGpu* GlStore::PrepareMesh(const Mesh& mesh) {
    GpuLink& link = GpuAccess::Link(mesh);
    // A link into another store is dropped, so that the next branch makes a fresh copy in this
    // one.
    if (link.slot != 0 && !Owns(link)) link.Reset();
    if (link.slot == 0) {
        const std::uint32_t index = NewSlot(Kind::Mesh);
        Slot& s = _slots[index];
        glGenVertexArrays(1, &s.mesh.vao);
        glGenBuffers(1, &s.vertexBuffer);
        glGenBuffers(1, &s.indexBuffer);
        glBindVertexArray(s.mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, s.vertexBuffer);
        const GLsizei stride = sizeof(Vertex);
        // Attribute numbers 0 to 3 must match the locations in the mesh vertex shader.
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, color)));
        // Bound while the vertex array is bound, which stores the index buffer for later draws.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.indexBuffer);
        link.slot = index;
        link.store = weak_from_this();
        link.version = 0;
    }
    Slot& s = _slots[link.slot];
    if (link.version != mesh.Version()) {
        const bool dynamic = mesh.Usage() == MeshUsage::Dynamic;
        // Fill binds the index buffer, and that bind changes whichever vertex array is current.
        // Without this line another mesh could end up with these indices.
        glBindVertexArray(s.mesh.vao);
        const auto vertices = mesh.Vertices();
        const auto indices = mesh.Indices();
        Fill(GL_ARRAY_BUFFER, s.vertexBuffer, s.vertexCapacity, vertices.data(),
             static_cast<GLsizeiptr>(vertices.size_bytes()), dynamic);
        Fill(GL_ELEMENT_ARRAY_BUFFER, s.indexBuffer, s.indexCapacity, indices.data(),
             static_cast<GLsizeiptr>(indices.size_bytes()), dynamic);
        s.mesh.indexed = !indices.empty();
        // Without indices the count is rounded down to whole triangles: 8 vertices draw 6.
        s.mesh.count =
            static_cast<GLsizei>(s.mesh.indexed ? indices.size() : vertices.size() / 3 * 3);
        link.version = mesh.Version();
        ++_stats.meshUploads;
    }
    return s.mesh.count > 0 ? &s.mesh : nullptr;
}

// Works on the texture bound to GL_TEXTURE_2D, which must be the one in s. The slot remembers the
// last settings, so GL is called only for those that changed.
void GlStore::ApplySampler(Slot& s, const Texture& t) {
    // Mipmaps are rebuilt after an upload. A render target's image is drawn on the GPU and never
    // uploaded, so its smaller levels would go stale.
    const bool mips = t.Mipmaps() && !t.IsRenderTargetImage();
    if (mips && !s.mipmapsBuilt) {
        glGenerateMipmap(GL_TEXTURE_2D);
        s.mipmapsBuilt = true;
    }
    const bool point = t.Filter() == TextureFilter::Point;
    // A mipmap filter on a texture that lacks the smaller levels would make it incomplete, and it
    // would sample as black.
    const GLint minFilter = mips ? (point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR)
                                 : (point ? GL_NEAREST : GL_LINEAR);
    const GLint magFilter = point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = t.Wrap() == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    if (s.minFilter != minFilter) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    if (s.magFilter != magFilter) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    if (s.wrap != wrap) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }
    s.minFilter = minFilter, s.magFilter = magFilter, s.wrap = wrap;
}

// Leaves the texture bound to the active unit, which Execute relies on, and returns its GL name.
// Null or zero-sized textures give the white texel.
GLuint GlStore::PrepareTexture(const Texture* texture) {
    if (!texture || texture->Width() == 0 || texture->Height() == 0) {
        glBindTexture(GL_TEXTURE_2D, _white);
        return _white;
    }
    const Texture& t = *texture;
    GpuLink& link = GpuAccess::Link(t);
    if (link.slot != 0 && !Owns(link)) link.Reset();
    if (t.IsRenderTargetImage()) {
        // Only PrepareTarget creates the slot of a target's image, so until the target has been
        // prepared the image shows as white.
        if (link.slot == 0) {
            glBindTexture(GL_TEXTURE_2D, _white);
            return _white;
        }
        Slot& s = _slots[link.slot];
        glBindTexture(GL_TEXTURE_2D, s.texture);
        ApplySampler(s, t);
        return s.texture;
    }
    if (link.slot == 0) {
        const std::uint32_t index = NewSlot(Kind::Texture);
        glGenTextures(1, &_slots[index].texture);
        link.slot = index;
        link.store = weak_from_this();
        link.version = 0;
    }
    Slot& s = _slots[link.slot];
    glBindTexture(GL_TEXTURE_2D, s.texture);
    if (link.version != t.Version()) {
        const auto& pixels = t.GetPixels();
        const int w = t.Width(), h = t.Height();
        const int* block = GpuAccess::PendingBlock(t);
        // The block can stand for all changes only if the GPU copy is at the version the block
        // counts from. With a pending base of 5, a copy at 5 takes the block alone, while a copy
        // at 4 would miss the step to 5 and gets the whole image.
        const bool partial = s.width == w && s.height == h && link.version != 0 &&
                             link.version == GpuAccess::PendingBase(t);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        if (!partial) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         pixels.data());
            s.width = w, s.height = h;
        } else if (block[0] < block[2] && block[1] < block[3]) {
            // The block's rows lie w pixels apart in the full image. For the block 10, 20, 30, 25
            // in an image 1024 wide, 20 x 5 pixels are read from pixel 20 * 1024 + 10 = 20490 on.
            // The row length is set back to 0 because it would also skew later full uploads.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, w);
            glTexSubImage2D(GL_TEXTURE_2D, 0, block[0], block[1], block[2] - block[0],
                            block[3] - block[1], GL_RGBA, GL_UNSIGNED_BYTE,
                            pixels.data() + static_cast<std::size_t>(block[1]) * w + block[0]);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        }
        // The smaller levels still show the old pixels; clearing this before ApplySampler makes it
        // rebuild them.
        s.mipmapsBuilt = false;
        link.version = t.Version();
        GpuAccess::Uploaded(t);
        ++_stats.textureUploads;
    }
    ApplySampler(s, t);
    return s.texture;
}

// A target takes two slots: one for the framebuffer and depth buffer, one for the colour image,
// linked to its own Texture so that materials can use it like any other. Creating them leaves the
// new framebuffer bound.
GlStore::TargetGpu GlStore::PrepareTarget(RenderTarget& target) {
    GpuLink& link = GpuAccess::Link(target);
    if (link.slot != 0 && !Owns(link)) link.Reset();
    Texture& color = *target.ColorTexture();
    GpuLink& colorLink = GpuAccess::Link(color);
    // If the colour image has lost its copy here, the framebuffer has nothing valid to draw into,
    // so both are made again.
    if (link.slot != 0 && (colorLink.slot == 0 || !Owns(colorLink))) link.Reset();
    if (link.slot == 0) {
        const int w = target.Width(), h = target.Height();
        colorLink.Reset();
        // Both slots are taken before either is referenced, since the second NewSlot could move
        // the first.
        const std::uint32_t colorIndex = NewSlot(Kind::Texture);
        const std::uint32_t index = NewSlot(Kind::Target);
        Slot& c = _slots[colorIndex];
        glGenTextures(1, &c.texture);
        glBindTexture(GL_TEXTURE_2D, c.texture);
        // Null pixels reserve storage only; the contents are undefined until a pass clears or
        // draws.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        c.width = w, c.height = h;
        ApplySampler(c, color);
        Slot& s = _slots[index];
        s.width = w, s.height = h;
        glGenFramebuffers(1, &s.framebuffer);
        glGenRenderbuffers(1, &s.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, s.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, c.texture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s.depth);
        // An incomplete framebuffer is logged, but its slot is kept and returned all the same.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("RenderTarget: framebuffer " + std::to_string(w) + "x" + std::to_string(h) +
                       " is incomplete");
        colorLink.slot = colorIndex;
        colorLink.store = weak_from_this();
        colorLink.version = color.Version();
        link.slot = index;
        link.store = weak_from_this();
    }
    const Slot& s = _slots[link.slot];
    return {s.framebuffer, s.width, s.height};
}

// Resizes the texture to fit and reads RGBA rows into it, bottom row first as GL delivers them.
// The framebuffer stays bound afterwards, and on a GL error the texture has already been resized.
bool GlStore::ReadFramebuffer(GLuint framebuffer, int width, int height, Texture& into) {
    if (width <= 0 || height <= 0) return false;
    GpuAccess::SetSize(into, width, height);
    // Errors left by earlier calls are drained, so the final check reports on this read alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Only the window has a back buffer to select; a framebuffer object reads from colour
    // attachment 0 by default.
    if (framebuffer == 0) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, GpuAccess::Pixels(into).data());
    return glGetError() == GL_NO_ERROR;
}

bool GlStore::ReadTarget(std::uint32_t slot, Texture& into) {
    // The kind test turns down a number whose slot has been freed or now holds a mesh or texture.
    // A target that was never prepared has slot 0 and also gives false.
    if (slot == 0 || slot >= _slots.size() || _slots[slot].kind != Kind::Target) return false;
    _window.MakeCurrent();
    const Slot& s = _slots[slot];
    return ReadFramebuffer(s.framebuffer, s.width, s.height, into);
}

}  // namespace engine::render::detail
