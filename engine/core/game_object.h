#pragma once
// GameObject: a named node of the scene with a transform and components. The scene owns it;
// keep Ref<GameObject> to refer to one across frames.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace Engine {

class Scene;

namespace detail {
enum Phase : unsigned { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4, kStart = 8 };
template <class T>
constexpr unsigned PhasesOf() {
  unsigned p = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) p |= kUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) p |= kFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) p |= kLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) p |= kStart;
  return p;
}
}  // namespace detail

class GameObject final : public Object {
 public:
  using ComponentList = std::vector<std::unique_ptr<Component>, PooledAllocator<std::unique_ptr<Component>>>;

  // Creates an object in the running application's scene, under the parent when given.
  static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& GetTransform() const { return *transform_; }
  // Asks the processor to load the activity flags and the transform's address (loops over many
  // objects, a few iterations ahead).
  void Prefetch() const {
    __builtin_prefetch(&activeInHierarchy_);
    __builtin_prefetch(&transform_);
  }
  Scene& GetScene() const { return *scene_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component), ExecutionOrderOf<T>(), detail::PhasesOf<T>());
    return ref;
  }

  // Replaces the object's transform by a derived one (a RectTransform), keeping pose and children.
  template <class T>
  T& ReplaceTransform() {
    if (auto* existing = dynamic_cast<T*>(transform_)) return *existing;
    auto component = std::make_unique<T>();
    T& ref = *component;
    SwapTransform(std::move(component));
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  bool HasComponent() const {
    return GetComponent<T>() != nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->Children())
      if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachComponentInChildren<T>(includeInactive, [&out](T& t) { out.push_back(&t); });
    return out;
  }
  // GetComponentsInChildren's walk without its list: f(T&) for each in the same order. f must
  // not add or remove components or children on the way.
  template <class T, class F>
  void ForEachComponentInChildren(bool includeInactive, F&& f) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) f(*t);
    for (Transform* child : transform_->Children())
      child->GetGameObject().ForEachComponentInChildren<T>(includeInactive, f);
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (Transform* t = transform_; t; t = t->Parent()) {
      const GameObject& go = t->GetGameObject();
      if (!includeInactive && !go.activeInHierarchy_) continue;
      if (T* c = go.GetComponent<T>()) return c;
    }
    return nullptr;
  }
  const ComponentList& Components() const { return components_; }

  bool IsPersistent() const { return persistent_; }

  // Engine side.
  void OnHierarchyActivationMayHaveChanged(bool wasActiveInHierarchy);

 private:
  friend class Scene;
  friend class Component;
  friend void DontDestroyOnLoad(GameObject& object);
  explicit GameObject(Scene& scene, std::string name);
  void Attach(std::unique_ptr<Component> component, int executionOrder, unsigned phases);
  void SwapTransform(std::unique_ptr<Transform> replacement);
  void RefreshActiveInHierarchy();
  void ApplyActivation(bool nowActive);
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  size_t sceneIndex_ = 0;
  Transform* transform_ = nullptr;
  ComponentList components_;
};

// Destroys an object (a scene object with its children, or one component) at the end of the
// frame. Null or already destroyed objects are ignored.
void Destroy(Object* object);
inline void Destroy(Object& object) { Destroy(&object); }
template <class T>
void Destroy(const Ref<T>& ref) {
  Destroy(static_cast<Object*>(ref.Get()));
}
// Destroys at once; for tests and engine code that must not wait for the end of the frame.
void DestroyImmediate(Object* object);
// Keeps the object (a root) alive across scene loads.
void DontDestroyOnLoad(GameObject& object);

}  // namespace Engine
