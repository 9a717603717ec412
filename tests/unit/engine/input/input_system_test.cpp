// Pointers, keys and the pad as the window reports them and as injection feeds them.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_listener.h"
#include "engine/render/components/render_system.h"

namespace engine {
namespace {

using render::WindowEvent;
using render::WindowEventType;

// The finger id is the window's own, any 64-bit number; the input system hands out small pointer
// numbers in its place.
WindowEvent Touch(WindowEventType type, std::int64_t finger, glm::vec2 p) {
    WindowEvent e;
    e.type = type;
    e.id = finger;
    e.position = p;
    return e;
}
// Buttons count as SDL does, from 1 for the left one, while MouseButtonDown counts from 0.
// fromTouch marks a mouse event that merely echoes a finger.
WindowEvent Mouse(WindowEventType type, int button, glm::vec2 p, bool fromTouch = false) {
    WindowEvent e;
    e.type = type;
    e.button = button;
    e.position = p;
    e.fromTouch = fromTouch;
    return e;
}
// With repeat set, the event is the keyboard's auto-repeat of a key that is already down.
WindowEvent KeyEvent(WindowEventType type, Key key, bool repeat = false) {
    WindowEvent e;
    e.type = type;
    e.key = key;
    e.repeat = repeat;
    return e;
}

// Feeds one frame of window events straight into a system, as PollInput would.
class Frames : public ::testing::Test {
  protected:
    // The order matters: window events come first and injected ones after them, all between
    // BeginFrame and EndFrame. Input injected before a Step therefore takes part in that Step, and
    // an empty list still runs a whole frame. The length is fixed at 1/60 s, so nothing depends on
    // the real clock.
    void Step(std::initializer_list<WindowEvent> events) {
        input.BeginFrame();
        for (const auto& e : events) input.Apply(e);
        input.ApplyInjected();
        input.EndFrame(1.0f / 60.0f);
    }
    InputSystem input;
};

TEST_F(Frames, FingersGetSmallIdsInTouchOrderAndReuseFreedOnes) {
    using T = WindowEventType;
    // Numbers follow the order of touching, not the size of the ids: 9001 becomes 0 and 77 becomes
    // 1.
    Step({Touch(T::TouchDown, 9001, {10, 20}), Touch(T::TouchDown, 77, {30, 40})});
    ASSERT_EQ(input.Pointers().size(), 2u);
    EXPECT_EQ(input.FindPointer(0)->position, glm::vec2(10, 20));
    EXPECT_EQ(input.FindPointer(1)->position, glm::vec2(30, 40));
    EXPECT_TRUE(input.FindPointer(0)->down);

    Step({Touch(T::TouchUp, 9001, {12, 22})});
    // A lifted finger can still be looked up in the frame of its lift, with the position where it
    // left. Its number is free from the next frame on.
    EXPECT_TRUE(input.FindPointer(0)->up);
    EXPECT_FALSE(input.FindPointer(0)->held);
    EXPECT_EQ(input.FindPointer(0)->position, glm::vec2(12, 22));
    EXPECT_FALSE(input.FindPointer(1)->down);  // pressed last frame, held now
    EXPECT_TRUE(input.FindPointer(1)->held);

    Step({Touch(T::TouchDown, 5, {50, 60})});  // the freed number 0 comes back
    ASSERT_NE(input.FindPointer(0), nullptr);
    EXPECT_EQ(input.FindPointer(0)->position, glm::vec2(50, 60));
    EXPECT_EQ(input.Pointers().size(), 2u);
}

TEST_F(Frames, MouseLeftButtonIsAPointerAndTouchMouseEchoesAreIgnored) {
    using T = WindowEventType;
    // The second event is an echo. Had it counted, the position would be (5, 5) instead of (100,
    // 200).
    Step({Mouse(T::MouseDown, 1, {100, 200}), Mouse(T::MouseDown, 1, {5, 5}, true)});
    ASSERT_EQ(input.Pointers().size(), 1u);
    const Pointer* m = input.FindPointer(MousePointerId);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->isMouse);
    EXPECT_TRUE(input.MouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), glm::vec2(100, 200));

