#pragma once
// Settings: the gameplay tuning asset, loaded from the packaged JSON resource "Settings" on the
// first Instance() of a run. No component reads it; it is carried as plain data. Eases and loop
// types are kept by name ("InSine", "Yoyo"), as the tween library reads them.
//
// Members absent from the resource keep the defaults below; a member of the wrong kind, an
// unreadable text or a missing resource throws std::runtime_error naming "Settings" and the key.
#include <string>
#include <string_view>

#include "engine/core/math.h"

struct TweenConfig {
  std::string ease = "InOutSine";
  float duration = 1;
  float delay = 0;
  int loop = 1;
  std::string loopType = "Yoyo";
};

struct ByNumbersStateSettings {
  int maxIntroTutorial = 10;
  Engine::Vector2 draggedGemOffset{0, 0};
  float draggedGemMaxVelocity = 300;
  float draggedCoeff = 0.75f;
  float gem_remove_touch_duration = 0.4f;
  float focus_slot_size_target = 200;
  float focus_slot_animation_min_delta_angle = 10;
  float focus_slot_animation_max_delta_angle = 20;
  TweenConfig focus_slot_tween_config;
  float sparvoCompleteResetZoomDuration = 2;
  std::string sparvoCompleteResetZoomEase = "InSine";
  bool sparvoAutoZoom = true;
  float sparvoCompleteFadeToBlackDuration = 0.5f;
  std::string sparvoComleteFadeToBlackEase = "OutSine";
  float congratsMessageDisplayDuration = 2;
  float symbolismMessageDisplayDuration = 1;
  float unlockedGemsMessageDisplayDuration = 1;
};

struct ViewportSettings {
  float sparvo_import_scale = 0.1f;
  float size = 80;
  float screen_ratio = 0.9f;
  float default_gem_size = 73;
  float sparvo_complete_reset_viewport_duration = 0.5f;
  std::string sparvo_complete_reset_viewport_ease = "InOutSine";
};

struct GemAnimationSettings {
  float gemToShopDuration = 0.25f;
  std::string gemToShopEase = "OutSine";
  float gemMoveDuration = 0.5f;
  float influencePointOffset = 0.5f;
  float gemMoveMinBezierRange = 200;
  float gemMoveMaxBezierRange = 400;
  std::string gemMoveEasing = "OutExpo";
  std::string gemScaleEasing = "Linear";
  std::string gemRotateEasing = "Linear";
  float gemOscillationDuration = 0.2f;
  float gemShakeMinStrength = 0;
  float gemShakeMaxStrength = 0.5f;
  int gemShakeMinVibrato = 5;
  int gemShakeMaxVibrato = 10;
  float gemShakeMinRandomness = 90;
  float gemShakeMaxRandomness = 90;
  float gemOscillationMinStrength = 0;
  float gemOscillationMaxStrengh = 0.5f;
  int gemOscillationMinVibrato = 5;
  int gemOscillationMaxVibrato = 10;
  float magic_fill_gem_duration = 0.1f;
  float magic_fill_max_duration = 10;
  std::string magic_fill_ease = "InCubic";
};

struct MiscSettings {
  float tap_max_duration = 0.4f;
  float default_finger_radius = 20;
  float finger_radius_offset = 10;
  float finger_radius_factor = 1.5f;
  float rtree_scale_Factor = 1.3f;
  float defaultMessagePopupDuration = 3;
};

class Settings {
 public:
  ByNumbersStateSettings byNumbersState;
  ViewportSettings viewport;
  GemAnimationSettings gemAnimation;
  MiscSettings misc;

  // The asset of this run.
  static const Settings& Instance();
  // Reads an asset text; throws std::runtime_error as described above.
  static Settings Read(std::string_view text);
};
