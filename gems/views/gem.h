#pragma once
// Gem: one drawn gem of the catalogue, as three superposed pictures (the gem, its shadow and
// an occasional sparkle) at a size, alpha and rotation. The gem seems to turn: the gem shaders
// pick its frame from the rotation all gems share (GemManager) plus an offset of its own, and a
// sparkle blinks when the gem passes a frame that has one. Three back-ends draw it, chosen by
// the factory: UIGemImpl (UI images; CustomUIGemImpl for gems described by hand),
// SceneGemImpl (sprite renderers) and GPUGemImpl (the batched GPU sprite renderer).
//
// Pictures are laid out at the reference size 74: every back-end scales them by
// r = max(size.x, size.y) / 74 (ParentRatio). A gem's size is zero until a caller sets it.
// Every enabled gem is registered with GemManager, which animates it once per frame.
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "gems/catalogue/gem_infos.h"

namespace Engine {
class GameObject;
}

namespace Velmo::Gems {

class GemManager;

class Gem : public Engine::Component {
 public:
  // The sorting orders of a board gem's sprites within their layer (shadow under gem under
  // sparkle), for the scene and the batched back-ends alike.
  static constexpr int GemOrder = 50, ShadowOrder = 40, SparkleOrder = 60;
  static constexpr float sparkleAnimationDuration = 0.5f;
  static constexpr float ReferenceSize = 74;
  static constexpr int RotationFrames = 16;

  // A gem named "Gem" under the parent: a UIGemImpl under a UI rectangle, otherwise a
  // GPUGemImpl. A gem id that is not in the catalogue throws.
  static Gem& Instantiate(const std::string& gemID, Engine::Transform* parentTransform);

  // Switches to another kind: load, pictures, shadow, layout.
  void SetGemData(const std::string& gemID);
  void SetSize(Engine::Vector2 size);
  // The size in world units (divided by the lossy scale).
  void SetWorldSize(Engine::Vector2 size);
  Engine::Vector2 Size() const { return size; }
  float Alpha() { return GetAlpha(); }
  bool EnableShadow() const { return enableShadow; }
  void SetEnableShadow(bool value) { TryEnableShadow(value); }
  bool EnableSparkle() const { return enableSparkle; }
  void SetEnableSparkle(bool value) { TryEnableSparkle(value); }
  // The cut's mesh (effects emit from it).
  std::shared_ptr<Engine::Mesh> Mesh() const;
  // The scene objects drawing the gem, its shadow and its sparkle (null for a GPU gem).
  std::array<Engine::GameObject*, 3> GraphicComponents() { return GetGraphicComponents(); }
  const Gems::GemInfos* GemInfos() const { return gemInfos; }
  std::string ID() const { return gemInfos ? gemInfos->key : std::string(); }

  // Turns the gem's own offset by the angle in degrees.
  virtual void AddAngleOffset(float angle);
  // Takes the offset and frame of another gem, so both show the same frame.
  virtual void CopyAspectFrom(const Gem& gem);
  // frameIndex = own offset in frames + the shared rotation in frames, then a blink may start.
  void UpdateFrameIndex(float rotationAsFrameIndex);
  virtual void AdaptShadowPosition();
  virtual void SetAlpha(float value);
  virtual void SetSortingLayer(const std::string& layerName);
  // The sorting layer name and order the gem is drawn at.
  virtual std::pair<std::string, int> GetDepth();
  virtual void SetScreenScaleInSparkleRenderer(float scale);
  // The per-frame update of the back-end (GemManager calls it).
  virtual void UpdateGem() {}
  virtual void TryBlinkSparkle();

  float FrameIndex() const;
  float RandomVirtualRotation() const { return randomVirtualRotation; }
  float RandomVirtualRotationAsFrameIndex() const { return randomVirtualRotationAsFrameIndex; }
  bool IsSparkleBlinking() const { return isSparkleBlinking; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  friend class GemManager;

  void Init(const std::string& gemID);
  virtual void LoadGemData(const std::string& gemID);
  virtual void CreateHierarchy();
  virtual void AdaptLayout();
  virtual Engine::Rect GetBounds();
  virtual void SetRendererAngleOffset(float value);
  virtual void ApplyGemDataToRenderers();
  virtual void TryEnableSparkle(bool active);
  virtual float GetAlpha();
  virtual void TryEnableShadow(bool enable);
  virtual void StartBlinkingSparkleRenderer(Engine::Vector2 pos, std::function<void()> callback);
  virtual std::array<Engine::GameObject*, 3> GetGraphicComponents();
  virtual void CleanMaterialReferences() {}

  bool TryGetSparklePosAt(float frame, Engine::Vector2& pos) const;
  // frameIndex, here and in the gem's GemManager step while it is registered there (which
  // holds it then).
  void SetFrameIndex(float value);
  // Tells GemManager that what a frame step reads of the gem changed.
  void FrameStateChanged();
  bool isLoaded() const { return gemInfos != nullptr; }
  bool hasSparkle() const { return gemInfos && gemInfos->sparklesInfos.HasSparkle(); }
  static std::shared_ptr<Engine::Material> SharedSparkleMaterial();
  float ParentRatio() const { return std::max(size.x, size.y) / ReferenceSize; }
  static float Nfmod(float a, float b);
  // The shadow's size of a sprite: its texture over its pixels per unit.
  static Engine::Vector2 TextureUnits(const Engine::Sprite* sprite);

  const Gems::GemInfos* gemInfos = nullptr;
  std::shared_ptr<Engine::Sprite> shadowSprite, sparkleSprite;
  Engine::Vector2 size;
  Engine::Vector2 gemSpriteSize, shadowSpriteSize, sparkleSpriteSize;
  bool enableSparkle = true, enableShadow = true;
  float frameIndex = 0;
  bool canShowSparkle = true, canShowShadow = true;
  bool isSparkleBlinking = false;
  float randomVirtualRotation = 0;
  float randomVirtualRotationAsFrameIndex = 0;
  Engine::Color sparkleColor = Engine::Color::White();

 private:
  // Where the gem stands in GemManager's list: -1 not registered, -2 joining after a walk; and
  // the manager it is registered with (also while joining).
  int managerSlot = -1;
  GemManager* manager = nullptr;
  [[noreturn]] static void NotOverwritten(const char* operation);
};

}  // namespace Velmo::Gems
