/*
 * Holds the one installed resolver in a function-local static, built on first use, so SetResolver
 * works even during static initialisation.
 */
#include "engine/text/text_styles.h"

namespace Engine::TextStyles {
namespace {
Resolver& Current() {
  static Resolver resolver;
  return resolver;
}
}  // namespace

void SetResolver(Resolver resolver) { Current() = std::move(resolver); }

std::optional<TextStyle> Resolve(std::string_view styleName) {
  if (!Current()) return std::nullopt;
  return Current()(styleName);
}

}  // namespace Engine::TextStyles
