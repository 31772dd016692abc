/*
 * Fills the per-screen configurations from their assets. Each Read names its fields through the
 * macros below, which use the field's own name as the asset key, and ends by rejecting whatever
 * was not read. Fields that may vary go through ReadConfigEntry, while the rest are plain values.
 * The NonPublicFields lists hold pointers to the varying fields inside the object itself.
 */
#include "foundation/config/layout_screen_configs.h"

namespace Velmo::Sparvo {

// Members without a default are required; the others are optional.
#define ENTRY(field) ReadConfigEntry(r, #field, field)
// For entries whose getter passes a view type. ENTRY leaves ReadByView at No, so an asset that
// sets isTypeSpecific on such a field fails to load.
#define ENTRY_BY_VIEW(field) ReadConfigEntry(r, #field, field, ReadByView::Yes)
// The macros turn the field name into the key, so renaming a member also changes the key that
// assets must use.
#define REQUIRE(field) r.Require(#field, field)
#define GET(field) r.Get(#field, field)

void LibrairyConfig::Read(const Engine::AssetReader& r) {
  ENTRY(_bannerCarouselHeight);
  ENTRY(_titleContainerMinMargin);
  REQUIRE(_titleContainerHeight);
  REQUIRE(_topBordersHeight);
  REQUIRE(_bannerDotsHeight);
  REQUIRE(_bannerDotsWidth);
  REQUIRE(_bannerDotsMargin);
  // Has to come after the other reads. A new field needs its own line above before an asset may
  // contain it.
  r.RejectUnread();
}

std::vector<Engine::EditorObject*> LibrairyConfig::NonPublicFields() {
  // Names the same fields as the ENTRY lines in Read. An entry whose Init is not run has an empty
  // variant table and answers with its default for every key, so keep the two in step.
  return {&_bannerCarouselHeight, &_titleContainerMinMargin};
}

void MyGemsConfig::Read(const Engine::AssetReader& r) {
  ENTRY(_carouselHeight);
  ENTRY(_progressGaugeHeight);
  REQUIRE(_glyptarMargin);
  REQUIRE(_dotsHeight);
  REQUIRE(_dotsMargin);
  // An asset without these three keys still loads.
  GET(_defaultMarging);
  GET(_specialGemsCollectionHeight);
  GET(_specialGemsCollectionMargin);
  r.RejectUnread();
}

std::vector<Engine::EditorObject*> MyGemsConfig::NonPublicFields() { return {&_carouselHeight, &_progressGaugeHeight}; }

// Has no entries, so none of these values can have variants by device or orientation.
void MyGalleryConfig::Read(const Engine::AssetReader& r) {
  REQUIRE(_titleHeight);
  REQUIRE(_toggleGroupMargin);
  REQUIRE(_toggleGroupHeight);
  REQUIRE(_toggleGroupWidth);
  REQUIRE(_viewportMargin);
  r.RejectUnread();
}

void SparvoSelectionConfig::Read(const Engine::AssetReader& r) {
  REQUIRE(_itemPadding);
  REQUIRE(_minItemSize);
  ENTRY(_itemRelativeWidth);
  REQUIRE(_itemHeightWidthRatio);
  ENTRY(_createButtonMargin);
  ENTRY(_cardPadding);
  ENTRY(_cardVerticalSpacing);
  ENTRY(_cardTitleHeight);
  ENTRY(_cardItemHeight);
  ENTRY(_cardButtonHeight);
  ENTRY(_creationButtonVerticalSpacing);
  ENTRY(_creationButtonHeight);
  r.RejectUnread();
}

std::vector<Engine::EditorObject*> SparvoSelectionConfig::NonPublicFields() {
  return {&_itemRelativeWidth, &_createButtonMargin, &_cardPadding,    &_cardVerticalSpacing,
          &_cardTitleHeight,   &_cardItemHeight,     &_cardButtonHeight, &_creationButtonVerticalSpacing,
          &_creationButtonHeight};
}

void GemCardConfig::Read(const Engine::AssetReader& r) {
  ENTRY(_itemHorizontalMargin);
  ENTRY(_itemVerticalSpacing);
  ENTRY(_cardVerticalPadding);
  ENTRY(_titleHeight);
  ENTRY(_subtitleHeightRatio);
  ENTRY(_buttonHeight);
  ENTRY(_buttonVerticalMargin);
  ENTRY(_gemDiameterReference);
  // This call only demands that the icon is present as a string, and its result is dropped; the
  // next one stores the name.
  r.Required<std::string>("_adIcon");
  r.GetName("_adIcon", _adIcon, "sprite");
  REQUIRE(_movementEasing);
  REQUIRE(_scaleEasing);
  REQUIRE(_rotateEasing);
  r.RejectUnread();
}

std::vector<Engine::EditorObject*> GemCardConfig::NonPublicFields() {
  return {&_itemHorizontalMargin, &_itemVerticalSpacing, &_cardVerticalPadding,  &_titleHeight,
          &_subtitleHeightRatio,  &_buttonHeight,        &_buttonVerticalMargin, &_gemDiameterReference};
}

void InfoConfig::Read(const Engine::AssetReader& r) {
  REQUIRE(_unlockedPrevious);
  REQUIRE(_unlockedTomorrow);
  REQUIRE(_unlockedWithGem);
  REQUIRE(_textMargin);
  REQUIRE(_buttonBottomMargin);
  REQUIRE(_textHeight);
  r.RejectUnread();
}

void ContactConfig::Read(const Engine::AssetReader& r) {
  ENTRY(_policeSize);
  // The three ratios have no leading underscore in the asset either, since the key is the field
  // name.
  GET(policeSubstitleRatio);
  GET(policeFormRatio);
  GET(policeMainTitleRatio);
  ENTRY(_buttonSize);
  ENTRY(_borderHeight);
  GET(_emailFormMargin);
  ENTRY(_smallVerticalSpacing);
  ENTRY(_middleVerticalSpacing);
  ENTRY(_bigVerticalSpacing);
  ENTRY(_popupPaddingRatio);
  REQUIRE(_formTitleLocKey);
  REQUIRE(_emailTipsLocKey);
  REQUIRE(_emailPlaceholderLocKey);
  REQUIRE(_textPlaceholderLocKey);
  r.RejectUnread();
}

std::vector<Engine::EditorObject*> ContactConfig::NonPublicFields() {
  return {&_policeSize,          &_buttonSize,         &_borderHeight,       &_smallVerticalSpacing,
          &_middleVerticalSpacing, &_bigVerticalSpacing, &_popupPaddingRatio};
}

void BannerConfig::Read(const Engine::AssetReader& r) {
  ENTRY(_maxFontSize);
  ENTRY(_fontSizeAutoScaleMaxRatio);
  // These three may differ by banner view: an asset can give one class its own ratio, and views
  // without a variant get the default. The two font entries above refuse that switch.
  ENTRY_BY_VIEW(_infoContainerMaxWidthRatio);
  ENTRY_BY_VIEW(_infoContainerXOffsetRatio);
  ENTRY_BY_VIEW(_imageXOffsetRatio);
  r.RejectUnread();
}

std::vector<Engine::EditorObject*> BannerConfig::NonPublicFields() {
  // Lists both kinds of entry, since those read by view need their variant tables just as much.
  return {&_maxFontSize, &_fontSizeAutoScaleMaxRatio, &_infoContainerMaxWidthRatio, &_infoContainerXOffsetRatio,
          &_imageXOffsetRatio};
}

#undef ENTRY
#undef ENTRY_BY_VIEW
#undef REQUIRE
#undef GET

}  // namespace Velmo::Sparvo
