/*
 * Draws laid-out text into a 200 x 120 headless target and checks the pixels, once against a
 * stored reference image and otherwise at computed positions. Each draw lays a text out and
 * appends its quads to a shared draw list; nothing reaches the screen until a test submits that
 * list and runs a frame, after which the screen can be captured. Glyphs enter the atlas of their
 * face already while the quads are appended, so the atlas test needs no frame.
 */
#include <gtest/gtest.h>

#include <deque>

#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/io/files.h"
#include "engine/text/font_library.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_mesh.h"
#include "tests/support/reference_image.h"

namespace {

using Engine::Render::DrawList;
using Engine::Render::Renderer;

class TextRenderTest : public Testing::EngineTest {
 protected:
  TextRenderTest() : renderer(Renderer::Get()) {
    renderer.CreateHeadless(200, 120);
    renderer.SetClearColor({0.12f, 0.12f, 0.2f, 1});
  }
  // Draws text with its box's top-left corner at (x, y) from the screen's top-left.
  void Draw(std::string_view text, Engine::TextSettings settings, float x, float y,
            Engine::Render::DrawState state = {}) {
    layouts.emplace_back();
    engine.Layout(text, settings, layouts.back());
    Engine::TextDrawParams params;
    // The target's y points up, so the distance from the top is turned round: y = 26 puts the
    // box's top edge at 94. The layout's own y is 0 there and falls from line to line.
    params.layoutToTarget = Engine::Matrix4x4::Translate({x, 120 - y, 0});
    params.pixelsPerUnit = 1;
    params.state = state;
    Engine::AppendText(layouts.back(), params, list);
  }
  Renderer& renderer;
  Engine::TextLayoutEngine engine;
  // A deque leaves its elements in place when one is added at the end, so references to earlier
  // layouts stay valid through later draws.
  std::deque<Engine::TextLayout> layouts;
  DrawList list;
};

TEST_F(TextRenderTest, EnglishAndChineseRichTextDrawsAsTheReference) {
  Engine::TextSettings s;
  s.fontSize = 16;
  Draw("Hello, world!", s, 4, 4);
  Draw("你好，世界。<color=#ffcc00>欢迎</color>", s, 4, 26);
  s.width = 190;
  Draw("<b>Bold</b> <color=#ff8040>orange</color> <size=22>big</size> <u>link</u>", s, 4, 48);
  // Clipped to the left half of its line, on a later layer than a box under it.
  Engine::Render::DrawState box;
  box.sortingLayer = Engine::SortingLayers::NameToIndex("UI");
  list.AddRect(box, {4, 4, 192, 24}, {60, 60, 90, 255});
  Engine::Render::DrawState clipped;
  clipped.sortingLayer = Engine::SortingLayers::NameToIndex("HUD");
  clipped.clipped = true;
  // Clip and box are given from the bottom-left corner. The text drawn at 94 from the top has its
  // top edge at 120 - 94 = 26, within both of them.
  clipped.clipRect = {0, 0, 100, 40};
  s.width = INFINITY;
  s.color = {120, 255, 160, 255};
  Draw("Clipped 剪切的文字 text", s, 4, 94, clipped);
  renderer.Submit(list);
  Frame();

  auto screen = renderer.CaptureScreen();
  // Nothing of the clipped line shows right of the clip: only the box and the background.
  const auto background = screen->GetPixel32(199, 0);
  // The scan starts one column past the clip's edge at 100, so the edge column itself is not
  // judged.
  for (int y = 0; y < 40; ++y)
    for (int x = 101; x < 200; ++x) {
      // The box covers x from 4 to 4 + 192 and y from 4 to 4 + 24, with the upper ends excluded.
      const bool inBox = x >= 4 && x < 196 && y >= 4 && y < 28;
      const Engine::Color32 expected = inBox ? Engine::Color32{60, 60, 90, 255} : background;
      ASSERT_EQ(screen->GetPixel32(x, y), expected) << x << "," << y;
    }
  EXPECT_TRUE(Testing::MatchesReference(*screen, "render/text.png"));
}

TEST_F(TextRenderTest, GlyphsAreRasterisedOncePerPixelSize) {
  Engine::TextSettings s;
  s.fontSize = 16;
  Draw("abab", s, 0, 0);
  auto& atlas = layouts.back().Glyphs()[0].face->Atlas();
  // Counted after the first draw, when "a" and "b" are in the atlas at 16 pixels. The same letters
  // in another order must add nothing, while size 17 adds one new entry for each of the two.
  const size_t glyphs = atlas.GlyphCount();
  Draw("baba", s, 0, 30);
  EXPECT_EQ(atlas.GlyphCount(), glyphs);
  s.fontSize = 17;
  Draw("ab", s, 0, 60);
  EXPECT_EQ(atlas.GlyphCount(), glyphs + 2);
  EXPECT_GE(atlas.PageCount(), 1);
}

TEST_F(TextRenderTest, MaterialsDrawTheFaceColourAndTheOutlineBehindTheGlyph) {
  // A full block in a 40 px font: a plain one, then one whose material paints it red with a
  // 4 px green outline (0.1 em), in the fixed-metrics font and in DejaVu Sans from memory.
  const std::shared_ptr<Engine::FontAsset> fonts[] = {
      Engine::FontAsset::Fixed(),
      Engine::FontAsset::FromMemory("DejaVu", std::make_shared<const std::vector<uint8_t>>(Engine::Files::ReadAllBytes(
                                                  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")))};
  // The material must be registered before the text is drawn, as the tag refers to it by name.
  Engine::FontLibrary::Get().RegisterMaterial(std::make_shared<const Engine::TextMaterial>(
      Engine::TextMaterial{"Outlined", {1, 0, 0, 1}, {0, 1, 0, 1}, 0.1f}));
  const Engine::Color32 white{255, 255, 255, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255};
  for (const auto& font : fonts) {
    SCOPED_TRACE(font->Name());
    // The list is shared by the rounds of the loop; without clearing it the blocks of the font
    // before would be drawn again.
    list.Clear();
    Engine::TextSettings s;
    s.font = font;
    s.fontSize = 40;
    Draw("\u2588 <font=\"\" material=\"Outlined\">\u2588</font>", s, 4, 4);
    renderer.Submit(list);
    Frame();
    auto screen = renderer.CaptureScreen();
    const Engine::Color32 background = screen->GetPixel32(199, 119);
    auto pixel = [&](float x, float y) { return screen->GetPixel32(static_cast<int>(x), static_cast<int>(y)); };

    int seen = 0;
    for (const Engine::LayoutGlyph& g : layouts.back().Glyphs()) {
      if (g.code != U'\u2588') continue;
      // The space between the blocks is skipped above, so the count is 0 at the plain block and 1
      // at the outlined one.
      const bool outlined = seen++ == 1;
      // The entry without an outline gives the bare block's edges, from which the outline is
      // measured outwards for both blocks.
      const Engine::AtlasGlyph& plain = g.face->Atlas().Get(g.code, 40);
      const float left = 4 + g.pen.x + plain.left, right = left + plain.width;
      // 116 is the height of 120 less the 4 units of margin at the top.
      const float top = 116 + g.pen.y + plain.top, middle = top - plain.height / 2;
      EXPECT_EQ(pixel((left + right) / 2, middle), outlined ? red : white);
      // The samples 2 and 1.5 pixels outside the block fall within the 4 pixel outline; the one 7
      // pixels out is past it and must show the background for both blocks.
      EXPECT_EQ(pixel(left - 2, middle), outlined ? green : background);
      EXPECT_EQ(pixel(right + 1.5f, middle), outlined ? green : background);
      EXPECT_EQ(pixel((left + right) / 2, top + 2), outlined ? green : background);
      EXPECT_EQ(pixel(left - 7, middle), background);
    }
    EXPECT_EQ(seen, 2);
  }
}

}  // namespace
