// The animator: clips pose children on the game clock, triggers jump to their state,
// a state that ends hands over to its next one, loops wrap, the playback speed scales
// time, and a bad controller leaves the object still with a clear log line.
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "anim_world.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace {

using engine::Animator;
using engine::GameObject;

// A door: closed (held), "open" swings it to 90 degrees in 0.5 s and holds there,
// "close" brings it back in 0.25 s; a lamp above it bobs up and down once a second.
constexpr const char* kDoor = R"({
  "default": "Closed",
  "triggers": {"open": "Opening", "close": "Closing"},
  "states": [
    {"name": "Closed", "length": 1, "loop": true, "tracks": [
      {"path": "Hinge", "property": "rotation", "keys": [[0, 0, 0, 0]]},
      {"path": "Hinge/Lamp", "property": "position", "keys": [[0, 0, 2, 0], [0.5, 0, 3, 0], [1, 0, 2, 0]]}]},
    {"name": "Opening", "length": 0.5, "next": "Open", "tracks": [
      {"path": "Hinge", "property": "rotation", "keys": [[0, 0, 0, 0], [0.5, 0, 90, 0]]}]},
    {"name": "Open", "length": 1, "loop": true, "tracks": [
      {"path": "Hinge", "property": "rotation", "keys": [[0, 0, 90, 0]]}]},
    {"name": "Closing", "length": 0.25, "next": "Closed", "tracks": [
      {"path": "Hinge", "property": "scale", "keys": [[0, 1, 1, 1], [0.25, 2, 2, 2]]},
      {"path": "Hinge", "property": "rotation", "keys": [[0, 0, 90, 0], [0.25, 0, 0, 0]]}]}
  ]})";

// Plain pointers into the world's scene that nothing here frees, so they are good only while that
// world lives.
struct Door {
    Animator* animator = nullptr;
    GameObject* hinge = nullptr;
    GameObject* lamp = nullptr;
};

// Builds Door > Hinge > Lamp. The child names must match the track paths "Hinge" and "Hinge/Lamp"
// in kDoor, or the clips would have nothing to pose.
Door MakeDoor(anim_test::AnimWorld& world, float speed = 1.0f) {
    world.Write("Animations/Door", kDoor);
    Door d;
    GameObject* door = GameObject::Create("Door");
    // The door stays inactive until its children, controller path and speed are all in place, so
    // the animator starts with its setup complete.
    door->SetActive(false);
    d.hinge = GameObject::Create("Hinge");
    d.hinge->transform().SetParent(&door->transform(), false);
    d.lamp = GameObject::Create("Lamp");
    d.lamp->transform().SetParent(&d.hinge->transform(), false);
    d.animator = door->AddComponent<Animator>();
    d.animator->controller = "Animations/Door";
    d.animator->speed = speed;
    door->SetActive(true);
    return d;
}

class AnimatorTest : public ::testing::Test {
  protected:
    Animator* MakeDoor(float speed = 1.0f) {
        // The leading :: is needed: inside the class the plain name finds this member, which hides
        // the free function.
        Door d = ::MakeDoor(world, speed);
        hinge = d.hinge;
        lamp = d.lamp;
        return d.animator;
    }
    // In degrees, like the rotation keys. MakeDoor must have run first, as hinge is null until
    // then.
    float Yaw() const { return hinge->transform().localEulerAngles().y; }

    anim_test::AnimWorld world;
    GameObject* hinge = nullptr;
    GameObject* lamp = nullptr;
};

TEST_F(AnimatorTest, TriggersPlayTheirStateAndAFinishedStateMovesOn) {
    Animator* door = MakeDoor();
    ASSERT_TRUE(door->HasController());
    EXPECT_EQ(door->CurrentState(), "Closed");
    world.Frames(30);
    EXPECT_NEAR(Yaw(), 0.0f, 1e-3f);

    door->SetTrigger("open");
    // 15 frames are 0.25 s of the 0.5 s swing, so 45 degrees. One frame turns the hinge 3 degrees,
    // so the 0.5 tolerance also catches a trigger that takes hold a frame late.
    world.Frames(15);  // 0.25 s: half way
    EXPECT_EQ(door->CurrentState(), "Opening");
    EXPECT_NEAR(Yaw(), 45.0f, 0.5f);
    // 45 frames since the trigger make 0.75 s, so "Opening" has ended and its "next" has led to
    // "Open", whose single key keeps 90 degrees.
    world.Frames(30);  // past the end: it holds open
    EXPECT_EQ(door->CurrentState(), "Open");
    EXPECT_NEAR(Yaw(), 90.0f, 1e-3f);

    door->SetTrigger("slam");  // no such trigger: nothing changes
    EXPECT_EQ(door->CurrentState(), "Open");

    door->SetTrigger("close");
    // 0.1 / 0.25 is 40% of the clip: the yaw is 90 * 0.6 = 54 degrees and the scale 1 + 0.4 = 1.4.
    // Two tracks thus move different properties of the same child at once.
    world.Frames(6);  // 0.1 s into a 0.25 s clip
    EXPECT_NEAR(Yaw(), 90.0f * (1.0f - 0.1f / 0.25f), 0.5f);
    EXPECT_NEAR(hinge->transform().localScale().x, 1.4f, 0.02f);
    world.Frames(20);
    EXPECT_EQ(door->CurrentState(), "Closed");
}

