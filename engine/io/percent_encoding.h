#pragma once
// Percent-decoding of URI parts: "%XX" becomes its byte; a broken escape ("%4", "%G1", a lone
// "%") stays as typed, and "+" stays "+".
#include <string>
#include <string_view>

namespace Engine {

std::string PercentDecode(std::string_view text);

}  // namespace Engine
