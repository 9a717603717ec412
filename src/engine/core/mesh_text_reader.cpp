/*
 * Reads mesh JSON of one fixed shape in a single forward pass over the text: an object with just
 * the keys vertices and indices, in either order, and eight numbers per vertex. False means that
 * something else was met, which may still be valid JSON, and ParseMesh then turns to the general
 * parser. The mesh can be partly filled by that time. Index range and whole triangles are left to
 * the caller.
 */
#include "engine/core/mesh_text_reader.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace engine {
namespace {

// Keeps a cursor into the caller's string without copying it, so the text must outlive the reader.
// The cursor never moves back.
class MeshTextReader {
  public:
    explicit MeshTextReader(const std::string& text)
        : _p(text.data()), _end(text.data() + text.size()) {}

    bool Read(MeshData& m) {
        bool haveVertices = false, haveIndices = false;
        if (!Take('{')) return false;
        do {
            std::string_view key;
            if (!Key(key) || !Take(':')) return false;
            if (key == "vertices" && !haveVertices) {
                if (!Vertices(m)) return false;
                haveVertices = true;
            } else if (key == "indices" && !haveIndices) {
                if (!Indices(m)) return false;
                haveIndices = true;
            } else {
                // An unknown or repeated key ends the quick read.
                return false;
            }
        } while (Take(','));
        if (!Take('}')) return false;
        SkipSpace();
        return _p == _end && haveVertices && haveIndices;
    }

  private:
    void SkipSpace() {
        while (_p < _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t')) ++_p;
    }
    bool Take(char c) {
        SkipSpace();
        // On a mismatch only white space has been skipped, so the caller can try another character
        // at the same place.
        if (_p == _end || *_p != c) return false;
        ++_p;
        return true;
    }
    bool Peek(char c) {
        SkipSpace();
        return _p < _end && *_p == c;
    }
    // Plain keys only; an escape sends the file to the general reader.
    bool Key(std::string_view& key) {
        if (!Take('"')) return false;
        const char* start = _p;
        while (_p < _end && *_p != '"' && *_p != '\\') ++_p;
        if (_p == _end || *_p != '"') return false;
        key = std::string_view(start, static_cast<std::size_t>(_p - start));
        ++_p;
        return true;
    }
    // A JSON number turned into a float the way the general reader does it: a number
    // with no point or exponent is a whole number first, anything else a double.
    bool Number(float& out) {
        SkipSpace();
        const char* start = _p;
        // JSON's own grammar: no '+', no leading zeros, digits on both sides of a
        // point (from_chars alone takes more than that).
        const char* q = start < _end && *start == '-' ? start + 1 : start;
        if (q == _end || *q < '0' || *q > '9') return false;
        if (*q == '0' && q + 1 < _end && q[1] >= '0' && q[1] <= '9') return false;
        const char* digits = q;
        while (q < _end && *q >= '0' && *q <= '9') ++q;
        if (q == _end || (*q != '.' && *q != 'e' && *q != 'E')) {
            // The sign picks the type: negative numbers need a signed parse, while the others get
            // the full unsigned 64-bit range.
            if (*start == '-') {
                std::int64_t whole = 0;
                if (std::from_chars(start, q, whole).ec == std::errc()) {
                    _p = q;
                    out = static_cast<float>(whole);
                    return true;
                }
            } else {
                std::uint64_t whole = 0;
                if (std::from_chars(digits, q, whole).ec == std::errc()) {
                    _p = q;
                    out = static_cast<float>(whole);
                    return true;
                }
            }
        } else if (*q == '.' && (q + 1 == _end || q[1] < '0' || q[1] > '9')) {
            // Refuses 1. and 1.e5, which from_chars would accept.
            return false;
        }
        // Whole numbers too large for 64 bits, such as 20000000000000000000, also arrive here and
        // are read as doubles.
        double d = 0.0;
        const auto [ptr, ec] = std::from_chars(start, _end, d);
        if (ec != std::errc()) return false;
        // For 1e without exponent digits, from_chars stops after the 1, and the e left over makes
        // the caller's next Take fail.
        _p = ptr;
        out = static_cast<float>(d);
        return true;
    }
    bool Vertices(MeshData& m) {
        if (!Take('[')) return false;
        if (Take(']')) return true;
        do {
            float f[8];
            if (!Take('[')) return false;
            for (int k = 0; k < 8; ++k)
                if ((k > 0 && !Take(',')) || !Number(f[k])) return false;
            if (!Take(']')) return false;
            // The three arrays grow together, so one index addresses the position, normal and uv
            // of the same vertex.
            m.positions.emplace_back(f[0], f[1], f[2]);
            m.normals.emplace_back(f[3], f[4], f[5]);
            m.uvs.emplace_back(f[6], f[7]);
        } while (Take(','));
        // A trailing comma fails earlier, because the loop then demands another vertex.
        return Take(']');
    }
    // Whole non-negative numbers that fit 32 bits; the range check against the
    // vertex count is the general rule's and runs after the read.
    bool Indices(MeshData& m) {
        if (!Take('[')) return false;
        if (Take(']')) return true;
        do {
            SkipSpace();
            std::uint32_t v = 0;
            if (_p == _end || *_p < '0' || *_p > '9') return false;
            if (*_p == '0' && _p + 1 < _end && _p[1] >= '0' && _p[1] <= '9') return false;
            const auto [ptr, ec] = std::from_chars(_p, _end, v);
            // Values past 32 bits, such as 4294967296, are reported as out of range and end the
            // read.
            if (ec != std::errc()) return false;
            _p = ptr;
            // Refuses 3.0 and 3e0 too, although their value is whole.
            if (_p < _end && (*_p == '.' || *_p == 'e' || *_p == 'E')) return false;
            m.indices.push_back(v);
        } while (Take(','));
        return Take(']');
    }

    const char* _p;
    const char* _end;
};

}  // namespace

bool ReadToolMeshText(const std::string& text, MeshData& mesh) {
    return MeshTextReader(text).Read(mesh);
}

}  // namespace engine
