/*
 * Lets tests compare the order of controller callbacks as plain text. The fixture owns one log and
 * passes a reference to the controllers it makes, so hooks of a root, its tabs and its popups land
 * in a single sequence. A test installs a root, triggers a transition, runs frames and checks what
 * it takes from the log. For its lifetime the fixture also redirects the shared packaged-content
 * path.
 */
#pragma once
// Shared set-up of the controller tests: a 400 x 800 pixel screen at scale 2, the packaged
// content of the repository, controllers that record their hooks, and tab controllers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/io/paths.h"
#include "engine/platform/device.h"
#include "engine/ui/canvas.h"
#include "tests/engine/ui/ui_test.h"
#include "ui/controllers/ui_background_view.h"
#include "ui/controllers/ui_view_controller.h"
#include "ui/tabbar/tab_bar_controllable.h"
#include "ui/tabbar/tab_bar_view_controller.h"

namespace Testing {

using Strings = std::vector<std::string>;

// "name.Hook" entries of every recording controller of a test, in call order.
struct HookLog {
  Strings entries;
  void Add(const std::string& entry) { entries.push_back(entry); }
  // Swapping leaves the log empty, so a second call returns just what was added since the first.
  // Tests also call it to discard set-up entries.
  Strings Take() {
    Strings out;
    out.swap(entries);
    return out;
  }
};

// The overrides record and do not call the base hooks. A subclass that overrides one of them loses
// its entry unless it calls this class's version.
class RecordingController : public Velmo::UI::UIViewController {
 public:
  RecordingController(HookLog& log, std::string name) : log_(log), name_(std::move(name)) {}
  const std::string& Label() const { return name_; }

  void ViewDidLoad() override { Add("ViewDidLoad"); }
  void ViewWillAppear() override { Add("ViewWillAppear"); }
  void ViewDidAppear() override { Add("ViewDidAppear"); }
  void ViewWillDisappear() override { Add("ViewWillDisappear"); }
  void ViewDidDisappear() override { Add("ViewDidDisappear"); }
  void ViewWillUnload() override { Add("ViewWillUnload"); }
  void UIViewController_OnOrientationDidChange() override { Add("OrientationDidChange"); }
  void OnTransitionClick(Engine::UI::PointerEventData&) override { Add("TransitionClick"); }

 protected:
  void Add(const std::string& hook) { log_.Add(name_ + "." + hook); }

 private:
  // Held by reference: the log has to outlive any hook call on this controller.
  HookLog& log_;
  std::string name_;
};

class TabController : public RecordingController, public Velmo::UI::ITabBarControllable {
 public:
  using RecordingController::RecordingController;
  std::string TabBarItemLabel() override { return Label(); }
  std::shared_ptr<Engine::Sprite> TabBarItemSelectedSprite() override { return nullptr; }
  std::shared_ptr<Engine::Sprite> TabBarItemUnselectedSprite() override { return nullptr; }
  void TabBarOnClickAction() override { Add("TabBarOnClickAction"); }
};

// The root tab bar with four tabs added in its ViewDidLoad.
class RootTabBar : public Velmo::UI::TabBarViewController {
 public:
  explicit RootTabBar(HookLog& log) : log_(log) {}
  void ViewDidLoad() override {
    TabBarViewController::ViewDidLoad();
    // Runs after the base ViewDidLoad. The tabs are kept in a typed list as well, so that tests
    // can reach them by index.
    for (const char* name : {"tab0", "tab1", "tab2", "tab3"}) {
      auto tab = std::make_shared<TabController>(log_, name);
      tabs.push_back(tab);
      AddController(tab);
    }
  }
  void OnIndexSelected(int index, bool alreadySelected) override {
    // Logged before forwarding, so this entry precedes any hooks that the base class triggers
    // while it switches tabs.
    log_.Add("bar.OnIndexSelected(" + std::to_string(index) + (alreadySelected ? ", true)" : ", false)"));
    TabBarViewController::OnIndexSelected(index, alreadySelected);
  }
  std::vector<std::shared_ptr<TabController>> tabs;

 private:
  HookLog& log_;
};

class ControllerTest : public UITest {
 protected:
  // The initialiser reads the old path before the body replaces it; the destructor puts it back
  // for the tests that follow.
  ControllerTest() : previousPackaged_(Engine::Paths::Packaged()) {
    Engine::Paths::SetPackaged(SourceDir() / "content");
  }
  ~ControllerTest() override { Engine::Paths::SetPackaged(previousPackaged_); }

  std::shared_ptr<RecordingController> Make(const std::string& name) {
    return std::make_shared<RecordingController>(hooks, name);
  }
  std::shared_ptr<RootTabBar> MakeRoot() {
    auto root = std::make_shared<RootTabBar>(hooks);
    Velmo::UI::UIViewController::SetRootController(root);
    return root;
  }
  static int OrderOf(Velmo::UI::UIViewController& c) { return c.MainViewCanvas()->SortingOrder(); }
  static std::string LayerOf(Velmo::UI::UIViewController& c) { return c.MainViewCanvas()->SortingLayerName(); }
  // Live (not being destroyed) objects with the tag.
  int CountTagged(const char* tag) {
    int n = 0;
    // Objects waiting to be destroyed can still turn up in the tag search, so they are filtered
    // out here.
    for (auto* o : app.GetScene().FindGameObjectsWithTag(tag, true))
      if (!o->IsDestroyPending()) ++n;
    return n;
  }

  HookLog hooks;

 private:
  std::string previousPackaged_;
};

}  // namespace Testing
