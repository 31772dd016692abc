/*
 * Setters store a value and mark the label dirty; nothing is laid out until a reader calls
 * EnsureLayout, which refreshes layout_ and chosenSize_ together. Drawing, link lookup and the
 * overflow test read that stored layout. The preferred-size methods instead measure with a
 * temporary copy of the settings and leave the stored layout alone. All labels share one text
 * engine.
 */
#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/text/font_library.h"
#include "engine/text/text_mesh.h"
#include "engine/text/text_styles.h"
#include "engine/ui/graphic_draw.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace Engine::UI {

namespace {

// One engine serves every label: labels keep only their own layout.
TextLayoutEngine& TextEngine() {
  static TextLayoutEngine engine;
  return engine;
}

constexpr float kInfinity = std::numeric_limits<float>::infinity();

}  // namespace

void Label::SetStyleResolver(StyleResolver resolver) { TextStyles::SetResolver(std::move(resolver)); }

// For changes that can alter the preferred size, so the parent layout must run again too. Setters
// that affect only drawing set dirty_ alone.
void Label::Changed() {
  dirty_ = true;
  SetLayoutDirty();
}

void Label::SetText(std::string text) {
  if (text_ == text) return;
  text_ = std::move(text);
  Changed();
}

// With auto-size on, this may run a full layout, because the size is known only after fitting the
// text.
float Label::FontSize() const {
  if (!autoSize_) return settings_.fontSize;
  EnsureLayout();
  return chosenSize_;
}

void Label::SetFontSize(float size) {
  if (settings_.fontSize == size) return;
  settings_.fontSize = size;
  Changed();
}

void Label::SetEnableAutoSizing(bool enable) {
  if (autoSize_ == enable) return;
  autoSize_ = enable;
  Changed();
}

void Label::SetFontSizeMin(float size) {
  if (sizeMin_ == size) return;
  sizeMin_ = size;
  Changed();
}

void Label::SetFontSizeMax(float size) {
  if (sizeMax_ == size) return;
  sizeMax_ = size;
  Changed();
}

void Label::SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
  settings_.horizontal = horizontal;
  settings_.vertical = vertical;
  // Alignment moves the text inside the rect without changing its size, so no layout rebuild is
  // queued.
  dirty_ = true;
}

void Label::SetEnableWordWrapping(bool wrap) {
  if (settings_.wrap == wrap) return;
  settings_.wrap = wrap;
  Changed();
}

void Label::SetLineSpacing(float spacing) {
  if (settings_.lineSpacing == spacing) return;
  settings_.lineSpacing = spacing;
  Changed();
}

void Label::SetRichText(bool rich) {
  if (settings_.richText == rich) return;
  settings_.richText = rich;
  Changed();
}

void Label::SetBold(bool bold) {
  if (settings_.bold == bold) return;
  settings_.bold = bold;
  Changed();
}

void Label::SetFont(std::shared_ptr<FontAsset> font) {
  if (settings_.font == font) return;
  settings_.font = std::move(font);
  Changed();
}

void Label::SetOverflow(OverflowMode mode) {
  if (overflow_ == mode) return;
  overflow_ = mode;
  dirty_ = true;  // drawing changes, sizes do not
}

void Label::SetMaterialName(std::string material) {
  if (material_ == material) return;
  material_ = std::move(material);
  dirty_ = true;  // drawing changes, sizes do not
}

bool Label::SetFontStyle(std::string_view styleName) {
  const std::optional<Style> style = TextStyles::Resolve(styleName);
  // An unknown name returns before anything is written, so the label keeps its old style and style
  // name.
  if (!style) return false;
  styleName_ = std::string(styleName);
  SetMaterialName(style->material);
  SetBold(style->bold);
  SetFont(style->font);
  return true;
}

void Label::CopyFontFrom(const Label& other) {
  SetMaterialName(other.material_);
  styleName_ = other.styleName_;
  SetFont(other.settings_.font);
  SetEnableWordWrapping(other.settings_.wrap);
}

// Works on a copy, so callers can override size, width or height without touching settings_. The
// rect is read afresh on each call.
TextSettings Label::SettingsWith(float fontSize) const {
  TextSettings s = settings_;
  const Rect rect = GetRectTransform().GetRect();
  s.fontSize = fontSize;
  s.width = rect.width;
  s.height = rect.height;
  const Engine::Color c = Color();
  s.color = ToColor32(c);
  return s;
}

void Label::EnsureLayout() const {
  // The colour is part of the glyphs: a colour change must reach them too.
  const Engine::Color c = Color();
  const Color32 color = ToColor32(c);
  const uint64_t generation = FontLibrary::Generation();
  // Three things make a layout stale: a changed setting, a changed colour, or a new font library
  // generation. The last two reach the label without a setter of this class, so they are compared
  // here.
  if (!dirty_ && color == settings_.color && generation == fontGeneration_) return;
  // settings_.color doubles as the record of the colour last laid out, which is why a const method
  // writes it.
  const_cast<Label*>(this)->settings_.color = color;
  fontGeneration_ = generation;
  TextSettings s = SettingsWith(settings_.fontSize);
  if (!material_.empty()) s.material = FontLibrary::Get().FindMaterial(material_);
  // Only the two cutting modes reach the engine. Overflow and Masking lay out the same way, and
  // PopulateDraw does the clipping.
  if (overflow_ == OverflowMode::Truncate) s.overflow = TextOverflow::Truncate;
  if (overflow_ == OverflowMode::Ellipsis) s.overflow = TextOverflow::Ellipsis;
  // Runs after material and overflow are set, so the size is searched with the settings that the
  // layout then uses.
  if (autoSize_) s.fontSize = TextEngine().FindAutoSize(text_, s, sizeMin_, sizeMax_);
  chosenSize_ = s.fontSize;
  TextEngine().Layout(text_, s, layout_);
  dirty_ = false;
}

