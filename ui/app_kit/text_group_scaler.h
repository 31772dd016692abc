#pragma once
// TextGroupScaler: shows a group of labels at one size, the smallest that each label's own
// automatic sizing chooses.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/label.h"

namespace Velmo::UI {

class TextGroupScaler : public Engine::Component {
 public:
  // Editor-set.
  std::vector<Engine::Ref<Engine::UI::Label>> texts;

  // Every label lays itself out; the smallest chosen size becomes every label's maximum
  // automatic size. Labels that are gone are left out; nothing happens without any.
  void ScaleTexts();
};

}  // namespace Velmo::UI
