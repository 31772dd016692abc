#pragma once
// IMessageDisplayer: a screen that can show an in-game message banner over its game.
#include <functional>

#include "game_screen/messages/info_message_data.h"

namespace Velmo::Sparvo {

class IMessageDisplayer {
 public:
  virtual ~IMessageDisplayer() = default;
  // Shows the message; onEnd runs once it has gone. True when it is shown.
  virtual bool ShowMessage(const InfoMessageData& data, std::function<void()> onEnd) = 0;
};

}  // namespace Velmo::Sparvo
