/*
 * Measures the labels in one pass and caps them in a second, since the smallest size is known only
 * after every label has been laid out.
 */
#include "ui/app_kit/text_group_scaler.h"

#include <algorithm>

namespace Velmo::UI {

void TextGroupScaler::ScaleTexts() {
  float smallest = 0;
  bool any = false;
  for (const auto& text : texts) {
    Engine::UI::Label* label = text.Get();
    if (!label) continue;
    label->ForceMeshUpdate();
    smallest = any ? std::min(smallest, label->FontSize()) : label->FontSize();
    any = true;
  }
  if (!any) return;
  for (const auto& text : texts)
    if (Engine::UI::Label* label = text.Get()) label->SetFontSizeMax(smallest);
}

}  // namespace Velmo::UI
