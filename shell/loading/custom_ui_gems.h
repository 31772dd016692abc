#pragma once
// CustomUiGems: the scene's hand-described gems. So far one, the loading screen's logo, a pink
// brilliant drawn from the packaged pictures "CircleLogoGem" (its turn) and
// "CircleLogoGem_shadow", so it shows before any gem bundle is loaded.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "gems/views/custom_ui_gem.h"

namespace Velmo::Sparvo {

class CustomUiGems final : public Engine::Component {
 public:
  // The last one created (null when none is alive).
  static CustomUiGems* Instance() { return instance_.Get(); }

  Gems::CustomUIGemData CircleLogoGem;

  // The logo read from the packaged pictures; its pictures stay null when they are missing.
  static Gems::CustomUIGemData PackagedCircleLogoGem();

  void Awake() override { instance_ = this; }
  void OnDestroy() override;

 private:
  static inline Engine::Ref<CustomUiGems> instance_;
};

}  // namespace Velmo::Sparvo