    WindowEvent move = Mouse(T::MouseMove, 0, {130, 180});
    Step({move, Mouse(T::MouseDown, 3, {130, 180})});  // SDL's 3 is the right button
    m = input.FindPointer(MousePointerId);
    // The move goes from (100, 200) to (130, 180), a delta of (30, -20). The press position stays
    // where the left button went down, even though the right button is pressed in the same frame.
    EXPECT_EQ(m->delta, glm::vec2(30, -20));
    EXPECT_EQ(m->pressPosition, glm::vec2(100, 200));
    EXPECT_TRUE(input.MouseButtonDown(1));
    EXPECT_EQ(input.Pointers().size(), 1u);  // the right button is no finger
}

TEST_F(Frames, TapBetweenTwoFramesShowsDownThenUpAndIsGoneNextFrame) {
    input.InjectPointerDown(4, {10, 10});
    input.InjectPointerMove(4, {20, 10});
    // The finger was last at 20 and lifts at 25, so the lift yields two events: a Move by 5 and
    // then the Up. That makes four events from three calls.
    input.InjectPointerUp(4, {25, 10});
    Step({});
    // A lift somewhere else first moves there, so drags see where the finger left.
    ASSERT_EQ(input.PointerEvents().size(), 4u);
    EXPECT_EQ(input.PointerEvents()[0].phase, PointerPhase::Down);
    EXPECT_EQ(input.PointerEvents()[1].phase, PointerPhase::Move);
    EXPECT_EQ(input.PointerEvents()[1].delta, glm::vec2(10, 0));
    EXPECT_EQ(input.PointerEvents()[2].phase, PointerPhase::Move);
    EXPECT_EQ(input.PointerEvents()[2].delta, glm::vec2(5, 0));
    EXPECT_EQ(input.PointerEvents()[3].phase, PointerPhase::Up);
    // The pointer's delta sums the whole frame, 10 + 5 = 15, while each event carries its own
    // part.
    EXPECT_EQ(input.FindPointer(4)->delta, glm::vec2(15, 0));
    const Pointer* p = input.FindPointer(4);
    ASSERT_NE(p, nullptr);
    // Both edges are set in one frame, but held describes the end of it, when the finger is gone.
    // Code that looks only at held would miss such a tap.
    EXPECT_TRUE(p->down && p->up && !p->held);
    EXPECT_EQ(p->position, glm::vec2(25, 10));
    Step({});
    EXPECT_EQ(input.FindPointer(4), nullptr);
    EXPECT_TRUE(input.PointerEvents().empty());
}

TEST_F(Frames, InjectedInputComesAfterTheWindowsEvents) {
    using T = WindowEventType;
    // Injected before the window's touch exists, yet applied after it. Pointer 0 is the number the
    // first finger of the window will get.
    input.InjectPointerUp(0, {1, 1});  // lifts the finger the window puts down
    Step({Touch(T::TouchDown, 3, {1, 1})});
    ASSERT_EQ(input.PointerEvents().size(), 2u);
    EXPECT_EQ(input.PointerEvents()[0].phase, PointerPhase::Down);
    EXPECT_EQ(input.PointerEvents()[1].phase, PointerPhase::Up);
}

