#pragma once
// GemPopupView: the gem card. A card (texts above the gem, the square frame holding the gem,
// texts below it and an optional button, stacked from the top) with a corner text or info
// button on its top corner and a text on its bottom corner, an optional button under the card
// and an optional round share button further down. The popup is min(0.72 x the screen's
// short side, 400) wide; the frame is square and its gem is the frame's size / 2.5. With
// HideGem the frame shows the gem's emboss instead of a gem.
//
// Buttons present in the data start invisible (PrepareAnimatedIntroduction) and are brought
// in one by one, 0.8 s apart (TryAnimateIntroduction), each only once.
#include <string>

#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "gem_collection/card/gem_popup_data.h"
#include "gem_collection/card/gem_popup_text_group.h"
#include "gems/views/gem.h"
#include "ui/buttons/better_button.h"
#include "ui/buttons/image_gradient.h"
#include "ui/buttons/oblong.h"
#include "ui/buttons/velmo_button.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Glyptar {

class GemPopupView : public UI::UIView {
 public:
  static constexpr int UNDER_CORNER_VFX_ORDER_OFFSET = 5;
  static constexpr int CORNER_ORDER_OFFSET = 10;
  static constexpr int ON_CORNER_VFX_ORDER_OFFSET = 15;
  static constexpr int TOPCORNER_BUTTON_ORDER_OFFSET = 20;
  static constexpr float CardTopPadding = 10;
  static constexpr float CardBottomPadding = 10;
  static constexpr float CardSpaceBetweenElements = 9;
  static constexpr float OutCardButtonTopMargin = 30;
  static constexpr float IntroductionInterval = 0.8f;
  static constexpr float ButtonShowDuration = 0.3f;

  // The popup's width on a screen of that size (scaled units).
  static float PopupWidth(float screenWidth, float screenHeight);

  // Template parts.
  Engine::Ref<UI::RectFrame> popupContainer, cardContainer, cardPaddingContainer, frame;
  Engine::Ref<UI::Oblong> cardShape;
  Engine::Ref<GemPopupTextGroup> topTextGroup, bottomTextGroup;
  Engine::Ref<UI::RectFrame> inCardButtonContainer, outCardButtonContainer;
  Engine::Ref<UI::VelmoButton> inCardButton, outCardButton;
  Engine::Ref<Engine::UI::CanvasGroup> inCardButtonCanvasGroup, outCardButtonCanvasGroup;
  Engine::Ref<UI::RectFrame> TopCornerContainer;
  Engine::Ref<Engine::UI::Canvas> TopCornerCanvas;
  Engine::Ref<Engine::UI::Label> TopCornerText;
  Engine::Ref<UI::RectFrame> TopCornerButtonContainer;
  Engine::Ref<UI::BetterButton> TopCornerButton;
  Engine::Ref<Engine::UI::CanvasGroup> TopCornerButtonCanvasGroup;
  Engine::Ref<Engine::UI::Canvas> TopCornerButtonCanvas;
  Engine::Ref<UI::ImageGradient> TopCornerButtonGradient;
  Engine::Ref<UI::RectFrame> BottomCornerContainer;
  Engine::Ref<Engine::UI::Canvas> BottomCornerCanvas;
  Engine::Ref<Engine::UI::Label> BottomCornerText;
  Engine::Ref<Engine::UI::Image> embosse;
  Engine::Ref<UI::RectFrame> outCardRoundButtonContainer;
  Engine::Ref<UI::BetterButton> outCardRoundButton;
  Engine::Ref<Engine::UI::Image> outCardRoundButtonIcon;
  Engine::Ref<Engine::UI::CanvasGroup> outCardRoundButtonCanvasGroup;

  // Told when the gem is tapped (not owned).
  GemPopupDelegate* ClickDelegate = nullptr;

  void Init() override;
  void SetData(const GemPopupData& data);
  void SetLayout() override;

  void PrepareAnimatedIntroduction();
  void TryAnimateIntroduction();
  Engine::Sequence ShowInCardButton();
  Engine::Sequence ShowOutCardButton();
  Engine::Sequence ShowTopCornerButton();
  Engine::Sequence ShowOutCardRoundButton();
  void PrepareInCardButtonForShowAnimation();
  void PrepareOutCardButtonForShowAnimation();
  void PrepareTopCornerButtonForShowAnimation();
  void PrepareOutCardRoundButtonForShowAnimation();
  void SetCanvasOrder();
  void SetButtonData(UI::VelmoButton& button, const GemPopupButtonStyleData& style);

  UI::RectFrame* PopupContainer() const { return popupContainer.Get(); }
  UI::RectFrame* CardContainer() const { return cardContainer.Get(); }
  UI::RectFrame* Frame() const { return frame.Get(); }
  // The card's gem; null with HideGem.
  Gems::Gem* Gem() const { return gem.Get(); }
  const GemPopupData* Data() const { return data; }
  bool InCardButtonIntroduced() const { return inCardButtonIntroduced; }
  bool OutCardButtonIntroduced() const { return outCardButtonIntroduced; }
  bool TopCornerButtonIntroduced() const { return topCornerButtonIntroduced; }
  bool OutCardRoundButtonIntroduced() const { return outCardRoundButtonIntroduced; }

 private:
  Engine::Color GemTextColor() const;
  Engine::UI::Canvas* CornerCanvas(Engine::Ref<Engine::UI::Canvas>& canvas, Engine::Component* part);
  void OnGemClicked();

  // The caller's record (it outlives the view: the controller keeps it).
  const GemPopupData* data = nullptr;
  Engine::Ref<Gems::Gem> gem;
  bool inCardButtonIntroduced = false, outCardButtonIntroduced = false, topCornerButtonIntroduced = false,
       outCardRoundButtonIntroduced = false;
};

}  // namespace Velmo::Glyptar
