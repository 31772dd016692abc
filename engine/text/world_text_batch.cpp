#include "engine/text/world_text_batch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/render/sorting_layers.h"
#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"
#include "engine/text/world_text.h"
#include "engine/text/world_texts.h"

namespace Engine {

WorldTextBatch::~WorldTextBatch() {
  WorldTexts* service = Application::HasCurrent() ? Application::Current().FindService<WorldTexts>() : nullptr;
  if (registered_ && service) service->RemoveBatch(*this);
  // The texts that outlive the batch are drawn on their own again, as they looked.
  for (Entry& entry : entries_) {
    WorldText* text = entry.text;
    if (!text) continue;
    text->color_.a = alphas_[static_cast<size_t>(&entry - entries_.data())];
    text->batch_ = nullptr;
    text->batchPlace_ = -1;
    if (entry.enabled && service) service->Add(*text);
  }
}

void WorldTextBatch::OnEnable() {
  if (registered_) return;
  Application::Current().GetService<WorldTexts>().AddBatch(*this);
  registered_ = true;
}

void WorldTextBatch::OnDisable() {
  if (!registered_) return;
  if (auto* service = Application::Current().FindService<WorldTexts>()) service->RemoveBatch(*this);
  registered_ = false;
}

int WorldTextBatch::Join(WorldText& text) {
  int place;
  if (!free_.empty()) {
    place = free_.back();
    free_.pop_back();
  } else {
    place = static_cast<int>(entries_.size());
    entries_.emplace_back();
    alphas_.push_back(0);
  }
  Entry& entry = entries_[static_cast<size_t>(place)];
  entry = Entry{};
  entry.text = &text;
  alphas_[static_cast<size_t>(place)] = text.color_.a;
  return place;
}

void WorldTextBatch::Leave(int place) {
  entries_[static_cast<size_t>(place)] = Entry{};
  alphas_[static_cast<size_t>(place)] = 0;
  free_.push_back(place);
  ++version_;
}

void WorldTextBatch::Refresh(Entry& entry, const Matrix4x4& worldToBatch) {
  WorldText& text = *entry.text;
  const TextLayout& layout = text.Layout();
  entry.layout = &layout;
  entry.run = nullptr;
  entry.runPixelSize = 0;
  entry.color = text.color_;
  const int layers = SortingLayers::Count();
  entry.sortingLayer = text.sortingLayer_ >= 0 && text.sortingLayer_ < layers ? text.sortingLayer_ : 0;
  entry.sortingOrder = text.sortingOrder_;
  const Matrix4x4 m = worldToBatch * text.GetTransform().LocalToWorldMatrix();
  entry.a = m.m[0][0];
  entry.b = m.m[0][1];
  entry.c = m.m[1][0];
  entry.d = m.m[1][1];
  // The layout's top-left corner sits half its size from the text's origin.
  const float dx = -layout.Width() / 2, dy = layout.Height() / 2;
  entry.tx = m.m[3][0] + entry.a * dx + entry.c * dy;
  entry.ty = m.m[3][1] + entry.b * dx + entry.d * dy;
  entry.dx = dx;
  entry.dy = dy;
  entry.reach = std::max(layout.Width(), layout.Height());
  entry.glyphSize = layout.Glyphs().empty() ? 0 : layout.Glyphs().front().size;
  entry.stale = false;
}

const WorldTextBatch::Run& WorldTextBatch::RunFor(const Entry& entry, int pixelSize) {
  auto [it, made] = runs_.try_emplace({entry.layout, pixelSize});
  if (made) {
    it->second.layout = entry.text->layout_;
    BuildGlyphQuads(*entry.layout, static_cast<float>(pixelSize) / entry.glyphSize, it->second.quads);
  }
  return it->second;
}

WorldTextBatch::View WorldTextBatch::ViewFor(const Matrix4x4& worldToTarget, int width, int height) {
  if (fontGeneration_ != FontLibrary::Generation()) {
    fontGeneration_ = FontLibrary::Generation();
    runs_.clear();
    for (Entry& entry : entries_) entry.stale = true;
    ++version_;
  }
  const Matrix4x4 m = worldToTarget * GetTransform().LocalToWorldMatrix();
  return {m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.m[3][0], m.m[3][1], width, height, version_};
}

void WorldTextBatch::DrawInto(const Matrix4x4& worldToTarget, int width, int height, Render::DrawList& list) {
  const View view = ViewFor(worldToTarget, width, height);
  if (!(view == keptView_)) {
    Emit(view, list, nullptr);
    return;
  }
  const Render::Vertex* kept = kept_->Vertices().data();
  for (const Span& span : keptSpans_)
    std::copy_n(kept + span.firstQuad * 4, span.quads * 4, list.AllocateQuads(span.state, span.quads));
}

std::shared_ptr<const Render::DrawList> WorldTextBatch::DrawForScreen(const Matrix4x4& worldToTarget, int width,
                                                                      int height) {
  const View view = ViewFor(worldToTarget, width, height);
  if (view == keptView_) return kept_;
  // A holder may still have the last list submitted: a list of its own is made then.
  if (kept_.use_count() > 1) kept_ = std::make_shared<Render::DrawList>();
  kept_->Clear();
  keptSpans_.clear();
  Emit(view, *kept_, &keptSpans_);
  keptView_ = view;
  return kept_;
}

void WorldTextBatch::Emit(const View& view, Render::DrawList& list, std::vector<Span>* spans) {
  const float m00 = view.m00, m01 = view.m01, m10 = view.m10, m11 = view.m11, m30 = view.m30, m31 = view.m31;
  const float right = static_cast<float>(view.width), top = static_cast<float>(view.height);
  bool haveInverse = false;
  Matrix4x4 worldToBatch;

  // Quads are written in place in chunks, one command per run of the same state.
  constexpr int kChunk = 1024;
  Render::Vertex* out = nullptr;
  int pending = 0;
  int committed = 0;
  Render::DrawState pendingState;
  auto flush = [&] {
    if (out) {
      list.CommitQuads(pendingState, pending);
      if (spans && pending > 0) spans->push_back({pendingState, committed, pending});
      committed += pending;
    }
    out = nullptr;
    pending = 0;
  };
  // Neighbouring texts mostly share their size on the target and their colour: the last
  // pixel scale and tinted colour are kept for the next.
  float lastA = 0, lastB = 0, lastPixelsPerUnit = 0;
  Color32 lastGlyphColor{0, 0, 0, 0}, lastTinted{0, 0, 0, 0};
  Color lastTint{-1, -1, -1, -1};

  const size_t count = entries_.size();
  for (size_t place = 0; place < count; ++place) {
    const float alpha = alphas_[place];
    Entry& entry = entries_[place];
    if (!(alpha > 0) || !entry.enabled) continue;
    if (entry.stale) {
      if (!haveInverse) {
        worldToBatch = GetTransform().LocalToWorldMatrix().InverseAffine();
        haveInverse = true;
      }
      Refresh(entry, worldToBatch);
    }
    if (!(entry.glyphSize > 0)) continue;
    // The entry's layout space on the target.
    const float a = m00 * entry.a + m10 * entry.b, b = m01 * entry.a + m11 * entry.b;
    const float c = m00 * entry.c + m10 * entry.d, d = m01 * entry.c + m11 * entry.d;
    const float tx = m00 * entry.tx + m10 * entry.ty + m30, ty = m01 * entry.tx + m11 * entry.ty + m31;
    if (a != lastA || b != lastB) {
      lastA = a;
      lastB = b;
      lastPixelsPerUnit = std::sqrt(a * a + b * b);
    }
    const float pixelsPerUnit = lastPixelsPerUnit;
    // Cull by the text's centre and its larger half-side on the target.
    const float cx = tx - a * entry.dx - c * entry.dy, cy = ty - b * entry.dx - d * entry.dy;
    const float reach = entry.reach * pixelsPerUnit;
    if (cx + reach < 0 || cy + reach < 0 || cx - reach > right || cy - reach > top) continue;
    const int pixelSize = GlyphPixelSize(entry.glyphSize, pixelsPerUnit);
    if (pixelSize != entry.runPixelSize) {
      entry.run = &RunFor(entry, pixelSize);
      entry.runPixelSize = pixelSize;
    }
    const Color tint{entry.color.r, entry.color.g, entry.color.b, alpha};
    // Only the texture changes from glyph to glyph of a text; its sorting is compared once.
    if (out && (entry.sortingLayer != pendingState.sortingLayer || entry.sortingOrder != pendingState.sortingOrder))
      flush();
    for (const GlyphQuad& q : entry.run->quads) {
      if (out && (pending == kChunk || q.texture != pendingState.texture)) flush();
      if (!out) {
        out = list.ReserveQuads(kChunk);
        pendingState.texture = q.texture;
        pendingState.sortingLayer = entry.sortingLayer;
        pendingState.sortingOrder = entry.sortingOrder;
      }
      if (!(q.color == lastGlyphColor) || !(tint == lastTint)) {
        lastGlyphColor = q.color;
        lastTint = tint;
        lastTinted = Tinted(q.color, tint);
      }
      const Color32 color = lastTinted;
      const float x0 = q.rect.XMin(), y0 = q.rect.YMin(), x1 = q.rect.XMax(), y1 = q.rect.YMax();
      Render::Vertex* v = out + pending * 4;
      v[0] = {{a * x0 + c * y0 + tx, b * x0 + d * y0 + ty}, color, {q.uv.XMin(), q.uv.YMin()}};
      v[1] = {{a * x0 + c * y1 + tx, b * x0 + d * y1 + ty}, color, {q.uv.XMin(), q.uv.YMax()}};
      v[2] = {{a * x1 + c * y1 + tx, b * x1 + d * y1 + ty}, color, {q.uv.XMax(), q.uv.YMax()}};
      v[3] = {{a * x1 + c * y0 + tx, b * x1 + d * y0 + ty}, color, {q.uv.XMax(), q.uv.YMin()}};
      ++pending;
    }
  }
  flush();
}

}  // namespace Engine
