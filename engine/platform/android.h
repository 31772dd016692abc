#pragma once
// The Android side of the application, as the game reaches it through the engine's interop:
// objects of Java classes made by class name and called by method name. On the desktop every
// class is a stand-in written in C++ and registered by name; the built-in ones are
//
//   "android.app.Activity"             the current activity: getWindow(), getApplicationContext()
//   "android.view.Window"              getDecorView()
//   "android.view.View"                performHapticFeedback(int constant, int flags) -> bool,
//                                      recorded in Engine::Device::Haptics(); getRootView();
//                                      getWindowVisibleDisplayFrame(Rect): the screen less the
//                                      soft keyboard (Engine::SoftKeyboard)
//   "android.graphics.Rect"            new Rect(); width(), height()
//   "com.velmo.utility.DeviceUtility"  scaleFactor(ctx) -> float, isTablet(ctx) -> bool,
//                                      versionCode(ctx) -> string,
//                                      getCurrentLanguageCode(ctx, "a,b,c") -> string
//
// and, registered by their own modules, "com.velmo.keystore.KeyStoreManager" (key_store.h)
// and "com.velmo.social.Share" (share.h).
//
// Static fields are read by class and field name (GetStatic); the built-in ones are
// "android.os.Build" BRAND, PRODUCT and MODEL, answered from Engine::Device::Build() (the
// device profile's).
//
// The device class answers from Engine::Device. getCurrentLanguageCode picks the device
// language when it is among the codes, else a code of the same language ("zh" for "zh-Hans"),
// else returns the device language unchanged. Failures on the Java side throw JavaException.
// Main thread.
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

namespace Engine::Android {

class JavaObject;
using JavaRef = std::shared_ptr<JavaObject>;
using JavaValue = std::variant<std::monostate, bool, int, long long, float, double, std::string, JavaRef>;

// An exception raised on the Java side; the message starts with the Java exception's class.
class JavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {
inline JavaValue ToJava(bool v) { return v; }
inline JavaValue ToJava(int v) { return v; }
inline JavaValue ToJava(long long v) { return v; }
inline JavaValue ToJava(float v) { return v; }
inline JavaValue ToJava(double v) { return v; }
inline JavaValue ToJava(const char* v) { return std::string(v); }
inline JavaValue ToJava(std::string v) { return v; }
inline JavaValue ToJava(std::string_view v) { return std::string(v); }
inline JavaValue ToJava(JavaRef v) { return v; }
inline JavaValue ToJava(JavaValue v) { return v; }

template <class T>
T FromJava(const JavaValue& value, std::string_view what);
}  // namespace detail

class JavaObject {
 public:
  using Method = std::function<JavaValue(std::span<const JavaValue> args)>;

  explicit JavaObject(std::string className) : className_(std::move(className)) {}
  virtual ~JavaObject() = default;
  JavaObject(const JavaObject&) = delete;
  JavaObject& operator=(const JavaObject&) = delete;

  const std::string& ClassName() const { return className_; }

  // Calls a method by name; "java.lang.NoSuchMethodError" when the class has none.
  JavaValue Invoke(std::string_view method, std::span<const JavaValue> args);

  // Calls a method and converts its result ("java.lang.ClassCastException" when it does not
  // convert); R = void ignores it.
  template <class R = void, class... A>
  R Call(std::string_view method, A&&... args) {
    const JavaValue values[] = {JavaValue{}, detail::ToJava(std::forward<A>(args))...};
    const JavaValue result = Invoke(method, std::span<const JavaValue>(values + 1, sizeof...(A)));
    if constexpr (std::is_void_v<R>)
      return;
    else
      return detail::FromJava<R>(result, method);
  }

 protected:
  void Define(std::string name, Method method);

 private:
  std::string className_;
  std::vector<std::pair<std::string, Method>> methods_;
};

// Makes an object of a class by name, as the interop's constructor does;
// "java.lang.ClassNotFoundException" for an unknown class.
JavaRef NewObject(std::string_view className, std::span<const JavaValue> args = {});

using Factory = std::function<JavaRef(std::span<const JavaValue> args)>;
// Registers (or replaces) a stand-in class. Process-wide.
void RegisterClass(std::string className, Factory factory);

// Reads a static field of a class, as the interop's class objects do:
// "java.lang.ClassNotFoundException" for a class without static fields here,
// "java.lang.NoSuchFieldError" for an unknown field.
JavaValue GetStaticField(std::string_view className, std::string_view field);
// The field converted to R ("java.lang.ClassCastException" when it does not convert).
template <class R>
R GetStatic(std::string_view className, std::string_view field) {
  return detail::FromJava<R>(GetStaticField(className, field), field);
}

using StaticField = std::function<JavaValue()>;
// Registers (or replaces) a static field's getter and returns the one it replaced (empty when
// there was none), so a test can put it back. Process-wide.
StaticField RegisterStaticField(std::string className, std::string field, StaticField getter);

// The running application's current activity; null when the device reports none.
JavaRef CurrentActivity();
// The application context (always there).
JavaRef ApplicationContext();

// Argument helpers for stand-in classes: the argument at `index` converted to T;
// "java.lang.NoSuchMethodError" when it is missing or of another type.
template <class T>
T Arg(std::span<const JavaValue> args, size_t index, std::string_view method);

namespace detail {
[[noreturn]] void ThrowCast(std::string_view what, std::string_view target);

template <class T>
T FromJava(const JavaValue& value, std::string_view what) {
  if constexpr (std::is_same_v<T, bool>) {
    if (auto* b = std::get_if<bool>(&value)) return *b;
  } else if constexpr (std::is_arithmetic_v<T>) {
    T out{};
    bool ok = std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) {
            out = static_cast<T>(v);
            return true;
          }
          return false;
        },
        value);
    if (ok) return out;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
  } else if constexpr (std::is_same_v<T, JavaRef>) {
    if (std::holds_alternative<std::monostate>(value)) return nullptr;
    if (auto* r = std::get_if<JavaRef>(&value)) return *r;
  } else if constexpr (std::is_same_v<T, JavaValue>) {
    return value;
  }
  ThrowCast(what, typeid(T).name());
}
}  // namespace detail

template <class T>
T Arg(std::span<const JavaValue> args, size_t index, std::string_view method) {
  if (index >= args.size()) throw JavaException("java.lang.NoSuchMethodError: " + std::string(method));
  try {
    return detail::FromJava<T>(args[index], method);
  } catch (const JavaException&) {
    throw JavaException("java.lang.NoSuchMethodError: " + std::string(method));
  }
}

}  // namespace Engine::Android
