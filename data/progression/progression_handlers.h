#pragma once
// What the start-up component does when the synced record is saved or reset, ready to subscribe:
//
//   OnSaved: the non-empty cloud-read lists of the record are taken over, in this order: the
//   unlocked artworks into the save database; the collected gems, announced with a
//   GemsUnlockedMessage of their ids; the creations (inserted or replaced), their previews
//   deleted and a CreationDidChangeMessage sent. Each list is emptied once taken over. A record
//   loaded from the settings store has these lists empty, so this changes nothing then.
//   OnReset: the save database is emptied, every preview deleted, and both messages are sent
//   with empty lists.
#include "data/progression/a_user_progression_data.h"

namespace Velmo::Sparvo {

class ProgressionHandlers {
 public:
  static void OnSaved(const Velmo::Connect::Progression::AUserProgressionData& data);
  static void OnReset(const Velmo::Connect::Progression::AUserProgressionData& data);
  // Subscribes both to the store's events.
  static void Subscribe();
};

}  // namespace Velmo::Sparvo
