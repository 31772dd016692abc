#pragma once
// The messages that tell screens about changes of the player's data over the message bus.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/rows/creation.h"
#include "ui/messaging/message.h"

namespace Velmo::Sparvo {

class GemsUnlockedMessage : public Velmo::UI::Message {
 public:
  explicit GemsUnlockedMessage(std::vector<std::string> gemIds) : GemIDs(std::move(gemIds)) {}
  std::vector<std::string> GemIDs;
};

class CreationDidChangeMessage : public Velmo::UI::Message {
 public:
  explicit CreationDidChangeMessage(std::vector<std::shared_ptr<Creation>> creations) : Creations(std::move(creations)) {}
  std::vector<std::shared_ptr<Creation>> Creations;
};

class CollectedGemCountMessage : public Velmo::UI::Message {
 public:
  // Whether the gems were won by playing is not kept.
  CollectedGemCountMessage(int32_t count, bool /*byPlaying*/) : collectedGemCount(count) {}
  int32_t collectedGemCount;
};

class ViewsAppearMessage : public Velmo::UI::Message {
 public:
  ViewsAppearMessage(std::string screen, std::string klass) : screenName(std::move(screen)), className(std::move(klass)) {}
  std::string screenName;
  std::string className;
};

}  // namespace Velmo::Sparvo
