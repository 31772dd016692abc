#pragma once
// MyGemsSpecialGemCollectionViewCell: one card of the gem tab's carousel: a level's special
// gem with its gauge (Locked, Unlocking), its gift (Unlockable: a full gauge, shaking, framed
// by sparkles), the gem itself with a "show" button (Visible), or the coming-soon card
// (Teasing). StartGaugeAnimation flies the newly revealed gems from their places in the list
// into the gauge, one every newGemAnimationDelay, each arrival raising the gauge by one.
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "gem_collection/my_gems/glyptar_special_data.h"
#include "ui/buttons/better_button.h"
#include "ui/buttons/velmo_button.h"
#include "ui/collection/ui_collection_view_cell.h"
#include "ui_components/controls/velmo_gauge.h"

namespace Velmo::Gems {
class Gem;
}
namespace Velmo::VFX {
class SquareBorderParticleSystem;
}

namespace Velmo::Sparvo {

class IGemCardSelectionDelegate;

// The template's builder (my_gems_special_gem_cell_template.cpp).
void BuildMyGemsSpecialGemCollectionViewCell(Engine::GameObject& root);
class NewGemIcon;

class MyGemsSpecialGemCollectionViewCell : public UI::UICollectionViewCell {
 public:
  using SpecialGemCardState = Sparvo::SpecialGemCardState;
  static constexpr const char* kGiftShakeId = "GiftShake";
  static constexpr const char* kGemAddedToGaugeId = "GemAddedToGauge";
  static constexpr float kGemSizeRatio = 0.58f;

  // Template references.
  Engine::Ref<Gems::Gem> gem;  // made on first need
  Engine::Ref<Engine::UI::Label> title;
  Engine::Ref<Engine::UI::Label> subTitle;
  Engine::Ref<UI::RectFrame> embossTransform;
  Engine::Ref<UI::VelmoButton> playButton;
  Engine::Ref<Components::VelmoGauge> gauge;
  Engine::Ref<UI::BetterButton> giftButton;
  Engine::Ref<Engine::UI::Image> giftImage;
  Engine::Ref<UI::RectFrame> centerContainer;
  std::string newGemIconTemplate = "NewGemIcon";
  int giftShakeCount = 0;

  void Init() override;
  void SetData(const GlyptarSpecialData& card);
  const GlyptarSpecialData& Data() const { return data; }
  void SetSelectionDelegate(IGemCardSelectionDelegate* selection) { selectionDelegate = selection; }
  // Flies a gem from each world position into the gauge; the callback runs after the last
  // arrival (at once without positions). The cell must be shown.
  void StartGaugeAnimation(const std::vector<Engine::Vector3>& positions, std::function<void()> callback);
  void SetLayout() override;
  void OnClickVisualCallback() {}

  VFX::SquareBorderParticleSystem* SquareVFX() const { return squareVFX.Get(); }
  void OnDisable() override;

 private:
  void AdaptLayout();
  void CleanEffects();
  void PlaySquareVFX(bool on);
  void ShakeGift();
  void PopGems(const std::vector<Engine::Vector3>& positions, std::function<void()> callback);
  // The flight of one icon, made from the template at the start (a world position).
  Engine::Sequence AnimateGemToGauge(Engine::Vector3 start, Engine::Ref<NewGemIcon>& icon);
  void OnGemAnimationEnd(NewGemIcon& icon);
  Engine::Vector3 GaugeTarget() const;

  IGemCardSelectionDelegate* selectionDelegate = nullptr;
  Engine::Ref<VFX::SquareBorderParticleSystem> squareVFX;
  GlyptarSpecialData data{0, std::nullopt, 0, 0, SpecialGemCardState::Locked};
};

}  // namespace Velmo::Sparvo
