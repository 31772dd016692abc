#pragma once
// Text styles by name: the font, material and weight a style name stands for. The game
// installs the resolver (its font styles per language); UI labels and world texts both apply
// styles through it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class FontAsset;

struct TextStyle {
  std::shared_ptr<FontAsset> font;
  std::string material;
  bool bold = false;
};

namespace TextStyles {
using Resolver = std::function<std::optional<TextStyle>(std::string_view styleName)>;
void SetResolver(Resolver resolver);
// The style of that name; none without a resolver or for a name it does not know.
std::optional<TextStyle> Resolve(std::string_view styleName);
}  // namespace TextStyles

}  // namespace Engine
