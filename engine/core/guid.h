#pragma once
// Random (version 4) GUIDs in their 36-character hyphenated lower-case form,
// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" with y one of 8, 9, a, b. Any thread.
#include <string>

namespace Engine::Guid {

std::string NewV4();

}  // namespace Engine::Guid
