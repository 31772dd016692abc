#pragma once
// AssetSingleton<T>: an asset of which the game uses one, the packaged resource named after
// T's simple name ("Index"), loaded on the first Instance() of a run; its Init runs once then.
#include <memory>

#include "engine/core/application.h"
#include "engine/core/type_name.h"
#include "engine/io/editor_asset.h"

namespace Velmo::Sparvo {

template <class T>
class AssetSingleton : public Engine::EditorAsset {
 public:
  // Throws Engine::AssetError when the resource is missing or broken (and tries again next time).
  static T& Instance() {
    auto& slot = Engine::Application::Current().GetService<Slot>();
    if (!slot.instance) {
      std::shared_ptr<T> asset = Engine::EditorAssets::Load<T>(Engine::SimpleTypeName<T>());
      slot.instance = asset;
      asset->Init();
    }
    return *slot.instance;
  }

  virtual void Init() {}

 private:
  struct Slot final : Engine::Service {
    std::shared_ptr<T> instance;
  };
};

}  // namespace Velmo::Sparvo
