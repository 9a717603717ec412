#pragma once
// Lines up the active children of an element from left to right, inside a padding
// and with spacing between them, and places the row by the child alignment. When it
// controls a child's size it gives the child its preferred size (a label its text, an
// image its sprite); force-expand shares the spare width among the children. While it
// is enabled it owns its children's anchors, positions and controlled sizes; disabled,
// it leaves them where it last put them.
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/render/text_anchor.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class HorizontalLayoutGroup : public Component {
    SM_COMPONENT(HorizontalLayoutGroup, Component)
  public:
    void Awake() override;

    glm::vec4 padding{0.0f};  // left, right, top, bottom
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    // Places the children inside `rect` (this element's rectangle).
    void Arrange(const LocalRect& rect, float canvasScale);
};

}  // namespace engine
