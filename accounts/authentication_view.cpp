/*
 * Reports sign-in errors to the engine's log; no label is changed.
 */
#include "accounts/authentication_view.h"

#include "engine/core/log.h"

namespace Velmo::Connect {

void AuthenticationView::ShowError(const std::string& message) { Engine::Debug::LogError(message); }

}  // namespace Velmo::Connect
