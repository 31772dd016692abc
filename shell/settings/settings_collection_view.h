#pragma once
// The settings screen's list: a vertical list of section titles and cells. A cell shows its
// main text and, by kind, an arrow (Button), a switch (Toggle), or a second line with a copy
// icon (Copy); a Description is a small text, a Spacer shows nothing. Elements sit 10 from the
// cell's sides and 10 apart.
#include <string>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "shell/settings/settings_cell_data.h"
#include "ui/app_kit/toggle_with_cursor.h"
#include "ui/collection/ui_collection_view.h"

namespace Velmo::Sparvo {

class SettingsCollectionViewCell : public UI::UICollectionViewCell {
 public:
  static constexpr float cellMargin = 10;
  static constexpr float interElementMargin = 10;

  Engine::Ref<Engine::UI::Label> _text;
  Engine::Ref<Engine::UI::Label> _subText;
  Engine::Ref<UI::ToggleWithCursor> _toggle;
  Engine::Ref<Engine::UI::Image> _arrowIcon;
  Engine::Ref<Engine::UI::Image> _copyIcon;

  const SettingsCellData& cellData() const { return cellData_; }
  // A toggle's change runs the cell's OnToggleClick with the new value.
  void Init() override;
  void SetData(const SettingsCellData& data);
  // A Title cell with that key.
  void SetData(const std::string& titleTextKey);
  void SetLayout() override;

 private:
  SettingsCellData cellData_;
};

class SettingsTitleCollectionViewCell : public UI::UICollectionViewCell {
 public:
  static constexpr float cellMargin = 10;

  Engine::Ref<Engine::UI::Label> text;
  std::string cellTitleKey;

  void SetData(const std::string& titleKey);
  void SetLayout() override;
};

class SettingsCollectionView : public UI::UICollectionView {
 public:
  // Vertical flow layout; both cell types registered.
  void Init() override;
};

}  // namespace Velmo::Sparvo
