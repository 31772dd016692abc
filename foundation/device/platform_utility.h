#pragma once
// PlatformUtility: the platform the game runs as (always Android) and its packaged resource
// variants, named after the resource with "_android" appended.
#include <optional>
#include <string>
#include <type_traits>

#include "engine/io/resources.h"

namespace Velmo::Utility {

class PlatformUtility {
 public:
  enum class DevicePlatform { IOS = 0, ANDROID = 1, OTHER = 2 };

  static DevicePlatform GetPlatform() { return DevicePlatform::ANDROID; }

  // The packaged resource at path + "_android"; none when it does not exist. Text resources
  // for now; other asset types come with their loaders.
  template <class T>
  static std::optional<T> ResourcesLoad(const std::string& path) {
    static_assert(std::is_same_v<T, std::string>, "PlatformUtility::ResourcesLoad: no loader for this type yet");
    return Engine::Resources::LoadText(Engine::Resources::PlatformVariantName(path));
  }
};

}  // namespace Velmo::Utility
