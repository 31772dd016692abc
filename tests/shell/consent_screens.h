#pragma once
// The consent and settings screens' screenshot harness: the shell's, with the language's own
// font bundle (its fonts and materials, as the game draws them).
#include <functional>
#include <memory>
#include <string>

#include "foundation/config/layout_facade.h"
#include "tests/shell/shell_screen_test.h"
#include "tests/support/language_and_gem_bundles.h"

namespace Testing::Shell {

class ConsentScreenTest : public Testing::Screenshots::ScreenshotTest {
 protected:
  explicit ConsentScreenTest(const char* code)
      : ScreenshotTest(code, std::function<void()>([] {
          Engine::Paths::SetPackaged(Testing::BuiltPackagedDir());
          Testing::InstallLanguageFontBundle();
        })) {}
  bool MatchesShell(const std::string& name) { return MatchesIn("shell", name); }
  // A screen of that size on a phone or a tablet, its orientation from its sides, with the
  // layout configuration for it.
  void Device(Engine::DeviceKind kind, int width, int height) {
    Screen(width, height);
    Engine::Device::Current().SetKind(kind);
    using Velmo::Utility::DeviceUtility;
    Velmo::Sparvo::Facade::configIndex().Init(
        kind == Engine::DeviceKind::Tablet ? DeviceUtility::Device::PAD : DeviceUtility::Device::PHONE,
        width > height ? DeviceUtility::DeviceOrientation::LANDSCAPE : DeviceUtility::DeviceOrientation::PORTRAIT);
  }
  // The controller presented, animated, over a plain root, once its animation has run.
  template <class Controller>
  std::shared_ptr<Controller> PresentOverRoot(std::shared_ptr<Controller> controller) {
    root = Make("root");
    Velmo::UI::UIViewController::SetRootController(root);
    Frames(2);  // a blurred backdrop captures the screen as last drawn
    root->Present(controller, true);
    Frames(40);
    return controller;
  }

  std::shared_ptr<Testing::RecordingController> root;
};

}  // namespace Testing::Shell
