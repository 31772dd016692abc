#pragma once
// Scene: owns every scene object and drives the components' lifecycle phases.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"

namespace Engine {

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  GameObject& CreateObject(std::string name, Transform* parent = nullptr);

  // Root objects in order.
  const std::vector<GameObject*>& Roots() const { return roots_; }
  int RootCount() const { return static_cast<int>(roots_.size()); }
  int RootIndexOf(const GameObject* object) const;
  void SetRootIndex(GameObject* object, int index);

  // Finding. Active objects only unless includeInactive.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag, bool includeInactive = false) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (GameObject* root : roots_)
      if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (GameObject* root : roots_) {
      auto found = root->GetComponentsInChildren<T>(includeInactive);
      out.insert(out.end(), found.begin(), found.end());
    }
    return out;
  }
  size_t ObjectCount() const { return objects_.size(); }

  // Destroys every root object that was not kept with DontDestroyOnLoad.
  void UnloadNonPersistent();

  // Player loop side.
  void StartPending();
  void RunUpdate();
  void RunFixedUpdate();
  void RunLateUpdate();
  void ProcessDestroyQueue();
  void BroadcastPause(bool paused);
  void BroadcastFocus(bool focused);
  void BroadcastQuit();
  void DestroyEverything();

  // Object side.
  void RequestDestroy(Object* object);
  void DestroyNow(Object* object);
  void OnRootParentChanged(GameObject* object);
  void RegisterComponent(Component* component);
  // Puts a component that was left out while inactive back in the list waiting for Start.
  void QueueStart(Component* component);

 private:
  friend class GameObject;
  void DestroyObjectNow(GameObject* object);
  void DestroyComponentNow(Component* component);
  struct Entry {
    std::shared_ptr<ObjectLife> life;
    Component* component;
    bool Alive() const { return life->object != nullptr; }
  };
  void RunPhase(std::vector<Entry>& list, void (Component::*hook)());
  void SortLists();

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Entry> pendingStart_;
  std::vector<Entry> starting_;  // the list being started (kept for its room)
  bool pendingUnordered_ = false;  // a re-queued component joined the list out of creation order
  std::vector<Entry> update_, fixedUpdate_, lateUpdate_;
  // Lives, not pointers: an object queued here may die first with its parent.
  std::vector<std::shared_ptr<ObjectLife>> destroyQueue_;
  std::vector<std::shared_ptr<ObjectLife>> spareLives_;  // ProcessDestroyQueue's list, kept for its room
  long long nextSequence_ = 1;
  bool listsDirty_ = false;
  bool destroyingEverything_ = false;
};

}  // namespace Engine
