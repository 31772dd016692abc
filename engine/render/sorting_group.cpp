/*
 * Works out which sorting group a renderer belongs to and writes the resulting sort keys into its
 * draw state. Enabling or disabling a group marks the ancestry as changed, and the cache compares
 * change counters before it walks up the parents again through Find.
 */
#include "engine/render/sorting_group.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sorting_layers.h"

namespace Engine {

// A group that goes while enabled is disabled first.
SortingGroup::~SortingGroup() = default;

void SortingGroup::SetSortingLayerID(int id) { sortingLayer_ = SortingLayers::IdOrDefault(id, "SortingGroup"); }

const std::string& SortingGroup::SortingLayerName() const { return SortingLayers::IndexToName(sortingLayer_); }

void SortingGroup::SetSortingLayerName(std::string_view name) {
  sortingLayer_ = SortingLayers::IdOrDefault(name, "SortingGroup");
}

// Without this note, caches on renderers under the group would keep the answer they found before.
void SortingGroup::OnEnable() { GetTransform().NoteAncestryChanged(); }
void SortingGroup::OnDisable() { GetTransform().NoteAncestryChanged(); }

SortingGroup* SortingGroup::Find(GameObject& object) {
  for (Transform* at = &object.GetTransform(); at; at = at->Parent())
    if (auto* group = at->GetGameObject().GetComponent<SortingGroup>(); group && group->Enabled()) return group;
  return nullptr;
}

SortingGroup* SortingGroupCache::Get(GameObject& object) {
  const uint64_t changes = Transform::ChangeCount();
  if (confirmedAt_ == changes) return group_.Get();
  confirmedAt_ = changes;
  const uint64_t ancestry = object.GetTransform().AncestryVersion();
  // A change elsewhere in the scene raises the global count but not this version, so the walk up
  // the parents is skipped.
  if (ancestryVersion_ != ancestry) {
    group_ = Ref<SortingGroup>(SortingGroup::Find(object));
    ancestryVersion_ = ancestry;
  }
  return group_.Get();
}

void SortingGroupCache::Apply(GameObject& object, int ownLayer, int ownOrder, Render::DrawState& state) {
  // The layers are the application's service: counted once.
  const int layers = SortingLayers::Count();
  // A stored id can outlive a shorter list from SetLayers: with 3 layers left, id 9 sorts as 0,
  // without a warning.
  auto valid = [layers](int id) { return id >= 0 && id < layers ? id : 0; };
  const int layer = valid(ownLayer);
  if (SortingGroup* group = Get(object)) {
    state.sortingLayer = valid(group->SortingLayerID());
    state.sortingOrder = group->SortingOrder();
    state.innerLayer = layer;
    state.innerOrder = ownOrder;
    return;
  }
  state.sortingLayer = layer;
  state.sortingOrder = ownOrder;
  // The caller's state may carry inner keys from earlier use, so they are cleared.
  state.innerLayer = 0;
  state.innerOrder = 0;
}

}  // namespace Engine
