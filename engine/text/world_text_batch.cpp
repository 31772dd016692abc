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
    if (enabled_[static_cast<size_t>(&entry - entries_.data())] && service) service->Add(*text);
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
    poses_.emplace_back();
    alphas_.push_back(0);
    enabled_.push_back(false);
  }
  Entry& entry = entries_[static_cast<size_t>(place)];
  entry = Entry{};
  entry.text = &text;
  poses_[static_cast<size_t>(place)] = Pose{};
  alphas_[static_cast<size_t>(place)] = text.color_.a;
  enabled_[static_cast<size_t>(place)] = false;
  return place;
}

void WorldTextBatch::Leave(int place) {
  entries_[static_cast<size_t>(place)] = Entry{};
  poses_[static_cast<size_t>(place)] = Pose{};
  alphas_[static_cast<size_t>(place)] = 0;
  enabled_[static_cast<size_t>(place)] = false;
  free_.push_back(place);
  ++version_;
}

void WorldTextBatch::Refresh(size_t place, const Matrix4x4& worldToBatch) {
  Entry& entry = entries_[place];
  Pose& pose = poses_[place];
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
  pose.a = m.m[0][0];
  pose.b = m.m[0][1];
  pose.c = m.m[1][0];
  pose.d = m.m[1][1];
  // The layout's top-left corner sits half its size from the text's origin.
  const float dx = -layout.Width() / 2, dy = layout.Height() / 2;
  pose.tx = m.m[3][0] + pose.a * dx + pose.c * dy;
  pose.ty = m.m[3][1] + pose.b * dx + pose.d * dy;
  pose.dx = dx;
  pose.dy = dy;
  pose.reach = std::max(layout.Width(), layout.Height());
  pose.glyphSize = layout.Glyphs().empty() ? 0 : layout.Glyphs().front().size;
  pose.stale = false;
}

const WorldTextBatch::Run& WorldTextBatch::RunFor(const Entry& entry, float glyphSize, int pixelSize) {
  auto [it, made] = runs_.try_emplace({entry.layout, pixelSize});
  if (made) {
    it->second.layout = entry.text->layout_;
    BuildGlyphQuads(*entry.layout, static_cast<float>(pixelSize) / glyphSize, it->second.quads);
  }
  return it->second;
}

WorldTextBatch::View WorldTextBatch::ViewFor(const Matrix4x4& worldToTarget, int width, int height) {
  if (fontGeneration_ != FontLibrary::Generation()) {
    fontGeneration_ = FontLibrary::Generation();
    runs_.clear();
    for (Pose& pose : poses_) pose.stale = true;
    ++version_;
  }
  const Matrix4x4 m = worldToTarget * GetTransform().LocalToWorldMatrix();
  return {m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.m[3][0], m.m[3][1], width, height, version_};
}

void WorldTextBatch::DrawInto(const Matrix4x4& worldToTarget, int width, int height, Render::DrawList& list) {
  const View view = ViewFor(worldToTarget, width, height);
  if (KeptShows(view)) {
    keptView_ = view;
    list.Append(*kept_, view.BatchToTarget());
    return;
  }
  Emit(view, list, false, view.BatchToTarget());
}

WorldTextBatch::ScreenDrawing WorldTextBatch::DrawForScreen(const Matrix4x4& worldToTarget, int width, int height) {
  const View view = ViewFor(worldToTarget, width, height);
  if (!KeptShows(view)) {
    // A holder may still have the last list submitted: it is left as it is then.
    if (kept_.use_count() > 1) kept_ = std::make_shared<Render::DrawList>();
    kept_->Clear();
    Emit(view, *kept_, true, {});
  }
  keptView_ = view;
  return {kept_, view.BatchToTarget()};
}

// Places entries on a target: the batch's matrix there, and the last pixel scale (neighbouring
// texts mostly share their size on the target).
class WorldTextBatch::Placer {
 public:
  explicit Placer(const View& view)
      : m00_(view.m00), m01_(view.m01), m10_(view.m10), m11_(view.m11), m30_(view.m30), m31_(view.m31),
        right_(static_cast<float>(view.width)), top_(static_cast<float>(view.height)) {}

