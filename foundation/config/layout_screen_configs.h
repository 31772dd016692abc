/*
 * Holds screen sizes, ratios, texts and animation curves in classes derived from Config, filled
 * through Read and handed out by const getters. Plain members are returned as stored, while
 * GenericConfigEntry members go through ValueOf on the way out. A class that holds such entries
 * also overrides NonPublicFields, and one with only plain members leaves it alone. Read has to run
 * before the getters are used, because until then the plain numbers are still 0 or their written
 * default.
 */
#pragma once
// The per-screen assets of the layout configuration besides MainConfig: the library tab, the
// gem tab, the gallery, the artwork selection screens, the gem card, the locked-artwork info
// popup, the contact form and the library banners. Every member starting with '_' without a
// default must be present in the asset; the others keep their defaults when left out.
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/math.h"
#include "engine/io/editor_asset_values.h"
#include "foundation/config/layout_config.h"

namespace Velmo::Sparvo {

// Mixes two entries with five plain floats. Turning one of the plain floats into an entry means
// changing its type, passing its getter through ValueOf, and covering it in both Read and
// NonPublicFields.
class LibrairyConfig : public Config {
 public:
  float bannerCarouselHeight() const { return ValueOf(_bannerCarouselHeight); }
  float titleContainerMinMargin() const { return ValueOf(_titleContainerMinMargin); }
  float titleContainerHeight() const { return _titleContainerHeight; }
  float topBordersHeight() const { return _topBordersHeight; }
  float bannerDotsHeight() const { return _bannerDotsHeight; }
  float bannerDotsWidth() const { return _bannerDotsWidth; }
  float bannerDotsMargin() const { return _bannerDotsMargin; }

  void Read(const Engine::AssetReader& reader) override;
  // Needed because this class has GenericConfigEntry members. The result is a list of raw
  // pointers, so whoever receives it must not delete them.
  std::vector<Engine::EditorObject*> NonPublicFields() override;

 private:
  GenericConfigEntry<float> _bannerCarouselHeight;
  GenericConfigEntry<float> _titleContainerMinMargin;
  // The plain floats start at 0 so that a getter called before Read gives a defined number; a
  // layout built that early would get zero heights and margins.
  float _titleContainerHeight = 0;
  float _topBordersHeight = 0;
  float _bannerDotsHeight = 0;
  float _bannerDotsWidth = 0;
  float _bannerDotsMargin = 0;
};

class MyGemsConfig : public Config {
 public:
  float carouselHeight() const { return ValueOf(_carouselHeight); }
  float progressGaugeHeight() const { return ValueOf(_progressGaugeHeight); }
  float glyptarMargin() const { return _glyptarMargin; }
  float dotsHeight() const { return _dotsHeight; }
  float dotsMargin() const { return _dotsMargin; }
  // The getter and its field share this spelling, so a rename has to change both together with the
  // callers.
  float defaultMarging() const { return _defaultMarging; }
  float specialGemsCollectionHeight() const { return _specialGemsCollectionHeight; }
  float specialGemsCollectionMargin() const { return _specialGemsCollectionMargin; }

  void Read(const Engine::AssetReader& reader) override;
  std::vector<Engine::EditorObject*> NonPublicFields() override;

 private:
  GenericConfigEntry<float> _carouselHeight;
  GenericConfigEntry<float> _progressGaugeHeight;
  float _glyptarMargin = 0;
  float _dotsHeight = 0;
  float _dotsMargin = 0;
  // This value and the two below it start with usable numbers instead of 0. An asset that leaves
  // out all three still gives 10, 150 and 20.
  float _defaultMarging = 10;
  float _specialGemsCollectionHeight = 150;
  float _specialGemsCollectionMargin = 20;
};

// Has no GenericConfigEntry members: its five getters return stored floats, and NonPublicFields is
// not overridden. The first entry added here would make that override necessary.
class MyGalleryConfig : public Config {
 public:
  float titleHeight() const { return _titleHeight; }
  float toggleGroupMargin() const { return _toggleGroupMargin; }
  float toggleGroupHeight() const { return _toggleGroupHeight; }
  float toggleGroupWidth() const { return _toggleGroupWidth; }
  float viewportMargin() const { return _viewportMargin; }

  void Read(const Engine::AssetReader& reader) override;

