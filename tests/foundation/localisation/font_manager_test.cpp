/*
 * Tests how a language gets its fonts: FontManager hands a LanguageStyleFont's fonts and materials
 * to the engine's FontLibrary, the shipped definitions complete or reject style lists, and
 * LocalizationManager adds a system font as a fallback. A language is built in memory, read from
 * JSON packed into a temporary bundle, or taken from the shipped bundles. Styles can be asked for
 * only after FontManager::Init, and only the first Init counts. FontLibrary is shared and may
 * already hold fallbacks, so tests compare their number with the one from before.
 */
#include "foundation/localisation/font_manager.h"

#include <gmock/gmock.h>

#include "engine/io/asset_bundle.h"
#include "engine/io/asset_bundle_archive.h"
#include "engine/text/font_library.h"
#include "engine/text/glyph_atlas.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/localisation/localized_fonts_def.h"
#include "tests/foundation/localisation/localisation_test_support.h"

namespace {

using Velmo::Loc::FontManager;
using Velmo::Loc::FontMaterial;
using Velmo::Loc::LanguageStyleFont;
using Velmo::Loc::LocalizationManager;
using Velmo::Loc::LocalizedFontsDef;
using Velmo::Loc::StyleFontAsset;
using Velmo::Sparvo::FontStyle;
using ::testing::ElementsAre;

// A font installed on the machine that runs the tests; its bytes go into the test bundles and its
// path into the system font lists.
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontManagerTest : public Testing::LocalisationTest {
 protected:
  // Each call makes a separate object, so comparing pointers shows which style a material came
  // from; only its name is set.
  static std::shared_ptr<const FontMaterial> Material(const std::string& name) {
    return std::make_shared<FontMaterial>(FontMaterial{name});
  }

  // A bundle file in the temporary folder with the given LanguageStyleFont text and one font.
  std::shared_ptr<Engine::AssetBundle> Bundle(const std::string& name, const std::string& json) {
    const auto path = dir.Path() / (name + ".velmobundle");
    // The entry names are what the JSON must use: a font asset's file is looked up as
    // fonts/DejaVuSans.ttf.
    const std::vector<Engine::AssetBundleArchive::Entry> entries = {
        {"LanguageStyleFont.json", std::vector<uint8_t>(json.begin(), json.end())},
        {"fonts/DejaVuSans.ttf", Engine::Files::ReadAllBytes(kDejaVu)}};
    Engine::AssetBundleArchive::Write(path, entries);
    return Engine::AssetBundle::LoadFromFile(path.string());
  }
  // The operating system has no fonts of its own: only the path list counts.
  void NoOperatingSystemFonts() {
    Engine::FontSettings settings = Engine::FontLibrary::Get().Settings();
    settings.systemFontFolders = {(dir.Path() / "no-fonts").string()};
    Engine::FontLibrary::Get().Configure(settings);
  }
};

TEST_F(FontManagerTest, TheFirstDistinctFontBecomesTheDefaultAndTheOthersFallBacks) {
  // Four styles but two distinct fonts: the shared one comes first and becomes the default, the
  // other adds exactly one fallback, and repeating a font adds nothing.
  auto shared = Engine::FontAsset::Fixed("Shared SDF");
  auto other = Engine::FontAsset::Fixed("Other SDF");
  LanguageStyleFont language;
  language.LanguageCode = "fr";
  language.styleFontAssets = {{"LinealLight", "", shared, Material("Light")},
                              {"LinealMedium", "", shared, Material("Medium")},
                              {"LinealBold", "", shared, Material("Bold")},
                              {"ScriptThin", "", other, Material("Script")}};
  Engine::FontLibrary& library = Engine::FontLibrary::Get();
  // A copy, not a reference, so it keeps the size from before Init.
  const auto before = library.GlobalFallbacks();

  FontManager::Init(language);
  EXPECT_EQ(library.DefaultFont(), shared);
  ASSERT_EQ(library.GlobalFallbacks().size(), before.size() + 1);
  EXPECT_EQ(library.GlobalFallbacks().back(), other);
  EXPECT_EQ(FontManager::StyleAssetFor("LinealBold").languageMaterial->name, "Bold");
  EXPECT_EQ(FontManager::StyleAssetFor(FontStyle::ScriptThin).languagefontAsset, other);
  EXPECT_EQ(FontManager::MaterialNamed("Script"), language.styleFontAssets[3].languageMaterial);

  // The name decides, whatever number comes first: 0 and 12345 both find their font. An empty name
  // or one in other letter case finds none.
  EXPECT_EQ(FontManager::HandleFontAssetRequest(0, "Other SDF"), other);
  EXPECT_EQ(FontManager::HandleFontAssetRequest(12345, "Shared SDF"), shared);
  EXPECT_EQ(FontManager::HandleFontAssetRequest(0, ""), nullptr);
  EXPECT_EQ(FontManager::HandleFontAssetRequest(0, "other sdf"), nullptr);
  // The text library asks the manager for the fonts that font tags name, and knows the materials.
  EXPECT_EQ(library.FindFont("Other SDF"), other);
  EXPECT_EQ(library.FindFont("Unknown SDF"), nullptr);
  EXPECT_EQ(library.FindMaterial("Script"), language.styleFontAssets[3].languageMaterial);
  EXPECT_EQ(library.FindMaterial(Engine::TextHash("Bold")), language.styleFontAssets[2].languageMaterial);

  // A second Init changes nothing.
  LanguageStyleFont second;
  // Has a style name that the first language has too: if this Init took effect, LinealBold would
  // have the material Second and the default font would change.
  second.styleFontAssets = {{"LinealBold", "", Engine::FontAsset::Fixed("Second SDF"), Material("Second")}};
  FontManager::Init(second);
  EXPECT_EQ(library.DefaultFont(), shared);
  EXPECT_EQ(FontManager::StyleAssetFor("LinealBold").languageMaterial->name, "Bold");
  EXPECT_EQ(library.GlobalFallbacks().size(), before.size() + 1);
}

TEST_F(FontManagerTest, StylesAreAskedForOnlyAfterInit) {
  EXPECT_EQ(FontManager::Instance(), nullptr);
  // Before Init, asking for a style is an error, while a font request merely finds nothing.
  EXPECT_THROW(FontManager::StyleAssetFor("LinealBold"), std::logic_error);
  EXPECT_EQ(FontManager::HandleFontAssetRequest(0, "any"), nullptr);
}

TEST_F(FontManagerTest, CheckStylesDropsUndefinedStylesAndFillsMissingOnesFromTheDefaultStyle) {
  UseShippedContent();
  LanguageStyleFont language;
  language.LanguageCode = "fr";
  auto medium = Engine::FontAsset::Fixed("Medium SDF");
  // Every defined style but LinealBold, each with a material of its own name, so a copied entry
  // shows where it came from.
  for (const std::string& name : LocalizedFontsDef::Load().Styles())
    if (name != "LinealBold") language.styleFontAssets.push_back({name, "", medium, Material(name)});
  // Put at index 2, so the removal has to close a gap inside the list.
  language.styleFontAssets.insert(language.styleFontAssets.begin() + 2, {"Fancy", "", medium, Material("Fancy")});

  language.CheckStyles();
  std::vector<std::string> names;
  for (const StyleFontAsset& style : language.StyleFontAssets()) names.push_back(style.styleName);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Fancy"), 0);
  ASSERT_EQ(names.size(), static_cast<size_t>(Velmo::Sparvo::kFontStyleCount));
  // Missing styles go to the end, not to their place in the enumeration.
  EXPECT_EQ(names.back(), "LinealBold");
  const StyleFontAsset& added = language.StyleFontAssets().back();
  EXPECT_EQ(added.languagefontAsset, medium);  // from the first style with a font: ScriptThin
  EXPECT_EQ(added.languageMaterial->name, "ScriptThin");
  EXPECT_THAT(log.Messages(Engine::LogType::Warning),
              ElementsAre("Useless style Fancy were removed from fr LocalizedFonts file.",
                          "Missing style LinealBold was added to fr LocalizedFonts file."));
}

TEST_F(FontManagerTest, TheDefinitionsMatchTheFontStyleEnumeration) {
  UseShippedContent();
  const LocalizedFontsDef& definitions = LocalizedFontsDef::Load();
  const std::vector<std::string> names = definitions.Styles();
  ASSERT_EQ(names.size(), static_cast<size_t>(Velmo::Sparvo::kFontStyleCount));
  // Style names and enumerators are matched by position, so a name inserted or moved on one side
  // alone fails here.
  for (int i = 0; i < Velmo::Sparvo::kFontStyleCount; ++i)
    EXPECT_EQ(names[i], Velmo::Sparvo::FontStyleName(static_cast<FontStyle>(i)));
  EXPECT_EQ(definitions.codeNamespace, "Velmo.Sparvo");
  EXPECT_EQ(definitions.IdFor("zh-CN"), "fonts_zh");
  EXPECT_EQ(definitions.IdFor("de"), "");
  EXPECT_EQ(LocalizedFontsDef::ValidateEnumValue("Lineal Bold Colored"), "Lineal_Bold_Colored");

  LanguageStyleFont language;
  language.LanguageCode = "fr";
  // An empty list passes: this check objects to unknown names, not to missing styles.
  EXPECT_TRUE(definitions.CheckLoadedStyles(language));
  // There is no font to copy from here, so LinealBold is added with a null font. Starting from an
  // empty list, the styles follow the definitions' order, which puts LinealBold at index 6.
  definitions.AddMissingStyles(language);
  EXPECT_EQ(language.StyleFontAssets().size(), static_cast<size_t>(Velmo::Sparvo::kFontStyleCount));
  EXPECT_EQ(language.StyleFontAssets()[6].styleName, "LinealBold");
  EXPECT_EQ(language.StyleFontAssets()[6].languagefontAsset, nullptr);
  language.styleFontAssets.push_back({"Odd", "", nullptr, nullptr});
  EXPECT_FALSE(definitions.CheckLoadedStyles(language));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Incoherent style name Odd in fr language font"));
}

TEST_F(FontManagerTest, ALanguageAssetReadsItsFontsAndMaterialsFromItsBundle) {
  UseShippedContent();
  // Only LinealBold is given; it refers to its font and material by the name fields of the two
  // lists above it.
  auto bundle = Bundle("fonts_test", R"({
    "LanguageCode": "fr",
    "fontAssets": [{"name": "DejaVu", "file": "fonts/DejaVuSans.ttf"}],
    "materials": [{"name": "Pink", "faceColor": "#E7769C", "outlineColor": [1, 1, 1], "outlineWidth": 0.2}],
    "styleFontAssets": [{"styleName": "LinealBold", "fontFileName": "DejaVuSans.ttf",
                         "languagefontAsset": "DejaVu", "languageMaterial": "Pink"}]})");
  ASSERT_NE(bundle, nullptr);
  auto language = bundle->LoadAsset<LanguageStyleFont>("LanguageStyleFont");
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->LanguageCode, "fr");
  // The other styles were added from LinealBold.
  ASSERT_EQ(language->StyleFontAssets().size(), static_cast<size_t>(Velmo::Sparvo::kFontStyleCount));
  // The one style in the JSON comes first, and the added ones follow it.
  const StyleFontAsset& bold = language->StyleFontAssets()[0];
  EXPECT_EQ(bold.languagefontAsset->Name(), "DejaVu");
  EXPECT_TRUE(bold.languagefontAsset->HasCharacter(U'é'));
  // #E7769C is 231, 118, 156 in decimal, each divided by 255; no alpha is given, so it is 1.
  EXPECT_EQ(bold.languageMaterial->faceColor, Engine::Color(231 / 255.0f, 118 / 255.0f, 156 / 255.0f, 1));
  EXPECT_EQ(bold.languageMaterial->outlineWidth, 0.2f);
  // Equal pointers: the added styles share the one font rather than loading it again.
  for (const StyleFontAsset& style : language->StyleFontAssets()) EXPECT_EQ(style.languagefontAsset, bold.languagefontAsset);
  // The font is read from the bundle into memory: nothing is written beside it.
  EXPECT_FALSE(Engine::Files::FolderExists(Engine::Paths::Join(Engine::Paths::TemporaryCache(), "fonts")));
  const std::shared_ptr<Engine::FontAsset> font = bold.languagefontAsset;
  // ê was not looked up before the unload, so both the check and drawing it into the atlas need
  // font data that outlives the bundle.
  bundle->Unload(true);
  EXPECT_TRUE(font->HasCharacter(U'ê'));  // the font keeps its bytes
  EXPECT_GE(font->Face(true).Atlas().Get(U'ê', 24).page, 0);
}

