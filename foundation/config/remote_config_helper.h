#pragma once
// RemoteConfigHelper: copies one value of a remote-configuration object into a typed property.
// A key that is absent does nothing; a value that does not convert (or a setter that throws) is
// logged as an error and the property keeps its value. T is one of the JSON helpers' types
// (float, double, int32_t, int64_t, bool, std::string).
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/io/json.h"

class RemoteConfigHelper {
 public:
  template <class T>
  static void ApplyTo(const Engine::Json::Value& source, const std::string& key, const std::function<void(T)>& setter) {
    const Engine::Json::Value* property = source.is_object() ? Engine::Json::FindIgnoreCase(source, key) : nullptr;
    if (property == nullptr) return;
    try {
      // A null text is no value: nothing to apply. A null number or bool does not convert.
      if constexpr (std::is_same_v<T, std::string>)
        if (property->is_null()) return;
      setter(Engine::Json::To<T>(*property));
    } catch (const std::exception& e) {
      Engine::Debug::LogError("[RemoteConfig] Failed to parse key '" + key + "' to type " + TypeName<T>() + ": " +
                              e.what());
    }
  }

 private:
  // The names the remote-configuration tooling knows the types by.
  template <class T>
  static std::string TypeName() {
    if constexpr (std::is_same_v<T, float>) return "Single";
    else if constexpr (std::is_same_v<T, double>) return "Double";
    else if constexpr (std::is_same_v<T, int32_t>) return "Int32";
    else if constexpr (std::is_same_v<T, int64_t>) return "Int64";
    else if constexpr (std::is_same_v<T, bool>) return "Boolean";
    else if constexpr (std::is_same_v<T, std::string>) return "String";
    else static_assert(sizeof(T) == 0, "RemoteConfigHelper::ApplyTo has no conversion to this type");
  }
};