TEST_F(Frames, KeysRepeatsFocusLossSubmitAndBack) {
    using T = WindowEventType;
    Step({KeyEvent(T::KeyDown, Key::Enter)});
    EXPECT_TRUE(input.KeyDown(Key::Enter));
    EXPECT_TRUE(input.SubmitPressed());
    Step({KeyEvent(T::KeyDown, Key::Enter, true)});  // auto-repeat: still held, no press
    EXPECT_TRUE(input.KeyHeld(Key::Enter));
    EXPECT_FALSE(input.KeyDown(Key::Enter));
    EXPECT_FALSE(input.SubmitPressed());
    Step({KeyEvent(T::KeyUp, Key::Enter)});
    EXPECT_TRUE(input.KeyUp(Key::Enter));
    EXPECT_FALSE(input.KeyHeld(Key::Enter));

    Step({KeyEvent(T::KeyDown, Key::Escape), KeyEvent(T::KeyDown, Key::Left)});
    EXPECT_TRUE(input.BackPressed());
    EXPECT_TRUE(input.Steer().Active());
    // Losing the focus lets go of held keys: Left reports an up in this frame, although the window
    // sent no KeyUp for it, and steering stops with it.
    WindowEvent lost;
    lost.type = T::FocusLost;
    Step({lost});
    EXPECT_FALSE(input.KeyHeld(Key::Left));
    EXPECT_TRUE(input.KeyUp(Key::Left));
    EXPECT_FALSE(input.Steer().Active());

    // Pad buttons feed the same questions as keys: B answers as back like Escape, A as submit like
    // Enter.
    input.InjectGamepadButton(GamepadButton::B, true);
    Step({});
    EXPECT_TRUE(input.BackPressed());
    input.InjectGamepadButton(GamepadButton::A, true);
    Step({});
    EXPECT_TRUE(input.SubmitPressed());
    // B was never released, but back is reported only in the frame of the press.
    EXPECT_FALSE(input.BackPressed());
}

// Counts its calls and adds up the pointer events seen in them, so an event delivered in two
// frames would show as a total above 1.
struct CountingListener : InputListener {
    void OnInputFrame(InputSystem& in) override {
        ++frames;
        events += static_cast<int>(in.PointerEvents().size());
    }
    int frames = 0;
    int events = 0;
};

TEST(InputFacade, EngineFramesDeliverInjectedPointersToListenersOnce) {
    Log::SetEcho(false);
    Engine engine;
    CountingListener listener;
    Input::System().AddListener(&listener);
    // Injected between frames, so it waits for the next RunFrame.
    Input::InjectPointerDown(0, {5, 5});
    engine.RunFrame();
    EXPECT_TRUE(Input::PrimaryDown());
    EXPECT_EQ(Input::PrimaryPosition(), glm::vec2(5, 5));
    EXPECT_EQ(listener.events, 1);
    engine.RunFrame();
    EXPECT_TRUE(Input::PrimaryHeld());
    EXPECT_FALSE(Input::PrimaryDown());
    // The listener is called in the second frame too, where there are no new events: frames
    // reaches 2 and events stays at 1.
    EXPECT_EQ(listener.frames, 2);
    EXPECT_EQ(listener.events, 1);
    // The system was given the address of a local declared after the engine, which is destroyed
    // before it; it has to be taken off the list first.
    Input::System().RemoveListener(&listener);
}

// Installing the render system takes a frame to show: the first frame after it still doesn't read
// window events, the second does. Injected keys must work on both sides of that change.
TEST(InputFacade, ARenderSystemInstalledLaterIsReadFromTheNextFrameOn) {
    Log::SetEcho(false);
    Engine engine;
    Input::InjectKey(Key::A, true);
    engine.RunFrame();
    EXPECT_TRUE(Input::GetKey(Key::A));
    render::DeviceConfig c;
    c.mode = render::DeviceMode::Null;
    RenderSystem::Install(c);  // registered behind input: its events would come too late
    engine.RunFrame();
    EXPECT_FALSE(Input::System().ReadsWindowEvents());
    engine.RunFrame();
    EXPECT_TRUE(Input::System().ReadsWindowEvents());
    // A was pressed before the change and is let go after it, so key state has to carry over.
    Input::InjectKey(Key::A, false);
    engine.RunFrames(2);
    EXPECT_FALSE(Input::GetKey(Key::A));
    EXPECT_TRUE(Input::System().ReadsWindowEvents());
}

// The static calls may be made with no Engine alive; they answer with released keys, an empty
// pointer list and a centred stick.
TEST(InputFacade, WithoutAnEngineNothingIsPressed) {
    EXPECT_FALSE(Input::GetKey(Key::Enter));
    EXPECT_FALSE(Input::PrimaryDown());
    EXPECT_TRUE(Input::Pointers().empty());
    EXPECT_EQ(Input::SteerAxis(), glm::vec2(0.0f));
}

}  // namespace
}  // namespace engine
