/*
 * Checks what a label shows after localisation: its text, font and material name and, glyph by
 * glyph, the face and material in its layout. A test first writes language tables and sets the
 * device language, or turns to the built bundles, then hands FontManager the fonts by style, and
 * only then fills a label. FontManager is reached through static calls, so the fonts given to Init
 * are the ones that labels and font-style tags find afterwards.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/io/asset_bundle.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_behaviour.h"
#include "foundation/localisation/font_manager.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/localisation/text_extensions_for_localisation.h"
#include "tests/foundation/localisation/localisation_test_support.h"

namespace {

using Engine::UI::Label;
using Velmo::Loc::FontManager;
using Velmo::Loc::FontMaterial;
using Velmo::Loc::LanguageStyleFont;
using Velmo::Loc::LocalisationPackageExtensions;
using Velmo::Sparvo::FontStyle;
using Velmo::Sparvo::TextExtensionsForLocalisation;

class LabelLocalisationTest : public Testing::LocalisationTest {
 protected:
  static Label& NewLabel() { return Engine::UI::CreateUIObject("label").AddComponent<Label>(); }
  // Gives the first glyph with that code, so the letter under test should occur once in the text.
  // A missing letter throws, which fails the test instead of returning a reference to nothing.
  static const Engine::LayoutGlyph& GlyphOf(Label& label, char32_t code) {
    for (const auto& g : label.GetLayout().Glyphs())
      if (g.code == code) return g;
    throw std::logic_error("no such glyph");
  }
};

TEST_F(LabelLocalisationTest, LabelsTakeTextsAndStylesAndKeepTheirMaterialWhenTheStyleHasNone) {
  FrenchAndEnglish(R"({"hello": "Bonjour"})");
  DeviceLanguage("fr");
  auto bold = Engine::FontAsset::Fixed("Bold SDF");
  auto light = Engine::FontAsset::Fixed("Light SDF");
  LanguageStyleFont language;
  language.styleFontAssets = {{"LinealBold", "", bold, std::make_shared<FontMaterial>(FontMaterial{"Bold Pink"})},
                              {"LinealLight", "", light, nullptr}};
  FontManager::Init(language);

  Label& label = NewLabel();
  TextExtensionsForLocalisation::SetLocalizedContent(label, "hello", FontStyle::LinealBold);
  EXPECT_EQ(label.Text(), "Bonjour");
  EXPECT_EQ(label.Font(), bold);
  EXPECT_EQ(label.MaterialName(), "Bold Pink");

  TextExtensionsForLocalisation::SetLocalizedContent(label, FontStyle::LinealLight);
  EXPECT_EQ(label.Font(), light);
  EXPECT_EQ(label.MaterialName(), "Bold Pink");  // the light style has no material

  LocalisationPackageExtensions::SetLocalizedContent(label, "absent.key");
  EXPECT_EQ(label.Text(), "absent.key");
  LocalisationPackageExtensions::SetLocalizedContent(label, "");
  EXPECT_EQ(label.Text(), "");

  // Labels resolve style names through the font manager too; a missing style gets the default.
  Label& other = NewLabel();
  // Init was given no such style, yet the call returns true, because the default style's font and
  // material are applied instead.
  EXPECT_TRUE(other.SetFontStyle("ScriptLarge"));
  EXPECT_EQ(other.Font(), bold);
  EXPECT_EQ(other.MaterialName(), "Bold Pink");
}

TEST_F(LabelLocalisationTest, FontStyleTagsInATextDrawInTheStylesFontAndMaterial) {
  FrenchAndEnglish(R"({"title": "a<fontstyle=LinealBold>b</fontstyle><fontstyle=LinealLight>c</fontstyle>d"})");
  // Passing true to Localized below also expands application tags. The list is empty here, which
  // leaves the font-style tags as the only markup to expand.
  Put("TagsDefinition", R"({"tags": []})");
  DeviceLanguage("fr");
  auto bold = Engine::FontAsset::Fixed("Bold SDF");
  auto light = Engine::FontAsset::Fixed("Light SDF");
  auto pink = std::make_shared<const FontMaterial>(FontMaterial{"Bold Pink", {0.9f, 0.46f, 0.61f, 1}});
  auto own = std::make_shared<const FontMaterial>(FontMaterial{"Own"});
  LanguageStyleFont language;
  // No tag in the text uses the Own entry. It makes the material known, so that the name Own set
  // on the label below leads to this same FontMaterial object.
  language.styleFontAssets = {{"LinealBold", "", bold, pink}, {"LinealLight", "", light, nullptr}, {"Own", "", light, own}};
  FontManager::Init(language);

  Label& label = NewLabel();
  label.SetFont(Engine::FontAsset::Fixed("Label SDF"));
  label.SetMaterialName("Own");
  label.SetText(LocalisationPackageExtensions::Localized("title", true));
  EXPECT_EQ(label.GetLayout().PlainText(), "abcd");
  // Faces and materials are compared by address, so a glyph has to use the very same object and
  // not one that looks alike.
  EXPECT_EQ(GlyphOf(label, U'a').face, &label.Font()->Face(false));
  EXPECT_EQ(GlyphOf(label, U'b').face, &bold->Face(false));
  EXPECT_EQ(GlyphOf(label, U'b').material, pink.get());
  EXPECT_EQ(GlyphOf(label, U'c').face, &light->Face(false));
  EXPECT_EQ(GlyphOf(label, U'c').material, own.get());  // the style has none: the label's
  EXPECT_EQ(GlyphOf(label, U'd').material, own.get());
}

TEST_F(LabelLocalisationTest, TheLanguageOfTheRunGivesLabelsItsFonts) {
  Engine::Paths::Reset();  // the build's packaged folder, with its bundles
  const struct {
    const char* device;
    const char* font;
    const char* scriptFont;
  } cases[] = {{"zh-CN", "NotoSansSC-Bold", "NotoSansSC-Bold"}, {"en-GB", "DejaVuSans-Bold", "DejaVuSerif-BoldItalic"}};
  for (const auto& [device, font, scriptFont] : cases) {
    // The language is chosen once per run, so each device needs a new Application; otherwise the
    // second case would still get the Chinese fonts.
    Engine::Application run;
    Engine::Paths::SetTemporaryCache(dir.Path() / "cache");
    DeviceLanguage(device);
    // Read after the device is set, since the language is chosen from it. Its assetBundle names
    // the file: fonts_zh would give fonts_zh.velmobundle.
    const std::string bundleName = Velmo::Loc::LocalizationManager::CurrentLanguage().assetBundle;
    auto bundle = Engine::AssetBundle::LoadFromFile(Engine::Paths::Join(Engine::Paths::Bundles(), bundleName + ".velmobundle"));
    ASSERT_NE(bundle, nullptr) << bundleName << ": build the bundles first";
    FontManager::Init(*bundle->LoadAsset<LanguageStyleFont>("LanguageStyleFont"));

    Label& label = NewLabel();
    TextExtensionsForLocalisation::SetLocalizedContent(label, "great.wellDone", FontStyle::LinealBold);
    EXPECT_EQ(label.Font()->Name(), font) << device;
    EXPECT_EQ(label.MaterialName(), std::string(font) + " Material");
    EXPECT_EQ(label.Text(), std::string(device) == "zh-CN" ? "太棒了，做得好！" : "Great, well done!");

    // A font-style tag draws in the language's font and outlined material of that style.
    label.SetText(LocalisationPackageExtensions::Analyze("<fontstyle=ScriptLargeOutline_Colored>OK</fontstyle>"));
    EXPECT_EQ(label.GetLayout().PlainText(), "OK");
    // For zh-CN both styles lead to NotoSansSC-Bold, so only the en-GB case, with
    // DejaVuSerif-BoldItalic, shows that the tag picks a font other than the label's.
    const Velmo::Loc::StyleFontAsset& script = FontManager::StyleAssetFor(FontStyle::ScriptLargeOutline_Colored);
    EXPECT_EQ(script.languagefontAsset->Name(), scriptFont);
    EXPECT_EQ(GlyphOf(label, U'O').face, &script.languagefontAsset->Face(false));
    // The checks after this one read through the pointer, so a null material ends the test here.
    ASSERT_NE(GlyphOf(label, U'O').material, nullptr);
    EXPECT_EQ(GlyphOf(label, U'O').material->name, std::string(scriptFont) + " Outline Pink Material");
    EXPECT_GT(GlyphOf(label, U'O').material->outlineWidth, 0);
  }
}

}  // namespace
