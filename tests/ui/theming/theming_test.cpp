/*
 * Checks how a theme's customisation bank becomes values that views read. The fixture puts
 * CustomizeIdManager and UIThemeManager on one services object, gives the latter a small list with
 * the themes Default and Dark, and plugs in an in-memory store for the saved choice. A successful
 * switch puts the bank's entries into the id manager, where the static lookups of CustomizeId find
 * them; until then lookups give the caller's default. The store is static state that outlives the
 * managers, which the relaunch test relies on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/io/editor_asset.h"
#include "tests/support/engine_test.h"
#include "ui/theming/customize_id.h"
#include "ui/theming/customize_id_manager.h"
#include "ui/theming/theme_assets.h"
#include "ui/theming/ui_theme_manager.h"

namespace {

using Engine::Color;
using namespace Velmo::UI;

constexpr Color kDefault{0.1f, 0.2f, 0.3f, 1};
constexpr Color kRed{1, 0, 0, 1};

std::shared_ptr<CustomizeIdBank> Bank(std::string_view name, std::string_view json) {
  return Engine::EditorAssets::FromText<CustomizeIdBank>(name, json);
}

// The saved theme as the player data keeps it between runs: here, for the test's whole run.
class KeptTheme final : public Velmo::UI::ISavedThemeStore {
 public:
  std::string GetCurrentTheme() const override { return id; }
  void SetCurrentTheme(std::string_view theme) override { id = theme; }
  // Starts empty, which IsAThemeAlreadySaved reads as nothing saved.
  std::string id;
};

class ThemingTest : public Testing::EngineTest {
 protected:
  ThemingTest() {
    UIThemeManager::SetSavedThemeStore(saved);
    services = &Engine::GameObject::Create("Services");
    ids = &services->AddComponent<CustomizeIdManager>();
    themes = &services->AddComponent<UIThemeManager>();
    auto list = std::make_shared<UIThemesList>();
    list->Themes.emplace_back("Default", Bank("DefaultBank", R"({
      "_colorOverrides": [{"_override": "#00FF00", "_ids": ["Shared.color"]}]
    })"));
    // Besides plain hits this bank has entries that must not win: a null string, a sprite path
    // that cannot be loaded and a template name that nothing registers. Badge and .fallbackOnly
    // are whole ids, matched when the property or the fallback id is empty.
    list->Themes.emplace_back("Dark", Bank("DarkBank", R"({
      "_stringOverrides": [{"Description": "title font", "_override": "LinealBold", "_ids": ["Badge.font"]},
                           {"_override": "", "_ids": ["Badge.empty"]},
                           {"_override": null, "_ids": ["Badge.none"]}],
      "_colorOverrides": [{"_override": "#FF0000", "_ids": ["Badge.color", "Title.color", "Subtitle.color"]},
                          {"_override": "#0000FF", "_ids": ["Badge", ".fallbackOnly", "Shared.color"]},
                          {"_override": "#FFFFFF80", "_ids": ["VelmoButtonT.topColor"]}],
      "_spriteOverrides": [{"_override": "Themes/NoSuchSprite.png", "_ids": ["Badge.icon"]}],
      "_templateOverrides": [{"_override": "DarkBadge", "_ids": ["Badge.template"]},
                             {"_override": "UnregisteredTemplate", "_ids": ["Badge.gone"]}]
    })"));
    // Takes the place of the packaged list, which the manager uses when this pointer is null.
    themes->_themesList = list;
  }

  Color ColorOf(std::string_view customizeId, std::string_view fallback, std::string_view property) {
    return CustomizeId::GetColor(nullptr, customizeId, fallback, kDefault, property);
  }

  std::shared_ptr<KeptTheme> saved = std::make_shared<KeptTheme>();
  // These raw pointers own nothing: the components belong to the services object, so a test that
  // destroys one must replace its pointer before using it again.
  Engine::GameObject* services = nullptr;
  CustomizeIdManager* ids = nullptr;
  UIThemeManager* themes = nullptr;
};

// A dot precedes the property even when the customisation id is empty; without a property the id
// stands alone. Banks must spell their ids in the same form.
TEST_F(ThemingTest, FullIdsJoinTheCustomisationAndPropertyIds) {
  EXPECT_EQ(CustomizeId::GetFullCustomizeId("MainButton", "topColor"), "MainButton.topColor");
  EXPECT_EQ(CustomizeId::GetFullCustomizeId("MainButton", ""), "MainButton");
  EXPECT_EQ(CustomizeId::GetFullCustomizeId("", "topColor"), ".topColor");
  auto& element = Engine::GameObject::Create("Element").AddComponent<CustomizeId>();
  element._customizeId = "Badge";
  EXPECT_EQ(element.GetCustomizeId("color"), "Badge.color");
}

// The search goes from id.property to fallback.property and then to the default. MainButton with
// fallback VelmoButtonT and topColor misses MainButton.topColor, finds VelmoButtonT.topColor and
// gives #FFFFFF80, white with alpha 0x80 / 255 = 128 / 255, about 0.502. Badge with the same
// fallback ends there too, since having Badge.color does not help a search for Badge.topColor.
TEST_F(ThemingTest, LookupsFindTheIdThenTheFallbackIdThenGiveTheDefault) {
  ASSERT_TRUE(themes->SetTheme("Dark"));
  const struct {
    const char* customizeId;
    const char* fallback;
    const char* property;
    Color expected;
  } cases[] = {
      {"Badge", "", "color", kRed},                             // Badge.color
      {"Badge", "", "", {0, 0, 1, 1}},                          // Badge itself
      {"Title", "", "color", kRed},                             // one entry, several ids
      {"Subtitle", "", "color", kRed},
      {"badge", "", "color", kDefault},                         // letter case matters
      {"Nothing", "", "fallbackOnly", {0, 0, 1, 1}},            // .fallbackOnly: the empty fallback id
      {"MainButton", "VelmoButtonT", "topColor", {1, 1, 1, 128.0f / 255.0f}},
      {"Badge", "VelmoButtonT", "topColor", {1, 1, 1, 128.0f / 255.0f}},
      {"Nothing", "Nothing", "color", kDefault},
      {"", "Badge", "color", kDefault},                          // no customisation id: the default at once
  };
  for (const auto& c : cases) {
    const Color color = ColorOf(c.customizeId, c.fallback, c.property);
    EXPECT_NEAR(color.r, c.expected.r, 1e-4) << c.customizeId << "/" << c.fallback << "/" << c.property;
    EXPECT_NEAR(color.g, c.expected.g, 1e-4) << c.customizeId << "/" << c.fallback << "/" << c.property;
    EXPECT_NEAR(color.b, c.expected.b, 1e-4) << c.customizeId << "/" << c.fallback << "/" << c.property;
    EXPECT_NEAR(color.a, c.expected.a, 1e-2) << c.customizeId << "/" << c.fallback << "/" << c.property;
  }
  // On a miss the manager returns false and leaves white in out, not the caller's default, so code
  // that calls it directly must act on the return value.
  Color out{};
  EXPECT_FALSE(CustomizeIdManager::GetColorOverride("Nothing.color", "", out));
  EXPECT_EQ(out, Color::White());
}

// An entry that is found must also be usable: null text, an unloadable sprite and an unregistered
// template count as misses and give the caller's default.
TEST_F(ThemingTest, StringsSpritesAndTemplatesFallBackWhenTheValueIsMissing) {
  Engine::Templates::Register("DarkBadge", [](Engine::GameObject&) {});
  ASSERT_TRUE(themes->SetTheme("Dark"));
  EXPECT_EQ(CustomizeId::GetString(nullptr, "Badge", "", "default", "font"), "LinealBold");
  EXPECT_EQ(CustomizeId::GetString(nullptr, "Badge", "", "default", "empty"), "");
  EXPECT_EQ(CustomizeId::GetString(nullptr, "Badge", "", "default", "none"), "default");
  EXPECT_EQ(CustomizeId::GetString(nullptr, "Badge", "", "default", "absent"), "default");

  auto fallbackSprite = Engine::Sprite::FromTexture(Engine::Texture2D::Create(2, 2));
  EXPECT_EQ(CustomizeId::GetSprite(nullptr, "Badge", "", fallbackSprite, "icon"), fallbackSprite);  // unloadable
  EXPECT_EQ(CustomizeId::GetTexture(nullptr, "Badge", "", nullptr, "icon"), nullptr);

  EXPECT_EQ(CustomizeId::GetTemplate(nullptr, "Badge", "", "BadgeView", "template"), "DarkBadge");
  EXPECT_EQ(CustomizeId::GetTemplate(nullptr, "Badge", "", "BadgeView", "gone"), "BadgeView");
  // Same bank, same id: once the template is gone the lookup turns to BadgeView, so registration
  // is checked at lookup time and not when the theme is applied.
  Engine::Templates::Unregister("DarkBadge");
  EXPECT_EQ(CustomizeId::GetTemplate(nullptr, "Badge", "", "BadgeView", "template"), "BadgeView");
}

TEST_F(ThemingTest, ThreeArgumentFormsReadTheIdsOfTheElementsObject) {
  ASSERT_TRUE(themes->SetTheme("Dark"));
  auto& plain = Engine::GameObject::Create("Plain").AddComponent<CustomizeIdDebugViewer>();
  EXPECT_EQ(CustomizeId::GetColor(plain, kDefault, "color"), kDefault);
  auto& themed = Engine::GameObject::Create("Themed");
  auto& element = themed.AddComponent<CustomizeId>();
  element._customizeId = "MainButton";
  element._customizeIdFallback = "VelmoButtonT";
  auto& viewer = themed.AddComponent<CustomizeIdDebugViewer>();
  EXPECT_NEAR(CustomizeId::GetColor(viewer, kDefault, "topColor").a, 128.0f / 255.0f, 1e-4);
  // The ids are read afresh on each call, so this change takes effect without applying the theme
  // again.
  element._customizeId = "Badge";
  EXPECT_EQ(CustomizeId::GetString(viewer, "default", "font"), "LinealBold");
}

TEST_F(ThemingTest, BeforeTheFirstSwitchEveryLookupGivesTheDefault) {
  EXPECT_EQ(UIThemeManager::GetCurrentTheme(), nullptr);
  EXPECT_EQ(ColorOf("Badge", "", "color"), kDefault);
  // Clears the static instance as well, and ids must not be used after this. With no id manager to
  // take the bank, SetTheme returns false, logs an error and saves nothing.
  Engine::DestroyImmediate(ids);
  EXPECT_EQ(CustomizeIdManager::Instance(), nullptr);
  EXPECT_FALSE(themes->SetTheme("Dark"));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[UIThemeManager] Theme 'Dark' is not applied"));
  EXPECT_EQ(saved->id, "");
}

// True means that the theme really changed. Theme ids are compared with letter case, so dark is as
// unknown as Sepia, and a refused switch leaves the theme, the lookups and the saved id alone.
TEST_F(ThemingTest, ASwitchIsSavedAndSwitchingToTheCurrentOrAnUnknownThemeChangesNothing) {
  EXPECT_TRUE(UIThemeManager::SetNewTheme("Dark"));
  EXPECT_EQ(UIThemeManager::GetCurrentTheme()->Id, "Dark");
  EXPECT_EQ(saved->id, "Dark");
  EXPECT_FALSE(UIThemeManager::SetNewTheme("Dark"));
  EXPECT_FALSE(UIThemeManager::SetNewTheme("Sepia"));
  EXPECT_FALSE(UIThemeManager::SetNewTheme("dark"));
  EXPECT_EQ(UIThemeManager::GetCurrentTheme()->Id, "Dark");
  EXPECT_EQ(ColorOf("Badge", "", "color"), kRed);
  EXPECT_EQ(saved->id, "Dark");
  EXPECT_TRUE(UIThemeManager::ThemeExists("Default"));
  EXPECT_FALSE(UIThemeManager::ThemeExists("Sepia"));
  EXPECT_FALSE(UIThemeManager::ThemeExists(""));
}

TEST_F(ThemingTest, SwitchingBackRemovesEveryIdOfTheOldBank) {
  ASSERT_TRUE(themes->SetTheme("Dark"));
  // Dark lists 13 ids: 3 strings, 7 colours, 1 sprite and 2 templates. The bound here is loose,
  // but the count of 1 after the switch is exact, as Default holds Shared.color alone.
  const size_t darkEntries = ids->Count();
  EXPECT_GT(darkEntries, 5u);
  ASSERT_TRUE(themes->SetTheme("Default"));
  EXPECT_EQ(ColorOf("Badge", "", "color"), kDefault);                   // only in the dark bank
  EXPECT_EQ(ColorOf("Shared", "", "color"), Color(0, 1, 0, 1));        // in both: the default bank's
  EXPECT_EQ(CustomizeId::GetString(nullptr, "Badge", "", "default", "empty"), "default");
  EXPECT_EQ(ids->Count(), 1u);
}

TEST_F(ThemingTest, ABankWithADuplicateIdIsRejectedWholeAndTheCurrentThemeStays) {
  ASSERT_TRUE(themes->SetTheme("Dark"));
  // A bank read from an asset never gets that far: the reader names the id.
  try {
    Bank("Themes/Broken", R"({"_colorOverrides": [{"_override": "#FFFFFF", "_ids": ["A.color"]},
                                                  {"_override": "#000000", "_ids": ["B.color", "A.color"]}]})");
    ADD_FAILURE() << "a duplicate id was read";
  } catch (const Engine::AssetError& e) {
    EXPECT_EQ(e.Asset(), "Themes/Broken");
    EXPECT_EQ(e.Key(), "_colorOverrides[1]._ids[1]");
    EXPECT_NE(std::string(e.what()).find("duplicate id 'A.color'"), std::string::npos);
  }
  // A bank made in code is checked whole before any of it goes in.
  auto broken = std::make_shared<CustomizeIdBank>();
  // Fresh.color comes first and is repeated in the second entry. Adding entries while checking
  // them would leave Fresh.color and Other.color behind, which the unchanged count and the default
  // for Fresh rule out.
  broken->_colorOverrides.resize(2);
  broken->_colorOverrides[0]._ids = {"Fresh.color"};
  broken->_colorOverrides[1]._ids = {"Other.color", "Fresh.color"};
  themes->_themesList->Themes.emplace_back("Broken", broken);
  const size_t before = ids->Count();
  EXPECT_FALSE(themes->SetTheme("Broken"));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Fresh.color"));
  EXPECT_EQ(UIThemeManager::GetCurrentTheme()->Id, "Dark");
  EXPECT_EQ(ids->Count(), before);
  EXPECT_EQ(ColorOf("Badge", "", "color"), kRed);
  EXPECT_EQ(ColorOf("Fresh", "", "color"), kDefault);
  EXPECT_EQ(saved->id, "Dark");
  EXPECT_TRUE(themes->SetTheme("Default"));  // the manager still switches
}

TEST_F(ThemingTest, TheChoiceIsRememberedAcrossLaunches) {
  // First launch: nothing saved, the remote default names a known theme.
  EXPECT_FALSE(UIThemeManager::IsAThemeAlreadySaved());
  EXPECT_EQ(UIThemeManager::GetCurrentThemeFromSave(), std::nullopt);
  EXPECT_TRUE(UIThemeManager::SetStartupTheme("Dark"));
  EXPECT_EQ(UIThemeManager::GetCurrentTheme()->Id, "Dark");

  // The player picks Default; the next launch keeps it whatever the remote default says.
  ASSERT_TRUE(UIThemeManager::SetNewTheme("Default"));
  auto list = themes->_themesList;
  // Stands for a restart: both managers go and are made again in the fixture's order, while the
  // static store keeps Default.
  Engine::DestroyImmediate(themes);
  Engine::DestroyImmediate(ids);
  ids = &services->AddComponent<CustomizeIdManager>();
  themes = &services->AddComponent<UIThemeManager>();
  themes->_themesList = list;
  EXPECT_EQ(UIThemeManager::GetCurrentThemeFromSave(), "Default");
  EXPECT_TRUE(UIThemeManager::SetStartupTheme("Dark"));
  EXPECT_EQ(UIThemeManager::GetCurrentTheme()->Id, "Default");
}

TEST_F(ThemingTest, WithoutAStoreNothingIsSavedAndNoThemeReadsAsSaved) {
  // Filled before the store is removed: if the manager still read it, a theme would count as
  // saved, and if it still wrote to it, the id would become Default.
  saved->id = "Dark";
  UIThemeManager::SetSavedThemeStore(nullptr);
  EXPECT_FALSE(UIThemeManager::IsAThemeAlreadySaved());
  EXPECT_TRUE(UIThemeManager::SetStartupTheme("Dark"));
  EXPECT_TRUE(UIThemeManager::SetNewTheme("Default"));
  EXPECT_EQ(UIThemeManager::GetCurrentTheme()->Id, "Default");
  EXPECT_EQ(saved->id, "Dark");
}

// The order is the saved theme, the remote default, then _defaultThemeId. Sepia is not in the
// list, so the last one is applied, and saved like a player's choice.
TEST_F(ThemingTest, AFirstLaunchWithAnUnknownRemoteDefaultTakesTheManagersDefault) {
  themes->_defaultThemeId = "Dark";
  EXPECT_TRUE(UIThemeManager::SetStartupTheme("Sepia"));
  EXPECT_EQ(UIThemeManager::GetCurrentTheme()->Id, "Dark");
  EXPECT_EQ(saved->id, "Dark");
}

// Unlike lookups through the manager, a bank's own ignore letter case and go by entry order.
// Title.font and title.FONT therefore both match TITLE.font and the first wins, yet the reader
// accepts the pair, since its duplicate check tells letter case apart.
TEST_F(ThemingTest, TheBanksOwnLookupsIgnoreCaseAndTakeTheFirstEntry) {
  auto bank = Bank("Bank", R"({
    "_stringOverrides": [{"_override": "first", "_ids": ["Title.font"]}, {"_override": "second", "_ids": ["title.FONT"]}],
    "_colorOverrides": [{"_override": "#FF0000", "_ids": ["A.color"]}]
  })");
  EXPECT_EQ(bank->GetStringOverride("TITLE.font"), "first");
  EXPECT_EQ(bank->GetStringOverride(""), std::nullopt);
  Color color{};
  EXPECT_TRUE(bank->GetColorOverride("a.COLOR", color));
  EXPECT_EQ(color, kRed);
  EXPECT_FALSE(bank->GetColorOverride("B.color", color));
  EXPECT_EQ(color, Color::White());
}

TEST_F(ThemingTest, TheShippedThemesLoadWithUniqueIds) {
  themes->_themesList = nullptr;  // the packaged list
  ASSERT_TRUE(UIThemeManager::ThemeExists("Default"));
  ASSERT_TRUE(UIThemeManager::ThemeExists("Dark"));
  EXPECT_EQ(themes->_defaultThemeId, "Default");
  EXPECT_TRUE(themes->SetTheme("Dark"));
  EXPECT_GT(ids->Count(), 0u);
  EXPECT_NE(CustomizeId::GetColor(nullptr, "AnyButton", "VelmoButtonT", kDefault, "text"), kDefault);
  EXPECT_TRUE(themes->SetTheme("Default"));
  // A bank with a duplicate id would be refused with an error under this tag, so its absence
  // covers both switches.
  EXPECT_FALSE(log.Contains(Engine::LogType::Error, "[UIThemeManager]"));
}

}  // namespace
