#pragma once
// Shared set-up of the component tests: the UI test screen (200 x 400 units at scale 2), a root
// canvas, the repository's content as the packaged folder, and font styles in a font of fixed
// metrics (Latin characters 0.5 em wide, lines 1.2 em high), so that text widths are exact.
#include <memory>
#include <string>

#include "engine/io/paths.h"
#include "engine/text/font_asset.h"
#include "engine/ui/canvas.h"
#include "foundation/localisation/font_manager.h"
#include "tests/engine/ui/ui_test.h"
#include "ui/layout/extensions.h"
#include "ui/layout/rect_extensions.h"
#include "ui/typed_views/text_size_calculator.h"

namespace Testing {

// Left and right distances of a rect's edges from another's (its parent's, usually), in the
// other's units.
struct Edges {
  float left, right;
};
inline Edges EdgesIn(const Velmo::UI::RectFrame& child, const Velmo::UI::RectFrame& parent) {
  const Engine::Rect c = Velmo::UI::RectExtensions::GetWorldRect(child);
  const Engine::Rect p = Velmo::UI::RectExtensions::GetWorldRect(parent);
  const float scale = p.width / Velmo::UI::Extensions::Width(parent);
  return {(c.x - p.x) / scale, (p.x + p.width - c.x - c.width) / scale};
}

class ComponentTest : public UITest {
 protected:
  ComponentTest() {
    Engine::Paths::SetPackaged(SourceDir() / "content");
    Velmo::Loc::LanguageStyleFont language;
    for (const char* style : {"LinealBold", "LinealMedium", "LinealLight", "LinealLight_Colored"})
      language.styleFontAssets.push_back({style, "", fixed, nullptr});
    Velmo::Loc::FontManager::Init(language);
  }
  ~ComponentTest() override { Engine::Paths::Reset(); }

  // The view under the canvas, centred, at that size.
  template <class View>
  View& Place(View& view, Engine::Vector2 size) {
    auto& rect = view.RectFrame();
    rect.SetParent(&canvas.GetTransform(), false);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({0, 0});
    view.SetRenderingCanvas(&canvas);
    return view;
  }

  // A form's text box or checkbox, 300 x 80, centred across and `top` units below the canvas's top.
  template <class Box>
  Box& AddFormBox(Box& box, float top) {
    Place(box, {300, 80});
    auto& rect = box.RectFrame();
    rect.SetAnchorMin({0.5f, 1});
    rect.SetAnchorMax({0.5f, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetAnchoredPosition({0, -top});
    box.SetLayout();
    return box;
  }

  // One line of Latin text in the fixed font at the automatic size of a label `height` high.
  static float FixedWidth(const std::string& text, float height) {
    return Velmo::Components::TextSizeCalculator::Instance().GetPreferredWidth(text, height, "LinealBold", 10000);
  }

  std::shared_ptr<Engine::FontAsset> fixed = Engine::FontAsset::Fixed("Fixed SDF");
  Engine::UI::Canvas& canvas = RootCanvas();
};

}  // namespace Testing