// Clip time is frames / 60 * speed, wrapped at 1 s. 75 frames at speed 1 give 1.25 s, which wraps
// to 0.25 s and height 2.5; 15 frames at speed 2 give 0.5 s and the peak of 3. Speed 0 stays on
// the first key, so the lamp is still posed at 2 and not left at 0.
TEST(Animator, LoopsWrapAndThePlaybackSpeedScalesTime) {
    struct Case {
        float speed;
        int frames;
        float lampY;
    };
    // The lamp goes 2 -> 3 -> 2 over a second, again and again.
    for (const Case& c : {Case{1.0f, 15, 2.5f}, Case{1.0f, 75, 2.5f}, Case{2.0f, 15, 3.0f},
                          Case{0.5f, 60, 3.0f}, Case{0.0f, 40, 2.0f}}) {
        // A world for each case, so that every door starts at clip time 0 in an empty scene.
        anim_test::AnimWorld world;
        Door door = MakeDoor(world, c.speed);
        world.Frames(c.frames);
        EXPECT_NEAR(door.lamp->transform().localPosition().y, c.lampY, 0.03f)
            << "speed " << c.speed << ", " << c.frames << " frames";
    }
}

// A missing file is expected to give a warning and unusable content an error. The contents tried
// are an empty state list, a "next" that names no state, and a key of two numbers where four are
// needed.
TEST_F(AnimatorTest, ABrokenOrMissingControllerLeavesTheObjectStillWithALogLine) {
    struct Case {
        const char* file;  // null: no file at all
        const char* logged;
        engine::LogLevel level;
    };
    for (const Case& c : {Case{nullptr, "not found", engine::LogLevel::Warning},
                          Case{R"({"states": []})", "non-empty", engine::LogLevel::Error},
                          Case{R"({"states": [{"name": "A", "next": "B"}]})", "does not exist",
                               engine::LogLevel::Error},
                          Case{R"({"states": [{"name": "A", "tracks": [{"keys": [[0, 1]]}]}]})",
                               "[time, x, y, z]", engine::LogLevel::Error}}) {
        // The cases share one world and earlier gates stay in it, so the log is emptied for the
        // count below to cover this case alone.
        engine::Log::ClearLines();
        // The address of the expected text serves as a number that differs between cases, which
        // gives each its own controller path. It can change from run to run, so nothing may depend
        // on its value.
        const std::string path = std::string("Animations/Bad ") +
                                 std::to_string(reinterpret_cast<std::uintptr_t>(c.logged));
        if (c.file) world.Write(path, c.file);
        GameObject* o = GameObject::Create("Gate");
        o->SetActive(false);
        auto* animator = o->AddComponent<Animator>();
        animator->controller = path;
        o->SetActive(true);
        EXPECT_FALSE(animator->HasController()) << c.logged;
        // Without a controller, a trigger and the frames after it must do nothing, so the gate
        // stays at the origin.
        animator->SetTrigger("open");
        world.Frames(3);
        EXPECT_EQ(o->transform().localPosition(), glm::vec3(0.0f));
        // Level, object name and message must all match on the same line. Exactly one is wanted:
        // none would hide the problem, and more would mean it is repeated, for instance on each of
        // the three frames.
        int lines = 0;
        for (const auto& line : engine::Log::Lines())
            if (line.level == c.level && line.text.find("Gate") != std::string::npos &&
                line.text.find(c.logged) != std::string::npos)
                ++lines;
        EXPECT_EQ(lines, 1) << c.logged;
    }
}

TEST(Animator, TwoRunsOfTheSameFramesPoseTheSame) {
    // Each call has its own world, which is gone when the lambda returns, so the rotation is
    // handed back by value. The 11 frames after the trigger stop the hinge in mid-swing, at about
    // 33 degrees, where a difference in timing would show.
    auto run = [] {
        anim_test::AnimWorld world;
        Door door = MakeDoor(world);
        world.Frames(7);
        door.animator->SetTrigger("open");
        world.Frames(11);
        return door.hinge->transform().localRotation();
    };
    const glm::quat a = run();
    const glm::quat b = run();
    // Exact equality on purpose: the same frames must give the same floats, not just close ones.
    EXPECT_EQ(a, b);
}

}  // namespace
