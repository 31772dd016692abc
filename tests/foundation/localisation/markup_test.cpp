/*
 * Follows markup through its two stages. Application tags come from the TagsDefinition list and
 * turn into the renderer tags they stand for; font-style tags turn into font tags whose names come
 * from the style fonts given to FontManager. Analyze covers both stages and AnalyzeFontStyle the
 * second, while Localized fetches a term first and analyses it on request. A test therefore
 * supplies the tag list, the fonts or both before it calls them.
 */
#include <gmock/gmock.h>

#include "engine/io/editor_asset.h"
#include "foundation/localisation/font_manager.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "foundation/localisation/tags.h"
#include "tests/foundation/localisation/localisation_test_support.h"

namespace {

using Velmo::Loc::FontManager;
using Velmo::Loc::FontMaterial;
using Velmo::Loc::LanguageStyleFont;
using Velmo::Loc::LocalisationPackageExtensions;
using Velmo::Loc::StyleFontAsset;

class MarkupTest : public Testing::LocalisationTest {
 protected:
  // Takes only the JSON array; the enclosing object is added here.
  void Tags(const std::string& tags) { Put("TagsDefinition", R"({"tags": )" + tags + "}"); }

  // Registers one style with a material and one without. LinealBold is also the style that an
  // unknown name gets in the tests below.
  static void InitFonts() {
    LanguageStyleFont language;
    language.LanguageCode = "fr";
    auto bold = Engine::FontAsset::Fixed("Lineal-Bold SDF");
    auto material = std::make_shared<FontMaterial>(FontMaterial{"Lineal-Bold SDF Material"});
    language.styleFontAssets.push_back({"LinealBold", "Lineal-Bold.ttf", bold, material});
    language.styleFontAssets.push_back({"LinealLight", "Lineal-Light.ttf", Engine::FontAsset::Fixed("Lineal-Light SDF"), nullptr});
    FontManager::Init(language);
  }
};

TEST_F(MarkupTest, OpeningAndClosingSequences) {
  // Blanks around a tag are cut. The closing runs backwards through the list so that the tags
  // nest, and it drops what follows the equals sign, so size=120% closes as size.
  const Velmo::Loc::TagEntry entry{"title", {"b", " size=120% "}};
  EXPECT_EQ(entry.OpeningSequence(), "<b><size=120%>");
  EXPECT_EQ(entry.ClosingSequence(), "</size></b>");
  const Velmo::Loc::TagEntry colour{"pink", {" color=#E7769C", "i", "u "}};
  EXPECT_EQ(colour.OpeningSequence(), "<color=#E7769C><i><u>");
  EXPECT_EQ(colour.ClosingSequence(), "</u></i></color>");
  EXPECT_EQ((Velmo::Loc::TagEntry{"x", {"font=\"A\""}}).ClosingSequence(), "</font>");
}

TEST_F(MarkupTest, TagsExpandInTheOrderOfTheAssetAndOnlyWhenWrittenExactly) {
  Tags(R"([{"tagKey": "title", "correspondingTags": ["b", " size=120% "]},
           {"tagKey": "pink", "correspondingTags": ["color=#E7769C"]}])");
  EXPECT_EQ(LocalisationPackageExtensions::Analyze("<title>Sparvo</title> is <pink>pink</pink>, <pink>twice</pink>"),
            "<b><size=120%>Sparvo</size></b> is <color=#E7769C>pink</color>, <color=#E7769C>twice</color>");
  // Another letter case or a blank inside the brackets makes it a different tag, which is passed
  // through untouched.
  EXPECT_EQ(LocalisationPackageExtensions::Analyze("<Title>a</Title> < title>b</title >"),
            "<Title>a</Title> < title>b</title >");
  EXPECT_EQ(LocalisationPackageExtensions::Analyze(""), "");
}

// The renderer's link tag shares its closing with an application tag named "link": only the
// closings of the application's openings expand.
TEST_F(MarkupTest, AClosingExpandsOnlyAfterAnOpeningOfItsTag) {
  Tags(R"([{"tagKey": "link", "correspondingTags": ["u"]}])");
  // The first closing belongs to an opening with an attribute, which is not the application's tag,
  // so it stays. The second follows a plain link opening and becomes the closing of u.
  EXPECT_EQ(LocalisationPackageExtensions::Analyze(R"(Read <link="CGV">the terms</link> and <link>this</link>.)"),
            R"(Read <link="CGV">the terms</link> and <u>this</u>.)");
}

