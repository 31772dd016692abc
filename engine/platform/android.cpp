/*
 * Answers calls made by Java class, method and field name with C++ objects. A process-wide
 * registry maps class names to factories and static fields to getters; NewObject and
 * GetStaticField look them up under its mutex. An object fills its own table of named methods in
 * its constructor, and Invoke searches that table. The device facts are read from the running
 * application's Device at the time of the call. The activity and the application context live in a
 * service of the application, not in the registry.
 */
#include "engine/platform/android.h"

#include <map>
#include <mutex>
#include <utility>

#include "engine/core/application.h"
#include "engine/platform/device.h"
#include "engine/platform/soft_keyboard.h"

namespace Engine::Android {
namespace {

// Returns the item that starts at pos and moves pos past its comma. After the last item pos is one
// beyond the end, which stops the caller's loop: for "en,fr" it goes 0, 3, 6. An empty list still
// gives one empty item.
std::string Split(std::string_view list, size_t& pos) {
  const size_t comma = list.find(',', pos);
  const size_t end = comma == std::string_view::npos ? list.size() : comma;
  std::string item(list.substr(pos, end - pos));
  pos = comma == std::string_view::npos ? list.size() + 1 : comma + 1;
  return item;
}

std::string_view PrimaryLanguage(std::string_view code) { return code.substr(0, code.find_first_of("-_")); }

std::string ChooseLanguage(const std::string& device, std::string_view supported) {
  std::vector<std::string> codes;
  for (size_t pos = 0; pos <= supported.size();) codes.push_back(Split(supported, pos));
  // The whole list is searched for an exact match first, so with "pt-BR,pt" a device set to "pt"
  // gets "pt" although "pt-BR" comes earlier.
  for (const auto& c : codes)
    if (c == device) return c;
  // The first code in list order wins here: "en-US" with "fr,en-GB,en-AU" gives "en-GB".
  for (const auto& c : codes)
    if (!c.empty() && PrimaryLanguage(c) == PrimaryLanguage(device)) return c;
  return device;
}

// Checks only that the first argument is not null; its class does not matter. A missing argument
// or one that is no object fails earlier, in Arg, with NoSuchMethodError.
void NeedContext(std::span<const JavaValue> args, std::string_view method) {
  if (!Arg<JavaRef>(args, 0, method)) throw JavaException("java.lang.NullPointerException: " + std::string(method));
}

// "android.graphics.Rect": the four edges, width() and height().
class RectObject final : public JavaObject {
 public:
  RectObject() : JavaObject("android.graphics.Rect") {
    // The lambdas can hold this because they are stored in the object's own method table and a
    // JavaObject cannot be copied.
    Define("width", [this](std::span<const JavaValue>) -> JavaValue { return frame.right - frame.left; });
    Define("height", [this](std::span<const JavaValue>) -> JavaValue { return frame.bottom - frame.top; });
  }
  SoftKeyboard::Frame frame;
};

class DecorView final : public JavaObject {
 public:
  DecorView() : JavaObject("android.view.View") {
    Define("performHapticFeedback", [](std::span<const JavaValue> a) -> JavaValue {
      const int constant = Arg<int>(a, 0, "performHapticFeedback");
      const int flags = Arg<int>(a, 1, "performHapticFeedback");
      Device::Current().RecordHaptic(constant, flags);
      return true;
    });
    // The decor view is its window's root view.
    Define("getRootView", [this](std::span<const JavaValue>) -> JavaValue { return self.lock(); });
    Define("getWindowVisibleDisplayFrame", [](std::span<const JavaValue> a) -> JavaValue {
      // A null reference and an object of another class both end as a null rect.
      auto* rect = dynamic_cast<RectObject*>(Arg<JavaRef>(a, 0, "getWindowVisibleDisplayFrame").get());
      if (!rect) throw JavaException("java.lang.NullPointerException: getWindowVisibleDisplayFrame");
      rect->frame = SoftKeyboard::VisibleDisplayFrame();
      return {};
    });
  }
  std::weak_ptr<DecorView> self;
};

class Window final : public JavaObject {
 public:
  Window() : JavaObject("android.view.Window") {
    auto view = std::make_shared<DecorView>();
    // The constructor has no shared pointer to its own object, so self is set afterwards. It is
    // weak because a view that owned itself would never be freed.
    view->self = view;
    decorView_ = view;
    Define("getDecorView", [this](std::span<const JavaValue>) -> JavaValue { return decorView_; });
  }

 private:
  JavaRef decorView_;
};

class Context : public JavaObject {
 public:
  explicit Context(std::string className) : JavaObject(std::move(className)) {}
};

class Activity final : public Context {
 public:
  explicit Activity(JavaRef applicationContext)
      : Context("android.app.Activity"), window_(std::make_shared<Window>()), context_(std::move(applicationContext)) {
    Define("getWindow", [this](std::span<const JavaValue>) -> JavaValue { return window_; });
    Define("getApplicationContext", [this](std::span<const JavaValue>) -> JavaValue { return context_; });
  }

