#include "engine/text/world_text_batch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/render/sorting_layers.h"
#include "engine/text/font_library.h"
#include "engine/text/glyph_atlas.h"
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
    for (Kept& kept : kept_) {
      kept.at.push_back(-1);
      kept.touched.push_back(0);
      if (kept.touchedPlaces.capacity() < entries_.size()) kept.touchedPlaces.reserve(entries_.size() * 2);
    }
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
  pose.glyphScale = pose.glyphSize * std::sqrt(pose.a * pose.a + pose.b * pose.b);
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
  if (const Kept* kept = ServingDrawing(view)) {
    list.Append(*kept->list, view.BatchToTarget());
    return;
  }
  Emit(view, list, nullptr, view.BatchToTarget());
}

WorldTextBatch::ScreenDrawing WorldTextBatch::DrawForScreen(const Matrix4x4& worldToTarget, int width, int height) {
  const View view = ViewFor(worldToTarget, width, height);
  Kept* kept = ServingDrawing(view);
  if (!kept) {
    kept = &DrawingToReplace();
    // A holder may still have the last list submitted: it is left as it is then.
    if (kept->list.use_count() > 1) kept->list = std::make_shared<Render::DrawList>();
    kept->list->Clear();
    Emit(view, *kept->list, kept, {});
  }
  current_ = static_cast<size_t>(kept - kept_.data());
  kept->lastUsed = ++useClock_;
  return {kept->list, view.BatchToTarget()};
}

// Places entries on a target: the batch's matrix there, and the last pixel scale (neighbouring
// texts mostly share their size on the target).
class WorldTextBatch::Placer {
 public:
  // Texts show when their box meets the target grown by `margin` times its size on each side.
  Placer(const View& view, float margin)
      : m00_(view.m00), m01_(view.m01), m10_(view.m10), m11_(view.m11), m30_(view.m30), m31_(view.m31),
        left_(-margin * static_cast<float>(view.width)), bottom_(-margin * static_cast<float>(view.height)),
        right_((1 + margin) * static_cast<float>(view.width)), top_((1 + margin) * static_cast<float>(view.height)) {}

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
    p.visible = !(cx + reach < left_ || cy + reach < bottom_ || cx - reach > right_ || cy - reach > top_);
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
  float m00_, m01_, m10_, m11_, m30_, m31_, left_, bottom_, right_, top_;
  float lastA_ = 0, lastB_ = 0, lastPixelsPerUnit_ = 0;
};

namespace {

// The kept list's margin: a quarter of the target on each side, so that a pinch or a pan of
// that much keeps it, while the back-end clips few glyphs that do not show.
constexpr float kKeptMargin = 0.25f;
// How near a kept text's glyph size on the target may come to a rounding boundary of its pixel
// size (relative): far more than float rounding, so a fresh draw rounds it the same way.
constexpr float kPixelSizeSlack = 1e-4f;

// The smaller and larger singular values of the view's linear part: how far it shrinks and
// stretches a direction (equal for a scale and turn, without cancelling then).
std::pair<float, float> ScaleRange(const Render::Affine2D& m) {
  const float p = std::hypot(m.a + m.d, m.b - m.c), q = std::hypot(m.a - m.d, m.b + m.c);
  return {std::abs(p - q) / 2, (p + q) / 2};
}

}  // namespace

bool WorldTextBatch::Covers(const Kept& kept, const View& view) {
  const View& keptView = kept.view;
  if (view.version != keptView.version) return false;
  if (view == keptView) return true;
  const Render::Affine2D now = view.BatchToTarget();
  const auto [least, most] = ScaleRange(now);
  if (!(least >= kept.scaleMin && most <= kept.scaleMax)) return false;
  const std::optional<Render::Affine2D> targetToBatch = now.Inverse();
  if (!targetToBatch) return false;
  // The target's corners where the kept view put them: inside its grown rectangle.
  const Render::Affine2D toKept = keptView.BatchToTarget() * *targetToBatch;
  const float w = static_cast<float>(view.width), h = static_cast<float>(view.height);
  const float keptW = static_cast<float>(keptView.width), keptH = static_cast<float>(keptView.height);
  for (const Vector2 corner : {Vector2{0, 0}, Vector2{w, 0}, Vector2{0, h}, Vector2{w, h}}) {
    const Vector2 p = toKept.Apply(corner);
    if (!(p.x >= -kKeptMargin * keptW && p.x <= (1 + kKeptMargin) * keptW && p.y >= -kKeptMargin * keptH &&
          p.y <= (1 + kKeptMargin) * keptH))
      return false;
  }
  return true;
}

void WorldTextBatch::Recolour(const Shown& shown, float alpha, std::span<Render::Vertex> vertices) const {
  const Color& c = entries_[shown.place].color;
  const Color tint{c.r, c.g, c.b, alpha};
  Render::Vertex* v = vertices.data() + shown.firstVertex;
  for (const GlyphQuad& q : shown.run->quads) {
    v[0].color = v[1].color = v[2].color = v[3].color = Tinted(q.color, tint);
    v += 4;
  }
}

