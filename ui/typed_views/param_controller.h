#pragma once
// ParamController: how a parametrised controller appears and disappears (from and to which
// screen place, how long, with which ease, with or without a fade, with which sound). Each
// parametrised controller type may derive its own asset with its screen's fields, reading them
// after these:
//   void Read(const Engine::AssetReader& r) override {
//     ReadParamController(r);
//     r.Get("TitleKey", TitleKey);
//     r.RejectUnread();
//   }
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/editor_asset.h"
#include "engine/tween/ease.h"
#include "ui/controllers/ui_animation_position.h"

namespace Velmo::UI {

// Reads a screen place by its name ("OffscreenBottom").
std::optional<UIAnimationPosition> TryParseUIAnimationPosition(std::string_view name);

class ParamController : public Engine::EditorAsset {
 public:
  UIAnimationPosition AppearFrom = UIAnimationPosition::OffscreenBottom;
  UIAnimationPosition AppearTo = UIAnimationPosition::Middle;
  float AppearDuration = 0.4f;
  Engine::Ease AppearEase = Engine::Ease::OutBack;
  bool AppearInFade = false;
  std::string AppearSoundId = "PopupOn";
  UIAnimationPosition DisappearFrom = UIAnimationPosition::Middle;
  UIAnimationPosition DisappearTo = UIAnimationPosition::OffscreenBottom;
  float DisappearDuration = 0.3f;
  Engine::Ease DisappearEase = Engine::Ease::InBack;
  bool DisappearInFade = false;
  std::string DisappearSoundId = "PopupOff";

  void Read(const Engine::AssetReader& r) override {
    ReadParamController(r);
    r.RejectUnread();
  }

 protected:
  void ReadParamController(const Engine::AssetReader& r);
};

}  // namespace Velmo::UI
