#pragma once
// Label: a UI graphic that shows rich text in its rect (the text engine lays it out and
// measures it). Sizes are in canvas units. The layout is redone lazily when the text, a
// setting or the rect's size changed: drawing, measuring and ForceMeshUpdate all see a current
// layout, whether the label (or its canvas) is enabled or not.
//
// Auto-size picks the largest whole size between FontSizeMin and FontSizeMax at which the text
// fits the rect (no line wider, no word broken, not higher); FontSize() then reads the chosen
// size. Rich-text tags: see engine/text/rich_text.h (colour, size, bold, underline, links,
// fonts and materials by name).
//
// The material name is looked up in the font library's materials when the text is laid out
// (its face colour and outline draw the glyphs); a name the library does not know draws the
// text in its colour without outline. Layouts are made again when the library's fonts or
// materials change.
//
// Overflow modes change what is drawn, never what is measured: preferred sizes, rendered
// values and IsTextOverflowing are of the whole text in every mode.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/text_layout.h"
#include "engine/text/text_styles.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"

namespace Engine::UI {

class Label : public Graphic, public ILayoutElement {
 public:
  // Beyond the rect, text is drawn (Overflow) or clipped to the rect (Masking). Truncate draws
  // only the lines that fit the rect's height (after wrapping and auto-size; the first line
  // always) and, without wrapping, a line's characters up to the last whole one that fits the
  // width. Ellipsis truncates and ends each cut line in "…" (see engine/text/text_layout.h).
  enum class OverflowMode { Overflow = 0, Masking = 1, Truncate = 2, Ellipsis = 3 };

  // A named style: the font and the material name a style name stands for.
  using Style = TextStyle;
  // How style names are resolved (the game installs its font styles; shared with world
  // texts, engine/text/text_styles.h); without one, or for a name it does not know,
  // SetFontStyle changes nothing and returns false.
  using StyleResolver = TextStyles::Resolver;
  static void SetStyleResolver(StyleResolver resolver);

  Label() = default;

  const std::string& Text() const { return text_; }
  void SetText(std::string text);

  // The size the text is drawn at: with auto-size, the chosen one (as of the last layout).
  float FontSize() const;
  void SetFontSize(float size);
  bool EnableAutoSizing() const { return autoSize_; }
  void SetEnableAutoSizing(bool enable);
  float FontSizeMin() const { return sizeMin_; }
  void SetFontSizeMin(float size);
  float FontSizeMax() const { return sizeMax_; }
  void SetFontSizeMax(float size);

  HorizontalAlignment GetHorizontalAlignment() const { return settings_.horizontal; }
  VerticalAlignment GetVerticalAlignment() const { return settings_.vertical; }
  void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);
  bool EnableWordWrapping() const { return settings_.wrap; }
  void SetEnableWordWrapping(bool wrap);
  OverflowMode Overflow() const { return overflow_; }
  void SetOverflow(OverflowMode mode);
  // Extra space between lines, in em of the font size.
  float LineSpacing() const { return settings_.lineSpacing; }
  void SetLineSpacing(float spacing);
  bool RichText() const { return settings_.richText; }
  void SetRichText(bool rich);
  bool Bold() const { return settings_.bold; }
  void SetBold(bool bold);

  // Null: the text library's default font (its fallbacks cover other scripts).
  const std::shared_ptr<FontAsset>& Font() const { return settings_.font; }
  void SetFont(std::shared_ptr<FontAsset> font);
  const std::string& MaterialName() const { return material_; }
  void SetMaterialName(std::string material);
  // Font, material and bold from a named style.
  bool SetFontStyle(std::string_view styleName);
  const std::string& FontStyleName() const { return styleName_; }
  // Takes the font, material and wrapping of another label.
  void CopyFontFrom(const Label& other);

  // Lays the text out now.
  void ForceMeshUpdate();
  const TextLayout& GetLayout();
  // The size of the text as laid out in the rect (wrapped at its width, at the drawn size).
  Vector2 GetRenderedValues();
  // The preferred size of the label's text, or another text, in a box (wrapping at `width`
  // when wrapping is on; an infinite width never wraps); at the set font size.
  Vector2 GetPreferredValues();
  Vector2 GetPreferredValues(float width, float height);
  Vector2 GetPreferredValues(std::string_view text, float width, float height);
  // Whether the laid-out text (all of it, whatever the overflow mode) is higher or wider than
  // the rect.
  bool IsTextOverflowing();
  // How many characters of the text without tags are drawn (code points, spaces and line
  // feeds included); all of them unless Truncate or Ellipsis cut some.
  int VisibleCharacterCount();

  // The id of the link under a screen point, if any.
  std::optional<std::string> FindLinkAt(Vector2 screenPoint, const Camera* camera = nullptr);

  // ILayoutElement: the preferred width without limit and the preferred height at the rect's
  // width, at the set font size.
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float MinWidth() const override { return 0; }
  float PreferredWidth() const override;
  float FlexibleWidth() const override { return -1; }
  float MinHeight() const override { return 0; }
  float PreferredHeight() const override;
  float FlexibleHeight() const override { return -1; }
  int LayoutPriority() const override { return 0; }

  void PopulateDraw(GraphicDraw& draw) const override;
  void OnRectTransformDimensionsChange() override { Changed(); }

 private:
  void Changed();  // the layout and the layout sizes are out of date
  void EnsureLayout() const;
  TextSettings SettingsWith(float fontSize) const;

  std::string text_;
  TextSettings settings_;
  bool autoSize_ = false;
  float sizeMin_ = 18;
  float sizeMax_ = 72;
  OverflowMode overflow_ = OverflowMode::Overflow;
  std::string material_;
  std::string styleName_;

  mutable TextLayout layout_;
  mutable float chosenSize_ = 0;
  mutable bool dirty_ = true;
  mutable uint64_t fontGeneration_ = 0;  // of the font library, as of the last layout
};

}  // namespace Engine::UI
