#pragma once
// HowToPlayView: the tips button at the bottom right of the game screen (shown in the free
// mode). A tap plays a tick and asks the events handler to present the tips.
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "ui/typed_views/view_t.h"

namespace Velmo::Sparvo {

namespace HowToPlayViewTypes {
class IHowToPlayViewEvents : public virtual UI::IViewTEvents {
 public:
  virtual void TipsButtonPressed() = 0;
};
}  // namespace HowToPlayViewTypes

class HowToPlayViewParam : public UI::ParamView {
 public:
  std::string CustomizeId;
  std::shared_ptr<Engine::Sprite> Icon;
  void Read(const Engine::AssetReader& r) override;
};

class HowToPlayView : public UI::ViewT<HowToPlayViewParam, HowToPlayViewTypes::IHowToPlayViewEvents> {
 public:
  using IHowToPlayViewEvents = HowToPlayViewTypes::IHowToPlayViewEvents;
  static constexpr float kMargin = 20;

  // Set by the template.
  Engine::Ref<Engine::UI::Image> _howToPlayButton;

  std::string CustomizeIdFallback() const { return "HowToPlayView"; }

  void Init() override;
  void SetLayout() override;
  void Show();
  void Hide();
};

}  // namespace Velmo::Sparvo
