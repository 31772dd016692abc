#pragma once
// SortingGroup: the renderers on its object and under it are drawn as one block at the group's
// sorting layer and order; among themselves they keep the order of their own layers and
// orders. The nearest enabled group above a renderer (its own object included) counts.
//
//   auto& group = part.AddComponent<Engine::SortingGroup>();
//   group.SetSortingLayerName("UI");
//   group.SetSortingOrder(10);          // every renderer under `part` draws at UI / 10
//
// Renderers keep their group in a SortingGroupCache, looked up again only when their own
// transform or an ancestor changes parent or has a group enabled or disabled on it.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/draw_list.h"

namespace Engine {

class SortingGroup : public Component {
 public:
  ~SortingGroup() override;

  // An id outside SortingLayers, or an unknown name, selects "Default" (logged).
  int SortingLayerID() const { return sortingLayer_; }
  void SetSortingLayerID(int id);
  const std::string& SortingLayerName() const;
  void SetSortingLayerName(std::string_view name);
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  void OnEnable() override;
  void OnDisable() override;

  // The nearest enabled group on the object or above it; null when there is none.
  static SortingGroup* Find(GameObject& object);

 private:
  int sortingLayer_ = 0;
  int sortingOrder_ = 0;
};

// A renderer's group, found again only when the renderer's chain of ancestors changed
// (Transform::AncestryVersion). While no transform anywhere changed since the last look
// (Transform::ChangeCount stands), the renderer's transform is not read at all.
class SortingGroupCache {
 public:
  SortingGroup* Get(GameObject& object);
  // The state's sorting for a renderer with its own layer and order: the group's, with the
  // renderer's own as the order inside the group; its own alone outside a group.
  void Apply(GameObject& object, int ownLayer, int ownOrder, Render::DrawState& state);

 private:
  Ref<SortingGroup> group_;
  uint64_t ancestryVersion_ = ~uint64_t{0};
  uint64_t confirmedAt_ = ~uint64_t{0};  // Transform::ChangeCount when the group was last confirmed
};

}  // namespace Engine
