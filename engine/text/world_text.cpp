/*
 * Keeps a scene text listed with either the WorldTexts service or a batch, choosing by whether
 * batch_ is null. Setters that change the content or look drop the cached layout and mark the
 * batch place stale; Layout() fetches a new one when next asked. Inside a batch the current alpha
 * is the batch's, so reads go there and leaving copies it back.
 */
#include "engine/text/world_text.h"

#include <utility>

#include "engine/core/application.h"
#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_styles.h"
#include "engine/text/world_text_batch.h"
#include "engine/text/world_texts.h"

namespace Engine {

WorldText::~WorldText() {
  // A text that never woke (made on an inactive object) gets no OnDestroy: its owner still
  // hears that it goes.
  if (DestroyListener listener = std::exchange(destroyListener_, nullptr)) listener(destroyContext_, destroyTag_);
  if (batch_) batch_->Leave(batchPlace_);
  if (drawIndex_ >= 0 && Application::HasCurrent())
    if (auto* texts = Application::Current().FindService<WorldTexts>()) texts->Remove(*this);
}

Engine::Color WorldText::Color() const {
  Engine::Color color = color_;
  if (batch_) color.a = batch_->Alpha(batchPlace_);
  return color;
}

void WorldText::SetColor(Engine::Color color) {
  color_ = color;
  if (!batch_) return;
  batch_->SetAlpha(batchPlace_, color.a);
  batch_->MarkStale(batchPlace_);
}

float WorldText::Alpha() const { return batch_ ? batch_->Alpha(batchPlace_) : color_.a; }

void WorldText::SetAlpha(float alpha) {
  color_.a = alpha;
  // Unlike SetColor this does not mark the place stale: the batch takes the alpha directly.
  if (batch_) batch_->SetAlpha(batchPlace_, alpha);
}

void WorldText::Changed() {
  layout_.reset();
  if (batch_) batch_->MarkStale(batchPlace_);
}

// Needs a batch; callers check batch_ first.
void WorldText::MarkBatchStale() { batch_->MarkStale(batchPlace_); }

void WorldText::NotePoseChanged() {
  if (batch_) batch_->MarkStale(batchPlace_);
}

void WorldText::LeaveBatch() {
  // Read before Leave, which gives up the place the alpha is stored under.
  color_.a = batch_->Alpha(batchPlace_);
  batch_->Leave(batchPlace_);
  batch_ = nullptr;
  batchPlace_ = -1;
}

void WorldText::SetBatch(WorldTextBatch* batch) {
  if (batch == batch_) return;
  // Moving from one batch to another passes through LeaveBatch and Join without touching the
  // service. A disabled text joins as well, but is enabled in the batch only by a later OnEnable.
  const bool drawn = IsActiveAndEnabled();
  if (batch_)
    LeaveBatch();
  else if (drawIndex_ >= 0)
    Application::Current().GetService<WorldTexts>().Remove(*this);
  if (batch) {
    batch_ = batch;
    batchPlace_ = batch->Join(*this);
    if (drawn) batch->Enable(batchPlace_);
  } else if (drawn) {
    Application::Current().GetService<WorldTexts>().Add(*this);
  }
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
  // Color() rather than color_, since the other text's alpha may be held by its batch.
  SetColor(other.Color());
  SetFontSize(other.fontSize_);
  SetFont(other.font_);
  SetMaterialName(other.material_);
  SetBold(other.bold_);
  styleName_ = other.styleName_;
  sortingLayer_ = other.sortingLayer_;
  sortingOrder_ = other.sortingOrder_;
  // The setters above have reset layout_ if anything it depends on differed, so an empty one can
  // share the other's. The generation comes along, so an outdated layout is still replaced in
  // Layout().
  if (other.layout_ && !layout_) {
    layout_ = other.layout_;
    layoutGeneration_ = other.layoutGeneration_;
  }
  // The sorting fields were written directly, without their setters' stale mark.
  if (batch_) MarkBatchStale();
}

const TextLayout& WorldText::Layout() const {
  // A new font library generation outdates the layout even when the text itself is unchanged.
  if (!layout_ || layoutGeneration_ != FontLibrary::Generation()) {
    layout_ = Application::Current().GetService<WorldTexts>().LayoutFor(*this);
    layoutGeneration_ = FontLibrary::Generation();
  }
  return *layout_;
}

void WorldText::OnEnable() {
  if (batch_)
    batch_->Enable(batchPlace_);
  else
    Application::Current().GetService<WorldTexts>().Add(*this);
}

void WorldText::OnDestroy() {
  // Cleared before the call, so the destructor finds null and the owner is told once.
  if (DestroyListener listener = std::exchange(destroyListener_, nullptr)) listener(destroyContext_, destroyTag_);
}

void WorldText::OnDisable() {
  if (batch_) {
    batch_->Disable(batchPlace_);
    return;
  }
  // Without a service there is no list to leave.
  if (auto* texts = Application::Current().FindService<WorldTexts>()) texts->Remove(*this);
}

}  // namespace Engine
