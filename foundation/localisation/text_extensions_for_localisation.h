#pragma once
// TextExtensionsForLocalisation: the localisation helpers of labels with a FontStyle value.
#include <string_view>

#include "foundation/localisation/font_style.h"

namespace Engine::UI {
class Label;
}

namespace Velmo::Sparvo {

class TextExtensionsForLocalisation {
 public:
  // The style's font (and material) on the label.
  static void SetLocalizedContent(Engine::UI::Label& component, FontStyle style);
  // The key's text, then the style.
  static void SetLocalizedContent(Engine::UI::Label& component, std::string_view key, FontStyle style);
};

}  // namespace Velmo::Sparvo
