/*
 * Turns a JSON value into a colour by way of its text; an exception on the way is logged and
 * becomes an empty result, which lets the reader of the colour table skip that entry.
 */
#include "gems/catalogue/color_handler.h"

#include <stdexcept>

#include "engine/core/color_utility.h"
#include "engine/core/log.h"

namespace Velmo::Gems {

std::optional<Engine::Color> ColorHandler::Read(const Engine::Json::Value& value) {
  try {
    const std::string text = Engine::Json::ToString(value);
    Engine::Color color;
    Engine::ColorUtility::TryParseHtmlString(text, color);
    return color;
  } catch (const std::exception& e) {
    Engine::Debug::LogError(std::string("Failed to parse color Color : ") + e.what());
    return std::nullopt;
  }
}

Engine::Json::Value ColorHandler::Write(Engine::Color) { throw std::logic_error("ColorHandler cannot write colours."); }

}  // namespace Velmo::Gems
