#pragma once
// GemDescriptionView: the sheet's contents: the gem on its emboss, the gem's name, the four
// paragraphs in a scroll area, and a footer with the animated check button; the close cross in
// the top left corner. Which of the footer and the cross show follows the data's closing mode.
//
// The introduction (PrepareAnimatedIntroduction, then AnimateIntroduction) plays one text sound
// per paragraph and one for the check button; TrySkipSound plays those an early end skipped,
// SoundSkipInterval apart.
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_mask_2d.h"
#include "gem_collection/check_button/animated_check_button.h"
#include "gem_collection/description/gem_description_data.h"
#include "gem_collection/description/gem_description_paragraph.h"
#include "gems/vfx/effects/effects.h"
#include "gems/views/gem.h"
#include "ui/buttons/better_button.h"
#include "ui/buttons/oblong.h"
#include "ui/collection/velmo_scroll_rect.h"
#include "ui/controllers/blur_effect_view.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Glyptar {

class GemDescriptionView : public UI::UIView {
 public:
  static constexpr int MaxSoundStep = 4;
  static constexpr float SoundSkipInterval = 0.1f;

  void Init() override;
  void SetLayout() override;

  void SetData(const std::shared_ptr<GemDescriptionData>& data);
  void PrepareAnimatedIntroduction();
  Engine::Sequence AnimateIntroduction(std::function<void()> callback);
  void PlaySound();
  void TrySkipSound();
  void PlayDropVFX();
  void CloseEvent();
  void OnCheckButtonClick();

  Gems::Gem* Gem() const { return gem.Get(); }
  UI::RectFrame* PopupContainer() const { return popupContainer.Get(); }
  UI::RectFrame* GemContainer() const { return gemContainer.Get(); }
  const std::vector<Engine::Ref<GemDescriptionParagraph>>& Paragraphs() const { return paragraphs; }
  int CurrentSoundStep() const { return currentSoundStep; }

  Engine::Event<> OnPointerClickCloseEvent;
  Engine::Event<> OnCheckEvent;

  // Template parts.
  Engine::Ref<UI::RectFrame> popupContainer;
  // The sheet's backdrop, shaded with the gem's oblong colours.
  Engine::Ref<UI::Oblong> popupBackground;
  Engine::Ref<UI::RectFrame> closeButtonContainer;
  Engine::Ref<UI::BetterButton> closeButton;
  Engine::Ref<Engine::UI::Image> closeImage;
  Engine::Ref<UI::RectFrame> embossContainer;
  Engine::Ref<UI::RectFrame> gemContainer;
  Engine::Ref<UI::RectFrame> titleContainer;
  Engine::Ref<Engine::UI::Label> titleText;
  Engine::Ref<Engine::UI::CanvasGroup> titleCanvasGroup;
  Engine::Ref<UI::VelmoScrollRect> descriptionScrollRect;
  Engine::Ref<UI::RectFrame> descriptionContainer;
  Engine::Ref<UI::RectFrame> descriptionContent;
  Engine::Ref<UI::RectFrame> descriptionParent;
  Engine::Ref<UI::RectFrame> footerContainer;
  Engine::Ref<AnimatedCheckButton> checkButton;
  Engine::Ref<Engine::UI::RectMask2D> roundedMask;
  std::string titleTextFontStyle = "ScriptLargeOutline_Colored";
  std::string checkTextFontStyle = "ScriptLarge";

 private:
  std::shared_ptr<GemDescriptionData> data;
  Engine::Ref<Gems::Gem> gem;
  std::vector<Engine::Ref<GemDescriptionParagraph>> paragraphs;
  Engine::Ref<VFX::DropGemParticleSystem> dropFX;
  int currentSoundStep = 0;
  Engine::Vector2 crossSize{UI::BlurEffectView::DefaultCrossSize, UI::BlurEffectView::DefaultCrossSize};
  Engine::Vector2 crossOffset{UI::BlurEffectView::DefaultCrossOffsetFromLeft, UI::BlurEffectView::DefaultCrossOffsetFromTop};
};

// The template "GemDescriptionView".
void BuildGemDescriptionView(Engine::GameObject& root);

}  // namespace Velmo::Glyptar