TEST_F(FontManagerTest, BrokenLanguageAssetsAreRejected) {
  UseShippedContent();
  // The valid font list, shared by the cases that are meant to fail elsewhere.
  const std::string font = R"("fontAssets": [{"name": "DejaVu", "file": "fonts/DejaVuSans.ttf"}])";
  // Each JSON with the whole message expected: bundle and asset, then the path to the value with
  // its index, then the reason. Indexes start at 0, so styleFontAssets[1].styleName is the second
  // style.
  const std::pair<std::string, const char*> cases[] = {
      {R"({"LanguageCode": "fr", )" + font + R"(, "styleFontAssets": [{"styleName": "LinealBold", "languagefontAsset": "Nope"}]})",
       "fonts_test/LanguageStyleFont.json: styleFontAssets[0].languagefontAsset: unknown font asset 'Nope'"},
      {R"({"LanguageCode": "fr", )" + font +
           R"(, "styleFontAssets": [{"styleName": "LinealBold", "languagefontAsset": "DejaVu", "languageMaterial": "Nope"}]})",
       "fonts_test/LanguageStyleFont.json: styleFontAssets[0].languageMaterial: unknown material 'Nope'"},
      {R"({"LanguageCode": "fr", "fontAssets": [{"name": "X", "file": "fonts/Missing.ttf"}]})",
       "fonts_test/LanguageStyleFont.json: fontAssets[0].file: unknown reference 'fonts/Missing.ttf'"},
      {R"({"LanguageCode": "fr", )" + font +
           R"(, "styleFontAssets": [{"styleName": "LinealBold", "languagefontAsset": "DejaVu"},
                                  {"styleName": "LinealBold", "languagefontAsset": "DejaVu"}]})",
       "fonts_test/LanguageStyleFont.json: styleFontAssets[1].styleName: the style 'LinealBold' is defined twice"},
      {R"({)" + font + R"(})", "fonts_test/LanguageStyleFont.json: LanguageCode: missing required value"},
  };
  for (const auto& [json, message] : cases) {
    // Every case writes the same bundle name again, since the messages contain it, and unloads the
    // bundle at the end.
    auto bundle = Bundle("fonts_test", json);
    ASSERT_NE(bundle, nullptr);
    try {
      // Calls the loader directly with the JSON bytes, so its exception is caught right here; the
      // bundle still supplies the font file.
      LanguageStyleFont::LoadFromBundle(*bundle, "LanguageStyleFont.json", std::vector<uint8_t>(json.begin(), json.end()));
      ADD_FAILURE() << json;
    } catch (const Engine::AssetError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
    bundle->Unload(true);
  }
}

