#pragma once
// The gameplay settings assets: tuning of the board, the viewport, the paint engine and the
// tray. The values here are those of a new asset; the packaged assets carry their own. Eases
// are written by name ("OutSine").
#include <string>

#include "engine/tween/ease.h"
#include "gameplay/config/singleton_asset.h"

namespace Velmo::Gameplay::Sparvo {

class BoardConfig : public SingletonAsset<BoardConfig> {
 public:
  float gemFocusDuration = 1;  // seconds: the viewport's move onto an empty slot
  Engine::Ease gemFocusEase = Engine::Ease::OutSine;
  float gemFocusScaleRatio = 1;
  float slotFadeDuration = 0.5f;  // seconds: fading of slots, embosses and numbers
  Engine::Ease slotFadeEase = Engine::Ease::OutSine;
  float defaultTouchRadius = 15;  // world units: half size of the touch envelope

  void Read(const Engine::AssetReader& reader) override;
};

struct SparvoAudioEvents {
  std::string itemClick = "ClickGem";
  std::string gemShopClick = "ZazoAppearance";
  std::string paintSound = "GemDropTinkle";
  std::string nextStep = "Next";
};

struct SparvoSortingLayers {
  std::string board = "Sparvo Board";
  std::string back = "Sparvo Back";
  std::string ui = "Sparvo UI";
  std::string front = "Sparvo Front";
  std::string vfx = "Sparvo VFX";
};

struct SparvoViewportConfig {
  float resetDuration = 0.5f;
  Engine::Ease resetEase = Engine::Ease::OutSine;
  float decelerationDuration = 0.25f;
  Engine::Ease decelerationEase = Engine::Ease::OutQuad;
  float minScale = 0.3f;
  float interactionMinScale = 0.7f;
  float interactionMaxScale = 1.3f;
};

struct SparvoTemplatesConfig {
  std::string boardSlot = "BoardSlot";
  std::string boardSlotNumber = "BoardSlotNumber";
  std::string boardSlotSelectionOverlay = "boardSlotSelectionOverlay";
  std::string shopItem = "ShopItem";
};

class SparvoGameplayConfig : public SingletonAsset<SparvoGameplayConfig> {
 public:
  SparvoAudioEvents audioEvents;
  SparvoSortingLayers sortingLayers;
  SparvoViewportConfig viewport;
  SparvoTemplatesConfig templates;
  // The name of the viewport mask's sprite; no default.
  std::string spriteMaskSprite;

  void Read(const Engine::AssetReader& reader) override;
};

class PaintEngineConfig : public SingletonAsset<PaintEngineConfig> {
 public:
  float gemToShopDuration = 0.2f;
  Engine::Ease gemToShopEase = Engine::Ease::InExpo;
  float gemMoveDuration = 0.5f;
  Engine::Ease gemMoveEasing = Engine::Ease::OutExpo;
  Engine::Ease gemRotateEasing = Engine::Ease::Linear;
  float influencePointOffset = 0.5f;  // along the flight, 0..1
  float bezierOffsetMax = 30;         // world units
  float gemBufferMaxDuration = 1;
  float autoFillDurationPerGem = 0.1f;
  float autoFillMaxDuration = 10;
  Engine::Ease autoFillEase = Engine::Ease::InQuart;

  void Read(const Engine::AssetReader& reader) override;
};

class ShopConfig : public SingletonAsset<ShopConfig> {
 public:
  float height = 90;
  float itemSize = 50;
  float itemGap = 5;
  float categoryGap = 50;
  float itemAddDuration = 0.25f;
  Engine::Ease itemAddEase = Engine::Ease::Linear;
  float itemAddFocusInterval = 0.125f;
  float newItemFocusDuration = 0.25f;
  Engine::Ease newItemFocusEase = Engine::Ease::OutSine;
  float itemFocusDuration = 0.5f;
  Engine::Ease itemFocusEase = Engine::Ease::OutSine;
  float presentationScrollSpeed = 50;  // world units per second

  void Read(const Engine::AssetReader& reader) override;
};

}  // namespace Velmo::Gameplay::Sparvo
