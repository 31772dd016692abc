#pragma once
// The two message-bus messages of the artwork screens: the back key, which the start-up
// component sends on every press and which quits the game when no receiver handled it, and the
// reveal of an artwork by the category grid.
#include <string>
#include <utility>

#include "ui/messaging/message.h"

namespace Velmo::Sparvo {

class AndroidBackButtonPressedMessage final : public UI::Message {
 public:
  bool Handled() const { return handled_; }
  // Receivers get messages as const; whether one handled the key is their only answer.
  void SetHandled(bool handled) const { handled_ = handled; }

 private:
  mutable bool handled_ = false;
};

class SparvoUnveilMessage final : public UI::Message {
 public:
  SparvoUnveilMessage(std::string categoryID, std::string sparvoID)
      : CategoryID(std::move(categoryID)), SparvoID(std::move(sparvoID)) {}

  std::string CategoryID;
  std::string SparvoID;
};

}  // namespace Velmo::Sparvo
