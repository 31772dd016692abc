/*
 * Manages the components of a game object and passes activation down the transform tree. An object
 * is active in the hierarchy when its own flag is set and its parent is active; the result is
 * cached, and a change to it goes through ApplyActivation, which wakes and enables or disables
 * components before visiting children. Creation and destruction are handed to the current scene.
 */
#include "engine/core/game_object.h"

#include <algorithm>
#include <span>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace Engine {

namespace {
// Logs a standard exception instead of passing it on, so one failing Awake does not stop the
// remaining components from being activated.
template <class F>
void Guarded(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Debug::LogException(e);
  }
}
}  // namespace

GameObject& GameObject::Create(std::string name, Transform* parent) {
  return Application::Current().GetScene().CreateObject(std::move(name), parent);
}

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

// Takes ownership. On an inactive object Awake is left to the first activation.
void GameObject::Attach(std::unique_ptr<Component> component, int executionOrder, unsigned phases) {
  Component* c = component.get();
  c->gameObject_ = this;
  c->executionOrder_ = executionOrder;
  c->phases_ = phases;
  components_.push_back(std::move(component));
  scene_->RegisterComponent(c);
  if (activeInHierarchy_) {
    // Set before the call, so an activation triggered from inside Awake does not run it again.
    c->awoken_ = true;
    Guarded([c] { c->Awake(); });
    // Checked after Awake, which may itself have disabled or destroyed the component.
    if (c->enabled_ && !c->IsDestroyPending()) c->CallEnable();
  }
}

// The new transform takes over the local pose, the children and the same place among its siblings
// and components, so orderings survive. Awake is not run on it.
void GameObject::SwapTransform(std::unique_ptr<Transform> replacement) {
  Transform* old = transform_;
  Transform* fresh = replacement.get();
  fresh->localPosition_ = old->localPosition_;
  fresh->localRotation_ = old->localRotation_;
  fresh->localScale_ = old->localScale_;
  fresh->children_ = old->children_;
  for (Transform* child : fresh->children_) child->parent_ = fresh;
  fresh->parent_ = old->parent_;
  if (old->parent_) {
    for (Transform*& sibling : old->parent_->children_)
      if (sibling == old) sibling = fresh;
  }
  // Must precede the assignment to the component slot below, which deletes the old transform.
  old->HandWatchTo(*fresh);
  old->parent_ = nullptr;
  old->children_.clear();
  fresh->gameObject_ = this;
  fresh->awoken_ = true;
  fresh->enableCalled_ = activeInHierarchy_;
  for (auto& c : components_)
    if (c.get() == old) {
      c = std::move(replacement);
      break;
    }
  transform_ = fresh;
  fresh->MarkReparented();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = activeInHierarchy_;
  activeSelf_ = active;
  OnHierarchyActivationMayHaveChanged(was);
}

// Updates only this object's cached flag; no callbacks run and children are not visited.
void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_->Parent();
  activeInHierarchy_ = activeSelf_ && (!parent || parent->GetGameObject().activeInHierarchy_);
}

// Takes the state from before the change, so callbacks run only if the effective state really
// differs.
void GameObject::OnHierarchyActivationMayHaveChanged(bool wasActiveInHierarchy) {
  const Transform* parent = transform_->Parent();
  const bool now = activeSelf_ && (!parent || parent->GetGameObject().activeInHierarchy_);
  if (now == wasActiveInHierarchy) {
    activeInHierarchy_ = now;
    return;
  }
  ApplyActivation(now);
}

void GameObject::ApplyActivation(bool nowActive) {
  activeInHierarchy_ = nowActive;
  // Indexed with the size read each time, because a callback may attach components and reallocate
  // the list.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->IsDestroyPending()) continue;
    if (nowActive) {
      if (!c->awoken_) {
        c->awoken_ = true;
        Guarded([c] { c->Awake(); });
      }
      // Awake may have deactivated the object again, so the flag is read afresh.
      if (c->enabled_ && activeInHierarchy_) c->CallEnable();
    } else {
      c->CallDisable();
      Application::Current().Routines().StopAll(c);
    }
  }
  // A copy, as enabling and disabling may change the children: on the stack for the few
  // children most objects have, so (de)activating a board slot allocates nothing.
  const std::vector<Transform*>& list = transform_->Children();
  constexpr size_t kFew = 8;
  Transform* few[kFew];
  std::vector<Transform*> many;
  std::span<Transform* const> children;
  if (list.size() <= kFew) {
    std::copy(list.begin(), list.end(), few);
    children = {few, list.size()};
  } else {
    many = list;
    children = many;
  }
  for (Transform* child : children) {
    GameObject& go = child->GetGameObject();
    // Children whose own flag is off stay inactive, and their subtrees are skipped.
    const bool childNow = go.activeSelf_ && activeInHierarchy_;
    if (childNow != go.activeInHierarchy_) go.ApplyActivation(childNow);
  }
}

void Destroy(Object* object) {
  if (!object || !object->Life()->object) return;
  Application::Current().GetScene().RequestDestroy(object);
}

void DestroyImmediate(Object* object) {
  if (!object || !object->Life()->object) return;
  Application::Current().GetScene().DestroyNow(object);
}

// Marks the root, so calling this on a child flags the object at the top of its tree.
void DontDestroyOnLoad(GameObject& object) {
  GameObject& root = object.GetTransform().Root()->GetGameObject();
  root.persistent_ = true;
}

}  // namespace Engine
