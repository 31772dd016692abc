#pragma once
// Material: a shader with the values it is drawn with, by property name: floats, ints,
// colours, vectors and textures, plus keywords and the main texture's scale and offset.
// Copying a material (Material::Copy, or the copy constructor) copies every value into a new
// object with its own instance id; changing the copy never changes the original.
//
//   auto m = Engine::Material::Create("UI/ImageGradient");
//   m->SetColor("_Color0", Engine::Color::Black());
//   image.SetMaterial(m);
//
// Values that were never set read as zero (textures as null). Reading and writing are linear
// lookups over the few properties a material holds and never allocate once a property exists.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"

namespace Engine {

class Shader;

class Material final : public Object {
 public:
  // A null shader means the default one.
  explicit Material(const Shader* shader);
  Material(const Material& other);
  // The shader found by name; an unknown name logs an error and takes the default shader.
  static std::shared_ptr<Material> Create(std::string_view shaderName);
  static std::shared_ptr<Material> Create(const Shader* shader);
  static std::shared_ptr<Material> Copy(const Material& other);

  const Shader& GetShader() const { return *shader_; }
  void SetShader(const Shader* shader);
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInt(std::string_view name, int value);
  int GetInt(std::string_view name) const;
  void SetColor(std::string_view name, Color value);
  Color GetColor(std::string_view name) const;
  void SetVector(std::string_view name, Vector4 value);
  Vector4 GetVector(std::string_view name) const;
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
  const std::shared_ptr<Texture>& GetTexture(std::string_view name) const;
  bool HasProperty(std::string_view name) const;

  // "_MainTex" and its scale and offset.
  const std::shared_ptr<Texture>& MainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
  Vector2 MainTextureScale() const { return mainScale_; }
  void SetMainTextureScale(Vector2 scale);
  Vector2 MainTextureOffset() const { return mainOffset_; }
  void SetMainTextureOffset(Vector2 offset);

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;

  // Takes the value of every property of `source` that this material also has with the same
  // name and type; other properties on either side are left alone.
  void CopyMatchingPropertiesFrom(const Material& source);

  // A checksum of the shader and every value (texture identities, not their pixels): equal
  // materials give equal checksums.
  uint32_t ComputeCRC() const;
  // Bumped by every change.
  long long Version() const { return version_; }

 private:
  enum class Kind : uint8_t { Float, Int, Color, Vector, Texture };
  struct Property {
    std::string name;
    Kind kind;
    Vector4 value;
    std::shared_ptr<Texture> texture;
  };
  Property* Find(std::string_view name);
  const Property* Find(std::string_view name) const;
  void Set(std::string_view name, Kind kind, Vector4 value);

  const Shader* shader_;
  std::string name_;
  std::vector<Property> properties_;
  std::vector<std::string> keywords_;
  Vector2 mainScale_{1, 1};
  Vector2 mainOffset_{0, 0};
  long long version_ = 0;
};

}  // namespace Engine