// Start-up's font step: the current language's bundle, its LanguageStyleFont, FontManager.
std::shared_ptr<LanguageStyleFont> LoadCurrentLanguageFonts() {
  // The current language decides the bundle, so the device language must be set before this is
  // called.
  const std::string bundleName = LocalizationManager::CurrentLanguage().assetBundle;
  auto bundle = Engine::AssetBundle::LoadFromFile(Engine::Paths::Join(Engine::Paths::Bundles(), bundleName + ".velmobundle"));
  if (!bundle) return nullptr;
  auto language = bundle->LoadAsset<LanguageStyleFont>("LanguageStyleFont");
  if (language) FontManager::Init(*language);
  return language;
}

TEST_F(FontManagerTest, TheShippedLanguagesEachHaveTheirFontStyles) {
  Engine::Paths::Reset();  // the build's packaged folder, with its bundles
  struct Case {
    const char* device;
    const char* bold;
    const char* medium;
    const char* scriptLarge;
    const char* outlineMaterial;
  };
  // For English the large script style has a serif font of its own, for Chinese it uses the bold
  // one; the outline material is named after the script font.
  const Case cases[] = {
      {"zh-CN", "NotoSansSC-Bold", "NotoSansSC-Regular", "NotoSansSC-Bold", "NotoSansSC-Bold Outline Pink Material"},
      {"en", "DejaVuSans-Bold", "DejaVuSans", "DejaVuSerif-BoldItalic", "DejaVuSerif-BoldItalic Outline Pink Material"},
  };
  for (const Case& c : cases) {
    // Init ignores a second language, so each case needs an application run of its own, ended at
    // the close of the loop body.
    Engine::Application run;
    Engine::Paths::SetTemporaryCache(dir.Path() / "cache");
    DeviceLanguage(c.device);
    // Cleared so that the check for no warnings sees this language alone.
    log.Clear();
    auto language = LoadCurrentLanguageFonts();
    ASSERT_NE(language, nullptr) << c.device << ": build the bundles first";
    EXPECT_EQ(language->LanguageCode, LocalizationManager::CurrentLanguageCode());
    EXPECT_TRUE(log.Messages(Engine::LogType::Warning).empty()) << c.device;  // every style is there
    EXPECT_EQ(FontManager::StyleAssetFor(FontStyle::LinealBold).languagefontAsset->Name(), c.bold);
    EXPECT_EQ(FontManager::StyleAssetFor(FontStyle::LinealMedium).languagefontAsset->Name(), c.medium);
    EXPECT_EQ(FontManager::StyleAssetFor(FontStyle::ScriptLarge).languagefontAsset->Name(), c.scriptLarge);
    EXPECT_EQ(FontManager::StyleAssetFor(FontStyle::ScriptLargeOutline_Colored).languageMaterial->name, c.outlineMaterial);
    // Init makes the first font listed the default, so the shipped lists have to begin with the
    // medium one.
    EXPECT_EQ(Engine::FontLibrary::Get().DefaultFont()->Name(), c.medium);
    // A style's material never changes its text's hue: the "_Colored" styles are drawn in the
    // colour their label is given (a white label on a pink button stays white).
    for (const StyleFontAsset& style : language->StyleFontAssets()) {
      ASSERT_NE(style.languageMaterial, nullptr) << c.device << " " << style.styleName;
      const Engine::Color face = style.languageMaterial->faceColor;
      EXPECT_TRUE(face.r == 1 && face.g == 1 && face.b == 1) << c.device << " " << style.styleName;
    }
    // The style tag becomes a font tag with the style's font and material, here the bold font and
    // its plain material.
    EXPECT_EQ(Velmo::Loc::LocalisationPackageExtensions::AnalyzeFontStyle("<fontstyle=LinealBold>1</fontstyle>"),
              std::string("<font=\"") + c.bold + "\" material=\"" + c.bold + " Material\">1</font>");
    // Chinese text draws in both languages: with the language's font, or the library's CJK fallback.
    const Engine::FontAsset& medium = *FontManager::StyleAssetFor(FontStyle::LinealMedium).languagefontAsset;
    EXPECT_TRUE(Engine::FontLibrary::Get().Resolve(medium, U'宝').HasCharacter(U'宝')) << c.device;
  }
}

