#pragma once
// What a special card of the gem tab asks of its owner: open the gift of a full gauge (the
// special gem is then unlocked) or show an unlocked special gem.
#include <string>

namespace Velmo::Sparvo {

class IGemCardSelectionDelegate {
 public:
  virtual ~IGemCardSelectionDelegate() = default;
  virtual void OnGiftClicked(const std::string& gemId) = 0;
  virtual void OnSpecialGemSelected(const std::string& gemId) = 0;
};

}  // namespace Velmo::Sparvo
