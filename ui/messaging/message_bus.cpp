/*
 * Keeps the bus's one dispatcher table, built on first use so that even static initialisers can
 * subscribe.
 */
#include "ui/messaging/message_bus.h"

namespace Velmo::UI {

MessageBus::Subscribers& MessageBus::subscribers() {
  static Subscribers table;
  return table;
}

}  // namespace Velmo::UI
