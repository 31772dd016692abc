/*
 * Creates and destroys game objects and runs the hooks of their components. A new or re-queued
 * component waits in pendingStart_ until StartPending starts it and adds it to the lists of the
 * phases it takes part in, which RunPhase then walks. RequestDestroy only queues;
 * ProcessDestroyQueue does the freeing through DestroyNow. List entries carry an ObjectLife, so
 * one that outlives its component is recognised as dead, and SortLists drops it later.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace Engine {

namespace {
// An exception from one component's hook is logged and the loop or teardown around it goes on.
// Types not derived from std::exception still pass through.
template <class F>
void Guarded(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Debug::LogException(e);
  }
}
}  // namespace

Scene::Scene() = default;
Scene::~Scene() { DestroyEverything(); }

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject& go = *object;
  // Holds the object's own slot in objects_, which lets DestroyObjectNow remove it without a
  // search; it must be updated whenever the object changes slot.
  go.sceneIndex_ = objects_.size();
  objects_.push_back(std::move(object));
  auto transform = std::make_unique<Transform>();
  // The Transform is set and linked to its parent, or the object listed as a root, before the two
  // calls below, so both find the object in its final place in the hierarchy.
  go.transform_ = transform.get();
  if (parent) {
    go.transform_->parent_ = parent;
    parent->children_.push_back(go.transform_);
  } else {
    roots_.push_back(&go);
  }
  go.RefreshActiveInHierarchy();
  go.Attach(std::move(transform), 0, 0);
  return go;
}

int Scene::RootIndexOf(const GameObject* object) const {
  auto it = std::find(roots_.begin(), roots_.end(), object);
  return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

void Scene::SetRootIndex(GameObject* object, int index) {
  auto it = std::find(roots_.begin(), roots_.end(), object);
  if (it == roots_.end()) return;
  roots_.erase(it);
  // The index counts positions after the object has been taken out: with A B C D, moving A to 2
  // gives B C A D. Values out of range go to the nearest end.
  index = std::clamp(index, 0, static_cast<int>(roots_.size()));
  roots_.insert(roots_.begin() + index, object);
}

// Compares the parent the object has now with its presence in roots_, so it must run after the
// change, and calling it twice does no harm. A new root joins at the end.
void Scene::OnRootParentChanged(GameObject* object) {
  const bool isRoot = object->GetTransform().Parent() == nullptr;
  auto it = std::find(roots_.begin(), roots_.end(), object);
  if (isRoot && it == roots_.end()) roots_.push_back(object);
  if (!isRoot && it != roots_.end()) roots_.erase(it);
}

// With duplicate names the first in objects_ wins. That is creation order only until a destruction
// moves the last object into the freed slot.
GameObject* Scene::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->ActiveInHierarchy() && !o->IsDestroyPending() && o->Name() == name) return o.get();
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->ActiveInHierarchy() && o->Tag() == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag, bool includeInactive) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if ((includeInactive || o->ActiveInHierarchy()) && o->Tag() == tag) out.push_back(o.get());
  return out;
}

void Scene::UnloadNonPersistent() {
  // Walks a copy because DestroyNow erases each root from roots_.
  const auto roots = roots_;
  for (GameObject* root : roots)
    if (!root->persistent_) DestroyNow(root);
}

// Sequence numbers only grow, so appending here keeps pendingStart_ in creation order without a
// sort.
void Scene::RegisterComponent(Component* component) {
  component->sequence_ = nextSequence_++;
  component->startQueued_ = true;
  pendingStart_.push_back({component->Life(), component});
}

void Scene::QueueStart(Component* component) {
  component->startQueued_ = true;
  // The component keeps its old number, so it may land behind younger ones: 3 queued after 7 needs
  // a sort. Joining an empty list can't break the order.
  if (!pendingStart_.empty()) pendingUnordered_ = true;
  pendingStart_.push_back({component->Life(), component});
}

void Scene::SortLists() {
  auto byOrder = [](const Entry& a, const Entry& b) {
    if (a.component->executionOrder_ != b.component->executionOrder_)
      return a.component->executionOrder_ < b.component->executionOrder_;
    return a.component->sequence_ < b.component->sequence_;
  };
  for (auto* list : {&update_, &fixedUpdate_, &lateUpdate_}) {
    // Dead entries must go before the sort, since byOrder reads through the component pointer.
    std::erase_if(*list, [](const Entry& e) { return !e.Alive(); });
    std::sort(list->begin(), list->end(), byOrder);
  }
  listsDirty_ = false;
}

// Components that are inactive or disabled leave the list; enabling one puts it back
// (Component::CallEnable), so a board of 40,000 hidden objects costs nothing here per frame.
// Components start in creation order.
void Scene::StartPending() {
  if (pendingStart_.empty()) return;
  if (pendingUnordered_) {
    std::erase_if(pendingStart_, [](const Entry& e) { return !e.Alive(); });
    // Creation numbers are unique, so a plain sort gives the stable order without a buffer.
    std::sort(pendingStart_.begin(), pendingStart_.end(),
              [](const Entry& a, const Entry& b) { return a.component->sequence_ < b.component->sequence_; });
    pendingUnordered_ = false;
  }
  std::vector<Entry>& pending = starting_;
  // Components registered while the loop runs go into the other vector, so this one doesn't grow
  // under the loop; they wait for the next call.
  pending.swap(pendingStart_);
  for (auto& entry : pending) {
    if (!entry.Alive()) continue;
    Component* c = entry.component;
    // Cleared before the active check, so a component skipped here counts as no longer queued and
    // has to come back through QueueStart.
    c->startQueued_ = false;
    if (c->IsDestroyPending() || !c->IsActiveAndEnabled()) continue;
    c->started_ = true;
    if (c->phases_ & detail::kStart) Guarded([c] { c->Start(); });
    if (c->phases_ & detail::kUpdate) update_.push_back(entry);
    if (c->phases_ & detail::kFixedUpdate) fixedUpdate_.push_back(entry);
    if (c->phases_ & detail::kLateUpdate) lateUpdate_.push_back(entry);
    // Appending ignores executionOrder_, so the lists are sorted once at the end, before a phase
    // uses them.
    if (c->phases_ & (detail::kUpdate | detail::kFixedUpdate | detail::kLateUpdate)) listsDirty_ = true;
  }
  pending.clear();
  if (listsDirty_) SortLists();
}

void Scene::RunPhase(std::vector<Entry>& list, void (Component::*hook)()) {
  for (size_t i = 0; i < list.size(); ++i) {
    const Entry& entry = list[i];
    if (!entry.Alive()) {
      // The entry is only flagged, not erased, so that positions don't shift during the walk.
      listsDirty_ = true;
      continue;
    }
    Component* c = entry.component;
    if (!c->IsActiveAndEnabled()) continue;
    try {
      (c->*hook)();
    } catch (const std::exception& e) {
      Debug::LogException(e);
    }
  }
}

void Scene::RunUpdate() { RunPhase(update_, &Component::Update); }
void Scene::RunFixedUpdate() { RunPhase(fixedUpdate_, &Component::FixedUpdate); }
void Scene::RunLateUpdate() { RunPhase(lateUpdate_, &Component::LateUpdate); }

void Scene::RequestDestroy(Object* object) {
  // The flag keeps an object from being queued twice.
  if (object->destroyPending_) return;
  object->destroyPending_ = true;
  destroyQueue_.push_back(object->Life());
}

void Scene::ProcessDestroyQueue() {
  // Both lists keep their room from frame to frame (a nested call takes an empty one).
  std::vector<std::shared_ptr<ObjectLife>> lives = std::move(spareLives_);
  // OnDestroy hooks may request more destructions. Those land in the emptied queue and are handled
  // by another round of this same call.
  while (!destroyQueue_.empty()) {
    // The queue's cleared room goes back to it; the lives taken stay alive while they go.
    lives.clear();
    lives.swap(destroyQueue_);
    for (auto& life : lives)
      if (life->object) DestroyNow(life->object);
  }
  lives.clear();
  spareLives_ = std::move(lives);
  if (listsDirty_) SortLists();
}

void Scene::DestroyNow(Object* object) {
  if (auto* go = dynamic_cast<GameObject*>(object))
    DestroyObjectNow(go);
  else if (auto* c = dynamic_cast<Component*>(object))
    DestroyComponentNow(c);
}

void Scene::DestroyComponentNow(Component* c) {
  if (!c->Life()->object) return;
  GameObject* go = c->gameObject_;
  if (c == go->transform_) {
    Debug::LogError("Can't destroy Transform component of '" + go->Name() + "'. Destroy the game object instead.");
    // RequestDestroy may have set this flag; the Transform stays, so it must not remain marked as
    // dying.
    c->destroyPending_ = false;
    return;
  }
  c->destroyPending_ = true;
  c->CallDisable();
  if (c->awoken_) Guarded([c] { c->OnDestroy(); });
  Application::Current().Routines().StopAll(c);
  auto& list = go->components_;
  // Searched for only after the hooks have run, because they may have changed the component list.
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (it != list.end()) {
    // Moved out first, so the destructor runs at the end of this block, when the list no longer
    // has the component in it.
    std::unique_ptr<Component> doomed = std::move(*it);
    list.erase(it);
  }
  listsDirty_ = true;
}

void Scene::DestroyObjectNow(GameObject* go) {
  if (!go->Life()->object) return;
  // Keeps the life record readable after the object itself is gone, for the check that follows the
  // hooks.
  auto keep = go->Life();
  go->destroyPending_ = true;
  // Children go last first, so that each one leaves the end of its parent's list (constant
  // time, where a board of 40,000 slots would otherwise shift the list 40,000 times).
  const auto children = go->transform_->Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) DestroyObjectNow(&(*it)->GetGameObject());
  // Two passes: all components are disabled before the first OnDestroy runs. Both go by index and
  // reread the size, as hooks may change the list.
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    c->destroyPending_ = true;
    c->CallDisable();
  }
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (c->awoken_) Guarded([c] { c->OnDestroy(); });
    Application::Current().Routines().StopAll(c);
  }
  if (!keep->object) return;  // an OnDestroy destroyed it already
  // Children created during OnDestroy go with it.
  const auto late = go->transform_->Children();
  for (Transform* child : late) DestroyObjectNow(&child->GetGameObject());
  if (go->transform_->Parent())
    go->transform_->DetachFromParent();
  else
    std::erase(roots_, go);
  // Read after the hooks, since other destructions may have moved this object. The last object
  // fills the gap: removing slot 2 of 5 moves the object from slot 4 to 2 and updates its
  // sceneIndex_, in constant time.
  const size_t index = go->sceneIndex_;
  std::unique_ptr<GameObject> doomed = std::move(objects_[index]);
  if (index + 1 != objects_.size()) {
    objects_[index] = std::move(objects_.back());
    objects_[index]->sceneIndex_ = index;
  }
  objects_.pop_back();
  listsDirty_ = true;
  // Components go first so that their destructors still see their object.
  while (!doomed->components_.empty()) doomed->components_.pop_back();
}

void Scene::BroadcastPause(bool paused) {
  // Both sizes are reread on each step, so objects appended by a hook are reached in the same
  // pass.
  for (size_t i = 0; i < objects_.size(); ++i)
    for (size_t j = 0; j < objects_[i]->components_.size(); ++j) {
      Component* c = objects_[i]->components_[j].get();
      if (c->IsActiveAndEnabled()) Guarded([c, paused] { c->OnApplicationPause(paused); });
    }
}

void Scene::BroadcastFocus(bool focused) {
  for (size_t i = 0; i < objects_.size(); ++i)
    for (size_t j = 0; j < objects_[i]->components_.size(); ++j) {
      Component* c = objects_[i]->components_[j].get();
      if (c->IsActiveAndEnabled()) Guarded([c, focused] { c->OnApplicationFocus(focused); });
    }
}

void Scene::BroadcastQuit() {
  for (size_t i = 0; i < objects_.size(); ++i)
    for (size_t j = 0; j < objects_[i]->components_.size(); ++j) {
      Component* c = objects_[i]->components_[j].get();
      if (c->IsActiveAndEnabled()) Guarded([c] { c->OnApplicationQuit(); });
    }
}

void Scene::DestroyEverything() {
  // Stops an OnDestroy hook that calls this again from starting a second teardown inside the
  // first.
  if (destroyingEverything_) return;
  destroyingEverything_ = true;
  while (!roots_.empty()) DestroyObjectNow(roots_.back());
  // With the roots gone, what remains in the queues and phase lists is dead entries; clearing them
  // releases their life records. The scene can be filled again afterwards.
  objects_.clear();
  destroyQueue_.clear();
  pendingStart_.clear();
  update_.clear();
  fixedUpdate_.clear();
  lateUpdate_.clear();
  destroyingEverything_ = false;
}

}  // namespace Engine