TEST_F(MarkupTest, LocalizedWithTagsAnalyzesTheTerm) {
  FrenchAndEnglish(R"({"welcome": "Bienvenue dans <title>Sparvo</title> !"})");
  Tags(R"([{"tagKey": "title", "correspondingTags": ["b"]}])");
  DeviceLanguage("fr");
  EXPECT_EQ(LocalisationPackageExtensions::Localized("welcome", true), "Bienvenue dans <b>Sparvo</b> !");
  EXPECT_EQ(LocalisationPackageExtensions::Localized("welcome", false), "Bienvenue dans <title>Sparvo</title> !");
}

TEST_F(MarkupTest, FontStyleTagsBecomeFontTagsOfTheCurrentLanguage) {
  Tags("[]");
  InitFonts();
  EXPECT_EQ(LocalisationPackageExtensions::Analyze("<fontstyle=LinealBold>Go</fontstyle>!"),
            "<font=\"Lineal-Bold SDF\" material=\"Lineal-Bold SDF Material\">Go</font>!");
  // Font-style tags are read more loosely than application tags: blanks around the name, the
  // equals sign and the slash are accepted. Letter case still counts, as the next check shows.
  EXPECT_EQ(LocalisationPackageExtensions::AnalyzeFontStyle("< fontstyle = LinealBold >a< / fontstyle >"),
            "<font=\"Lineal-Bold SDF\" material=\"Lineal-Bold SDF Material\">a</font>");
  EXPECT_EQ(LocalisationPackageExtensions::AnalyzeFontStyle("<Fontstyle=LinealBold>a</Fontstyle>"),
            "<Fontstyle=LinealBold>a</Fontstyle>");
  // A style without a material gives an empty material attribute; the attribute itself stays.
  EXPECT_EQ(LocalisationPackageExtensions::GetTagForFontStyle("LinealLight"),
            "<font=\"Lineal-Light SDF\" material=\"\">");
  EXPECT_EQ(LocalisationPackageExtensions::AnalyzeFontStyle(""), "");
}

TEST_F(MarkupTest, AFontStyleTheLanguageLacksGetsTheDefaultStyle) {
  InitFonts();
  EXPECT_EQ(LocalisationPackageExtensions::GetTagForFontStyle("ScriptLarge"),
            "<font=\"Lineal-Bold SDF\" material=\"Lineal-Bold SDF Material\">");
  // This is the second request for the same lacking style, and it must not add another warning.
  EXPECT_EQ(FontManager::StyleAssetFor("ScriptLarge").styleName, "LinealBold");
  EXPECT_EQ(log.Messages(Engine::LogType::Warning).size(), 1u);  // warned once
}

TEST_F(MarkupTest, BrokenTagDefinitionsAreRejected) {
  // The misspelt member in the last case is not reported by its own name; the required one is
  // found missing instead. Indexes in the messages count from 0, so the second entry is tags[1].
  const std::pair<const char*, const char*> cases[] = {
      {R"([{"tagKey": "a", "correspondingTags": ["b"]}, {"tagKey": "a", "correspondingTags": ["i"]}])",
       "TagsDefinition: tags[1].tagKey: the tag 'a' is defined twice"},
      {R"([{"tagKey": "a", "correspondingTags": []}])", "TagsDefinition: tags[0].correspondingTags: a tag stands for at least one tag"},
      {R"([{"tagKey": "", "correspondingTags": ["b"]}])",
       "TagsDefinition: tags[0].tagKey: a tag name needs characters other than '<', '>', '/' and blanks"},
      {R"([{"correspondingTags": ["b"]}])", "TagsDefinition: tags[0].tagKey: missing required value"},
      {R"([{"tagKey": "a", "corespondingTags": ["b"]}])", "TagsDefinition: tags[0].correspondingTags: missing required value"},
  };
  for (const auto& [tags, message] : cases) {
    try {
      Engine::EditorAssets::FromText<Velmo::Loc::Tags>("TagsDefinition", std::string(R"({"tags": )") + tags + "}");
      // Reached only when the broken definition is accepted, which counts as a failure.
      ADD_FAILURE() << tags;
    } catch (const Engine::AssetError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

TEST_F(MarkupTest, ShippedTagsExpand) {
  UseShippedContent();
  // The link tag stands for u and then a colour, so the colour closes first.
  EXPECT_EQ(LocalisationPackageExtensions::Analyze("<title>A</title><pink>B</pink><link>C</link>"),
            "<b><size=120%>A</size></b><color=#E7769C>B</color><u><color=#E7769C>C</color></u>");
}

}  // namespace
