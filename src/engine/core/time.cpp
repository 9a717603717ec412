/*
 * Answers every query from the TimeState held by the current engine, so nothing is stored here and
 * an engine must be running.
 */
#include "engine/core/time.h"

#include "engine/core/engine.h"

namespace engine {

TimeState& Time::State() { return Engine::Current().time(); }
// Inside a fixed step the fixed clock answers, so shared code reads the time of the step it runs
// in.
double Time::time() { return State().inFixedStep ? State().fixedTime : State().time; }
double Time::unscaledTime() { return State().unscaledTime; }
double Time::fixedTime() { return State().fixedTime; }
float Time::deltaTime() { return State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
float Time::smoothDeltaTime() { return State().smoothDeltaTime; }
float Time::timeScale() { return State().timeScale; }
// Negative scales become 0: time can stop but not run backwards.
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }
long long Time::frameCount() { return State().frameCount; }
int Time::targetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

}  // namespace engine
