#pragma once
// Which pass of the frame loop drives something: once per rendered frame, or once
// per fixed physics step.

namespace engine {

enum class UpdateKind { Frame, Fixed };

}  // namespace engine
