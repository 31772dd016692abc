#pragma once
// NewBannerPopupView: the card that announces a new collection: its name in the banner's
// colour, the banner's picture (through the picture caches), a description and the button
// that opens the collection.
#include <cstdint>
#include <functional>

#include "data/library/library_data.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/buttons/oblong.h"
#include "ui/buttons/velmo_button.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Sparvo {

struct NewBannerPopupViewData {
  std::function<void()> ButtonAction;
  Sparvo::BannerData BannerData;
};

class NewBannerPopupView : public UI::UIView {
 public:
  static constexpr float DescriptionPadding = 26;
  static constexpr float TitleTop = 14;
  static constexpr float TitleHeight = 40;
  static constexpr float ButtonHeight = 50;

  // Editor-set.
  Engine::Ref<Engine::UI::Label> title;
  Engine::Ref<UI::RectFrame> bannerContainer;
  Engine::Ref<Engine::UI::Image> bannerImage;
  Engine::Ref<Engine::UI::Label> description;
  Engine::Ref<UI::VelmoButton> button;
  Engine::Ref<UI::Oblong> cardShape;

  void Init() override;
  void SetData(NewBannerPopupViewData data);
  void SetLayout() override;
  // The banner picture's pending load, 0 when none.
  int64_t PendingBannerLoad() const { return bannerLoadId; }

 private:
  NewBannerPopupViewData data;
  int64_t bannerLoadId = 0;
};

}  // namespace Velmo::Sparvo