bool WorldTextBatch::Patch(Kept& kept) {
  Placer placer(kept.view, kKeptMargin);
  const std::span<Render::Vertex> vertices = kept.list->EditVertices();
  bool holds = true;
  for (const uint32_t place : kept.touchedPlaces) {
    kept.touched[place] = 0;
    if (!holds) continue;
    const bool shows = enabled_[place] && alphas_[place] > 0;
    if (const int32_t at = kept.at[place]; at >= 0) {
      Recolour(kept.shown[static_cast<size_t>(at)], shows ? alphas_[place] : 0, vertices);
      continue;
    }
    const Pose& pose = poses_[place];
    if (shows && (pose.stale || (pose.glyphSize > 0 && placer.Place(pose).visible))) holds = false;
  }
  kept.touchedPlaces.clear();
  if (!holds) kept.view.version = 0;
  return holds;
}

bool WorldTextBatch::Serves(Kept& kept, const View& view) {
  if (!Covers(kept, view)) return false;
  if (kept.touchedPlaces.empty()) return true;
  return kept.list.use_count() == 1 && Patch(kept);
}

WorldTextBatch::Kept* WorldTextBatch::ServingDrawing(const View& view) {
  // The drawing handed last first: a steady view finds it at once.
  if (Serves(kept_[current_], view)) return &kept_[current_];
  for (Kept& kept : kept_)
    if (&kept != &kept_[current_] && Serves(kept, view)) return &kept;
  return nullptr;
}

WorldTextBatch::Kept& WorldTextBatch::DrawingToReplace() {
  Kept* oldest = &kept_[0];
  for (Kept& kept : kept_) {
    if (kept.view.version != version_) return kept;  // stale: serves no view any more
    if (kept.lastUsed < oldest->lastUsed) oldest = &kept;
  }
  return *oldest;
}

void WorldTextBatch::Emit(const View& view, Render::DrawList& list, Kept* keep, const Render::Affine2D& batchToList) {
  if (keep) {
    for (const Shown& shown : keep->shown) keep->at[shown.place] = -1;
    keep->shown.clear();
    for (const uint32_t place : keep->touchedPlaces) keep->touched[place] = 0;
    keep->touchedPlaces.clear();
    keep->view = view;
    keep->scaleMin = 0;
    keep->scaleMax = std::numeric_limits<float>::infinity();
  }
  const bool mapped = !batchToList.IsIdentity();
  Placer placer(view, keep ? kKeptMargin : 0);
  // The pixel-size bounds of the last kept text (neighbours mostly share them).
  float lastGlyphScale = -1;
  int lastPixelSize = 0;
  bool haveInverse = false;
  Matrix4x4 worldToBatch;

  // Quads are written in place in chunks, one command per run of the same state.
  constexpr int kChunk = 1024;
  Render::Vertex* out = nullptr;
  size_t outAt = 0;  // the vertex index `out` starts at
  int pending = 0;
  Render::DrawState pendingState;
  auto flush = [&] {
    if (out) list.CommitQuads(pendingState, pending);
    out = nullptr;
    pending = 0;
  };
  // Neighbouring texts mostly share their layout and pixel size: the last run found is kept
  // for the next.
  const TextLayout* lastRunLayout = nullptr;
  int lastRunPixelSize = 0;
  const Run* lastRun = nullptr;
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
      if (entry.layout != lastRunLayout || pixelSize != lastRunPixelSize) {
        lastRun = &RunFor(entry, pose.glyphSize, pixelSize);
        lastRunLayout = entry.layout;
        lastRunPixelSize = pixelSize;
      }
      entry.run = lastRun;
      entry.runPixelSize = pixelSize;
    }
    if (keep && (pose.glyphScale != lastGlyphScale || pixelSize != lastPixelSize)) {
      lastGlyphScale = pose.glyphScale;
      lastPixelSize = pixelSize;
      const float size = static_cast<float>(pixelSize);
      if (pixelSize > 1)
        keep->scaleMin = std::max(keep->scaleMin, (size - 0.5f) * (1 + kPixelSizeSlack) / pose.glyphScale);
      if (pixelSize < GlyphAtlas::kMaxPixelSize)
        keep->scaleMax = std::min(keep->scaleMax, (size + 0.5f) * (1 - kPixelSizeSlack) / pose.glyphScale);
    }
    bool first = keep != nullptr;
    const Render::Affine2D layoutToBatch{pose.a, pose.b, pose.c, pose.d, pose.tx, pose.ty};
    const Color tint{entry.color.r, entry.color.g, entry.color.b, alpha};
    // Only the texture changes from glyph to glyph of a text; its sorting is compared once.
    if (out && (entry.sortingLayer != pendingState.sortingLayer || entry.sortingOrder != pendingState.sortingOrder))
      flush();
    for (const GlyphQuad& q : entry.run->quads) {
      if (out && (pending == kChunk || q.texture != pendingState.texture)) flush();
      if (!out) {
        outAt = list.Vertices().size();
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
      if (first) {
        first = false;
        keep->at[place] = static_cast<int32_t>(keep->shown.size());
        keep->shown.push_back({static_cast<uint32_t>(place), static_cast<uint32_t>(outAt + static_cast<size_t>(pending) * 4), entry.run});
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
