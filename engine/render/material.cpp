/*
 * Keeps a material's values in one flat list of named entries, each tagged with the kind last set.
 * The typed setters pack their value into a Vector4 and go through Set, which adds or overwrites
 * the entry; the getters look it up with Find and fall back to zero or a null texture. Changes to
 * shader, values, keywords, scale or offset raise version_, so a reader can compare counts instead
 * of contents. ComputeCRC gives a checksum over that same state that does not depend on the order
 * of setting. The material's own name is in neither.
 */
#include "engine/render/material.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/shader.h"

namespace Engine {

namespace {
// GetTexture returns a reference, so its "no texture" answer needs an object that outlives the
// call.
const std::shared_ptr<Texture> kNoTexture;
}

// shader_ is never null after this, which GetShader and ComputeCRC rely on when they dereference
// it.
Material::Material(const Shader* shader) : shader_(shader ? shader : &Shader::Default()) {}

// version_ is left out, so a copy counts from 0 again; version numbers compare only within one
// material.
Material::Material(const Material& other)
    : Object(),
      shader_(other.shader_),
      name_(other.name_),
      properties_(other.properties_),
      keywords_(other.keywords_),
      mainScale_(other.mainScale_),
      mainOffset_(other.mainOffset_) {}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
  const Shader* shader = Shader::Find(shaderName);
  // The null shader goes on to the constructor, which puts the default one in its place.
  if (!shader) Debug::LogError("Material: no shader named \"" + std::string(shaderName) + "\"; drawing with the default one");
  return std::make_shared<Material>(shader);
}

std::shared_ptr<Material> Material::Create(const Shader* shader) { return std::make_shared<Material>(shader); }

std::shared_ptr<Material> Material::Copy(const Material& other) { return std::make_shared<Material>(other); }

void Material::SetShader(const Shader* shader) {
  shader_ = shader ? shader : &Shader::Default();
  ++version_;
}

Material::Property* Material::Find(std::string_view name) {
  for (Property& p : properties_)
    if (p.name == name) return &p;
  return nullptr;
}

const Material::Property* Material::Find(std::string_view name) const {
  for (const Property& p : properties_)
    if (p.name == name) return &p;
  return nullptr;
}

// An existing entry takes the new kind, so a name holds one value at a time. The texture pointer
// is not touched here; GetTexture checks the kind before handing it out. Adding an entry can move
// the others, so a pointer from Find must not be kept across a Set.
void Material::Set(std::string_view name, Kind kind, Vector4 value) {
  Property* p = Find(name);
  if (!p) p = &properties_.emplace_back(Property{std::string(name), kind, {}, nullptr});
  p->kind = kind;
  p->value = value;
  ++version_;
}

void Material::CopyMatchingPropertiesFrom(const Material& source) {
  for (const Property& from : source.properties_) {
    Property* to = Find(from.name);
    // A name match alone is not enough: a Float "_A" is not copied onto a Color "_A".
    if (!to || to->kind != from.kind) continue;
    to->value = from.value;
    to->texture = from.texture;
    // Raised once per copied property, so a source with nothing in common leaves the version as it
    // was.
    ++version_;
  }
}

void Material::SetFloat(std::string_view name, float value) { Set(name, Kind::Float, {value, 0, 0, 0}); }
float Material::GetFloat(std::string_view name) const {
  const Property* p = Find(name);
  return p ? p->value.x : 0.0f;
}
void Material::SetInt(std::string_view name, int value) { Set(name, Kind::Int, {static_cast<float>(value), 0, 0, 0}); }
int Material::GetInt(std::string_view name) const { return static_cast<int>(std::lround(GetFloat(name))); }
void Material::SetColor(std::string_view name, Color c) { Set(name, Kind::Color, {c.r, c.g, c.b, c.a}); }
Color Material::GetColor(std::string_view name) const {
  const Vector4 v = GetVector(name);
  return {v.x, v.y, v.z, v.w};
}
void Material::SetVector(std::string_view name, Vector4 value) { Set(name, Kind::Vector, value); }
Vector4 Material::GetVector(std::string_view name) const {
  const Property* p = Find(name);
  return p ? p->value : Vector4{};
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  Set(name, Kind::Texture, {});
  // Set has just made sure the entry exists, so Find cannot return null. A null texture still
  // leaves an entry: HasProperty is then true while GetTexture gives null.
  Find(name)->texture = std::move(texture);
}

const std::shared_ptr<Texture>& Material::GetTexture(std::string_view name) const {
  const Property* p = Find(name);
  return p && p->kind == Kind::Texture ? p->texture : kNoTexture;
}

bool Material::HasProperty(std::string_view name) const { return Find(name) != nullptr; }

void Material::SetMainTextureScale(Vector2 scale) {
  mainScale_ = scale;
  ++version_;
}

void Material::SetMainTextureOffset(Vector2 offset) {
  mainOffset_ = offset;
  ++version_;
}

void Material::EnableKeyword(std::string_view keyword) {
  // Enabling twice neither stores a duplicate nor raises the version, so one DisableKeyword is
  // enough to remove it.
  if (IsKeywordEnabled(keyword)) return;
  keywords_.emplace_back(keyword);
  ++version_;
}

void Material::DisableKeyword(std::string_view keyword) {
  const auto it = std::find(keywords_.begin(), keywords_.end(), keyword);
  if (it == keywords_.end()) return;
  keywords_.erase(it);
  ++version_;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

uint32_t Material::ComputeCRC() const {
  uLong crc = crc32(0L, Z_NULL, 0);
  const auto add = [&crc](const void* data, size_t size) {
    crc = crc32(crc, static_cast<const Bytef*>(data), static_cast<uInt>(size));
  };
  const auto addText = [&add](std::string_view text) {
    add(text.data(), text.size());
    add("", 1);  // a separator, so "ab"+"c" differs from "a"+"bc"
  };
  addText(shader_->Name());
  // Properties and keywords in name order: the order they were set in does not matter.
  std::vector<const Property*> properties;
  properties.reserve(properties_.size());
  for (const Property& p : properties_) properties.push_back(&p);
  // Names are unique in the list because Set reuses entries, so this order is fully determined.
  // Pointers are sorted, leaving properties_ itself as it is.
  std::sort(properties.begin(), properties.end(), [](const Property* a, const Property* b) { return a->name < b->name; });
  for (const Property* p : properties) {
    addText(p->name);
    // The kind goes in too, so Float 1 and Vector (1, 0, 0, 0), whose stored values are the same,
    // give different input.
    add(&p->kind, sizeof p->kind);
    if (p->kind == Kind::Texture) {
      const long long id = p->texture ? p->texture->InstanceId() : 0;
      add(&id, sizeof id);
    } else {
      add(&p->value, sizeof p->value);
    }
  }
  std::vector<std::string> keywords = keywords_;
  std::sort(keywords.begin(), keywords.end());
  for (const std::string& k : keywords) addText(k);
  add(&mainScale_, sizeof mainScale_);
  add(&mainOffset_, sizeof mainOffset_);
  return static_cast<uint32_t>(crc);
}

}  // namespace Engine