TEST_F(FontManagerTest, TheSystemFontFallbackTakesTheFirstCandidatePresentOnTheDevice) {
  // Otherwise the operating system might supply Roboto by name, and the path list would not be
  // tested alone.
  NoOperatingSystemFonts();
  Put("SupportedLanguages", R"({"languages": [{"key": "fr", "isDefault": true}]})");
  Put("LocalisationTextResources/fr", "{}");
  // The android list is the one used: a blank name, a font whose file is missing, one without
  // extension that matches, and one that would match too but comes after the first success.
  Put("SystemFonts", R"({"fr": {"ios": ["Helvetica"], "android": [" ", "Roboto-Regular.ttf", "DejaVuSans", "DejaVuSans-Bold.ttf"]}})");
  LocalizationManager::SetSystemFontPaths(std::vector<std::string>{"/system/fonts/Roboto-Regular.ttf", kDejaVu,
                                                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"});
  const size_t before = Engine::FontLibrary::Get().GlobalFallbacks().size();
  EXPECT_THAT(LocalizationManager::GetCurrentPlatformSystemFonts(),
              ElementsAre(" ", "Roboto-Regular.ttf", "DejaVuSans", "DejaVuSans-Bold.ttf"));

  LocalizationManager::EnsureSystemFontsAreSet();
  EXPECT_TRUE(LocalizationManager::systemFontsAreSet());
  auto& fallbacks = Engine::FontLibrary::Get().GlobalFallbacks();
  ASSERT_EQ(fallbacks.size(), before + 1);  // Roboto is listed but missing; DejaVuSans only
  EXPECT_EQ(fallbacks.back()->Name(), "DejaVuSans");
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "Adding system font fallback: DejaVuSans"));
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "Total system fonts added as fallback: 1"));

  LocalizationManager::EnsureSystemFontsAreSet();  // once per run
  EXPECT_EQ(fallbacks.size(), before + 1);
}

