#pragma once
// The UI theme manager's saved theme, kept in the device-local progression record
// ("CurrentTheme"). The progression start-up sets it as the manager's store.
#include <string>
#include <string_view>

#include "ui/theming/saved_theme_store.h"

namespace Velmo::Sparvo {

class LocalProgressionThemeStore final : public Velmo::UI::ISavedThemeStore {
 public:
  std::string GetCurrentTheme() const override;
  void SetCurrentTheme(std::string_view id) override;
};

}  // namespace Velmo::Sparvo
