/*
 * Holds the one clock state that the player loop advances and game code reads. BeginFrame turns a
 * real duration into the frame's values and adds the scaled part to the fixed accumulator, which
 * ConsumeFixedStep drains. BeginFixedStep changes what DeltaTime reports, so EndFixedSteps has to
 * follow before frame code reads it again.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace Engine {
namespace {

struct TimeState {
  float deltaTime = 0;
  float frameDeltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  long long frameCount = 0;
  double gameTime = 0;
  double unscaledTime = 0;
  double realtime = 0;
  double fixedAccumulator = 0;
  bool inFixed = false;
  double refreshRate = 60;
  int targetFrameRate = -1;
};

TimeState& S() {
  static TimeState state;
  return state;
}

}  // namespace

float Time::DeltaTime() { return S().deltaTime; }
float Time::UnscaledDeltaTime() { return S().unscaledDeltaTime; }
float Time::TimeScale() { return S().timeScale; }
void Time::SetTimeScale(float scale) { S().timeScale = std::max(0.0f, scale); }
float Time::FixedDeltaTime() { return S().fixedDeltaTime; }
// The floor keeps the step above zero, so consuming a step lowers the accumulator.
void Time::SetFixedDeltaTime(float seconds) { S().fixedDeltaTime = std::max(0.0001f, seconds); }
float Time::MaximumDeltaTime() { return S().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { S().maximumDeltaTime = seconds; }
long long Time::FrameCount() { return S().frameCount; }
float Time::GameTime() { return static_cast<float>(S().gameTime); }
double Time::GameTimeDouble() { return S().gameTime; }
double Time::UnscaledTime() { return S().unscaledTime; }
double Time::RealtimeSinceStartup() { return S().realtime; }
bool Time::InFixedTimeStep() { return S().inFixed; }
double Time::RefreshRate() { return S().refreshRate; }
void Time::SetRefreshRate(double hz) { S().refreshRate = hz; }
int Time::TargetFrameRate() { return S().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }

void Time::Reset() { S() = TimeState{}; }

void Time::BeginFrame(double realSeconds) {
  auto& s = S();
  realSeconds = std::max(0.0, realSeconds);
  s.frameCount++;
  s.realtime += realSeconds;
  s.unscaledTime += realSeconds;
  s.unscaledDeltaTime = static_cast<float>(realSeconds);
  // The cap applies to real seconds before scaling: with the default maximum, a 0.5 s frame counts
  // as 1/3 s, or 2/3 s at time scale 2. The unscaled clocks above still take the full 0.5 s.
  const double scaled = std::min<double>(realSeconds, s.maximumDeltaTime) * s.timeScale;
  s.frameDeltaTime = static_cast<float>(scaled);
  s.deltaTime = s.frameDeltaTime;
  s.gameTime += scaled;
  s.fixedAccumulator += scaled;
}

void Time::BeginFixedStep() {
  S().inFixed = true;
  // frameDeltaTime is left alone, so EndFixedSteps can restore from it.
  S().deltaTime = S().fixedDeltaTime;
}

void Time::EndFixedSteps() {
  S().inFixed = false;
  S().deltaTime = S().frameDeltaTime;
}

double Time::FixedAccumulator() { return S().fixedAccumulator; }
// Subtracts instead of clearing, so the remainder carries over: 0.05 s with steps of 0.02 s leaves
// 0.01 s after two.
void Time::ConsumeFixedStep() { S().fixedAccumulator -= S().fixedDeltaTime; }

}  // namespace Engine
