#pragma once
// DestroyUtility: destroying engine objects that may already be gone.
#include "engine/core/game_object.h"

namespace Velmo::Utility {

class DestroyUtility {
 public:
  // Destroys the object (at the end of the frame) unless it is absent, already destroyed or
  // already on its way out; never an error.
  static void SmartDestroy(Engine::Object* obj) {
    if (obj && obj->Life()->object && !obj->IsDestroyPending()) Engine::Destroy(obj);
  }
  template <class T>
  static void SmartDestroy(const Engine::Ref<T>& obj) {
    SmartDestroy(static_cast<Engine::Object*>(obj.Get()));
  }
};

}  // namespace Velmo::Utility
