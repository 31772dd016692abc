#pragma once
// ASCII output of UTF-8 text: every character outside ASCII becomes one '?' (a malformed byte
// too), as a strict ASCII encoder with the replacement fallback writes it.
#include <string>
#include <string_view>

namespace Engine {

std::string ToAsciiReplacing(std::string_view utf8);

}  // namespace Engine
