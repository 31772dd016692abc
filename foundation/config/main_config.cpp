/*
 * Fills MainConfig from its asset and computes the two layout values that depend on the device's
 * safe area. Read takes the private members first, then the public ones through short macros that
 * use the member's own name as the asset key, and ends by rejecting what was not read. GetMargins
 * and sectionMenuHeight ask DeviceUtility for the inset on each call, so a changed inset shows up
 * in the next call without another Read.
 */
#include "foundation/config/main_config.h"

#include <algorithm>

#include "foundation/device/device_utility.h"

namespace Velmo::Sparvo {

std::pair<float, float> MainConfig::GetMargins(const std::type_info& viewType) const {
  // A view that does not use the safe area leaves here, before the device is asked for its inset.
  if (!useSafeArea(viewType)) return {0.0f, 0.0f};
  const auto inset = Velmo::Utility::DeviceUtility::SafeAreaInset();
  // The order matters because a pair of floats carries no names: first is the top, second is the
  // bottom.
  return {inset.top, inset.bottom};
}

float MainConfig::sectionMenuHeight() const {
  // The inset and the margin are not added together; the larger one wins. With an item height of
  // 60 and a margin of 10, an inset of 34 gives 94 and an inset of 0 gives 70. useSafeArea is not
  // consulted, so the result is the same for every view.
  return tabBarItemHeight() + std::max(Velmo::Utility::DeviceUtility::SafeAreaInset().bottom, tabBarMinMargin);
}

// Lists the address of each GenericConfigEntry member; _crossMargin is left out because it is a
// plain vector. The pointers lead into this object and are good only while it lives. Nothing
// builds the list automatically, so a new entry must be added both here and in Read.
std::vector<Engine::EditorObject*> MainConfig::NonPublicFields() {
  return {&_popupMaxWidth,      &_popupRelativeWidth, &_popupWidthHeightRatio,
          &_useSafeArea,        &_tabBarItemHeight,   &_messageMaxFontSize,
          &_indexRatioInCell,   &_recapPopupButtonFontSize};
}

void MainConfig::Read(const Engine::AssetReader& r) {
  // ReadByView::Yes goes with the getters that take a view type: the three popup sizes and
  // _useSafeArea. Change the flag and the getter together.
  ReadConfigEntry(r, "_popupMaxWidth", _popupMaxWidth, ReadByView::Yes);
  ReadConfigEntry(r, "_popupRelativeWidth", _popupRelativeWidth, ReadByView::Yes);
  ReadConfigEntry(r, "_popupWidthHeightRatio", _popupWidthHeightRatio, ReadByView::Yes);
  r.Get("_crossMargin", _crossMargin);
  ReadConfigEntry(r, "_useSafeArea", _useSafeArea, ReadByView::Yes);
  ReadConfigEntry(r, "_tabBarItemHeight", _tabBarItemHeight);
  ReadConfigEntry(r, "_messageMaxFontSize", _messageMaxFontSize);
  ReadConfigEntry(r, "_indexRatioInCell", _indexRatioInCell);
  ReadConfigEntry(r, "_recapPopupButtonFontSize", _recapPopupButtonFontSize);

// The key is the member's spelling, so GET(buffer_size) becomes r.Get("buffer_size", buffer_size).
// Renaming a member therefore also changes the key looked for in the asset.
#define GET(field) r.Get(#field, field)
#define EASE(field) r.GetEnum(#field, field, Engine::TryParseEase)
// Replaces the whole member when the object is present and leaves it untouched when it is absent.
#define CONFIRMATION(field) \
  if (auto data = r.OptionalObject(#field)) field = ConfirmationData::Read(*data)
  GET(sparvoBackgroundColor);
  GET(mainTextColor);
  GET(sparvoPinkColor);
  GET(tabBarSelectedTextColor);
  GET(tabBarUnSelectedTextColor);
  GET(themeLightColor);
  GET(themeLightTextColor);
  GET(themeDarkColor);
  GET(themeDarkTextColor);
  GET(white);
  GET(grey);
  GET(ByNumbersSlotCollisionScaleFactor);
  GET(FreeCreationSlotCollisionScaleFactor);
  GET(DefaultTouchRadius);
  GET(MaxIntroTutorial);
  GET(ShapeRatios);
  EASE(ViewportColorEase);
  GET(FocusGemSizeTarget);
  GET(FocusRotateGemDuration);
  GET(FocusGemMinAngle);
  GET(FocusGemMaxAngle);
  GET(FocusGemRangeAngle);
  GET(SparvoColorFadeDuration);
  EASE(SparvoFadeColorEase);
  GET(MessagePopupAnimationDuration);
  GET(MessagePopupMessageDuration);
  EASE(MessagePopupShowAnimationEase);
  EASE(MessagePopupHideAnimationEase);
  r.GetName("backgroundPaper", backgroundPaper, "sprite");
  GET(RecordControlBotMargin);
  GET(buildNumber);
  GET(bundleVersionCode);
  GET(forceAdPopup);
  GET(activateFirestore);
  GET(glyptarShowAllGems);
  GET(buffer_size);
  GET(default_Uuwr_timeout);
  GET(max_simultaneous_download);
  GET(glyptar_config_path);
  GET(gem_configs_path);
  GET(embosse_sprite_path);
  GET(gem_vrosk_config_path);
  GET(newSparvoCount);
  GET(ByNumbersUnlockedCount);
  GET(GreetingMessage);
  GET(CompleteMessage);
  GET(SparvoSymbolismMessage);
  GET(EmptyCreationMessage);
  GET(TutoDrawingID);
  GET(MysteriousPrefixID);
  GET(TutoWelcomeMessage);
  GET(TutoGreatMessage);
  GET(TutoDiscoverMessage);
  GET(clickDuration);
  GET(dragDuration);
  EASE(dragEasing);
  GET(fillDuration);
  EASE(fillEasing);
  GET(music);
  GET(sounds);
  GET(policyURL);
  GET(newGemAnimationDuration);
  EASE(newGemAnimationEase);
  GET(newGemAnimationDelay);
  EASE(newGemAnimationRotationEase);
  // The repeated word is part of the key, so correcting it here alone would no longer match the
  // member or the asset.
  GET(newGameAnimationRotationRotationCount);
  GET(newGemAnimationInfluencePointOffset);
  GET(influencePointOffsetScaleMin);
  GET(influencePointOffsetScaleMax);
  GET(levelScaleAnimationFactor);
  GET(levelScaleAnimationDuration);
  GET(levelScaleBackAnimationDuration);
  EASE(levelScaleAnimationEase);
  GET(tabBarMinMargin);
  GET(CategoryGridHeaderSeparatorHeight);
  GET(CategoryGridHeaderHeight);
  GET(categoryGridRevealDuration);
  GET(gemSingleCollectedMessage);
  GET(gemMultipleCollectedMessage);
  GET(recapPopupTextMargin);
  GET(recapPopupLogoHeight);
  GET(recapPopupButtonTopMargin);
  GET(recapPopupButtonBottomMargin);
  GET(recapPopupAnimationGemSpeedCurve);
  GET(recapPopupAnimationMinDuration);
  GET(recapPopupAnimationMaxDuration);
  GET(recapPopupDefaultGemSize);
  GET(recapPopupMaxGemSize);
  GET(recapPopupGenerationDuration);
  GET(registrationViewTitle);
  GET(registrationPasswordPlaceholderText);
  GET(registrationEmailPlaceholderText);
  GET(registrationButtonText);
  GET(loginViewTitle);
  GET(loginPasswordPlaceholderText);
  GET(loginEmailPlaceholderText);
  GET(loginButtonText);
  GET(oblongButtonDefaultSize);
  GET(iconHeightRatioForRoundIcon);
  GET(iconHeightRatioForSquareIcon);
  CONFIRMATION(deleteConfirmationData);
  CONFIRMATION(restartConfirmationData);
  CONFIRMATION(deleteAccountConfirmationData);
  CONFIRMATION(resetPasswordConfirmationData);
  GET(confirmationTitleZoneHeight);
  GET(confirmationSubTitleZoneHeight);
  GET(confirmationButtonSpacingFromContainer);
  GET(confirmationInterButtonSpacing);
  GET(confirmationBottomSeparatorMargin);
  GET(titleContainerMinMargin);
  GET(titleContainerHeight);
  GET(titleContainerBottomMargin);
#undef GET
#undef EASE
#undef CONFIRMATION
  // Must stay the last call, since a field read after it would still count as unread at this
  // point.
  r.RejectUnread();
}

}  // namespace Velmo::Sparvo
