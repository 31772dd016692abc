#pragma once
// Log: forwarding helpers for errors and exceptions, attached to a context object when one is
// given.
#include <exception>
#include <string_view>

namespace Engine {
class Object;
}

namespace Velmo::Utility::Logging {

class Log {
 public:
  static void Error(std::string_view message, const Engine::Object* context = nullptr);
  static void Exception(const std::exception& exception, const Engine::Object* context = nullptr);
};

}  // namespace Velmo::Utility::Logging
