#pragma once
// ConfirmationData: the title, subtitle and button labels of a confirmation popup, as
// localisation keys. The main layout configuration holds the game's four.
#include <string>

#include "engine/io/editor_asset.h"

namespace Velmo::Sparvo {

struct ConfirmationData {
  std::string titleText;
  std::string subtitleText;
  std::string cancelButtonText;
  std::string validateButtonText;

  bool operator==(const ConfirmationData&) const = default;

  // {"titleText", "subtitleText", "cancelButtonText", "validateButtonText"}, each optional.
  static ConfirmationData Read(const Engine::AssetReader& reader) {
    ConfirmationData data;
    reader.Get("titleText", data.titleText);
    reader.Get("subtitleText", data.subtitleText);
    reader.Get("cancelButtonText", data.cancelButtonText);
    reader.Get("validateButtonText", data.validateButtonText);
    reader.RejectUnread();
    return data;
  }
};

}  // namespace Velmo::Sparvo
