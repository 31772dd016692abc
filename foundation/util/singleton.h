#pragma once
// Singleton<T>: base of a scene component of which one instance serves the game.
//
//   class GemManager : public Velmo::Patterns::Singleton<GemManager> {
//    protected:
//     void Init() override;  // runs whenever a GemManager wakes
//   };
//
// The first read of Instance() in a run finds the active T in the scene (logging an error when
// there are several, and taking the first), or makes one on a new object named "(singleton)"
// followed by T's full type name, kept across scene loads. The result belongs to the running
// application: later reads return it, as a reference that reads as null once it was
// destroyed, and a new application starts without one. Main thread only (the first read
// changes the scene).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_name.h"

namespace Velmo::Patterns {

template <class T>
class Singleton : public Engine::Component {
 public:
  static Engine::Ref<T> Instance() { return LazyInstance(); }

  // T's wake-up; T does its own in Init.
  void Awake() final { Init(); }

 protected:
  Singleton() = default;
  virtual void Init() {}

 private:
  // The running application's instance, made on its first read.
  struct Slot final : Engine::Service {
    std::optional<Engine::Ref<T>> instance;
  };

  static const Engine::Ref<T>& LazyInstance() {
    auto& slot = Engine::Application::Current().GetService<Slot>();
    if (!slot.instance) slot.instance = CreateSingleton();
    return *slot.instance;
  }

  static Engine::Ref<T> CreateSingleton() {
    Engine::Scene& scene = Engine::Application::Current().GetScene();
    const std::vector<T*> found = scene.FindObjectsOfType<T>();
    if (found.size() > 1)
      Engine::Debug::LogError(
          "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the scene "
          "might fix it.");
    if (!found.empty()) return Engine::Ref<T>(found.front());
    Engine::GameObject& object = scene.CreateObject("GameObject");
    T& component = object.AddComponent<T>();
    object.SetName("(singleton)" + Engine::FullTypeName<T>());
    Engine::DontDestroyOnLoad(object);
    return Engine::Ref<T>(component);
  }
};

}  // namespace Velmo::Patterns
