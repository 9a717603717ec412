#pragma once
// A finger on the screen, or the mouse with its left button held: what the UI routes
// and what the game's touch code reads. Positions are screen pixels from the
// lower-left corner (y up), the space the UI and the renderer's overlay use.
#include <glm/vec2.hpp>

namespace engine {

// The mouse's pointer id; fingers are numbered from 0 in the order they touch down
// (the lowest free number), injected pointers keep the id they were given.
inline constexpr int MousePointerId = -1;

struct Pointer {
    int id = 0;
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};  // where it went down
    glm::vec2 delta{0.0f};          // movement this frame
    bool down = false;              // went down this frame
    bool held = false;              // is down now
    bool up = false;                // was lifted this frame (gone next frame)
    bool isMouse = false;
};

enum class PointerPhase { Down, Move, Up };

// One pointer happening of this frame, in the order it happened; a tap that goes
// down and up between two frames still shows as a Down followed by an Up.
struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    int id = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
};

}  // namespace engine
