#include "engine/render/sorting_group.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sorting_layers.h"

namespace Engine {

SortingGroup::~SortingGroup() { ++version_; }

void SortingGroup::SetSortingLayerID(int id) { sortingLayer_ = SortingLayers::IdOrDefault(id, "SortingGroup"); }

const std::string& SortingGroup::SortingLayerName() const { return SortingLayers::IndexToName(sortingLayer_); }

void SortingGroup::SetSortingLayerName(std::string_view name) {
  sortingLayer_ = SortingLayers::IdOrDefault(name, "SortingGroup");
}

void SortingGroup::OnEnable() { ++version_; }
void SortingGroup::OnDisable() { ++version_; }

SortingGroup* SortingGroup::Find(GameObject& object) {
  for (Transform* at = &object.GetTransform(); at; at = at->Parent())
    if (auto* group = at->GetGameObject().GetComponent<SortingGroup>(); group && group->Enabled()) return group;
  return nullptr;
}

SortingGroup* SortingGroupCache::Get(GameObject& object) {
  if (groupVersion_ != SortingGroup::Version() || hierarchyVersion_ != Transform::HierarchyVersion()) {
    group_ = Ref<SortingGroup>(SortingGroup::Find(object));
    groupVersion_ = SortingGroup::Version();
    hierarchyVersion_ = Transform::HierarchyVersion();
  }
  return group_.Get();
}

void SortingGroupCache::Apply(GameObject& object, int ownLayer, int ownOrder, Render::DrawState& state) {
  const int layer = SortingLayers::IsValid(ownLayer) ? ownLayer : 0;
  if (SortingGroup* group = Get(object)) {
    state.sortingLayer = SortingLayers::IsValid(group->SortingLayerID()) ? group->SortingLayerID() : 0;
    state.sortingOrder = group->SortingOrder();
    state.innerLayer = layer;
    state.innerOrder = ownOrder;
    return;
  }
  state.sortingLayer = layer;
  state.sortingOrder = ownOrder;
  state.innerLayer = 0;
  state.innerOrder = 0;
}

}  // namespace Engine
