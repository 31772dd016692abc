#pragma once
// Puppet: an animated character made of sprite parts, each part's object carrying its own
// SortingGroup. The character is sized and anchored in screen-scaled units (its pivot moved
// by size x relativeAnchors), drawn over whatever the caller names, and looked through
// private copies of its materials: alpha, colour look-up table, clip rectangle and sprite-mask
// modes write the copies, never the template's materials. Characters are made from the
// templates of the "puppets" bundle (puppet_db.h), which set the fields and then wake the
// component.
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/component.h"
#include "engine/tween/ease.h"

namespace Engine {
namespace UI {
class Canvas;
}
class Material;
class SortingGroup;
class SpriteRenderer;
class Texture;
}  // namespace Engine

namespace Velmo::UI {
class UIViewController;
}

namespace Velmo::Puppet {

// Characters that can be shown and hidden.
class IRevealable {
 public:
  virtual ~IRevealable() = default;
  virtual void Hide(bool animate) = 0;
  virtual void Show(bool animate) = 0;
};

class PuppetBuild;

class Puppet : public Engine::Component, public Engine::AnimationEventReceiver {
 public:
  // The character's part renderers (active ones, on and under the root) and each one's own
  // sorting group, in the same order.
  std::vector<Engine::SpriteRenderer*> meshRenderers;
  std::vector<Engine::SortingGroup*> sortingGroups;
  std::vector<int> rendererSortingOffsets;
  std::vector<std::shared_ptr<Engine::Material>> MaterialInstances;
  // The template material each copy was made from, same order.
  std::vector<std::shared_ptr<Engine::Material>> MaterialSources;
  float defaultSize = 1;
  Engine::Vector2 relativeAnchors{0, 0};
  Engine::Event<const std::string&> OnAnimationEventPlayAudioID;

  float Size() const { return size; }
  Engine::Vector3 LocalPosition() const { return localPosition; }
  // The local position in world units (through the parent), or the local position itself
  // without a parent.
  Engine::Vector3 Position() const;
  void SetLocalPosition(float x, float y);
  void SetPosition(float x, float y);
  virtual void SetSize(float newSize);
  void SetLayer(std::string_view layerName);
  virtual void DisplayOver(std::string_view sortingLayerName, int orderInLayer);
  void DisplayOver(const Engine::UI::Canvas& canvas);
  void DisplayOver(const Velmo::UI::UIViewController& controller);
  int CurrentOrderInLayer() const { return currentOrderInLayer; }

  float GetAlpha() const;
  void SetAlpha(float a);
  void UpdateAlpha(float t, Engine::Ease ease);
  void SetLUT(std::shared_ptr<Engine::Texture> texture);
  void SetSpriteMaskVisibleInsideMask();
  void SetSpriteMaskVisibleOutsideMask();
  void SetSpriteMaskVisibleAlways();
  void EnableAndSetClipRect(Engine::Rect worldRect, Engine::Vector2 smoothClip);
  void DisableClipRect();
  void ResetClipRect();
  const Engine::Rect& ClipRect() const { return clipRect; }
  void PlayAudioID(const std::string& audioId);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  // The clips' "PlayAudioID" events (the id as their text).
  void OnAnimationEvent(const Engine::AnimationEvent& event) override;
  // The class's own fields from its template, before the set-up.
  virtual void ReadTemplateFields(const PuppetBuild& /*build*/) {}

 protected:
  static Engine::Rect NoClip() { return {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(), 0, 0}; }
  void SetStencil(int stencil, int comparison);

  float size = 1;
  int currentOrderInLayer = 0;
  Engine::Vector3 localPosition{0, 0, 0};
  float alpha = 2;  // so that the first SetAlpha always writes
  Engine::Rect clipRect = NoClip();

 private:
  void CollectRenderers();
  void MakeMaterialInstances();
};

}  // namespace Velmo::Puppet
