/*
 * Checks the layout configuration from single entries up to the shipped assets. An entry has a
 * default and variants; its switches decide which of view type, device and orientation form the
 * lookup key, and a key without a variant gives the default. ConfigIndex passes device and
 * orientation to its configs, so the same getter answers differently after ChangeOrientation.
 * Facade reaches the assets through the packaged path set by the fixture, while patched documents
 * go through EditorAssets::FromText, which is where broken ones are rejected.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/platform/device.h"
#include "foundation/config/asset_extensions.h"
#include "foundation/config/color_theme.h"
#include "foundation/config/layout_facade.h"
#include "tests/support/engine_test.h"

namespace Velmo::Sparvo {
// The views are empty because the lookups use only their type names, obtained through typeid.
class TipsPopupView {};
class SettingsView {};
class MessagePopupView {};
class UIBackgroundView {};
}  // namespace Velmo::Sparvo
namespace Velmo::UI {
// Shares its simple name with the class in Velmo::Sparvo, to show that the namespace plays no part
// in a match.
class TipsPopupView {};
// The two templates exist for the name test, where a generic type is written as its name, a
// backtick and its number of arguments.
template <class T>
class ViewT {};
template <class A, class B>
class PairView {};
}  // namespace Velmo::UI

namespace {

using namespace Velmo::Sparvo;
using Engine::AssetError;
using Engine::EditorAssets;
using Engine::Json::Value;

constexpr auto PHONE = Device::PHONE;
constexpr auto PAD = Device::PAD;
constexpr auto PORTRAIT = DeviceOrientation::PORTRAIT;
constexpr auto LANDSCAPE = DeviceOrientation::LANDSCAPE;

class LayoutConfigTest : public Testing::EngineTest {
 protected:
  LayoutConfigTest() {
    Engine::Paths::SetPackaged(Testing::SourceDir() / "content");
    auto& device = Engine::Device::Current();
    // Safe areas are set in pixels but margins come out divided by this factor, so the numbers in
    // the margin test depend on it.
    device.SetScaleFactor(2);
    device.SetResolution(1080, 2340);
  }
  ~LayoutConfigTest() override { Engine::Paths::Reset(); }

  // The shipped asset's document, to patch one member at a time.
  static Value Shipped(const std::string& name) {
    auto text = Engine::Files::ReadAllText(Testing::SourceDir() / "content/Resources/LayoutConfig" / (name + ".json"));
    return EditorAssets::Parse(name, text);
  }

  // The patched document is written back to text so that it passes through the same reading and
  // checking as an asset file. Init then runs before the config is handed out for lookups.
  static std::shared_ptr<MainConfig> MainFrom(const Value& document) {
    auto config = EditorAssets::FromText<MainConfig>("MainConfig", Engine::Json::Write(document));
    config->Init();
    return config;
  }
};

// A key holds the tags that are switched on, joined by dots in the order type, device,
// orientation. For SettingsView on PAD in PORTRAIT all three give "SettingsView.1.0", the device
// alone "1", and no switches an empty key.
TEST_F(LayoutConfigTest, KeysJoinTheSwitchedTagsOfTheCaller) {
  MainConfig config;
  config.ChangeOrientation(PAD, PORTRAIT);
  GenericConfigEntry<float> entry;
  EXPECT_EQ(config.GenerateKey(&typeid(SettingsView), entry), "");
  entry.isTypeSpecific = entry.isDeviceSpecific = entry.isOrientationSpecific = true;
  EXPECT_EQ(config.GenerateKey(&typeid(SettingsView), entry), "SettingsView.1.0");
  entry.isTypeSpecific = entry.isOrientationSpecific = false;
  EXPECT_EQ(config.GenerateKey(&typeid(SettingsView), entry), "1");
  entry.isDeviceSpecific = false;
  entry.isOrientationSpecific = true;
  // The caller's type may be null when the entry is not type specific, which is how getters
  // without a view argument can work.
  EXPECT_EQ(config.GenerateKey(nullptr, entry), "0");

  EXPECT_EQ(ConfigTypeName(typeid(Velmo::UI::TipsPopupView)), "TipsPopupView");
  EXPECT_EQ(ConfigTypeName(typeid(Velmo::UI::ViewT<Velmo::UI::PairView<int, float>>)), "ViewT`1");
  // Only the outer arguments are counted: the nested ViewT<int> is one of two, hence `2.
  EXPECT_EQ(ConfigTypeName(typeid(Velmo::UI::PairView<int, Velmo::UI::ViewT<int>>)), "PairView`2");
}

TEST_F(LayoutConfigTest, AnEntryWithoutSwitchesGivesItsDefaultWhateverItsVariantsSay) {
  GenericConfigEntry<float> entry(7);
  entry.configVariants.push_back({"TipsPopupView", PAD, LANDSCAPE, 1});
  // Runs after the variant is added, so Init has the complete list to work on.
  entry.Init();
  MainConfig config;
  for (Device device : {PHONE, PAD})
    for (DeviceOrientation orientation : {PORTRAIT, LANDSCAPE}) {
      config.ChangeOrientation(device, orientation);
      EXPECT_EQ(entry.GetValue(config.GenerateKey(&typeid(TipsPopupView), entry)), 7);
    }
  // The variant must not become reachable through the empty key either, although with all switches
  // off none of its tags count.
  EXPECT_EQ(entry.GetValue(""), 7);
}

// The variant names PAD, but the device switch is off, so that tag is left out of the key and
// PHONE gets 0.8 as well. In PORTRAIT the key differs and the default 1.25 applies.
TEST_F(LayoutConfigTest, TypeAndOrientationVariantsIgnoreTheDeviceAndMatchBySimpleName) {
  Value doc = Shipped("MainConfig");
  doc["_popupWidthHeightRatio"] = Engine::Json::Parse(R"({
    "isTypeSpecific": true, "isOrientationSpecific": true, "value": 1.25,
    "configVariants": [{"classType": "TipsPopupView", "device": "PAD", "orientation": "LANDSCAPE", "value": 0.8}]})");
  auto config = MainFrom(doc);
  for (Device device : {PHONE, PAD}) {
    config->ChangeOrientation(device, LANDSCAPE);
    EXPECT_EQ(config->popupWidthHeightRatio(typeid(TipsPopupView)), 0.8f);
    EXPECT_EQ(config->popupWidthHeightRatio(typeid(Velmo::UI::TipsPopupView)), 0.8f);  // same simple name
    EXPECT_EQ(config->popupWidthHeightRatio(typeid(SettingsView)), 1.25f);
    config->ChangeOrientation(device, PORTRAIT);
    EXPECT_EQ(config->popupWidthHeightRatio(typeid(TipsPopupView)), 1.25f);
  }
}

// On PAD the key for SettingsView is "SettingsView.1", which has no variant. The lookup does not
// drop the type and try "1"; it goes straight to the default 300.
TEST_F(LayoutConfigTest, ATypeAndDeviceEntryGivesOtherViewsTheDefaultEvenOnTheirDevice) {
  Value doc = Shipped("MainConfig");
  doc["_popupMaxWidth"] = Engine::Json::Parse(R"({
    "isTypeSpecific": true, "isDeviceSpecific": true, "value": 300,
    "configVariants": [{"classType": "MessagePopupView", "device": "PAD", "value": 600}]})");
  auto config = MainFrom(doc);
  config->ChangeOrientation(PAD, PORTRAIT);
  EXPECT_EQ(config->popupMaxWidth(typeid(MessagePopupView)), 600);
  EXPECT_EQ(config->popupMaxWidth(typeid(SettingsView)), 300);  // no fallback between dimensions
  config->ChangeOrientation(PHONE, PORTRAIT);
  EXPECT_EQ(config->popupMaxWidth(typeid(MessagePopupView)), 300);
}

TEST_F(LayoutConfigTest, OrientationChangesReachTheNextLookupWithoutRebuilding) {
  ConfigIndex& index = Facade::configIndex();
  index.Init(PHONE, PORTRAIT);
  // An assertion that ends the test, because the next line indexes into the list.
  ASSERT_EQ(index.configs.size(), 9u);
  EXPECT_EQ(index.configs[1], &Facade::mainConfig());  // declaration order
  EXPECT_EQ(Facade::mainConfig().popupRelativeWidth(typeid(SettingsView)), 0.9f);
  EXPECT_EQ(Facade::librairyConfig().bannerCarouselHeight(), 200);

  // The index passes the change on to its configs. Keys are built from that state at each lookup,
  // so the same getter moves from 0.9 to 0.6 with no second Init.
  index.ChangeOrientation(PHONE, LANDSCAPE);
  EXPECT_EQ(Facade::mainConfig().popupRelativeWidth(typeid(SettingsView)), 0.6f);
  EXPECT_EQ(Facade::librairyConfig().bannerCarouselHeight(), 160);
  for (Config* config : index.configs) EXPECT_EQ(config->orientation, LANDSCAPE);
}

TEST_F(LayoutConfigTest, ShippedAssetsGiveEachDeviceAndOrientationItsValues) {
  // One device and orientation with the values that the shipped assets must give for it.
  struct Case {
    Device device;
    DeviceOrientation orientation;
    float popupMaxWidth, popupRelativeWidth, tipsRatio, tabBarItemHeight, itemRelativeWidth, gemDiameter;
    Engine::Vector2 cardPadding;
  };
  // The columns show which switches matter. popupMaxWidth, tabBarItemHeight and cardPadding change
  // with the device alone, tipsRatio with the orientation alone, and the other three with both.
  // Changing a shipped value means changing its rows here.
  const Case cases[] = {
      {PHONE, PORTRAIT, 360, 0.9f, 1.4f, 56, 0.45f, 160, {16, 12}},
      {PHONE, LANDSCAPE, 360, 0.6f, 0.9f, 56, 0.3f, 120, {16, 12}},
      {PAD, PORTRAIT, 520, 0.7f, 1.4f, 64, 0.3f, 240, {24, 18}},
      {PAD, LANDSCAPE, 520, 0.5f, 0.9f, 64, 0.22f, 200, {24, 18}},
  };
  ConfigIndex& index = Facade::configIndex();
  // Init runs once before the loop; the rows then switch through ChangeOrientation alone, so a
  // value left over from the row before would show up.
  index.Init(PHONE, PORTRAIT);
  for (const Case& c : cases) {
    index.ChangeOrientation(c.device, c.orientation);
    const MainConfig& main = Facade::mainConfig();
    EXPECT_EQ(main.popupMaxWidth(typeid(SettingsView)), c.popupMaxWidth);
    EXPECT_EQ(main.popupRelativeWidth(typeid(SettingsView)), c.popupRelativeWidth);
    EXPECT_EQ(main.popupWidthHeightRatio(typeid(TipsPopupView)), c.tipsRatio);
    // Type specific in the other direction: SettingsView has no variant of its own and stays at
    // the default in all four rows, while TipsPopupView follows the orientation.
    EXPECT_EQ(main.popupWidthHeightRatio(typeid(SettingsView)), 1.25f);
    EXPECT_EQ(main.tabBarItemHeight(), c.tabBarItemHeight);
    EXPECT_TRUE(main.useSafeArea(typeid(SettingsView)));
    EXPECT_FALSE(main.useSafeArea(typeid(UIBackgroundView)));
    EXPECT_EQ(Facade::sparvoSelectionConfig().itemRelativeWidth(), c.itemRelativeWidth);
    EXPECT_EQ(Facade::sparvoSelectionConfig().cardPadding(), c.cardPadding);
    EXPECT_EQ(Facade::gemCardConfig().gemDiameterReference(), c.gemDiameter);
  }
}

// The expected texts are literal copies, so renaming a key or path in the asset fails here until
// both sides agree.
TEST_F(LayoutConfigTest, ShippedMainConfigKeepsTheKeyTexts) {
  const MainConfig& main = Facade::mainConfig();
  EXPECT_EQ(main.GreetingMessage, "fill.your.sparvo");
  EXPECT_EQ(main.CompleteMessage, "complete.your.sparvo");
  EXPECT_EQ(main.SparvoSymbolismMessage, "sparvo.symbolizes");
  EXPECT_EQ(main.EmptyCreationMessage, "great.wellDone");
  EXPECT_EQ(main.TutoDrawingID, "tutonoheart_001");
  EXPECT_EQ(main.MysteriousPrefixID, "mysterious_");
  EXPECT_EQ(main.TutoWelcomeMessage, "welcome.sparvo");
  EXPECT_EQ(main.TutoGreatMessage, "great.wellDone");
  EXPECT_EQ(main.TutoDiscoverMessage, "discover.sparvo");
  EXPECT_EQ(main.gemSingleCollectedMessage, "collected.one.gem");
  EXPECT_EQ(main.gemMultipleCollectedMessage, "collected.multiple.gems");
  EXPECT_EQ(main.registrationViewTitle, "registration");
  EXPECT_EQ(main.registrationPasswordPlaceholderText, "registration.password.placeholder");
  EXPECT_EQ(main.registrationEmailPlaceholderText, "registration.email.placeholder");
  EXPECT_EQ(main.registrationButtonText, "register");
  EXPECT_EQ(main.loginViewTitle, "login");
  EXPECT_EQ(main.loginPasswordPlaceholderText, "login.password.placeholder");
  EXPECT_EQ(main.loginEmailPlaceholderText, "login.email.placeholder");
  EXPECT_EQ(main.loginButtonText, "login");
  EXPECT_EQ(main.glyptar_config_path, "JSONs/glyptarProgression");
  EXPECT_EQ(main.gem_configs_path, "JSONs/gems");
  // The {0} is still in the text: the config holds the pattern and leaves filling it in to the
  // reader.
  EXPECT_EQ(main.embosse_sprite_path, "assets/entities/sparvo/embosses/sprites/{0}.png");
  EXPECT_EQ(main.gem_vrosk_config_path, "assets/entities/gems/configs/{0}.asset");
  EXPECT_EQ(MainConfig::osName(), "android");
  EXPECT_EQ(main.crossMargin(), Engine::Vector2(15, 21));
  EXPECT_EQ(main.FocusGemRangeAngle, (Engine::RangeInt{2, 3}));
  EXPECT_EQ(main.newGemAnimationEase, Engine::Ease::InOutSine);
  EXPECT_EQ(main.newGemAnimationRotationEase, Engine::Ease::OutQuad);
  EXPECT_EQ(main.restartConfirmationData.cancelButtonText, "cancel");
  EXPECT_EQ(Facade::infoConfig().unlockedTomorrow(), "info.unlocked.tomorrow");
}

// Stands for the gem tray's configuration, whose type the gameplay code owns.
class TrayAsset : public Engine::EditorAsset {
 public:
  // Stays 0 until Read fills it, so the 90 expected below can only come from the asset.
  float height = 0;
  void Read(const Engine::AssetReader& r) override { r.Get("height", height); }
};

// The index knows the tray's asset by name only, and the caller supplies the type as a template
// argument. A second call must give the same pointer, so users share one object.
TEST_F(LayoutConfigTest, TheTrayConfigurationIsHandedOutByReference) {
  EXPECT_EQ(Facade::configIndex().shopConfigName(), "ShopConfig");
  auto tray = Facade::shopConfig<TrayAsset>();
  ASSERT_NE(tray, nullptr);
  EXPECT_EQ(tray->height, 90);
  EXPECT_EQ(Facade::shopConfig<TrayAsset>(), tray);
  Facade::configIndex().Init(PHONE, PORTRAIT);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the name begins with "LayoutConfig/".
  for (const Config* config : Facade::configIndex().configs)  // the tray's asset is no Config
    EXPECT_EQ(config->Name().rfind("LayoutConfig/", 0), 0u) << config->Name();
}

// The config is built directly, with no asset read and no Init, so these are the values of the
// class itself. Even crossMargin() answers from its default in that state.
TEST_F(LayoutConfigTest, ANewAssetStartsFromTheDocumentedDefaults) {
  MainConfig config;
  // Colour channels are floats from 0 to 1, so the 8-bit values are divided by 255 in the same way
  // to compare equal.
  EXPECT_EQ(config.sparvoBackgroundColor, Engine::Color(240 / 255.0f, 235 / 255.0f, 235 / 255.0f, 1));
  EXPECT_EQ(config.themeDarkColor, Engine::Color(0, 0, 0, 1));
  EXPECT_EQ(config.grey, Engine::Color(122 / 255.0f, 122 / 255.0f, 122 / 255.0f, 1));
  EXPECT_EQ(config.newGemAnimationInfluencePointOffset, Engine::Vector3(-400, 200, 0));
  EXPECT_EQ(config.MessagePopupAnimationDuration, 5);
  EXPECT_EQ(config.ViewportColorEase, Engine::Ease::InSine);
  EXPECT_EQ(config.crossMargin(), Engine::Vector2(15, 21));
  EXPECT_EQ(config.oblongButtonDefaultSize, Engine::Vector2(120, 50));
  EXPECT_TRUE(config.music);
}

TEST_F(LayoutConfigTest, SafeAreaMarginsAndTheSectionMenuHeight) {
  auto& device = Engine::Device::Current();
  const MainConfig& main = Facade::mainConfig();
  Facade::configIndex().Init(PHONE, PORTRAIT);
  // Read after Init, because the tab bar height depends on the device: 56 on PHONE and 64 on PAD
  // in the shipped asset.
  const float item = main.tabBarItemHeight();

  // The rectangle is x, y, width and height, with y measured from the bottom. It starts at 68, and
  // 94 pixels remain above it, which at scale 2 gives 34 and 47.
  device.SetSafeArea({0, 68, 1080, 2340 - 68 - 94});  // pixels: bottom 34, top 47 at scale 2
  EXPECT_EQ(main.sectionMenuHeight(), item + 34);
  // The pair is top, then bottom. A view whose useSafeArea is false gets zero margins whatever the
  // device reports.
  EXPECT_EQ(main.GetMargins(typeid(SettingsView)), std::make_pair(47.0f, 34.0f));
  EXPECT_EQ(main.GetMargins(typeid(UIBackgroundView)), std::make_pair(0.0f, 0.0f));

  // A safe area covering the whole screen leaves no inset. The margins drop to 0, but the menu
  // still gets 10 on top of the item height.
  device.SetSafeArea({0, 0, 1080, 2340});
  EXPECT_EQ(main.sectionMenuHeight(), item + 10);
  EXPECT_EQ(main.GetMargins(typeid(SettingsView)), std::make_pair(0.0f, 0.0f));
}

// The comparison allows for float noise and little more. Blue lower by 0.000005 still counts as
// the light theme colour, while lower by 0.00002 does not. The colours here that fail the
// comparison get the dark theme's text colour, the dark theme colour included.
TEST_F(LayoutConfigTest, ButtonColorTellsTheLightThemeColourExactly) {
  const MainConfig& main = Facade::mainConfig();
  EXPECT_EQ(ColorTheme::light(), main.themeLightColor);
  EXPECT_EQ(ColorTheme::dark(), main.themeDarkColor);
  EXPECT_EQ(ColorTheme::ButtonColor(main.themeLightColor), main.themeLightTextColor);
  EXPECT_EQ(ColorTheme::ButtonColor(Engine::Color(1, 1, 1 - 0.000005f, 1)), main.themeLightTextColor);
  EXPECT_EQ(ColorTheme::ButtonColor(Engine::Color(1, 1, 1 - 0.00002f, 1)), main.themeDarkTextColor);
  EXPECT_EQ(ColorTheme::ButtonColor(Engine::Color(1, 0.99f, 1, 1)), main.themeDarkTextColor);
  EXPECT_EQ(ColorTheme::ButtonColor(main.themeDarkColor), main.themeDarkTextColor);
}

// The type argument selects fields by base class: the index holds one MainConfig, MainConfig has
// eight entries, and the gallery config has none, which gives an empty list and no error. Adding
// an entry to MainConfig changes the 8.
TEST_F(LayoutConfigTest, FieldsSubclassOfWalksDeclarationOrderAndSkipsOtherTypes) {
  ConfigIndex& index = Facade::configIndex();
  const std::vector<MainConfig*> mains = AssetExtensions::FieldsSubclassOf<MainConfig>(index);
  ASSERT_EQ(mains.size(), 1u);
  EXPECT_EQ(mains[0], &index.mainConfig());
  EXPECT_EQ(AssetExtensions::FieldsSubclassOf<ConfigEntry>(index.mainConfig()).size(), 8u);
  EXPECT_TRUE(AssetExtensions::FieldsSubclassOf<ConfigEntry>(index.myGalleryConfig()).empty());
}

// One way to spoil a shipped asset, and the error it must cause.
struct Broken {
  const char* asset;   // shipped asset to patch
  const char* member;  // member to replace (or remove, for a null patch)
  const char* patch;
  // The whole error text: asset, path to the member, then the reason. It is compared for equality,
  // so rewording a message means editing it here too.
  const char* message;
};

// The documents go through FromText alone, without Init, so these faults have to be found while
// reading and not at the first lookup.
TEST_F(LayoutConfigTest, BrokenAssetsAreRejectedWithTheirKey) {
  // Duplicates are judged by the generated key. Two TipsPopupView variants for PAD and PHONE
  // collide when only the type is switched on, since the device is not part of the key. A
  // switched-on tag must be given in each variant, and variants with no switch at all are refused
  // because no lookup could reach them. _tabBarItemHeight cannot be type specific, as its getter
  // takes no view type. Positions in messages count from 0.
  const Broken cases[] = {
      {"MainConfig", "_tabBarItemHeight", nullptr, "MainConfig: _tabBarItemHeight: missing required value"},
      {"MainConfig", "_popupMaxWidth",
       R"({"isDeviceSpecific": true, "value": 1, "configVariants": [{"device": "PAD", "value": 2}, {"device": "PAD", "value": 3}]})",
       "MainConfig: _popupMaxWidth.configVariants[1]: duplicate variant key '1'"},
      {"MainConfig", "_popupMaxWidth",
       R"({"isTypeSpecific": true, "value": 1, "configVariants": [{"classType": "TipsPopupView", "device": "PAD", "value": 2},
           {"classType": "TipsPopupView", "device": "PHONE", "value": 3}]})",
       "MainConfig: _popupMaxWidth.configVariants[1]: duplicate variant key 'TipsPopupView'"},
      {"MainConfig", "_popupMaxWidth", R"({"value": 1, "configVariants": [{"value": 2}]})",
       "MainConfig: _popupMaxWidth.configVariants: variants need isTypeSpecific, isDeviceSpecific or isOrientationSpecific"},
      {"MainConfig", "_tabBarItemHeight", R"({"isTypeSpecific": true, "value": 56})",
       "MainConfig: _tabBarItemHeight.isTypeSpecific: this value is read without a view type"},
      {"MainConfig", "_popupMaxWidth", R"({"isDeviceSpecific": true, "value": 1, "configVariants": [{"device": "TABLET", "value": 2}]})",
       "MainConfig: _popupMaxWidth.configVariants[0].device: unknown value 'TABLET'"},
      {"MainConfig", "_popupMaxWidth", R"({"isOrientationSpecific": true, "value": 1, "configVariants": [{"device": "PAD", "value": 2}]})",
       "MainConfig: _popupMaxWidth.configVariants[0].orientation: missing required value"},
      {"MainConfig", "_popupMaxWidth", R"({"isTypeSpecific": true, "value": 1, "configVariants": [{"classType": "Velmo.UI.X", "value": 2}]})",
       "MainConfig: _popupMaxWidth.configVariants[0].classType: expected the simple name of a class, found 'Velmo.UI.X'"},
      {"MainConfig", "_popupMaxWidth", R"({"isDeviceSpecific": true, "value": 1, "configVariants": [{"device": "PAD"}]})",
       "MainConfig: _popupMaxWidth.configVariants[0].value: missing required value"},
      {"MainConfig", "_popupMaxWidth", R"({"isDeviceSpecific": true})", "MainConfig: _popupMaxWidth.value: missing required value"},
      {"MainConfig", "_useSafeArea", "1", "MainConfig: _useSafeArea: expected a boolean, found a number"},
      {"MainConfig", "fillEasing", R"("OutSideways")", "MainConfig: fillEasing: unknown value 'OutSideways'"},
      {"MainConfig", "deleteConfirmationData", R"({"title": "x"})", "MainConfig: deleteConfirmationData.title: unknown key"},
      {"MainConfig", "sparvoPinkColor", R"("pinkish")", "MainConfig: sparvoPinkColor: not a colour: 'pinkish'"},
      {"MainConfig", "MaxIntroTutorail", "10", "MainConfig: MaxIntroTutorail: unknown key"},
      {"SparvoSelectionConfig", "_cardPadding", R"({"isDeviceSpecific": true, "value": [1, 2], "configVariants": [{"device": "PAD", "value": 3}]})",
       "SparvoSelectionConfig: _cardPadding.configVariants[0].value: expected a 2-vector, found a number"},
      {"GemCardConfig", "_movementEasing", R"([{"time": 1, "value": 0}, {"time": 0, "value": 1}])",
       "GemCardConfig: _movementEasing: key 1: times must ascend"},
      {"InfoConfig", "_textMargin", nullptr, "InfoConfig: _textMargin: missing required value"},
  };
  for (const Broken& c : cases) {
    // A fresh copy for each case, so patches do not add up and the error comes from this one
    // member.
    Value doc = Shipped(c.asset);
    if (c.patch == nullptr)
      doc.erase(c.member);
    else
      doc[c.member] = Engine::Json::Parse(c.patch);
    const std::string text = Engine::Json::Write(doc);
    try {
      // The asset type is a template argument fixed at compile time, hence one branch per asset. A
      // new asset in the table needs its own branch; without one nothing is parsed and the case
      // fails as accepted.
      if (std::string(c.asset) == "MainConfig") EditorAssets::FromText<MainConfig>(c.asset, text);
      if (std::string(c.asset) == "SparvoSelectionConfig") EditorAssets::FromText<SparvoSelectionConfig>(c.asset, text);
      if (std::string(c.asset) == "GemCardConfig") EditorAssets::FromText<GemCardConfig>(c.asset, text);
      if (std::string(c.asset) == "InfoConfig") EditorAssets::FromText<InfoConfig>(c.asset, text);
      ADD_FAILURE() << "accepted: " << c.member << " = " << (c.patch ? c.patch : "(removed)");
    } catch (const AssetError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// The temporary folder holds an index and nothing else, so the name in _configIndex leads nowhere.
// The error has to name the index and the reference, which is where a maintainer would need to
// look.
TEST_F(LayoutConfigTest, AnIndexWithAnUnknownReferenceIsRejected) {
  Testing::TempDir dir;
  Engine::Paths::SetPackaged(dir.Path());
  Engine::Files::CreateFolder(dir.Path() / "Resources");
  Engine::Files::WriteAllText(dir.Path() / "Resources/Index.json", R"({"_configIndex": "LayoutConfig/Missing"})");
  try {
    // The path was changed above, so this access has to load the index from the new folder, and
    // the bad reference surfaces here.
    Facade::mainConfig();
    FAIL();
  } catch (const AssetError& e) {
    EXPECT_STREQ(e.what(), "Index: _configIndex: unknown reference 'LayoutConfig/Missing'");
  }
}

}  // namespace
