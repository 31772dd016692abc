#pragma once
// WorldTexts: the service that draws every enabled WorldText (engine/text/world_text.h) once
// per frame in PreRender, through the main camera, into one draw list (each batch hands its
// own list, made again only when it changed); and the cache of the layouts they share.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"

namespace Engine {

class WorldText;
class WorldTextBatch;
class TextLayout;
class FontAsset;

class WorldTexts final : public Service {
 public:
  static constexpr int kDrawOrder = 255;  // between sprite (250) and mesh (260) renderers

  WorldTexts();
  ~WorldTexts() override;

  // Writes the visible texts into the list (cleared first) for a target of the given pixel
  // size seen through worldToTarget: the texts on their own, then each enabled batch's.
  void DrawAll(const Matrix4x4& worldToTarget, int targetWidth, int targetHeight, Render::DrawList& list);
  int EnabledCount() const { return static_cast<int>(texts_.size()); }
  // Distinct layouts kept (one per content and look ever drawn or asked).
  size_t LayoutCount() const { return layouts_.size(); }

 private:
  friend class WorldText;
  friend class WorldTextBatch;
  void Add(WorldText& text);
  void Remove(WorldText& text);
  void AddBatch(WorldTextBatch& batch) { batches_.push_back(&batch); }
  void RemoveBatch(WorldTextBatch& batch);
  std::shared_ptr<const TextLayout> LayoutFor(const WorldText& text);
  void Draw();
  // The texts drawn on their own, appended to the list.
  void DrawTexts(const Matrix4x4& worldToTarget, int targetWidth, int targetHeight, Render::DrawList& list);
  void PrefetchAhead(size_t index) const;

  using Key = std::tuple<std::string, const FontAsset*, std::string, float, bool>;
  std::map<Key, std::shared_ptr<const TextLayout>> layouts_;
  uint64_t layoutsGeneration_ = 0;
  std::vector<WorldText*> texts_;
  std::vector<WorldTextBatch*> batches_;
  Render::DrawList list_;
  // The batches' lists submitted this frame, kept until the next even if a batch goes.
  std::vector<std::shared_ptr<const Render::DrawList>> batchLists_;
  Application::SystemId system_ = 0;
};

}  // namespace Engine
