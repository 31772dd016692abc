/*
 * Checks how font tags in text pick the font and material of each character, and how FontLibrary
 * and FontAsset supply them. Layout strips well-formed tags, looks their names up in the library
 * and stores a face and a material with every glyph; the tests find a glyph by its character and
 * compare those pointers. Names the library lacks go to a request callback, if one is set, and
 * otherwise fall back to the text's own font or material. The last test opens fonts from memory
 * and follows who keeps the bytes alive.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "engine/io/files.h"
#include "engine/text/font_library.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"
#include "engine/ui/label.h"
#include "tests/engine/ui/ui_test.h"

namespace {

using Engine::FontAsset;
using Engine::FontLibrary;
using Engine::TextMaterial;

constexpr const char* kMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// The text's own font has fixed metrics (0.5 em a character); "Mono" is DejaVu Sans Mono,
// opened from memory, whose characters are about 0.6 em wide.
class FontTagsTest : public Testing::UITest {
 protected:
  // The members with initializers below are ready before this body runs, so they can be registered
  // here. The font "Own" is left out on purpose: it is reached through the settings or the label,
  // not by name.
  FontTagsTest() : canvas(RootCanvas()), library(FontLibrary::Get()) {
    library.RegisterFont(mono);
    library.RegisterMaterial(base);
    library.RegisterMaterial(red);
  }
  static std::shared_ptr<const TextMaterial> Material(std::string name, Engine::Color face) {
    return std::make_shared<const TextMaterial>(TextMaterial{std::move(name), face});
  }
  // The text's own font, material and size, which apply wherever no tag says otherwise.
  Engine::TextSettings Settings() const {
    Engine::TextSettings s;
    s.font = fixed;
    s.material = base;
    s.fontSize = 20;
    return s;
  }
  // Returns the first glyph with this code, so a probed character should occur only once in its
  // text. The reference points into the layout and must not be used after the layout is built
  // anew.
  const Engine::LayoutGlyph& GlyphOf(const Engine::TextLayout& layout, char32_t code) {
    for (const auto& g : layout.Glyphs())
      if (g.code == code) return g;
    throw std::logic_error("no such glyph");
  }

  Engine::UI::Canvas& canvas;
  FontLibrary& library;
  const std::shared_ptr<FontAsset> fixed = FontAsset::Fixed("Own");
  const std::shared_ptr<FontAsset> mono =
      FontAsset::FromMemory("Mono", std::make_shared<const std::vector<uint8_t>>(Engine::Files::ReadAllBytes(kMono)));
  const std::shared_ptr<const TextMaterial> base = Material("Base", {0, 0, 1, 1});
  const std::shared_ptr<const TextMaterial> red = Material("Red", {1, 0, 0, 1});
  Engine::TextLayoutEngine engine;
};

TEST_F(FontTagsTest, ALabelShowsTaggedTextInTheNamedFontAndMaterial) {
  // The label is 190 wide and its five characters need under 60, so the text stays on one line and
  // pen positions simply add up.
  auto& label = MakeRect(canvas.GetTransform(), "label", {190, 40}).GetGameObject().AddComponent<Engine::UI::Label>();
  label.SetFont(fixed);
  label.SetFontSize(20);
  label.SetMaterialName("Base");
  label.SetText("ab<font=\"Mono\" material=\"Red\">cd</font>e");

  const Engine::TextLayout& layout = label.GetLayout();
  EXPECT_EQ(layout.PlainText(), "abcde");
  Engine::FontFace& monoFace = mono->Face(false);
  // Advances are in em, so the font size of 20 turns them into layout units; the own font's 0.5 em
  // gives 10.
  const float c = monoFace.Advance(U'c') * 20, d = monoFace.Advance(U'd') * 20;
  EXPECT_GT(c, 11.0f);  // not the own font's 10
  for (char32_t code : {U'a', U'b', U'e'}) {
    EXPECT_EQ(GlyphOf(layout, code).face, &fixed->Face(false));
    EXPECT_FLOAT_EQ(GlyphOf(layout, code).advance, 10);
    EXPECT_EQ(GlyphOf(layout, code).material, base.get());
  }
  EXPECT_EQ(GlyphOf(layout, U'c').face, &monoFace);
  EXPECT_FLOAT_EQ(GlyphOf(layout, U'c').advance, c);
  EXPECT_EQ(GlyphOf(layout, U'd').material, red.get());
  // Before "e" come "a" and "b" with 10 each, then "c" and "d" with their own widths and the
  // kerning between them. The preferred width adds the 10 of "e" itself.
  EXPECT_FLOAT_EQ(GlyphOf(layout, U'e').pen.x, 20 + c + d + monoFace.Kerning(U'c', U'd') * 20);
  EXPECT_FLOAT_EQ(label.PreferredWidth(), GlyphOf(layout, U'e').pen.x + 10);

  // The label's material is looked up by name, also when it is registered after the layout.
  label.SetMaterialName("Late");
  // An unknown material name on the label gives a null material, unlike an unknown name in a tag,
  // which keeps the material in effect.
  EXPECT_EQ(GlyphOf(label.GetLayout(), U'a').material, nullptr);
  auto late = Material("Late", {0, 1, 0, 1});
  library.RegisterMaterial(late);
  // The label was not touched since the last layout, so it must notice by itself that the library
  // has changed.
  EXPECT_EQ(GlyphOf(label.GetLayout(), U'a').material, late.get());
  // The tag's material stays as it was: only untagged text follows the label's.
  EXPECT_EQ(GlyphOf(label.GetLayout(), U'c').material, red.get());
}

TEST_F(FontTagsTest, UnknownNamesFallBackToTheTextsOwnFontAndMaterialAndMalformedTagsStayText) {
  struct Case {
    const char* text;
    const char* plain;
    char32_t probe;  // the character whose font and material are checked
    bool inMono;
    const char* material;
  };
  // Each attribute falls back on its own. In the nested case the inner tag's unknown font gives
  // "c" the text's own font, not the surrounding Mono, while Red carries over from the outer tag.
  // Closing it brings Mono back for "d", and "e" is outside both. Tag names and attributes ignore
  // case, and quotes may be single or absent. A malformed opening tag stays in the text and opens
  // nothing, so a closing tag after it is dropped.
  const Case cases[] = {
      {"a<font=\"Mono\">c</font>", "ac", U'c', true, "Base"},  // no material: the one in effect
      {"a<font=\"Nope\" material=\"Red\">c</font>", "ac", U'c', false, "Red"},
      {"a<font=\"Mono\" material=\"Nope\">c</font>", "ac", U'c', true, "Base"},
      {"a<font=\"\" material=\"\">c</font>", "ac", U'c', false, "Base"},
      {"a<FONT=Mono MATERIAL='Red'>c</Font>", "ac", U'c', true, "Red"},
      {"a<font = \"Mono\"  material = \"Red\" >c</font>", "ac", U'c', true, "Red"},
      {"<font=\"Mono\" material=\"Red\"><font=\"Nope\">c</font>d</font>e", "cde", U'c', false, "Red"},
      {"<font=\"Mono\" material=\"Red\"><font=\"Nope\">c</font>d</font>e", "cde", U'd', true, "Red"},
      {"<font=\"Mono\" material=\"Red\"><font=\"Nope\">c</font>d</font>e", "cde", U'e', false, "Base"},
      {"c</font>", "c", U'c', false, "Base"},  // nothing open: dropped
      {"a<font=\"Mono>c", "a<font=\"Mono>c", U'c', false, "Base"},
      {"a<font=\"Mono\" size=\"3\">c</font>", "a<font=\"Mono\" size=\"3\">c", U'c', false, "Base"},
      {"a<font=\"Mono\"material=\"Red\">c", "a<font=\"Mono\"material=\"Red\">c", U'c', false, "Base"},
      {"a<font>c", "a<font>c", U'c', false, "Base"},
      {"a<fonts=\"Mono\">c", "a<fonts=\"Mono\">c", U'c', false, "Base"},
  };
  for (const Case& c : cases) {
    // The nested text is listed three times, so the probed character is needed to tell the cases
    // apart.
    SCOPED_TRACE(std::string(c.text) + " @" + static_cast<char>(c.probe));
    Engine::TextLayout layout;
    engine.Layout(c.text, Settings(), layout);
    EXPECT_EQ(layout.PlainText(), c.plain);
    const Engine::LayoutGlyph& g = GlyphOf(layout, c.probe);
    EXPECT_EQ(g.face, c.inMono ? &mono->Face(false) : &fixed->Face(false));
    // Stops this test before the name is read through a null pointer.
    ASSERT_NE(g.material, nullptr);
    EXPECT_EQ(g.material->name, c.material);
  }

  // User-supplied text shows its tags.
  Engine::TextSettings plain = Settings();
  // With rich text off, even a well-formed tag is shown as written and changes no font.
  plain.richText = false;
  Engine::TextLayout layout;
  engine.Layout("<font=\"Mono\">c</font>", plain, layout);
  EXPECT_EQ(layout.PlainText(), "<font=\"Mono\">c</font>");
  EXPECT_EQ(GlyphOf(layout, U'c').face, &fixed->Face(false));
}

TEST_F(FontTagsTest, TheRequestCallbackIsAskedOncePerUnknownName) {
  std::map<std::string, int> calls;
  std::map<std::string, int> hashes;
  // This font is not registered, so it can only be found through the callback.
  auto late = FontAsset::Fixed("Late font");
  library.SetFontAssetRequestCallback([&](int hash, std::string_view name) -> std::shared_ptr<FontAsset> {
    ++calls[std::string(name)];
    hashes[std::string(name)] = hash;
    return name == "Late" ? late : nullptr;
  });
  Engine::TextLayout layout;
  // Both "Late" and "Nope" are needed again, within one text or in the second pass, so a count of
  // 1 proves that answers and misses are both remembered.
  for (int i = 0; i < 2; ++i)
    engine.Layout("<font=\"Late\">a</font><font=\"Nope\">b</font><font=\"Late\">c</font><font=\"\">d</font>"
                  "<font=\"Mono\">e</font>",
                  Settings(), layout);
  EXPECT_EQ(calls, (std::map<std::string, int>{{"Late", 1}, {"Nope", 1}}));  // not the empty or registered names
  EXPECT_EQ(hashes["Late"], Engine::TextHash("Late"));
  EXPECT_EQ(GlyphOf(layout, U'a').face, &late->Face(false));
  EXPECT_EQ(GlyphOf(layout, U'b').face, &fixed->Face(false));
  EXPECT_EQ(GlyphOf(layout, U'e').face, &mono->Face(false));
  EXPECT_EQ(library.FindFont("Late"), late);  // kept under its name
  // The FindFont call just above found the kept font without asking again.
  EXPECT_EQ(calls["Late"], 1);

  // Another callback is asked again for the old misses; one that throws counts as a miss.
  library.SetFontAssetRequestCallback([&](int, std::string_view name) -> std::shared_ptr<FontAsset> {
    ++calls[std::string(name)];
    throw std::runtime_error("broken");
  });
  EXPECT_EQ(library.FindFont("Nope"), nullptr);
  EXPECT_EQ(library.FindFont("Nope"), nullptr);
  // One call came from the first callback and one from this one. The second FindFont did not ask
  // again, so a throw is remembered like any other miss.
  EXPECT_EQ(calls["Nope"], 2);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[FontLibrary] The font asset request for \"Nope\" failed: broken"));
}

TEST_F(FontTagsTest, MaterialsAreKeyedByTheHashOfTheirName) {
  // The hash is the 32-bit FNV-1a value read as a signed int. For empty text that is the start
  // value, 2166136261 - 4294967296 = -2128831035.
  EXPECT_EQ(Engine::TextHash(""), -2128831035);  // FNV-1a
  EXPECT_EQ(Engine::TextHash("a"), -468965076);
  EXPECT_EQ(library.FindMaterial("Red"), red);
  EXPECT_EQ(library.FindMaterial(Engine::TextHash("Red")), red);
  // Material names are case-sensitive, unlike the tags that mention them.
  EXPECT_EQ(library.FindMaterial("red"), nullptr);
  EXPECT_EQ(library.FindMaterial(""), nullptr);
  auto again = Material("Red", {1, 1, 0, 1});
  // Registering a second material under the same name replaces the first.
  library.RegisterMaterial(again);
  EXPECT_EQ(library.FindMaterial("Red"), again);
}

// Fonts from memory need no canvas, so the plain engine fixture is enough.
class FontFromMemoryTest : public Testing::EngineTest {};

TEST_F(FontFromMemoryTest, FontsOpenFromBytesAndKeepThemWhileTheyLive) {
  auto bytes = std::make_shared<const std::vector<uint8_t>>(
      Engine::Files::ReadAllBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
  // Watches the buffer without owning it, to show when its last owner lets go.
  std::weak_ptr<const std::vector<uint8_t>> weak = bytes;
  auto font = FontAsset::FromMemory("DejaVu", bytes);
  auto same = FontAsset::FromMemory("Same bytes", bytes);
  // From here on the fonts alone keep the bytes alive, and the glyph lookups below still need
  // them.
  bytes.reset();
  EXPECT_EQ(&font->Face(false), &same->Face(false));  // one face for one buffer
  EXPECT_NE(&font->Face(true), &font->Face(false));   // emboldened
  // The advance is in em: 1540 font units of 2048 to the em, about 0.752.
  EXPECT_FLOAT_EQ(font->Face(false).Advance(U'H'), 1540.0f / 2048.0f);
  EXPECT_GE(font->Face(false).Atlas().Get(U'H', 30).page, 0);
  EXPECT_FALSE(weak.expired());
  font.reset();
  same.reset();
  // The shared face may not outlive both fonts as a hidden owner, or the buffer would still be
  // alive here.
  EXPECT_TRUE(weak.expired());

  const auto garbage = std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>{'n', 'o', 't'});
  // Bytes that are no font, an empty buffer and a null pointer all fail at once with FontError,
  // not later when a face is asked for.
  EXPECT_THROW(FontAsset::FromMemory("Garbage", garbage), Engine::FontError);
  EXPECT_THROW(FontAsset::FromMemory("Empty", std::make_shared<const std::vector<uint8_t>>()), Engine::FontError);
  EXPECT_THROW(FontAsset::FromMemory("None", nullptr), Engine::FontError);

  // Bold bytes that are no font: the regular font emboldened, with a warning.
  auto regular = std::make_shared<const std::vector<uint8_t>>(Engine::Files::ReadAllBytes(kMono));
  // Unlike a broken regular font, broken bold bytes do not throw: the bold face is made from the
  // regular one, so it is a separate face that still has its glyphs.
  auto withBrokenBold = FontAsset::FromMemory("Mono", regular, 0, garbage);
  EXPECT_NE(&withBrokenBold->Face(true), &withBrokenBold->Face(false));
  EXPECT_TRUE(withBrokenBold->Face(true).HasGlyph(U'x'));
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "; emboldening Mono"));
}

}  // namespace
