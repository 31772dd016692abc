/*
 * Draws the registered world texts and text batches through the main camera, as one system run in
 * the PreRender stage. Loose texts are culled and appended one by one to a single list, while each
 * batch hands over its own list with a matrix, so an unmoved board costs little. Texts and batches
 * are held by plain pointer, with each text's slot mirrored in its `drawIndex_`, so they must be
 * removed before they die. Equal texts share a layout from a cache that lasts until the font
 * generation changes.
 */
#include "engine/text/world_texts.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layers.h"
#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_mesh.h"
#include "engine/text/world_text.h"
#include "engine/text/world_text_batch.h"

namespace Engine {

WorldTexts::WorldTexts() {
  system_ = Application::Current().AddSystem(Application::Stage::PreRender, kDrawOrder, [this] { Draw(); });
}

WorldTexts::~WorldTexts() {
  // Texts and batches may outlive the service: with their marks reset, a later removal returns
  // early instead of indexing lists that are gone.
  for (WorldText* text : texts_) text->drawIndex_ = -1;
  for (WorldTextBatch* batch : batches_) batch->registered_ = false;
  // The system's callback captures `this`, so it must go with the service.
  Application::Current().RemoveSystem(system_);
}

// Swap-remove: enabling and disabling are constant time, whatever the number of texts.
void WorldTexts::Add(WorldText& text) {
  if (text.drawIndex_ >= 0) return;
  text.drawIndex_ = static_cast<int>(texts_.size());
  texts_.push_back(&text);
}

void WorldTexts::Remove(WorldText& text) {
  if (text.drawIndex_ < 0) return;
  const auto index = static_cast<size_t>(text.drawIndex_);
  WorldText* last = texts_.back();
  texts_[index] = last;
  last->drawIndex_ = static_cast<int>(index);
  texts_.pop_back();
  // Set last, since a text that is itself the last entry has just had its old index written back.
  // Removing index 1 of 4 moves the text at 3 into 1, so list order is not kept.
  text.drawIndex_ = -1;
}

void WorldTexts::RemoveBatch(WorldTextBatch& batch) {
  std::erase(batches_, &batch);
}

std::shared_ptr<const TextLayout> WorldTexts::LayoutFor(const WorldText& text) {
  if (layoutsGeneration_ != FontLibrary::Generation()) {
    layouts_.clear();
    layoutsGeneration_ = FontLibrary::Generation();
  }
  // Colour and sorting are not part of the key: texts that differ only in these share one layout
  // and are tinted when drawn.
  Key key{text.text_, text.font_.get(), text.material_, text.fontSize_, text.bold_};
  auto it = layouts_.find(key);
  if (it != layouts_.end()) return it->second;
  TextSettings settings;
  settings.font = text.font_;
  if (!text.material_.empty()) settings.material = FontLibrary::Get().FindMaterial(text.material_);
  settings.fontSize = text.fontSize_;
  settings.bold = text.bold_;
  settings.richText = false;
  settings.wrap = false;
  static TextLayoutEngine engine;
  auto layout = std::make_shared<TextLayout>();
  engine.Layout(text.text_, settings, *layout);
  layouts_.emplace(std::move(key), layout);
  return layout;
}

void WorldTexts::Draw() {
  list_.Clear();
  // Dropping last frame's shares comes before the batches draw: a batch recolours a kept list in
  // place only when nobody else holds it.
  batchLists_.clear();
  Camera* camera = Camera::Main();
  if (!camera || (texts_.empty() && batches_.empty())) return;
  const Matrix4x4 worldToScreen = camera->WorldToScreenMatrix();
  const int width = camera->PixelWidth(), height = camera->PixelHeight();
  DrawTexts(worldToScreen, width, height, list_);
  Render::Renderer& renderer = Render::Renderer::Get();
  if (!list_.Empty()) renderer.Submit(list_);
  for (WorldTextBatch* batch : batches_) {
    WorldTextBatch::ScreenDrawing drawing = batch->DrawForScreen(worldToScreen, width, height);
    if (drawing.list->Empty()) continue;
    renderer.Submit(*drawing.list, drawing.listToTarget);
    // Holding the list until the next draw makes a batch that must redraw sooner start a new one,
    // leaving the submitted one untouched.
    batchLists_.push_back(std::move(drawing.list));
  }
}

// A text's draw reads a chain of objects (the text, its scene object, its transform, the
// transform's parent), each likely out of the cache on a large board. Each step of the chain
// is asked for a few texts ahead, from the step before it, which was asked for earlier still.
void WorldTexts::PrefetchAhead(size_t i) const {
  // With a step of 4, text 16 is fetched at i = 0, its object at 4, its transform at 8 and its
  // parent at 12, ready for its draw at 16.
  constexpr size_t kStep = 4;
  const size_t count = texts_.size();
  if (i + 4 * kStep < count) {
    const WorldText* text = texts_[i + 4 * kStep];
    __builtin_prefetch(reinterpret_cast<const char*>(text));
    __builtin_prefetch(&text->text_);
  }
  if (i + 3 * kStep < count) texts_[i + 3 * kStep]->GetGameObject().Prefetch();
  if (i + 2 * kStep < count) texts_[i + 2 * kStep]->GetTransform().PrefetchPose();
  if (i + kStep < count)
    if (const Transform* parent = texts_[i + kStep]->GetTransform().Parent()) parent->PrefetchPose();
}

void WorldTexts::DrawAll(const Matrix4x4& worldToTarget, int width, int height, Render::DrawList& list) {
  list.Clear();
  DrawTexts(worldToTarget, width, height, list);
  for (WorldTextBatch* batch : batches_) batch->DrawInto(worldToTarget, width, height, list);
}

void WorldTexts::DrawTexts(const Matrix4x4& worldToTarget, int width, int height, Render::DrawList& list) {
  const int layerCount = SortingLayers::Count();
  const size_t count = texts_.size();
  for (size_t i = 0; i < count; ++i) {
    PrefetchAhead(i);
    const WorldText* text = texts_[i];
    if (!(text->color_.a > 0) || text->text_.empty() || !text->GetGameObject().ActiveInHierarchy()) continue;
    const TextLayout& layout = text->Layout();
    const Matrix4x4 objectToTarget = worldToTarget * text->GetTransform().LocalToWorldMatrix();
    const float pixelsPerUnit = objectToTarget.GetColumn3(0).Magnitude();
    // Cull by the text's centre and its larger half-side on the target.
    const Vector3 centre = objectToTarget.MultiplyPoint({0, 0, 0});
    // The reach is the whole larger side, which covers the box at any turn under uniform scale: a
    // 200 by 50 layout at 2 pixels per unit is kept until its centre is over 400 pixels outside an
    // edge.
    const float reach = std::max(layout.Width(), layout.Height()) * pixelsPerUnit;
    if (centre.x + reach < 0 || centre.y + reach < 0 || centre.x - reach > static_cast<float>(width) ||
        centre.y - reach > static_cast<float>(height))
      continue;
    TextDrawParams params;
    // objectToTarget * Translate(-width / 2, height / 2, 0), without the full product.
    params.layoutToTarget = objectToTarget;
    const float dx = -layout.Width() / 2, dy = layout.Height() / 2;
    for (int row = 0; row < 4; ++row)
      params.layoutToTarget.m[3][row] = objectToTarget.m[0][row] * dx + objectToTarget.m[1][row] * dy + objectToTarget.m[3][row];
    params.pixelsPerUnit = pixelsPerUnit;
    params.tint = text->color_;
    params.state.sortingLayer = text->sortingLayer_ >= 0 && text->sortingLayer_ < layerCount ? text->sortingLayer_ : 0;
    params.state.sortingOrder = text->sortingOrder_;
    AppendText(layout, params, list);
  }
}

}  // namespace Engine
