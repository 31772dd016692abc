#pragma once
// TextSizeCalculator: the one hidden label on which views measure texts (preferred sizes and
// the font size auto-sizing would give) without touching the labels they lay out. It is made
// on first use on a scene object of its own, kept hidden (its canvas and label stay disabled:
// the engine measures disabled labels), and made again if something destroyed it. Every call
// sets all the label state it depends on (text, box, wrapping, auto-size, font, font size), so
// nothing of one measurement leaks into the next.
//
// Font styles are applied by name through the localisation helpers; before the font manager
// exists the text library's default font serves.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "ui/layout/rect_frame.h"

namespace Velmo::Components {

class TextSizeCalculator : public Engine::Component {
 public:
  // The automatic font size is chosen between these.
  static constexpr float kMinFontSize = 0;
  static constexpr float kMaxFontSize = 100;

  static TextSizeCalculator& Instance();

  // The preferred size of the text in a box of width x height (wrapping at the width).
  Engine::Vector2 GetPreferredValues(std::string_view text, float width, float height, float fontSize,
                                     std::string_view fontStyle);
  float GetPreferredHeight(std::string_view text, float width, float fontSize, std::string_view fontStyle);
  float GetPreferredWidth(std::string_view text, float height, float fontSize, std::string_view fontStyle,
                          float maxWidth);
  // One line at the automatic font size that fits maxWidth x height.
  float GetPreferredWidth(std::string_view text, float height, std::string_view fontStyle, float maxWidth);
  // The reference label's text with its font, material and wrapping, at the automatic font size
  // in a box of maxWidth x the reference's height (the reference's own size limits are not
  // used).
  float GetPreferredWidth(const Engine::UI::Label& textComponent, float maxWidth);
  float GetPreferredFontSize(const Engine::UI::Label& textComponent, float maxWidth);

  Engine::Ref<Engine::UI::Canvas> canvasComponent;
  Engine::Ref<Velmo::UI::RectFrame> textRectFrame;
  Engine::Ref<Engine::UI::Label> textComponent;

  void Awake() override;

 private:
  void ApplyFontStyle(std::string_view fontStyle);
  void CopyFrom(const Engine::UI::Label& reference, float maxWidth);
  void SetBox(float width, float height);
  float AutomaticFontSize();
};

}  // namespace Velmo::Components
