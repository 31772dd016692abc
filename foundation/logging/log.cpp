/*
 * Passes errors and exceptions on to the engine's debug log with their optional context object,
 * keeping no state.
 */
#include "foundation/logging/log.h"

#include "engine/core/log.h"

namespace Velmo::Utility::Logging {

void Log::Error(std::string_view message, const Engine::Object* context) { Engine::Debug::LogError(message, context); }

void Log::Exception(const std::exception& exception, const Engine::Object* context) {
  Engine::Debug::LogException(exception, context);
}

}  // namespace Velmo::Utility::Logging
