#pragma once
// WorldTextBatch: many WorldTexts drawn as one mesh in the space of the batch's object (a
// board of numbers). A text joins with WorldText::SetBatch; while it is enabled the batch keeps
// its placement in the batch's space (taken when it is enabled or changed, so texts in a batch
// do not move within it on their own), its layout, colour and sorting, in one contiguous array.
// A frame draws the array through the batch object's one matrix: no text object is visited,
// moving, scaling or turning the batch moves every text at once, and texts whose box lies off
// the target emit nothing.
//
// A batched text's alpha lives in the batch, by the place the text got when it joined
// (`Place`), so an owner fading many texts writes one array (`SetAlpha`). Places are stable
// while the text stays in the batch. The glyph quads of a layout at a pixel size are made once
// and kept; drawing allocates nothing once they and the draw list have grown.
//
// The batch keeps what it last drew on the screen, in its own space, and hands it over with the
// batch's matrix on the target. It holds the texts whose box meets the target grown by a quarter
// of its size on each side; while no text changed and the target stays inside that rectangle at
// the same glyph pixel sizes, a frame hands the same draw list over again, rewriting nothing
// (glyphs off the target are clipped there). A kept text faded, hidden or shown again only has
// its quads' colours rewritten in place (transparent while hidden, which draws no pixel). A draw
// into another list of a view the kept list serves appends it mapped there. A few such lists
// are kept, so that a pinch back to a glyph pixel size it left hands that size's list again.
//
// A batch that goes first hands its texts back to the plain WorldTexts drawing, where they
// keep their look.
#include <array>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/affine2d.h"
#include "engine/render/draw_list.h"
#include "engine/text/text_mesh.h"

namespace Engine {

class TextLayout;
class WorldText;

class WorldTextBatch final : public Component {
 public:
  ~WorldTextBatch() override;

  // The alpha of the text at a place (see WorldText::BatchPlace).
  float Alpha(int place) const { return alphas_[static_cast<size_t>(place)]; }
  void SetAlpha(int place, float alpha) {
    float& kept = alphas_[static_cast<size_t>(place)];
    if (kept == alpha) return;
    kept = alpha;
    Touch(place);
  }
  // Texts in the batch, enabled or not.
  int Count() const { return static_cast<int>(entries_.size() - free_.size()); }

  // Writes the batch's enabled texts that show on a target of the given pixel size seen
  // through worldToTarget (an affine camera matrix) into the list.
  void DrawInto(const Matrix4x4& worldToTarget, int width, int height, Render::DrawList& list);
  // The same for the screen: the batch's own list, drawn in the batch's space and made again
  // only when what it shows changed, with the map from there to the target. The list outlives
  // the batch while the holder keeps it.
  struct ScreenDrawing {
    std::shared_ptr<const Render::DrawList> list;
    Render::Affine2D listToTarget;
  };
  ScreenDrawing DrawForScreen(const Matrix4x4& worldToTarget, int width, int height);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class WorldText;
  friend class WorldTexts;
  // The glyph quads of one layout at one pixel size.
  struct Run {
    std::shared_ptr<const TextLayout> layout;  // kept alive while its quads are used
    std::vector<GlyphQuad> quads;
  };
  // What placing and culling read, apart from the rest of an entry, so that a pass over every
  // text (each frame of a pinch) streams as little memory as it can.
  struct Pose {
    // The text's layout space in the batch's space: x' = a x + c y + tx, y' = b x + d y + ty,
    // with the layout's centre at the text's origin.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float dx = 0, dy = 0;  // the layout's top-left corner from the text's origin, layout units
    float reach = 0;       // the layout's larger side, layout units
    float glyphSize = 0;   // the size of the layout's first glyph (picks the pixel size)
    float glyphScale = 0;  // glyphSize times the length of the layout's x axis in the batch's space
    bool stale = true;     // read the text again before drawing
  };
  struct Entry {
    int runPixelSize = 0;  // the pixel size `run` was made at (0: none yet)
    int sortingLayer = 0;
    int sortingOrder = 0;
    const Run* run = nullptr;
    Color color;  // its alpha is in alphas_
    const TextLayout* layout = nullptr;
    WorldText* text = nullptr;  // null: a free place
  };

  int Join(WorldText& text);
  void Leave(int place);
  // What the kept list was drawn from.
  struct View {
    float m00 = 0, m01 = 0, m10 = 0, m11 = 0, m30 = 0, m31 = 0;
    int width = -1, height = -1;
    uint64_t version = 0;
    bool operator==(const View&) const = default;
    Render::Affine2D BatchToTarget() const { return {m00, m01, m10, m11, m30, m31}; }
  };

