#pragma once
// Game and real time as the game sees them. During fixed steps deltaTime() is the
// fixed step, as a component's FixedUpdate expects.
namespace engine {

struct TimeState {
    double time = 0;          // scaled game time since start
    double unscaledTime = 0;  // real time since start (virtual in headless runs)
    double fixedTime = 0;     // scaled time of the current fixed step
    float deltaTime = 0;      // scaled frame delta
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float smoothDeltaTime = 1.0f / 60.0f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;  // cap of game time one frame may add
    long long frameCount = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;
};

class Time {
  public:
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup() { return unscaledTime(); }
    static double fixedTime();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float smoothDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static long long frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static TimeState& State();
};

}  // namespace engine
