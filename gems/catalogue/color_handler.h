#pragma once
// ColorHandler: the reader of the colours of the common properties' colour table. A value is
// formatted as text and parsed as an HTML colour; writing colours back is not supported.
#include <optional>

#include "engine/core/math.h"
#include "engine/io/json.h"

namespace Velmo::Gems {

struct ColorHandler {
  // No colour (and the error "Failed to parse color Color : <reason>") when the value cannot be
  // formatted as text; a text that is no colour gives transparent black.
  static std::optional<Engine::Color> Read(const Engine::Json::Value& value);
  // Throws std::logic_error: not implemented.
  [[noreturn]] static Engine::Json::Value Write(Engine::Color color);
};

}  // namespace Velmo::Gems
