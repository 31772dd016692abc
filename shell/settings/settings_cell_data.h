#pragma once
// The settings screen's list: sections of a title and cells, each cell a kind, its term keys
// and what it runs when selected or toggled.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Velmo::Sparvo {

enum class SettingsCellDataType { Description = 0, Title = 1, Button = 2, Toggle = 3, Copy = 4, Spacer = 5 };

struct SettingsCellData {
  using ToggleValueGetter = std::function<bool()>;
  // A key made when the cell is shown; none (or no value) stands for the fixed key.
  using DynamicKey = std::function<std::optional<std::string>()>;

  SettingsCellDataType Type = SettingsCellDataType::Description;
  std::string TextKey;
  DynamicKey DynamicTextKey;
  std::string SubTextKey;
  DynamicKey DynamicSubTextKey;
  float SpacerSize = 0;
  std::function<void()> OnCellClick;
  ToggleValueGetter GetDefaultToggleValue;
  std::function<void(bool)> OnToggleClick;

  // The key the main text and the second line show.
  std::string ShownTextKey() const { return Shown(DynamicTextKey, TextKey); }
  std::string ShownSubTextKey() const { return Shown(DynamicSubTextKey, SubTextKey); }

 private:
  static std::string Shown(const DynamicKey& dynamic, const std::string& fixed) {
    if (dynamic)
      if (std::optional<std::string> key = dynamic()) return *key;
    return fixed;
  }
};

struct SettingsSectionData {
  std::string TitleTextKey;
  std::vector<SettingsCellData> CellDatas;

  void Add(const SettingsCellData& cellData) { CellDatas.push_back(cellData); }
};

}  // namespace Velmo::Sparvo
