#pragma once
// WidgetMaterial: the inputs of one of the widgets' shading programs, by property name, as a
// material holds them for its shader. The programs are ours: the widgets read their
// materials and rasterise (the oblong, the image gradient) or build geometry (the radial
// fill) on the CPU. Copying a material copies its values.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace Velmo::UI {

class WidgetMaterial {
 public:
  explicit WidgetMaterial(std::string shaderName) : shaderName_(std::move(shaderName)) {}

  const std::string& ShaderName() const { return shaderName_; }

  // Values not set read as zero.
  void SetFloat(std::string_view name, float value) { Set(name, {value, 0, 0, 0}); }
  float GetFloat(std::string_view name) const { return Get(name).x; }
  void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
  int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
  void SetColor(std::string_view name, Engine::Color c) { Set(name, {c.r, c.g, c.b, c.a}); }
  Engine::Color GetColor(std::string_view name) const {
    const Engine::Vector4 v = Get(name);
    return {v.x, v.y, v.z, v.w};
  }
  void SetVector(std::string_view name, Engine::Vector4 value) { Set(name, value); }
  Engine::Vector4 GetVector(std::string_view name) const { return Get(name); }
  bool HasProperty(std::string_view name) const;

 private:
  struct Property {
    std::string name;
    Engine::Vector4 value;
  };
  void Set(std::string_view name, Engine::Vector4 value);
  Engine::Vector4 Get(std::string_view name) const;

  std::string shaderName_;
  std::vector<Property> properties_;
};

}  // namespace Velmo::UI
