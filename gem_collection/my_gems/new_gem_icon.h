#pragma once
// NewGemIcon: the small gem that flies from a newly revealed gem of the gem tab into the gauge
// of the level's card, drawing a pink trail (a pooled DragTrailParticleSystem held as its
// first child, so drawn behind it). The icon is destroyed once its flight ends; the trail,
// set free in its place, fades out and goes back to its pool.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

namespace Velmo::VFX {
class DragTrailParticleSystem;
}

namespace Velmo::Sparvo {

class NewGemIcon : public Engine::Component {
 public:
  static constexpr const char* kTrailColor = "#EE5F92";
  static constexpr float kTrailSize = 10;

  // Template references.
  Engine::Ref<Engine::UI::Image> icon;
  Engine::Ref<VFX::DragTrailParticleSystem> trailVFX;
  std::string layerName = "Default";
  int sortingOrder = 0;

  // Trail on, then the icon shown.
  void Show();
  // Trail off, icon hidden.
  void Hide();
  void SetDepth(const std::string& layer, int order);
  // Hides the icon, sets its trail free to fade out, destroys the icon's object and then calls
  // back.
  void StopAndDestroy(const std::function<void()>& callback = nullptr);

  void OnDestroy() override;

 private:
  void TrailOn();
  void TrailOff();
};

}  // namespace Velmo::Sparvo