  Placement Place(const Pose& pose) {
    // The text's layout space on the target.
    const float a = m00_ * pose.a + m10_ * pose.b;
    const float b = m01_ * pose.a + m11_ * pose.b;
    const float c = m00_ * pose.c + m10_ * pose.d;
    const float d = m01_ * pose.c + m11_ * pose.d;
    const float tx = m00_ * pose.tx + m10_ * pose.ty + m30_;
    const float ty = m01_ * pose.tx + m11_ * pose.ty + m31_;
    if (a != lastA_ || b != lastB_) {
      lastA_ = a;
      lastB_ = b;
      lastPixelsPerUnit_ = std::sqrt(a * a + b * b);
    }
    Placement p;
    p.pixelsPerUnit = lastPixelsPerUnit_;
    // Cull by the text's centre and its larger half-side on the target.
    const float cx = tx - a * pose.dx - c * pose.dy, cy = ty - b * pose.dx - d * pose.dy;
    const float reach = pose.reach * p.pixelsPerUnit;
    p.visible = !(cx + reach < 0 || cy + reach < 0 || cx - reach > right_ || cy - reach > top_);
    return p;
  }
  // A glyph's corners placed by a text's layout-to-batch map, in the draw list's corner order.
  static void Corners(const Render::Affine2D& m, const GlyphQuad& q, Render::Vertex* v) {
    const float x0 = q.rect.XMin(), y0 = q.rect.YMin(), x1 = q.rect.XMax(), y1 = q.rect.YMax();
    v[0].position = m.Apply({x0, y0});
    v[1].position = m.Apply({x0, y1});
    v[2].position = m.Apply({x1, y1});
    v[3].position = m.Apply({x1, y0});
  }

 private:
  float m00_, m01_, m10_, m11_, m30_, m31_, right_, top_;
  float lastA_ = 0, lastB_ = 0, lastPixelsPerUnit_ = 0;
};

bool WorldTextBatch::KeptShows(const View& view) {
  if (view == keptView_) return true;
  if (view.version != keptView_.version || view.width != keptView_.width || view.height != keptView_.height) return false;
  Placer placer(view);
  const Shown* next = keptShown_.data();
  const Shown* const end = next + keptShown_.size();
  for (size_t place = 0; place < entries_.size(); ++place) {
    if (!(alphas_[place] > 0) || !enabled_[place]) continue;
    const Pose& pose = poses_[place];
    if (!(pose.glyphSize > 0)) continue;
    const Placement p = placer.Place(pose);
    const bool wasShown = next != end && next->place == place;
    if (p.visible != wasShown) return false;
    if (!p.visible) continue;
    if (GlyphPixelSize(pose.glyphSize, p.pixelsPerUnit) != next->pixelSize) return false;
    ++next;
  }
  return next == end;
}

void WorldTextBatch::Emit(const View& view, Render::DrawList& list, bool keep, const Render::Affine2D& batchToList) {
  if (keep) keptShown_.clear();
  const bool mapped = !batchToList.IsIdentity();
  Placer placer(view);
  bool haveInverse = false;
  Matrix4x4 worldToBatch;

  // Quads are written in place in chunks, one command per run of the same state.
  constexpr int kChunk = 1024;
  Render::Vertex* out = nullptr;
  int pending = 0;
  Render::DrawState pendingState;
  auto flush = [&] {
    if (out) list.CommitQuads(pendingState, pending);
    out = nullptr;
    pending = 0;
  };
  // Neighbouring texts mostly share their colour: the last tinted colour is kept for the next.
  Color32 lastGlyphColor{0, 0, 0, 0}, lastTinted{0, 0, 0, 0};
  Color lastTint{-1, -1, -1, -1};

  const size_t count = entries_.size();
  for (size_t place = 0; place < count; ++place) {
    const float alpha = alphas_[place];
    if (!(alpha > 0) || !enabled_[place]) continue;
    const Pose& pose = poses_[place];
    if (pose.stale) {
      if (!haveInverse) {
        worldToBatch = GetTransform().LocalToWorldMatrix().InverseAffine();
        haveInverse = true;
      }
      Refresh(place, worldToBatch);
    }
    if (!(pose.glyphSize > 0)) continue;
    const Placement p = placer.Place(pose);
    if (!p.visible) continue;
    Entry& entry = entries_[place];
    const int pixelSize = GlyphPixelSize(pose.glyphSize, p.pixelsPerUnit);
    if (pixelSize != entry.runPixelSize) {
      entry.run = &RunFor(entry, pose.glyphSize, pixelSize);
      entry.runPixelSize = pixelSize;
    }
    if (keep) keptShown_.push_back({static_cast<uint32_t>(place), pixelSize});
    const Render::Affine2D layoutToBatch{pose.a, pose.b, pose.c, pose.d, pose.tx, pose.ty};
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
      Render::Vertex* v = out + pending * 4;
      Placer::Corners(layoutToBatch, q, v);
      if (mapped)
        for (int k = 0; k < 4; ++k) v[k].position = batchToList.Apply(v[k].position);
      v[0].color = v[1].color = v[2].color = v[3].color = lastTinted;
      v[0].uv = {q.uv.XMin(), q.uv.YMin()};
      v[1].uv = {q.uv.XMin(), q.uv.YMax()};
      v[2].uv = {q.uv.XMax(), q.uv.YMax()};
      v[3].uv = {q.uv.XMax(), q.uv.YMin()};
      ++pending;
    }
  }
  flush();
}

}  // namespace Engine
