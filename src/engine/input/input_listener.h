#pragma once
// Told once per frame, right after the input of the frame has been read, so that a
// consumer (the UI's pointer routing) always sees this frame's input whatever order
// the engine systems were registered in.
namespace engine {

class InputSystem;

class InputListener {
  public:
    virtual ~InputListener() = default;
    virtual void OnInputFrame(InputSystem& input) = 0;
};

}  // namespace engine
