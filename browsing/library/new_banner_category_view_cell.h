#pragma once
// The banner cell of the carousel, the library grid and the collections screen: the banner's
// picture from the content server, a white band with the category's title and, at its right,
// either the call to action ("Colour now", "Download"), the category's completion gauge once
// it is started, or a tick once it is complete. Recycled cells are fully restyled and cancel
// their pending picture load.
#include <cstdint>
#include <functional>
#include <optional>

#include "data/library/library_data.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/buttons/oblong.h"
#include "ui/collection/ui_collection_view_cell.h"
#include "ui_components/controls/velmo_gauge.h"

namespace Velmo::Sparvo {

class Banner : public UI::UICollectionViewCell {
 public:
  virtual void SetBannerData(const Sparvo::BannerData& data) { bannerData = data; }
  virtual void TryCleanData() {}
  const Sparvo::BannerData& BannerData() const { return bannerData; }

 protected:
  Sparvo::BannerData bannerData;
};

class NewBannerCategoryViewCell : public Banner {
 public:
  static constexpr float WidthHeightRatio = 1.8f;

  Engine::Ref<Engine::UI::Image> bannerBackgroundImage;
  Engine::Ref<Engine::UI::Label> bannerTitleText;
  Engine::Ref<UI::RectFrame> band;
  Engine::Ref<UI::RectFrame> fakeButtonRt;
  Engine::Ref<Engine::UI::Label> fakeButtonText;
  Engine::Ref<UI::Oblong> fakeButtonOblong;
  Engine::Ref<UI::RectFrame> checkContainer;
  Engine::Ref<Engine::UI::Image> checkIcon;
  Engine::Ref<Components::VelmoGauge> gauge;

  void Init() override;
  void SetLayout() override;
  void SetBannerData(const Sparvo::BannerData& data) override;
  void SetTextures() { LoadBackgroundTexture({}); }
  // The pending picture load, 0 when none.
  int64_t PendingBackgroundLoad() const { return currentBannerBackgroundLoadUriId; }

 private:
  void LoadBackgroundTexture(std::function<void()> callback);
  void UpdateGaugeData();
  void UpdateCtaVisual();
  void UpdateColors();

  int64_t currentBannerBackgroundLoadUriId = 0;
};

void BuildNewBannerCategoryViewCell(Engine::GameObject& root);

}  // namespace Velmo::Sparvo