TEST_F(FontManagerTest, ASystemFontThatNoPathNamesIsAskedOfTheOperatingSystemByName) {
  Put("SupportedLanguages", R"({"languages": [{"key": "fr", "isDefault": true}]})");
  Put("LocalisationTextResources/fr", "{}");
  // Roboto is in neither the path list nor the folder. DejaVu Sans matches no file name but is a
  // family in the folder set below. DejaVuSans.ttf does match the path, yet comes too late: a
  // candidate is tried by path and by family before the next one.
  Put("SystemFonts", R"({"fr": {"android": ["Roboto", "DejaVu Sans", "DejaVuSans.ttf"]}})");
  LocalizationManager::SetSystemFontPaths(std::vector<std::string>{kDejaVu});  // by file name: only the last
  Engine::FontSettings settings = Engine::FontLibrary::Get().Settings();
  settings.systemFontFolders = {"/usr/share/fonts/truetype/dejavu"};
  Engine::FontLibrary::Get().Configure(settings);
  const size_t before = Engine::FontLibrary::Get().GlobalFallbacks().size();

  LocalizationManager::SetSystemFonts();
  auto& fallbacks = Engine::FontLibrary::Get().GlobalFallbacks();
  ASSERT_EQ(fallbacks.size(), before + 1);
  EXPECT_EQ(fallbacks.back()->Name(), "DejaVu Sans");  // the family, by the operating system
  EXPECT_TRUE(fallbacks.back()->HasCharacter(U'é'));
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "Adding system font fallback: DejaVu Sans"));
}

