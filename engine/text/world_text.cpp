#include "engine/text/world_text.h"

#include <utility>

#include "engine/core/application.h"
#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_styles.h"
#include "engine/text/world_texts.h"

namespace Engine {

WorldText::~WorldText() {
  // A text that never woke (made on an inactive object) gets no OnDestroy: its owner still
  // hears that it goes.
  if (DestroyListener listener = std::exchange(destroyListener_, nullptr)) listener(destroyContext_, destroyTag_);
  if (drawIndex_ >= 0 && Application::HasCurrent())
    if (auto* texts = Application::Current().FindService<WorldTexts>()) texts->Remove(*this);
}

void WorldText::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Changed();
}

void WorldText::SetFontSize(float size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  Changed();
}

void WorldText::SetFont(std::shared_ptr<FontAsset> font) {
  if (font == font_) return;
  font_ = std::move(font);
  Changed();
}

void WorldText::SetMaterialName(std::string material) {
  if (material == material_) return;
  material_ = std::move(material);
  Changed();
}

void WorldText::SetBold(bool bold) {
  if (bold == bold_) return;
  bold_ = bold;
  Changed();
}

bool WorldText::SetFontStyle(std::string_view styleName) {
  const std::optional<TextStyle> style = TextStyles::Resolve(styleName);
  if (!style) return false;
  styleName_ = std::string(styleName);
  SetFont(style->font);
  SetMaterialName(style->material);
  SetBold(style->bold);
  return true;
}

void WorldText::CopyFrom(const WorldText& other) {
  SetText(other.text_);
  color_ = other.color_;
  SetFontSize(other.fontSize_);
  SetFont(other.font_);
  SetMaterialName(other.material_);
  SetBold(other.bold_);
  styleName_ = other.styleName_;
  sortingLayer_ = other.sortingLayer_;
  sortingOrder_ = other.sortingOrder_;
  if (other.layout_ && !layout_) {
    layout_ = other.layout_;
    layoutGeneration_ = other.layoutGeneration_;
  }
}

const TextLayout& WorldText::Layout() const {
  if (!layout_ || layoutGeneration_ != FontLibrary::Generation()) {
    layout_ = Application::Current().GetService<WorldTexts>().LayoutFor(*this);
    layoutGeneration_ = FontLibrary::Generation();
  }
  return *layout_;
}

void WorldText::OnEnable() { Application::Current().GetService<WorldTexts>().Add(*this); }

void WorldText::OnDestroy() {
  if (DestroyListener listener = std::exchange(destroyListener_, nullptr)) listener(destroyContext_, destroyTag_);
}

void WorldText::OnDisable() {
  if (auto* texts = Application::Current().FindService<WorldTexts>()) texts->Remove(*this);
}

}  // namespace Engine
