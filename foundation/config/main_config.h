/*
 * Keeps the shared settings in two forms: public members that callers read directly, and private
 * members reached through getters. Four getters take the type of the asking view, so popups and
 * safe-area use can differ between views, while the other values are common to all. GetMargins and
 * sectionMenuHeight combine these settings with the device's safe area. Read fills everything and
 * must run before the entry getters are used.
 */
#pragma once
// MainConfig: the layout values shared by many screens (popups, tab bar, colours, animation
// timings, localisation keys of shared messages, a few behaviour switches). Public members
// start with the values of a new asset; the asset may leave any of them out. The entries
// (members starting with '_') must be present; those read with a view type are looked up for
// the calling view's class.
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/io/editor_asset_values.h"
#include "engine/tween/ease.h"
#include "foundation/config/confirmation_data.h"
#include "foundation/config/layout_config.h"

namespace Velmo::Sparvo {

class MainConfig : public Config {
  // Turns a 0 to 255 colour channel into the 0 to 1 range that Color takes: C(240) is about 0.941
  // and C(0) is 0. The alpha in the colours below is already in that range and is passed as 1.
  // C(1) would give about 0.004, which is almost transparent.
  static constexpr float C(int channel) { return static_cast<float>(channel) / 255.0f; }

 public:
  // Entries and plain fields.
  float popupMaxWidth(const std::type_info& viewType) const { return ValueOf(_popupMaxWidth, viewType); }
  // Pass the class of the view object, as in typeid(*view), and not the type of a pointer to it,
  // because the entry is looked up by that type.
  float popupRelativeWidth(const std::type_info& viewType) const { return ValueOf(_popupRelativeWidth, viewType); }
  float popupWidthHeightRatio(const std::type_info& viewType) const {
    return ValueOf(_popupWidthHeightRatio, viewType);
  }
  Engine::Vector2 crossMargin() const { return _crossMargin; }
  // Also decides the result of GetMargins: when this is false for a view, both of its margins are
  // 0.
  bool useSafeArea(const std::type_info& viewType) const { return ValueOf(_useSafeArea, viewType); }
  float tabBarItemHeight() const { return ValueOf(_tabBarItemHeight); }
  float messageMaxFontSize() const { return ValueOf(_messageMaxFontSize); }
  float indexRatioInCell() const { return ValueOf(_indexRatioInCell); }
  float recapPopupButtonFontSize() const { return ValueOf(_recapPopupButtonFontSize); }

  // (safe-area top inset, safe-area bottom inset) in scaled units when the view uses the safe
  // area, else (0, 0).
  std::pair<float, float> GetMargins(const std::type_info& viewType) const;
  // The tab bar item's height plus the larger of the safe-area bottom inset and tabBarMinMargin.
  float sectionMenuHeight() const;
  // A fixed answer that needs no config object and does not ask the device.
  static std::string osName() { return "android"; }