 private:
  JavaRef window_;
  JavaRef context_;
};

// Keeps no state: each method asks the current Device, so a fact replaced after the object was
// made shows in the next call.
class DeviceUtilityClass final : public JavaObject {
 public:
  DeviceUtilityClass() : JavaObject("com.velmo.utility.DeviceUtility") {
    Define("scaleFactor", [](std::span<const JavaValue> a) -> JavaValue {
      NeedContext(a, "scaleFactor");
      return Device::Current().ScaleFactor();
    });
    Define("isTablet", [](std::span<const JavaValue> a) -> JavaValue {
      NeedContext(a, "isTablet");
      return Device::Current().IsTablet();
    });
    Define("versionCode", [](std::span<const JavaValue> a) -> JavaValue {
      NeedContext(a, "versionCode");
      return Device::Current().App().buildNumber;
    });
    Define("getCurrentLanguageCode", [](std::span<const JavaValue> a) -> JavaValue {
      NeedContext(a, "getCurrentLanguageCode");
      return ChooseLanguage(Device::Current().LanguageCode(), Arg<std::string>(a, 1, "getCurrentLanguageCode"));
    });
  }
};

struct Registry {
  std::mutex mutex;
  std::map<std::string, Factory, std::less<>> factories;
  std::map<std::string, std::map<std::string, StaticField, std::less<>>, std::less<>> staticFields;
  Registry() {
    auto& build = staticFields["android.os.Build"];
    // A getter rather than a stored value: the registry outlives an application, and the brand
    // must come from the Device that is current when the field is read.
    build["BRAND"] = [] { return JavaValue(Device::Current().Build().brand); };
    build["PRODUCT"] = [] { return JavaValue(Device::Current().Build().product); };
    build["MODEL"] = [] { return JavaValue(Device::Current().Build().model); };
    factories["com.velmo.utility.DeviceUtility"] = [](std::span<const JavaValue> args) -> JavaRef {
      if (!args.empty()) throw JavaException("java.lang.NoSuchMethodError: com.velmo.utility.DeviceUtility.<init>");
      return std::make_shared<DeviceUtilityClass>();
    };
    factories["android.graphics.Rect"] = [](std::span<const JavaValue>) -> JavaRef {
      return std::make_shared<RectObject>();
    };
  }
};

Registry& GetRegistry() {
  static Registry registry;
  return registry;
}

// The Java objects of one run: the activity and the application context.
struct Runtime final : Service {
  JavaRef context = std::make_shared<Context>("android.app.Application");
  // Must stay after context: members are initialised in declaration order, and the activity takes
  // a copy of that pointer.
  JavaRef activity = std::make_shared<Activity>(context);
};

}  // namespace

// Methods are matched by name alone, in order of definition, so a second Define of the same name
// is never reached.
JavaValue JavaObject::Invoke(std::string_view method, std::span<const JavaValue> args) {
  for (const auto& [name, fn] : methods_)
    if (name == method) return fn(args);
  throw JavaException("java.lang.NoSuchMethodError: no method '" + std::string(method) + "' in class " + className_);
}

void JavaObject::Define(std::string name, Method method) { methods_.emplace_back(std::move(name), std::move(method)); }

JavaRef NewObject(std::string_view className, std::span<const JavaValue> args) {
  Factory factory;
  {
    auto& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.factories.find(className);
    if (it == r.factories.end()) throw JavaException("java.lang.ClassNotFoundException: " + std::string(className));
    // The factory is copied here and run after the lock is released; one that itself makes or
    // registers a class would otherwise lock the same non-recursive mutex twice.
    factory = it->second;
  }
  return factory(args);
}

void RegisterClass(std::string className, Factory factory) {
  auto& r = GetRegistry();
  std::lock_guard lock(r.mutex);
  r.factories[std::move(className)] = std::move(factory);
}

JavaValue GetStaticField(std::string_view className, std::string_view field) {
  StaticField getter;
  {
    auto& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    const auto fields = r.staticFields.find(className);
    if (fields == r.staticFields.end())
      throw JavaException("java.lang.ClassNotFoundException: " + std::string(className));
    const auto it = fields->second.find(field);
    if (it == fields->second.end())
      throw JavaException("java.lang.NoSuchFieldError: no static field '" + std::string(field) + "' in class " +
                          std::string(className));
    getter = it->second;
  }
  // Called outside the lock for the same reason as a factory.
  return getter();
}

StaticField RegisterStaticField(std::string className, std::string field, StaticField getter) {
  auto& r = GetRegistry();
  std::lock_guard lock(r.mutex);
  // Indexing creates the class and the field when absent; the new slot holds an empty function,
  // which is then what the caller gets back.
  StaticField& slot = r.staticFields[std::move(className)][std::move(field)];
  return std::exchange(slot, std::move(getter));
}

JavaRef CurrentActivity() {
  if (!Device::Current().HasActivity()) return nullptr;
  return Application::Current().GetService<Runtime>().activity;
}

JavaRef ApplicationContext() { return Application::Current().GetService<Runtime>().context; }

namespace detail {
void ThrowCast(std::string_view what, std::string_view target) {
  throw JavaException("java.lang.ClassCastException: the result of " + std::string(what) + " is not a " +
                      std::string(target));
}
}  // namespace detail

}  // namespace Engine::Android
