#pragma once
// GemDescriptionParagraph: one titled paragraph of the gem description sheet. The text stands
// directly under the title and the paragraph reaches the text's bottom.
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"
#include "ui/controllers/ui_view.h"

namespace Velmo::Glyptar {

class GemDescriptionParagraph : public UI::UIView {
 public:
  static constexpr float kAppearOffset = 20;

  void Init() override;
  void SetLayout() override;

  // Term keys of the title and the text; the title takes `titleColor`.
  void SetData(const std::string& titleKey, const std::string& textKey, Engine::Color titleColor);
  // Hidden, waiting for DOAppear.
  void PrepareForApparition();
  // Fades in while dropping from 20 units above its place (ease out-quint).
  Engine::Sequence DOAppear(float duration);

  Engine::Ref<Engine::UI::Label> title;
  Engine::Ref<Engine::UI::Label> description;
  std::string titleFontStyle = "LinealBold_Colored";
  std::string descriptionFontStyle = "LinealMedium";
};

// The template "GemDescriptionParagraph".
void BuildGemDescriptionParagraph(Engine::GameObject& root);

}  // namespace Velmo::Glyptar