 private:
  float _titleHeight = 0;
  float _toggleGroupMargin = 0;
  float _toggleGroupHeight = 0;
  float _toggleGroupWidth = 0;
  float _viewportMargin = 0;
};

class SparvoSelectionConfig : public Config {
 public:
  float itemPadding() const { return _itemPadding; }
  float minItemSize() const { return _minItemSize; }
  float itemRelativeWidth() const { return ValueOf(_itemRelativeWidth); }
  // Returned as stored, although its neighbours itemRelativeWidth and createButtonMargin are
  // entries. The type of the field decides which form a getter takes, so check the field before
  // copying a getter.
  float itemHeightWidthRatio() const { return _itemHeightWidthRatio; }
  float createButtonMargin() const { return ValueOf(_createButtonMargin); }
  // Returns the vector by value: a caller that alters x or y changes its own copy and leaves the
  // config as it was.
  Engine::Vector2 cardPadding() const { return ValueOf(_cardPadding); }
  float cardVerticalSpacing() const { return ValueOf(_cardVerticalSpacing); }
  float cardTitleHeight() const { return ValueOf(_cardTitleHeight); }
  float cardItemHeight() const { return ValueOf(_cardItemHeight); }
  float cardButtonHeight() const { return ValueOf(_cardButtonHeight); }
  float creationButtonVerticalSpacing() const { return ValueOf(_creationButtonVerticalSpacing); }
  float creationButtonHeight() const { return ValueOf(_creationButtonHeight); }

  void Read(const Engine::AssetReader& reader) override;
  std::vector<Engine::EditorObject*> NonPublicFields() override;

 private:
  float _itemPadding = 0;
  float _minItemSize = 0;
  GenericConfigEntry<float> _itemRelativeWidth;
  float _itemHeightWidthRatio = 0;
  GenericConfigEntry<float> _createButtonMargin;
  // The one entry here that holds a Vector2 rather than a float, so both paddings are resolved
  // together by a single ValueOf call.
  GenericConfigEntry<Engine::Vector2> _cardPadding;
  GenericConfigEntry<float> _cardVerticalSpacing;
  GenericConfigEntry<float> _cardTitleHeight;
  GenericConfigEntry<float> _cardItemHeight;
  GenericConfigEntry<float> _cardButtonHeight;
  GenericConfigEntry<float> _creationButtonVerticalSpacing;
  GenericConfigEntry<float> _creationButtonHeight;
};

class GemCardConfig : public Config {
 public:
  float itemHorizontalMargin() const { return ValueOf(_itemHorizontalMargin); }
  float itemVerticalSpacing() const { return ValueOf(_itemVerticalSpacing); }
  float cardVerticalPadding() const { return ValueOf(_cardVerticalPadding); }
  float titleHeight() const { return ValueOf(_titleHeight); }
  float subtitleHeightRatio() const { return ValueOf(_subtitleHeightRatio); }
  float buttonHeight() const { return ValueOf(_buttonHeight); }
  float buttonVerticalMargin() const { return ValueOf(_buttonVerticalMargin); }
  float gemDiameterReference() const { return ValueOf(_gemDiameterReference); }
  // A sprite's name.
  const std::string& adIcon() const { return _adIcon; }
  // The three curves are returned by reference to avoid copying their keys. The reference is good
  // only while this config lives, and it shows new keys if Read fills the member again.
  const Engine::CurveKeys& movementEasing() const { return _movementEasing; }
  const Engine::CurveKeys& scaleEasing() const { return _scaleEasing; }
  const Engine::CurveKeys& rotateEasing() const { return _rotateEasing; }

  void Read(const Engine::AssetReader& reader) override;
  std::vector<Engine::EditorObject*> NonPublicFields() override;

 private:
  GenericConfigEntry<float> _itemHorizontalMargin;
  GenericConfigEntry<float> _itemVerticalSpacing;
  GenericConfigEntry<float> _cardVerticalPadding;
  GenericConfigEntry<float> _titleHeight;
  GenericConfigEntry<float> _subtitleHeightRatio;
  GenericConfigEntry<float> _buttonHeight;
  GenericConfigEntry<float> _buttonVerticalMargin;
  GenericConfigEntry<float> _gemDiameterReference;
  std::string _adIcon;
  // The curves have no written default, so before Read they hold whatever a default-made CurveKeys
  // holds.
  Engine::CurveKeys _movementEasing;
  Engine::CurveKeys _scaleEasing;
  Engine::CurveKeys _rotateEasing;
};

// Holds only plain members, so there is no NonPublicFields override. The three texts are keys to
// be looked up in the current language, not words to put on screen.
class InfoConfig : public Config {
 public:
  // Localisation keys.
  const std::string& unlockedPrevious() const { return _unlockedPrevious; }
  const std::string& unlockedTomorrow() const { return _unlockedTomorrow; }
  const std::string& unlockedWithGem() const { return _unlockedWithGem; }
  // Returned by value, unlike the key strings above, so a caller can keep it after the config is
  // gone.
  Engine::RectOffset textMargin() const { return _textMargin; }
  float buttonBottomMargin() const { return _buttonBottomMargin; }
  float textHeight() const { return _textHeight; }

