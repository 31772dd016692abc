#pragma once
// Frame time as the player loop advances it. In tests the loop is driven by explicit
// durations, so every value here is deterministic.
namespace Engine {

class Time {
 public:
  // Scaled seconds of the current frame (0 while the time scale is 0); during fixed steps,
  // the fixed step.
  static float DeltaTime();
  // Real seconds of the current frame, whatever the time scale.
  static float UnscaledDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  // The longest scaled frame the loop accepts; longer frames are cut to it.
  static float MaximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  // Frames begun since start-up; the first frame is 1.
  static long long FrameCount();
  // Scaled game seconds since start-up (stands still at time scale 0).
  static float GameTime();
  static double GameTimeDouble();
  static double UnscaledTime();
  static double RealtimeSinceStartup();
  static bool InFixedTimeStep();
  // The display's refresh rate in Hz (from the device profile).
  static double RefreshRate();
  static void SetRefreshRate(double hz);
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);

  // Player loop side.
  static void Reset();
  static void BeginFrame(double realSeconds);
  static void BeginFixedStep();
  static void EndFixedSteps();
  static double FixedAccumulator();
  static void ConsumeFixedStep();
};

}  // namespace Engine