void Label::ForceMeshUpdate() {
  dirty_ = true;
  EnsureLayout();
}

const TextLayout& Label::GetLayout() {
  EnsureLayout();
  return layout_;
}

Vector2 Label::GetRenderedValues() {
  EnsureLayout();
  return layout_.PreferredSize();
}

Vector2 Label::GetPreferredValues() { return GetPreferredValues(text_, kInfinity, kInfinity); }

Vector2 Label::GetPreferredValues(float width, float height) { return GetPreferredValues(text_, width, height); }

Vector2 Label::GetPreferredValues(std::string_view text, float width, float height) {
  TextSettings s = SettingsWith(settings_.fontSize);
  s.width = width;
  // A height that is not finite becomes 0, the value PreferredHeight also passes, so the rect's
  // own height plays no part.
  s.height = std::isfinite(height) ? height : 0;
  return TextEngine().Measure(text, s);
}

bool Label::IsTextOverflowing() {
  EnsureLayout();
  const Rect rect = GetRectTransform().GetRect();
  // Absorbs rounding: in a rect 20 high, a text of 20.005 fits and one of 20.02 overflows.
  constexpr float kTolerance = 0.01f;
  return layout_.Height() > rect.height + kTolerance || layout_.Width() > rect.width + kTolerance;
}

int Label::VisibleCharacterCount() {
  EnsureLayout();
  return layout_.VisibleCharacterCount();
}

std::optional<std::string> Label::FindLinkAt(Vector2 screenPoint, const Camera* camera) {
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(GetRectTransform(), screenPoint, camera, local))
    return std::nullopt;
  EnsureLayout();
  const Rect rect = GetRectTransform().GetRect();
  // The layout's origin is the rect's top-left corner with y pointing up, so points inside have
  // negative y. With XMin -50 and YMax 20, local (-40, 5) becomes (10, -15).
  const std::string_view id = layout_.LinkAt({local.x - rect.XMin(), local.y - rect.YMax()});
  if (id.empty()) return std::nullopt;
  return std::string(id);
}

float Label::PreferredWidth() const {
  // Uses the set font size even with auto-size on, so the result does not depend on the size
  // fitted to the current rect.
  TextSettings s = SettingsWith(settings_.fontSize);
  return TextEngine().PreferredWidth(text_, s);
}

float Label::PreferredHeight() const {
  TextSettings s = SettingsWith(settings_.fontSize);
  s.height = 0;
  // Wraps at the rect's current width, so the width must be settled before the height is asked
  // for.
  return TextEngine().PreferredHeight(text_, s, s.width);
}

void Label::PopulateDraw(GraphicDraw& draw) const {
  if (text_.empty()) return;
  EnsureLayout();
  const Rect rect = GetRectTransform().GetRect();
  TextDrawParams params;
  params.layoutToTarget = draw.ToScreen() * Matrix4x4::Translate({rect.XMin(), rect.YMax(), 0});
  // The length of the transformed x axis is the scale from layout units to pixels, and it stays
  // right when the label is rotated.
  params.pixelsPerUnit = params.layoutToTarget.GetColumn3(0).Magnitude();
  params.tint = draw.Tint();
  params.state = draw.State(nullptr);
  if (overflow_ == OverflowMode::Masking) {
    Vector3 corners[4] = {{rect.XMin(), rect.YMin(), 0}, {rect.XMin(), rect.YMax(), 0}, {rect.XMax(), rect.YMax(), 0},
                          {rect.XMax(), rect.YMin(), 0}};
    // Starts inverted so the first corner sets all four bounds. All corners are needed because
    // rotation can make any of them the extreme; a rotated label is clipped to its upright
    // bounding box.
    float x0 = kInfinity, y0 = kInfinity, x1 = -kInfinity, y1 = -kInfinity;
    for (Vector3& corner : corners) {
      const Vector3 p = draw.ToScreen().MultiplyPoint(corner);
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
    // Position and size are rounded separately: x from 10.4 to 110.6 gives left 10 and width 100.
    const Render::PixelRect own{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                                static_cast<int>(std::lround(x1 - x0)), static_cast<int>(std::lround(y1 - y0))};
    // An existing clip is narrowed, never replaced, so a label inside a mask cannot draw outside
    // it.
    params.state.clipRect = params.state.clipped ? Render::PixelRect::Intersect(params.state.clipRect, own) : own;
    params.state.clipped = true;
  }
  AppendText(layout_, params, draw.List());
}

}  // namespace Engine::UI