  void Read(const Engine::AssetReader& reader) override;

 private:
  std::string _unlockedPrevious;
  std::string _unlockedTomorrow;
  std::string _unlockedWithGem;
  Engine::RectOffset _textMargin;
  float _buttonBottomMargin = 0;
  float _textHeight = 0;
};

class ContactConfig : public Config {
 public:
  // These three ratios are public and not const, so code holding a non-const config can change
  // them directly, with no getter in between. The remaining values of this class can be read only
  // through getters.
  float policeSubstitleRatio = 0.75f;
  float policeFormRatio = 1.2f;
  float policeMainTitleRatio = 2;

  float policeSize() const { return ValueOf(_policeSize); }
  float buttonSize() const { return ValueOf(_buttonSize); }
  float borderHeight() const { return ValueOf(_borderHeight); }
  float emailFormMargin() const { return _emailFormMargin; }
  float smallVerticalSpacing() const { return ValueOf(_smallVerticalSpacing); }
  float middleVerticalSpacing() const { return ValueOf(_middleVerticalSpacing); }
  float bigVerticalSpacing() const { return ValueOf(_bigVerticalSpacing); }
  float popupPaddingRatio() const { return ValueOf(_popupPaddingRatio); }
  // Localisation keys.
  const std::string& formTitleLocKey() const { return _formTitleLocKey; }
  const std::string& emailTipsLocKey() const { return _emailTipsLocKey; }
  const std::string& emailPlaceholderLocKey() const { return _emailPlaceholderLocKey; }
  const std::string& textPlaceholderLocKey() const { return _textPlaceholderLocKey; }

  void Read(const Engine::AssetReader& reader) override;
  std::vector<Engine::EditorObject*> NonPublicFields() override;

 private:
  GenericConfigEntry<float> _policeSize;
  GenericConfigEntry<float> _buttonSize;
  GenericConfigEntry<float> _borderHeight;
  // Starts at 5, so a getter call before Read, or an asset without this value, gives 5. The other
  // floats around it are entries and have no number written here.
  float _emailFormMargin = 5;
  GenericConfigEntry<float> _smallVerticalSpacing;
  GenericConfigEntry<float> _middleVerticalSpacing;
  GenericConfigEntry<float> _bigVerticalSpacing;
  GenericConfigEntry<float> _popupPaddingRatio;
  std::string _formTitleLocKey;
  std::string _emailTipsLocKey;
  std::string _emailPlaceholderLocKey;
  std::string _textPlaceholderLocKey;
};

// Three of the five values depend on the view that asks, so one banner asset can place its content
// differently per view class. The two font values are the same for whichever view asks.
class BannerConfig : public Config {
 public:
  float maxFontSize() const { return ValueOf(_maxFontSize); }
  float fontSizeAutoScaleMaxRatio() const { return ValueOf(_fontSizeAutoScaleMaxRatio); }
  // Pass the type of the view object, as in typeid(*view). With typeid(view) on a pointer the
  // lookup would be given the pointer's type instead of the view's class.
  float infoContainerMaxWidthRatio(const std::type_info& viewType) const {
    return ValueOf(_infoContainerMaxWidthRatio, viewType);
  }
  float infoContainerXOffsetRatio(const std::type_info& viewType) const {
    return ValueOf(_infoContainerXOffsetRatio, viewType);
  }
  float imageXOffsetRatio(const std::type_info& viewType) const { return ValueOf(_imageXOffsetRatio, viewType); }

  void Read(const Engine::AssetReader& reader) override;
  std::vector<Engine::EditorObject*> NonPublicFields() override;

 private:
  GenericConfigEntry<float> _maxFontSize;
  GenericConfigEntry<float> _fontSizeAutoScaleMaxRatio;
  // This entry and the two below are looked up by view type, so Read has to load them in the
  // by-view form, as MainConfig::Read does with ReadByView::Yes.
  GenericConfigEntry<float> _infoContainerMaxWidthRatio;
  GenericConfigEntry<float> _infoContainerXOffsetRatio;
  GenericConfigEntry<float> _imageXOffsetRatio;
};

}  // namespace Velmo::Sparvo
