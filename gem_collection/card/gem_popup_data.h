#pragma once
// The record a gem card is built from: the gem, the texts above and below it, up to four
// optional buttons, the corner texts, whether it can be closed, its sounds and where its gem
// flies when it hides. A text shows only when both the text and its font style key are set;
// a button shows only when its action is set.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "gem_collection/card/gem_animation_data.h"
#include "gems/catalogue/gem_infos.h"
#include "ui/buttons/velmo_button.h"
#include "ui/controllers/ui_animation_position.h"

namespace Velmo::Glyptar {

struct GemPopupButtonStyleData {
  std::string Text;
  std::string FontStyleKey;
  std::shared_ptr<Engine::Sprite> Icon;
  std::optional<UI::VelmoButton::IconOption> IconOption;
  std::optional<Engine::Color> TopGradient, BottomGradient, TextColor;

  bool HasIcon() const { return Icon != nullptr && IconOption.has_value(); }
  // The gem's oblong colours and a white label unless all three colours are given.
  bool UseGemColor() const { return !(TopGradient && BottomGradient && TextColor); }
};

struct GemPopupButtonData {
  std::function<void(UI::VelmoButton&)> Action;
  GemPopupButtonStyleData Style;
};

struct GemPopupTextGroupData {
  std::string Title, TitleFontStyleKey, Subtitle, SubtitleFontStyleKey;
  std::optional<Engine::Color> Color;

  bool HasTitle() const { return !Title.empty() && !TitleFontStyleKey.empty(); }
  bool HasSubtitle() const { return !Subtitle.empty() && !SubtitleFontStyleKey.empty(); }
  bool HasColor() const { return Color.has_value(); }
};

// Audio event ids of the card.
struct GemPopupAudioEvents {
  std::string PopupOpen = "PopupOpen";
  std::string PopupClose = "Tick";
  std::string TopCornerButtonClick = "Tick";
  std::string OutCardRoundButtonClick = "Tick";
  std::string PlayDropVFX = "ZazoAppearance";
  std::string OblongAppearance = "OblongAppearance";
  std::string ButtonShare = "ButtonShare";
};

class GemPopupData {
 public:
  virtual ~GemPopupData() = default;

  // A catalogue row (the gem database keeps it).
  const Gems::GemInfos* GemInfos = nullptr;
  std::string Title, Subtitle, BottomTitle, BottomSubtitle, TopCornerText, BottomCornerText;
  std::string TitleFontStyleKey, SubtitleFontStyleKey, BottomTitleFontStyleKey, BottomSubtitleFontStyleKey,
      TopCornerTextFontStyleKey, BottomCornerTextFontStyleKey;
  std::optional<GemPopupButtonData> InCardButtonData, OutCardButtonData;
  std::function<void()> OnGemClickAction;
  std::function<void()> OutCardRoundButtonAction;
  std::function<void()> TopCornerButtonAction;
  // The gem's emboss (a locked silhouette) instead of the gem.
  bool HideGem = false;
  // Whether a background tap, the close icon and an upward swipe close the card.
  bool Closable = true;
  GemPopupAudioEvents AudioEvents;
  // Where the gem flies when the card hides; none: no flight.
  std::optional<GemAnimationData> GemHideAnimationData;
  UI::UIAnimationPosition ShowPosition = UI::UIAnimationPosition::OffscreenTop;
  UI::UIAnimationPosition HidePosition = UI::UIAnimationPosition::OffscreenTop;

  bool HasTopCornerText() const { return !TopCornerText.empty() && !TopCornerTextFontStyleKey.empty(); }
  bool HasBottomCorner() const { return !BottomCornerText.empty() && !BottomCornerTextFontStyleKey.empty(); }
  bool HasTopCornerButton() const { return static_cast<bool>(TopCornerButtonAction); }
  bool HasTopCorner() const { return HasTopCornerText() || HasTopCornerButton(); }
  bool HasInCardButton() const { return InCardButtonData && InCardButtonData->Action; }
  bool HasOutCardButton() const { return OutCardButtonData && OutCardButtonData->Action; }
  bool HasOutCardRoundButton() const { return static_cast<bool>(OutCardRoundButtonAction); }
  bool IsGemAnimatedOnHide() const { return GemHideAnimationData.has_value(); }
};

// Told when the player taps the card's gem.
class GemPopupDelegate {
 public:
  virtual ~GemPopupDelegate() = default;
  virtual void OnGemClickAction() = 0;
};

}  // namespace Velmo::Glyptar
