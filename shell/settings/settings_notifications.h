#pragma once
// The settings' notification switch: its value, and what turning it off or on does.
namespace Velmo::UI {
class UIView;
}

namespace Velmo::Sparvo::SettingsNotifications {

bool AreEnabled();
// Off disables the reminders; on starts the permission flow on the view's frame loop (it may
// go to the system settings), with no completion.
void Set(bool enabled, UI::UIView& routineHost);

}  // namespace Velmo::Sparvo::SettingsNotifications
