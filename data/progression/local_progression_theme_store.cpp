/*
 * Forwards both calls of the saved-theme interface to UserLocalProgression's static functions, so
 * the store object holds no state itself.
 */
#include "data/progression/local_progression_theme_store.h"

#include "data/progression/user_local_progression.h"

namespace Velmo::Sparvo {

std::string LocalProgressionThemeStore::GetCurrentTheme() const { return UserLocalProgression::GetCurrentTheme(); }

void LocalProgressionThemeStore::SetCurrentTheme(std::string_view id) { UserLocalProgression::SetCurrentTheme(id); }

}  // namespace Velmo::Sparvo
