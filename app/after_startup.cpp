#include "app/after_startup.h"

#include <cstdio>

#include "browsing/library/new_library_view_controller.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/prefs/player_props.h"
#include "shell/consent/china_agreement_popup_view_controller.h"
#include "shell/startup/main.h"
#include "shell/tabbar/sparvo_tab_bar_view_controller.h"

namespace Velmo::Sparvo {

namespace {

bool hookFailed = false;

class AfterStartup final : public Engine::Component {
 public:
  std::function<void()> action;

  void Update() override {
    const Main* main = Main::Instance();
    if (!main || !main->IsInitialized()) return;
    // The frame the sequence ended in showed the root; the hook acts on the next.
    if (!initialisedSeen_) {
      initialisedSeen_ = true;
      return;
    }
    auto run = std::move(action);
    Engine::Destroy(GetGameObject());
    if (run) run();
  }

 private:
  bool initialisedSeen_ = false;
};

// Takes the agreements back once the library's walk has run to its end.
class AgreementsUntilWalkEnd final : public Engine::Component {
 public:
  std::weak_ptr<NewLibraryViewController> library;

  void Update() override {
    const auto shown = library.lock();
    if (shown && !shown->IsInitialized()) return;
    PlayerProps::SetHasValidatedUserAgreements(false);
    Engine::Destroy(GetGameObject());
  }
};

}  // namespace

void FailHook(const std::string& hookName, const std::string& what) {
  hookFailed = true;
  Engine::Debug::LogError("[" + hookName + "] " + what);
}

bool AnyHookFailed() { return hookFailed; }

void AnnounceHook(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  Engine::Debug::Log(line);
}

void RunAfterStartup(const std::string& hookName, std::function<void()> action) {
  Engine::GameObject::Create(hookName).AddComponent<AfterStartup>().action = std::move(action);
}

void WithTheLibraryInFront(const std::string& hookName,
                           std::function<void(SparvoTabBarViewController&, NewLibraryViewController&)> action) {
  SparvoTabBarViewController* tabs = SparvoTabBarViewController::Instance();
  std::shared_ptr<NewLibraryViewController> library = tabs ? tabs->GetLibraryController() : nullptr;
  if (!library) return FailHook(hookName, "no tab bar with the library to act from");
  if (!library->presentedViewController()) {
    tabs->ChainedDismissToLibrary(false, [tabs, library, action = std::move(action)] { action(*tabs, *library); });
    return;
  }
  // The consent popup of a launch without the agreements is passed without accepting them: the
  // library's walk takes them as accepted until it has run to its end (so that no SDK waiting
  // for them starts in this run), and the hook comes back here for what the walk shows next.
  if (std::dynamic_pointer_cast<ChinaAgreementPopupViewController>(library->presentedViewController()) &&
      !PlayerProps::HasValidatedUserAgreements()) {
    PlayerProps::SetHasValidatedUserAgreements(true);
    Engine::GameObject::Create(hookName + "Agreements").AddComponent<AgreementsUntilWalkEnd>().library = library;
    tabs->ChainedDismissToLibrary(false, [hookName, action = std::move(action)]() mutable {
      RunAfterStartup(hookName, [hookName, action = std::move(action)]() mutable { WithTheLibraryInFront(hookName, std::move(action)); });
    });
    return;
  }
  // What is dismissed goes at the end of the frame: the action waits until it is gone, so no
  // second game board is built while the first one is still there.
  tabs->ChainedDismissToLibrary(false, [tabs, library, hookName, action = std::move(action)]() mutable {
    RunAfterStartup(hookName, [tabs, library, action = std::move(action)] { action(*tabs, *library); });
  });
}

}  // namespace Velmo::Sparvo
