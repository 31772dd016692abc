/*
 * Checks the Java side that engine code reaches by name: objects from NewObject, the current
 * activity, and static fields from GetStatic. The tests set up Engine::Device first and then
 * compare what the Java calls return, so they cover the path from device state to Java answer. A
 * failed lookup, a missing argument or a wrong result type has to arrive as a JavaException.
 * Classes and static fields can also be registered by a test, under the same names that callers
 * use.
 */
#include "engine/platform/android.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/platform/device.h"
#include "tests/support/engine_test.h"

namespace {

using namespace Engine::Android;

class AndroidTest : public Testing::EngineTest {};

TEST_F(AndroidTest, DeviceClassAnswersFromTheDevice) {
  auto& device = Engine::Device::Current();
  device.SetScaleFactor(2.75f);
  device.SetKind(Engine::DeviceKind::Tablet);
  device.SetApp({"com.Velmo.Sparvo", "Sparvo", "2.4.1", "241"});
  JavaRef utility = NewObject("com.velmo.utility.DeviceUtility");
  JavaRef activity = CurrentActivity();
  ASSERT_TRUE(activity);
  EXPECT_FLOAT_EQ(utility->Call<float>("scaleFactor", activity), 2.75f);
  EXPECT_TRUE(utility->Call<bool>("isTablet", activity));
  // This is the last field given to SetApp, not the dotted version before it, and it is read as a
  // string.
  EXPECT_EQ(utility->Call<std::string>("versionCode", activity), "241");
}

TEST_F(AndroidTest, LanguageChoiceAmongSupportedCodes) {
  struct Case {
    const char* device;
    const char* supported;
    const char* chosen;
  };
  // A whole match wins; otherwise the part before the hyphen is compared, so zh-CN finds zh-Hans
  // through zh. With no match or an empty list the device's own code comes back, so a caller can
  // receive a code it did not offer.
  const Case cases[] = {
      {"fr", "en,fr,zh-Hans", "fr"},       // exact
      {"zh", "en,fr,zh-Hans", "zh-Hans"},  // same language
      {"zh-CN", "en,zh-Hans", "zh-Hans"},
      {"de", "en,fr", "de"},               // not offered: the caller falls back to its default
      {"en", "", "en"},
  };
  JavaRef utility = NewObject("com.velmo.utility.DeviceUtility");
  for (const auto& c : cases) {
    Engine::Device::Current().SetLanguageCode(c.device);
    EXPECT_EQ(utility->Call<std::string>("getCurrentLanguageCode", ApplicationContext(), c.supported), c.chosen)
        << c.device << " among " << c.supported;
  }
}

TEST_F(AndroidTest, JavaSideFailuresAreExceptions) {
  EXPECT_THROW(NewObject("com.velmo.missing.Class"), JavaException);
  JavaRef utility = NewObject("com.velmo.utility.DeviceUtility");
  EXPECT_THROW(utility->Call<float>("noSuchMethod", CurrentActivity()), JavaException);
  EXPECT_THROW(utility->Call<float>("scaleFactor"), JavaException);               // no context
  EXPECT_THROW(utility->Call<std::string>("scaleFactor", CurrentActivity()), JavaException);  // wrong type
}

TEST_F(AndroidTest, DecorViewRecordsHapticsWithTheirFrame) {
  // Three frames run first, so the first record carries frame 3 and the one after another frame
  // carries 4. The two call arguments follow the frame in each record.
  Frames(3);
  JavaRef window = CurrentActivity()->Call<JavaRef>("getWindow");
  JavaRef view = window->Call<JavaRef>("getDecorView");
  EXPECT_TRUE(view->Call<bool>("performHapticFeedback", 4, 0));
  Frame();
  view->Call<bool>("performHapticFeedback", 16, 0);
  EXPECT_EQ(Engine::Device::Current().Haptics(),
            (std::vector<Engine::HapticRecord>{{3, 4, 0}, {4, 16, 0}}));
}

TEST_F(AndroidTest, NoActivityWhenTheDeviceReportsNone) {
  Engine::Device::Current().SetHasActivity(false);
  EXPECT_EQ(CurrentActivity(), nullptr);
  // The application context does not depend on the activity, so callers still have a context when
  // no activity exists.
  EXPECT_TRUE(ApplicationContext());
}

TEST_F(AndroidTest, StandInClassesRegisterByName) {
  struct Echo final : JavaObject {
    Echo() : JavaObject("com.example.Echo") {
      Define("echo", [](std::span<const JavaValue> a) -> JavaValue { return Arg<std::string>(a, 0, "echo"); });
    }
  };
  // The factory runs when NewObject asks for the name, so the class has to be registered before
  // that call.
  RegisterClass("com.example.Echo", [](std::span<const JavaValue>) -> JavaRef { return std::make_shared<Echo>(); });
  EXPECT_EQ(NewObject("com.example.Echo")->Call<std::string>("echo", "hi"), "hi");
}

TEST_F(AndroidTest, BuildFieldsComeFromTheDeviceProfile) {
  // Looks the field up on every call, so a change to the device shows in the next read.
  const auto read = [](const char* field) { return GetStatic<std::string>("android.os.Build", field); };
  EXPECT_EQ(read("BRAND"), Engine::DeviceProfile::Phone().build.brand);
  Engine::ApplyDeviceProfile("tablet", std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(read("PRODUCT"), "sparvo_tablet");
  Engine::Device::Current().SetBuild({" Brand ", "", "X1"});
  EXPECT_EQ(read("BRAND"), " Brand ");  // as the device has it: trimming is the reader's
  EXPECT_EQ(read("PRODUCT"), "");
  EXPECT_EQ(read("MODEL"), "X1");

  EXPECT_THROW(read("SERIAL"), JavaException);
  EXPECT_THROW(GetStatic<std::string>("android.os.Missing", "BRAND"), JavaException);
  // The field holds a string, and asking for another type throws instead of converting.
  EXPECT_THROW(GetStatic<int>("android.os.Build", "MODEL"), JavaException);

  // A test can make the Java side fail and put the field back.
  StaticField original = RegisterStaticField("android.os.Build", "MODEL", []() -> JavaValue {
    throw JavaException("java.lang.SecurityException: denied");
  });
  EXPECT_THROW(read("MODEL"), JavaException);
  // Registering returned the field it replaced. Without putting that back, later reads of MODEL
  // would go on throwing.
  RegisterStaticField("android.os.Build", "MODEL", original);
  EXPECT_EQ(read("MODEL"), "X1");
}

}  // namespace