  Engine::Color sparvoBackgroundColor{C(240), C(235), C(235), 1};
  Engine::Color mainTextColor = Engine::Color::White();
  Engine::Color sparvoPinkColor{C(231), C(118), C(156), 1};
  Engine::Color tabBarSelectedTextColor = Engine::Color::White();
  Engine::Color tabBarUnSelectedTextColor{C(147), C(141), C(141), 1};
  Engine::Color themeLightColor = Engine::Color::White();
  Engine::Color themeLightTextColor{C(235), C(80), C(129), 1};
  Engine::Color themeDarkColor = Engine::Color::Black();
  Engine::Color themeDarkTextColor = Engine::Color::White();
  Engine::Color white = Engine::Color::White();
  Engine::Color grey{C(122), C(122), C(122), 1};
  float ByNumbersSlotCollisionScaleFactor = 1.3f;
  float FreeCreationSlotCollisionScaleFactor = 0.7f;
  float DefaultTouchRadius = 15;
  int MaxIntroTutorial = 10;
  // Has no written default, so it stays empty when the asset leaves it out; check its size before
  // indexing.
  std::vector<float> ShapeRatios;
  Engine::Ease ViewportColorEase = Engine::Ease::InSine;
  float FocusGemSizeTarget = 200;
  float FocusRotateGemDuration = 0.5f;
  float FocusGemMinAngle = 2;
  float FocusGemMaxAngle = 5;
  Engine::RangeInt FocusGemRangeAngle{2, 3};
  float SparvoColorFadeDuration = 0.5f;
  Engine::Ease SparvoFadeColorEase = Engine::Ease::OutSine;
  float MessagePopupAnimationDuration = 5;
  float MessagePopupMessageDuration = 3;
  Engine::Ease MessagePopupShowAnimationEase = Engine::Ease::OutSine;
  Engine::Ease MessagePopupHideAnimationEase = Engine::Ease::InSine;
  std::string backgroundPaper;  // a sprite's name
  float RecordControlBotMargin = 50;
  // Empty until the asset supplies it, just as bundleVersionCode below stays 0, so neither tells a
  // missing value from one written as empty or 0.
  std::string buildNumber;
  int bundleVersionCode = 0;
  bool forceAdPopup = false;
  bool activateFirestore = false;
  bool glyptarShowAllGems = false;
  int buffer_size = 50;
  int default_Uuwr_timeout = 2;
  int max_simultaneous_download = 4;
  // This path and the next are complete as they stand and have no file extension, unlike the two
  // patterns below them.
  std::string glyptar_config_path = "JSONs/glyptarProgression";
  std::string gem_configs_path = "JSONs/gems";
  // A pattern, not a path that can be opened directly: {0} marks where a name goes. With "abc" put
  // in, it ends in sprites/abc.png. A replacement value in the asset has to keep the {0}, or every
  // name would lead to the same file.
  std::string embosse_sprite_path = "assets/entities/sparvo/embosses/sprites/{0}.png";
  std::string gem_vrosk_config_path = "assets/entities/gems/configs/{0}.asset";
  int newSparvoCount = 20;
  int ByNumbersUnlockedCount = 3;
  // The messages here are localisation keys, so changing one points to another translation and
  // does not change the wording itself.
  std::string GreetingMessage = "fill.your.sparvo";
  std::string CompleteMessage = "complete.your.sparvo";
  std::string SparvoSymbolismMessage = "sparvo.symbolizes";
  // Has the same key as TutoGreatMessage, so editing that translation changes both messages. The
  // members are still separate, and the asset can give each its own key.
  std::string EmptyCreationMessage = "great.wellDone";
  std::string TutoDrawingID = "tutonoheart_001";
  std::string MysteriousPrefixID = "mysterious_";
  std::string TutoWelcomeMessage = "welcome.sparvo";
  std::string TutoGreatMessage = "great.wellDone";
  std::string TutoDiscoverMessage = "discover.sparvo";
  float clickDuration = 1;
  float dragDuration = 1;
  Engine::Ease dragEasing = Engine::Ease::OutSine;
  float fillDuration = 3;
  Engine::Ease fillEasing = Engine::Ease::OutSine;
  bool music = true;
  bool sounds = true;
  std::string policyURL = "https://www.sparvo.example.cn/terms";
  float newGemAnimationDuration = 1;
  Engine::Ease newGemAnimationEase = Engine::Ease::InOutSine;
  float newGemAnimationDelay = 0.15f;
  Engine::Ease newGemAnimationRotationEase = Engine::Ease::OutQuad;
  // Read under exactly this spelling, so a rename also needs the key in the asset to change.
  int newGameAnimationRotationRotationCount = 2;
  Engine::Vector3 newGemAnimationInfluencePointOffset{-400, 200, 0};
  float influencePointOffsetScaleMin = 0.5f;
  float influencePointOffsetScaleMax = 1;
  float levelScaleAnimationFactor = 1.5f;
  float levelScaleAnimationDuration = 0.25f;
  float levelScaleBackAnimationDuration = 0.15f;
  Engine::Ease levelScaleAnimationEase = Engine::Ease::InSine;
  // The smallest space kept under the tab bar item by sectionMenuHeight. It counts only when the
  // safe-area bottom inset is smaller: an inset of 0 leaves 10, and an inset of 34 replaces it.
  float tabBarMinMargin = 10;
  float CategoryGridHeaderSeparatorHeight = 20;
  float CategoryGridHeaderHeight = 70;
  float categoryGridRevealDuration = 1;
  std::string gemSingleCollectedMessage = "collected.one.gem";
  std::string gemMultipleCollectedMessage = "collected.multiple.gems";
  Engine::RectOffset recapPopupTextMargin;
  float recapPopupLogoHeight = 140;
  float recapPopupButtonTopMargin = 5;
  float recapPopupButtonBottomMargin = 5;
  // Has no keys written here, so without a curve in the asset it stays as a default-made
  // CurveKeys.
  Engine::CurveKeys recapPopupAnimationGemSpeedCurve;
  float recapPopupAnimationMinDuration = 1.5f;
  float recapPopupAnimationMaxDuration = 2.1f;
  float recapPopupDefaultGemSize = 0.7f;
  float recapPopupMaxGemSize = 1.5f;
  float recapPopupGenerationDuration = 0.2f;
  std::string registrationViewTitle = "registration";
  std::string registrationPasswordPlaceholderText = "registration.password.placeholder";
  std::string registrationEmailPlaceholderText = "registration.email.placeholder";
  std::string registrationButtonText = "register";
  std::string loginViewTitle = "login";
  std::string loginPasswordPlaceholderText = "login.password.placeholder";
  std::string loginEmailPlaceholderText = "login.email.placeholder";
  std::string loginButtonText = "login";
  Engine::Vector2 oblongButtonDefaultSize{120, 50};
  float iconHeightRatioForRoundIcon = 0.1f;
  float iconHeightRatioForSquareIcon = 0.2f;
  // Each of the four confirmations is replaced as a whole when its object is in the asset. Values
  // set on the member beforehand are then not merged with the new ones.
  ConfirmationData deleteConfirmationData;
  ConfirmationData restartConfirmationData;
  ConfirmationData deleteAccountConfirmationData;
  ConfirmationData resetPasswordConfirmationData;
  float confirmationTitleZoneHeight = 50;
  float confirmationSubTitleZoneHeight = 60;
  float confirmationButtonSpacingFromContainer = 20;
  float confirmationInterButtonSpacing = 10;
  float confirmationBottomSeparatorMargin = 5;
  // Separate from the LibrairyConfig value of nearly the same name, so changing one does not move
  // the other.
  float titleContainerMinMargin = 50;
  float titleContainerHeight = 30;
  float titleContainerBottomMargin = 5;

  void Read(const Engine::AssetReader& reader) override;
  // Exposes the private entries through non-const pointers, so the receiver can modify them
  // although the getters are read-only.
  std::vector<Engine::EditorObject*> NonPublicFields() override;

 private:
  GenericConfigEntry<float> _popupMaxWidth;
  GenericConfigEntry<float> _popupRelativeWidth;
  GenericConfigEntry<float> _popupWidthHeightRatio;
  // A plain vector among the entries: its getter returns it without ValueOf, and it starts at (15,
  // 21).
  Engine::Vector2 _crossMargin{15, 21};
  GenericConfigEntry<bool> _useSafeArea;
  GenericConfigEntry<float> _tabBarItemHeight;
  GenericConfigEntry<float> _messageMaxFontSize;
  GenericConfigEntry<float> _indexRatioInCell;
  GenericConfigEntry<float> _recapPopupButtonFontSize;
};

}  // namespace Velmo::Sparvo