  void Enable(int place) {
    enabled_[static_cast<size_t>(place)] = true;
    MarkStale(place);
  }
  void Disable(int place) {
    enabled_[static_cast<size_t>(place)] = false;
    Touch(place);
  }
  // Notes a text whose alpha or enabled flag changed, for the kept drawings to recolour.
  void Touch(int place) {
    for (Kept& kept : kept_) {
      uint8_t& touched = kept.touched[static_cast<size_t>(place)];
      if (touched) continue;
      touched = 1;
      kept.touchedPlaces.push_back(static_cast<uint32_t>(place));
    }
  }
  void MarkStale(int place) {
    poses_[static_cast<size_t>(place)].stale = true;
    ++version_;
  }
  void Refresh(size_t place, const Matrix4x4& worldToBatch);
  const Run& RunFor(const Entry& entry, float glyphSize, int pixelSize);
  // A text in the kept list, in the order drawn: where its quads start and what they were made from.
  struct Shown {
    uint32_t place = 0;
    uint32_t firstVertex = 0;
    const Run* run = nullptr;
  };
  // How large an entry shows on a target and whether it shows there.
  struct Placement {
    float pixelsPerUnit;
    bool visible;
  };
  class Placer;

  // A drawing of the screen kept in the batch's space: its list, the texts it holds and what it
  // was made for.
  struct Kept {
    std::shared_ptr<Render::DrawList> list = std::make_shared<Render::DrawList>();
    std::vector<Shown> shown;  // in the order drawn
    std::vector<int32_t> at;  // by place: its index in `shown`, or -1
    std::vector<uint8_t> touched;  // by place: in touchedPlaces
    std::vector<uint32_t> touchedPlaces;  // alphas and enabled flags changed since it was drawn or recoloured
    View view;  // the view it was culled for (version 0: none)
    // The range of the view's scale (its singular values) over which every text it holds keeps
    // its glyph pixel size.
    float scaleMin = 0, scaleMax = 0;
    uint64_t lastUsed = 0;  // when it was last handed over
  };

  // The view a draw through worldToTarget onto a target of that size has now.
  View ViewFor(const Matrix4x4& worldToTarget, int width, int height);
  // Draws the texts that show in the view into the list, their positions mapped from the
  // batch's space by `batchToList`; with `keep`, the list is that kept drawing's, culled with a
  // margin.
  void Emit(const View& view, Render::DrawList& list, Kept* keep, const Render::Affine2D& batchToList);
  // Whether a kept drawing, once recoloured for the texts touched since (`Patch`), shows what a
  // draw for the view would: no text changed otherwise, the view's target lies inside the
  // rectangle it was culled for, and every text it holds keeps its glyph pixel size.
  static bool Covers(const Kept& kept, const View& view);
  // Recolours the drawing's quads of the touched texts in place; false (and the drawing given
  // up) when a text it does not hold now shows inside its rectangle.
  bool Patch(Kept& kept);
  // Whether the drawing serves the view, recoloured in place if it needs it and no holder still
  // has its list.
  bool Serves(Kept& kept, const View& view);
  // The kept drawing that serves the view (the one handed last tried first), or null.
  Kept* ServingDrawing(const View& view);
  // Where a new drawing goes: one that no longer serves any view, else the least recently used.
  Kept& DrawingToReplace();
  void Recolour(const Shown& shown, float alpha, std::span<Render::Vertex> vertices) const;

  std::vector<Entry> entries_;
  std::vector<Pose> poses_;  // by place, beside the entries
  std::vector<float> alphas_;  // by place, apart: fading many texts writes one array
  std::vector<uint8_t> enabled_;  // by place, beside the alphas: a frame skips hidden texts on them alone
  std::vector<int> free_;
  std::map<std::pair<const TextLayout*, int>, Run> runs_;
  uint64_t fontGeneration_ = 0;
  uint64_t version_ = 1;  // counts the changes kept drawings cannot take in place (not alphas, not hiding)
  // A few drawings, so that a pinch back to a pixel size it left finds that size's drawing still
  // there (a pinch back and forth redraws nothing once it has drawn each size).
  static constexpr size_t kKeptDrawings = 3;
  std::array<Kept, kKeptDrawings> kept_;
  size_t current_ = 0;  // the drawing handed last
  uint64_t useClock_ = 0;
  bool registered_ = false;
};

}  // namespace Engine