TEST_F(FontManagerTest, SystemFontListsAndTheirErrors) {
  using Velmo::Loc::SystemFonts;
  NoOperatingSystemFonts();
  const SystemFonts both{std::vector<std::string>{"ios"}, std::vector<std::string>{"android"}};
  // An absent list and an empty one differ: without an android list the ios one is used, but an
  // empty android list stays empty.
  const SystemFonts iosOnly{std::vector<std::string>{"ios"}, std::nullopt};
  const SystemFonts emptyAndroid{std::vector<std::string>{"ios"}, std::vector<std::string>{}};
  EXPECT_THAT(LocalizationManager::PlatformSystemFonts(both, false), ElementsAre("android"));
  EXPECT_THAT(LocalizationManager::PlatformSystemFonts(both, true), ElementsAre("ios"));
  EXPECT_THAT(LocalizationManager::PlatformSystemFonts(iosOnly, false), ElementsAre("ios"));
  EXPECT_TRUE(LocalizationManager::PlatformSystemFonts(emptyAndroid, false).empty());
  EXPECT_TRUE(LocalizationManager::PlatformSystemFonts(SystemFonts{}, true).empty());

  // A path is found by its file name with or without extension, so /a/Noto.TTF answers to noto.ttf
  // and to NOTO; the list may hold an empty path.
  const std::vector<std::string> paths = {"", "/a/Noto.TTF", "/b/noto.ttf", "/c/Other.otf"};
  const auto lookup = LocalizationManager::BuildFontPathLookup(&paths);
  EXPECT_EQ(lookup.at("noto.ttf"), "/a/Noto.TTF");  // the first path wins, case is ignored
  EXPECT_EQ(lookup.at("NOTO"), "/a/Noto.TTF");
  EXPECT_EQ(lookup.at("other"), "/c/Other.otf");
  EXPECT_TRUE(LocalizationManager::BuildFontPathLookup(nullptr).empty());
  EXPECT_EQ(LocalizationManager::TryCreateFallbackFontAsset("Noto", lookup), nullptr);  // no such file
  EXPECT_EQ(LocalizationManager::TryCreateFallbackFontAsset("Noto", {}), nullptr);

  Put("SupportedLanguages", R"({"languages": [{"key": "fr", "isDefault": true}]})");
  Put("LocalisationTextResources/fr", "{}");
  // An empty android list is reported as an error instead of using Helvetica from ios.
  Put("SystemFonts", R"({"fr": {"ios": ["Helvetica"], "android": []}})");
  LocalizationManager::SetSystemFontPaths(std::vector<std::string>{kDejaVu});
  LocalizationManager::SetSystemFonts();
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "No system fonts configured for platform Android and language code fr."));

  // SetSystemFonts does its work again on a second call, unlike EnsureSystemFontsAreSet, so the
  // new text takes effect. Both candidates fail, and the error names them in the order listed.
  Put("SystemFonts", R"({"fr": {"android": ["Roboto", "Droid.ttf"]}})");
  LocalizationManager::SetSystemFonts();
  EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                           "No expected system fonts has been retrieved. Roboto, Droid.ttf have been tried for the current "
                           "language code fr"));

  // The file exists but cannot be read as a font: the result is null, with a warning that names
  // the font and the path.
  const std::string notAFont = (dir.Path() / "Broken.ttf").string();
  Engine::Files::WriteAllText(notAFont, "not a font");
  const std::vector<std::string> broken = {notAFont};
  EXPECT_EQ(LocalizationManager::TryCreateFallbackFontAsset("Broken", LocalizationManager::BuildFontPathLookup(&broken)),
            nullptr);
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Unable to create fallback font asset for 'Broken' using system font path '" +
                                                         notAFont + "'. "));
}

}  // namespace
