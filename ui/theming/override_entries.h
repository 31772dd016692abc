#pragma once
// The override entries of a theme's bank: one value and the full customisation ids it applies
// to, one record type per kind of value.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/io/editor_asset.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace Velmo::UI {

template <class T>
class IGetOverride {
 public:
  virtual ~IGetOverride() = default;
  virtual const T& GetOverride() const = 0;
  virtual const std::vector<std::string>& GetIds() const = 0;
};

template <class T>
struct OverrideEntry : public IGetOverride<T>, public Engine::EditorObject {
  using Value = T;
  std::string Description;  // a note for whoever edits the bank
  T _override{};
  std::vector<std::string> _ids;

  const T& GetOverride() const override { return _override; }
  const std::vector<std::string>& GetIds() const override { return _ids; }
};

// No text (null in the bank) makes lookups give the caller's default; an empty text is a value.
struct StringOverride : OverrideEntry<std::optional<std::string>> {};
struct ColorOverride : OverrideEntry<Engine::Color> {};
// Null when the bank names no sprite, or one that cannot be loaded.
struct SpriteOverride : OverrideEntry<std::shared_ptr<Engine::Sprite>> {};
struct TextureOverride : OverrideEntry<std::shared_ptr<Engine::Texture>> {};
// A template by its registered name (Engine::Templates); empty when the bank names none.
struct TemplateOverride : OverrideEntry<std::string> {};

}  // namespace Velmo::UI
